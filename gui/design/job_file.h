#pragma once
// A named job (".lvj"): everything a run needs in one file of the user's choice, so that a
// job can be kept, mailed and opened again without the application folder it came from.
//
//   LUMIVIA-JOB 1 UTF-8
//   "Lum3.cie","...",...            the saved inputs' lines as Lumivia-Inputs.dat holds them:
//   "MAIN ROAD NORTH",5,...          luminaire, job, road, and the local limits' line when
//   24,0,...                         the job has some
//   COUNTRY=0                        0 Australia, 1 New Zealand
//   OUTREACH1=1.5 m                  the outreach texts, as typed
//   OUTREACH2=
//
// The first line names the format, its version and the encoding: the file is always UTF-8
// (no byte-order mark), whatever letters its paths and names hold; lines end in CR LF and
// LF alone is read too. A reader of version 1 refuses a later version rather than guess.
#include "app_state.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivia {

inline constexpr int kJobFileVersion = 1;
inline const QString kJobFileSuffix = QStringLiteral(".lvj");
inline const QString kJobFileFilter = QStringLiteral("Lumivia jobs (*.lvj)|*.lvj|All files (*.*)|*.*");

struct JobFile {
    LuminaireState Luminaire;
    JobState Job;  // with its outreach texts
    std::int16_t CountryMode = 0;
};

// The job of the program's state: the luminaire, the job and the country.
JobFile JobFileOf(const AppState& state);

// The file's lines (without line ends).
QStringList JobFileLines(const JobFile& job);

// The job file read from its lines; nullopt with `problem` naming the line ("line 3:
// Lanes per Carriageway: 3.5") when a line is not what its place requires. A job read must
// also hold only values its fields can take (OutOfRangeSavedValue), as at start-up.
std::optional<JobFile> ParseJobFile(const QStringList& lines, QString* problem = nullptr);

// Reads the file; nullopt with `problem` naming the file and the line when it cannot be used.
std::optional<JobFile> ReadJobFile(const QString& path, QString* problem = nullptr);

// Writes the file through a temporary one beside it (never half-written); false on failure.
bool WriteJobFile(const QString& path, const JobFile& job);

// Makes the job the program's own: its luminaire (with the I-table's luminaire number, or
// the library entry of a "#code"), the job with its outreach texts and the country; then
// saves them as the application folder's job (saved inputs, outreach texts, country file),
// so that the forms, the next start and lumivia-calc all see it. False when a file could
// not be written (the state is taken all the same).
bool UseJobFile(AppState& state, const JobFile& job);

} // namespace lumivia
