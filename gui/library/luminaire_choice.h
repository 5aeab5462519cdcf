#pragma once
// The I-table selection: what the Next button checks and where the choice leads, and the
// user record of the last confirmed luminaire.
#include "app_state.h"
#include "platform/messages.h"

#include <QString>

namespace lumivia {

// Next: an empty text (message 8), a comma, a file that does not exist (message 1) or a
// "#" code that is not in the library (message 5) refuse the choice, with the message the
// dialog shows. Otherwise sets CurrentITable, ITableLumNumber and, for a library
// luminaire, SelectedLibIndex. A library choice is kept as "#" and the code's digits, so
// that the name of the file it is extracted to never leaves the application folder.
Reported<bool> AcceptITableChoice(const ShellState& shell, const LibraryState& library, const QString& text,
                                  LuminaireState& lum);

// The library entry (1-based) of an enabled code; 0 when there is none.
int FindLibraryEntry(const LibraryState& library, int code);

// Integer value of columns 1-4 of the file's first line; 0 when there is none.
std::int16_t ITableNumberOf(const QString& path);

// True for a library luminaire ("#" and a code).
bool IsLibraryChoice(const QString& currentITable);

// Record 1 of the user record file: the I-table, flux, maintenance factor, upcast angle,
// description, lamp type and stores code joined by commas; a text that holds a comma is
// quoted.
QString LastLuminaireRecord(const LuminaireState& lum);

} // namespace lumivia
