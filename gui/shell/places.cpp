/*
 * Remembers the recent jobs and the last folder for each kind of file in a small text file of
 * key=value lines. RememberingFileDialogs wraps another dialog service: WithFolder supplies the
 * start folder before a dialog opens, and Remember stores the chosen folder afterwards. The file
 * is read anew each time, so no copy in memory can go stale. The last two functions are
 * independent of this and derive file names and titles.
 */
#include "places.h"

#include "app_state.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lumivia {

namespace {

const QString kRecentKey = QStringLiteral("RecentJob=");

// These keys are what stands in the saved file, so changing one loses the folders already stored
// under it. FileKind::None has no key and is neither read nor written.
const std::map<FileKind, QString>& FolderKeys()
{
    static const std::map<FileKind, QString> keys{
        {FileKind::ITables, QStringLiteral("Folder.ITables=")},
        {FileKind::Photometry, QStringLiteral("Folder.Photometry=")},
        {FileKind::Reports, QStringLiteral("Folder.Reports=")},
        {FileKind::Pictures, QStringLiteral("Folder.Pictures=")},
        {FileKind::Jobs, QStringLiteral("Folder.Jobs=")},
        {FileKind::LibraryExport, QStringLiteral("Folder.LibraryExport=")},
        {FileKind::EngineReports, QStringLiteral("Folder.EngineReports=")},
    };
    return keys;
}

} // namespace

QString PlacesPath(const ShellState& shell)
{
    // The name is appended without a separator, so AppPath must already end in one.
    return shell.AppPath + QStringLiteral("Lumivia-Places.cfg");
}

// A file that cannot be read gives empty places, and unknown lines are skipped. Of repeated jobs
// the first counts, of repeated folder lines the last. Jobs beyond kRecentJobsShown are dropped.
Places ReadPlaces(const QString& path)
{
    Places places;
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines)
        return places;
    for (const QString& line : *lines) {
        if (line.startsWith(kRecentKey)) {
            const QString job = line.mid(kRecentKey.size());
            if (!job.isEmpty() && !places.RecentJobs.contains(job) && places.RecentJobs.size() < kRecentJobsShown)
                places.RecentJobs << job;
            continue;
        }
        for (const auto& [kind, key] : FolderKeys())
            if (line.startsWith(key) && line.size() > key.size())
                places.Folders[kind] = line.mid(key.size());
    }
    return places;
}

bool WritePlaces(const QString& path, const Places& places)
{
    QStringList lines;
    for (const QString& job : places.RecentJobs)
        lines << kRecentKey + job;
    for (const auto& [kind, key] : FolderKeys())
        if (const auto found = places.Folders.find(kind); found != places.Folders.end() && !found->second.isEmpty())
            lines << key + found->second;
    return WriteTextLines(path, lines);
}

// Removing the path first moves a known job to the front instead of listing it twice: A, B, C with
// C added becomes C, A, B. Paths are compared exactly, including case.
void AddRecentJob(Places& places, const QString& jobPath)
{
    places.RecentJobs.removeAll(jobPath);
    places.RecentJobs.prepend(jobPath);
    while (places.RecentJobs.size() > kRecentJobsShown)
        places.RecentJobs.removeLast();
}

void RemoveRecentJob(Places& places, const QString& jobPath)
{
    places.RecentJobs.removeAll(jobPath);
}

// The folder is checked on disk at each request, so a deleted one gives an empty string. Its entry
// remains and works again if the folder returns.
QString RememberedFolder(const Places& places, FileKind kind)
{
    const auto found = places.Folders.find(kind);
    if (found == places.Folders.end() || !QFileInfo(found->second).isDir())
        return QString();
    return found->second;
}

FileDialogRequest RememberingFileDialogs::WithFolder(const FileDialogRequest& request) const
{
    FileDialogRequest shown = request;
    // A start folder set by the caller takes precedence over the remembered one.
    if (request.kind != FileKind::None && request.initialFolder.isEmpty())
        shown.initialFolder = RememberedFolder(ReadPlaces(PlacesPath(shell_)), request.kind);
    return shown;
}

void RememberingFileDialogs::Remember(FileKind kind, const QString& chosen) const
{
    if (kind == FileKind::None || chosen.trimmed().isEmpty() || shell_.AppPath.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(chosen.trimmed()).absolutePath());
    const QString path = PlacesPath(shell_);
    // The whole file is rewritten below, so it is read first to keep the recent jobs and the other
    // folders.
    Places places = ReadPlaces(path);
    // For a kind not yet stored, the lookup adds an empty entry, which differs from the folder and
    // so leads to a write.
    if (places.Folders[kind] == folder)
        return;
    places.Folders[kind] = folder;
    WritePlaces(path, places);  // a folder not remembered is no reason to refuse the file
}

std::optional<QString> RememberingFileDialogs::OpenFile(const FileDialogRequest& request)
{
    std::optional<QString> chosen = dialogs_.OpenFile(WithFolder(request));
    if (chosen)
        Remember(request.kind, *chosen);
    return chosen;
}

std::optional<QStringList> RememberingFileDialogs::OpenFiles(const FileDialogRequest& request)
{
    std::optional<QStringList> chosen = dialogs_.OpenFiles(WithFolder(request));
    // The first file stands for the whole selection.
    if (chosen && !chosen->isEmpty())
        Remember(request.kind, chosen->first());
    return chosen;
}

std::optional<QString> RememberingFileDialogs::SaveFile(const FileDialogRequest& request)
{
    std::optional<QString> chosen = dialogs_.SaveFile(WithFolder(request));
    if (chosen)
        Remember(request.kind, *chosen);
    return chosen;
}

// For the name "A/B: road", "Report" and ".pdf" the result is "A-B- road - Report.pdf".
QString DefaultFileName(const QString& name, const QString& what, const QString& suffix)
{
    // Tabs and line breaks become blanks here, before the loop turns other control characters into
    // dashes.
    QString base = name.simplified();
    for (QChar& c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'-';
    base = base.trimmed();
    // A leading dot would hide the file on Unix-like systems.
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    // If one part is empty the other stands alone, without the dash.
    const QString file = base.isEmpty() ? what : what.isEmpty() ? base : base + QStringLiteral(" - ") + what;
    return file + suffix;
}

QString LuminaireFileTitle(const QString& currentITable)
{
    const QString table = currentITable.trimmed();
    // A table marked with # is no path, so the rest is returned whole, dots and slashes included.
    if (table.startsWith(u'#'))
        return table.mid(1);
    // A job saved on Windows separates its folders with backslashes.
    const QString name = table.mid(std::max(table.lastIndexOf(u'/'), table.lastIndexOf(u'\\')) + 1);
    // Only the last extension goes: "Lum3.cie" is Lum3, "Ōtaki v2.1.cie" is "Ōtaki v2.1".
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place does not count as an extension, so ".cie" stays as it is.
    return dot > 0 ? name.left(dot) : name;
}

} // namespace lumivia
