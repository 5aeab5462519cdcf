#pragma once
// The job the program saves between sessions: the saved inputs and the outreach texts.
// Missing or malformed files leave the defaults.
#include "app_state.h"

#include <QString>
#include <QStringList>

namespace lumivia {

// "Lumivia-Inputs.dat": the current luminaire and the last job, three field lines (the
// luminaire's input power, when known, as a twelfth field of the first), and a fourth for
// the job's local limits when it has any (`"LIMITS","TI<=12","Ul>=0.6"`, see
// local_limits.h; a file without it is a job without local limits). Returns
// false (and leaves both structs at their start values) when the file is missing or any
// field is not what its place requires: a number field holding anything but one number, a
// whole-number field a fraction (never rounded: 3.5 lanes are no 4). `problem`, when
// given, then names the field and what it holds ("Lanes per Carriageway: 3.5").
bool ReadSavedInputs(const QString& path, LuminaireState& luminaire, JobState& job, QString* problem = nullptr);

// The first saved value its field cannot hold, as "Maintenance Factor: 5"; empty when every
// value can be used. The limits are the forms': the lists of category (1-5), road surface
// (0-14) and arrangement (1-9) as whole numbers, 0 < maintenance factor <= 1, flux above 0,
// upcast 0-45, light source -1 (none) to 7, classification type 0-9, IP rating 5, 6 or 0
// (none), UWLR 0-100, input power 0 (not known) to kMostInputPower, lanes 0 (none) to 10
// and traffic flow 1, 2 or 0 (none). Ranges the
// job form checks itself on Calculate (heights, spacings, widths) are left to it.
QString OutOfRangeSavedValue(const LuminaireState& luminaire, const JobState& job);

// Writes the lines ReadSavedInputs reads (texts quoted, numbers in the shortest plain
// decimal form that reads back to the same value, ".7" style), replacing the old file
// through a temporary one: the three lines, and the local limits' line only when the job
// has some. False when it cannot be written.
bool WriteSavedInputs(const QString& path, const LuminaireState& luminaire, const JobState& job);

// The reading of ReadSavedInputs over lines already read (the saved inputs as a job file
// holds them). `problemLine`, when given, gets the line (from 1) that holds the fault.
bool ReadSavedInputLines(const QStringList& lines, LuminaireState& luminaire, JobState& job,
                         QString* problem = nullptr, int* problemLine = nullptr);

// The lines WriteSavedInputs writes.
QStringList SavedInputLines(const LuminaireState& luminaire, const JobState& job);

// "Lumivia-Outreach.dat": its first two lines, or both empty.
void ReadOutreachTexts(const QString& path, JobState& job);
// Writes JobOutreach1 and JobOutreach2 as two plain lines, replacing the old file.
bool WriteOutreachTexts(const QString& path, const JobState& job);

} // namespace lumivia
