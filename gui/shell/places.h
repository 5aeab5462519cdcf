#pragma once
// Where the user works: the jobs opened or saved last and, for each kind of file, the folder
// a file dialog last went to. Kept in "Lumivia-Places.cfg" in the application folder, one
// setting a line:
//   RecentJob=/home/ann/jobs/Main Road North.lvj      (most recent first, at most five)
//   Folder.ITables=/home/ann/photometry
// in the code page, or UTF-8 behind a byte-order mark when a path needs it (text_file.h).
// A missing or unreadable file is no places yet; lines not known are dropped.
#include "platform/file_dialogs.h"

#include <QString>
#include <QStringList>

#include <map>

namespace lumivia {

struct ShellState;

inline constexpr int kRecentJobsShown = 5;

struct Places {
    QStringList RecentJobs;                // most recent first
    std::map<FileKind, QString> Folders;   // the folder last used for each kind
};

// "Lumivia-Places.cfg" in the application folder.
QString PlacesPath(const ShellState& shell);

Places ReadPlaces(const QString& path);
bool WritePlaces(const QString& path, const Places& places);

// The job goes to the top of the list (once; letter case counts, as in the file system), and
// the list keeps its five most recent.
void AddRecentJob(Places& places, const QString& jobPath);
void RemoveRecentJob(Places& places, const QString& jobPath);

// The folder remembered for the kind, when it is still there; empty otherwise.
QString RememberedFolder(const Places& places, FileKind kind);

// The desktop's file dialogs, each opening in the folder last used for its kind (unless the
// caller names one) and remembering the folder of the file chosen.
class RememberingFileDialogs final : public FileDialogs {
public:
    RememberingFileDialogs(FileDialogs& dialogs, const ShellState& shell) : dialogs_(dialogs), shell_(shell) {}

    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QStringList> OpenFiles(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;

private:
    FileDialogRequest WithFolder(const FileDialogRequest& request) const;
    void Remember(FileKind kind, const QString& chosen) const;

    FileDialogs& dialogs_;
    const ShellState& shell_;
};

// A default file name made of the job's or the luminaire's name and what the file holds:
// "MAIN ROAD NORTH - results.pdf", "Lum3 - polar curves.png". Characters no file name can
// hold become "-"; an empty name leaves only what the file holds ("results.pdf"), an empty
// `what` only the name ("MAIN ROAD NORTH.lvj").
QString DefaultFileName(const QString& name, const QString& what, const QString& suffix);

// The name a luminaire goes by in file names: its I-table's name without folder and
// extension ("Lum3"), or its library code ("1234" for "#1234").
QString LuminaireFileTitle(const QString& currentITable);

} // namespace lumivia
