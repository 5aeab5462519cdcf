#include "library_transfer.h"

#include "library_lock.h"

#include "common_helpers.h"
#include "file_helpers.h"
#include "library_add.h"
#include "library_index.h"
#include "library_index_file.h"
#include "luminaire_description.h"
#include "message_catalogue.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace lumivia {

namespace {

const QString kExportFolderName = QStringLiteral("Lumivia-Export_Library");

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

QByteArray FileBytes(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = ok ? file.readAll() : QByteArray();
    ok = ok && file.error() == QFileDevice::NoError;
    return bytes;
}

void Step(TransferProgress progress, int step)
{
    if (!progress)
        return;
    if (step == 0) {
        progress->SetVisible(false);
        return;
    }
    progress->SetRange(0, 4);
    progress->SetValue(step);
}

// The extra-data files of a folder: "SLPH" + 4 digits + ".dat", letter case ignored.
QStringList ExtraDataFileNames(const QString& folder)
{
    static const QRegularExpression name(QStringLiteral("^SLPH\\d{4}\\.dat$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return QDir(folder).entryList(QDir::Files).filter(name);
}

// The codes of the luminaires in an index file; nullopt when it cannot be read.
std::optional<std::vector<int>> IndexCodes(const QString& indexPath)
{
    const std::optional<QStringList> lines = ReadTextLines(indexPath);
    if (!lines)
        return std::nullopt;
    std::vector<int> codes;
    for (const QString& line : *lines)
        if (const std::optional<LibraryEntry> entry = ParseLibraryIndexLine(line); entry && entry->Code > 0)
            codes.push_back(entry->Code);
    return codes;
}

QString CopyFailedText(const QString& from, const QString& to)
{
    return QStringLiteral("The file '") + from + QStringLiteral("' could not be copied to '") + to
         + QStringLiteral("'.");
}

} // namespace

int FindLast(const QString& text, const QString& part)
{
    if (text.isEmpty() || part.isEmpty())
        return 0;
    return static_cast<int>(text.lastIndexOf(part)) + 1;
}

QString FileNamePart(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return path.mid(i + 1);
    return path;
}

QString ExportFolder(const ShellState& shell)
{
    return shell.AppPath + kExportFolderName + QDir::separator();
}

QString DefaultImportPath(const ShellState& shell)
{
    return ExportFolder(shell) + QStringLiteral("SLINDEX.DAT");
}

Reported<bool> ExportLibrary(const Desktop& desktop, const ShellState& shell, TransferProgress progress,
                             FileSetFault fault)
{
    return ExportLibraryTo(desktop, shell, ExportFolder(shell), progress, fault);
}

Reported<bool> ExportLibraryTo(const Desktop& desktop, const ShellState& shell, const QString& chosenFolder,
                               TransferProgress progress, FileSetFault fault)
{
    Step(progress, 1);
    QString folder = QDir::isAbsolutePath(chosenFolder) ? chosenFolder : shell.AppPath + chosenFolder;
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    // The library's own folder: the copies would be written over the files they copy.
    if (chosenFolder.trimmed().isEmpty() || QFileInfo(folder).canonicalFilePath() == QFileInfo(shell.AppPath).canonicalFilePath()) {
        Step(progress, 0);
        return {false,
                {{.title = kApplicationTitle,
                  .icon = MessageIcon::Critical,
                  .text = QStringLiteral("The library cannot be exported into the application folder itself: "
                                         "choose another folder.")}}};
    }
    // The folder is made only when a file cannot be created in it.
    const QString probe = folder + QStringLiteral("aaa.aaa");
    QFile probeFile(probe);
    if (!probeFile.open(QIODevice::WriteOnly)) {
        QDir().mkpath(folder);
        probeFile.open(QIODevice::WriteOnly);
    }
    probeFile.close();
    QFile::remove(probe);
    Delay(*desktop.clock, 2.0f);
    Step(progress, 2);

    const auto refuse = [&](const QString& text) {
        Step(progress, 0);
        return Reported<bool>{false, {{.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = text}}};
    };
    QStringList sources{shell.LibraryIndexPath, shell.LibraryPhotometryPath, shell.ManufacturersPath};
    // Each luminaire's extra data goes with it.
    const std::optional<std::vector<int>> codes = IndexCodes(shell.LibraryIndexPath);
    if (!codes)
        return refuse(CopyFailedText(shell.LibraryIndexPath, folder));
    for (const int code : *codes)
        if (QFile::exists(ExtraDataPath(shell, code)))
            sources << ExtraDataPath(shell, code);
    std::vector<FileSetChange> changes;
    QStringList names;
    for (const QString& source : sources) {
        bool read = false;
        const QByteArray bytes = FileBytes(source, read);
        if (!read)
            return refuse(CopyFailedText(source, folder));
        names << FileNamePart(source);
        changes.push_back(FileSetBytes(folder + names.last(), bytes));
    }
    // An earlier export's extra data of luminaires no longer in the library would come
    // back with the next import.
    for (const QString& name : ExtraDataFileNames(folder))
        if (!names.contains(name, Qt::CaseInsensitive))
            changes.push_back(FileSetRemoval(folder + name));
    const FileSetResult exported = ReplaceFileSet(changes, fault);
    if (!exported.ok)
        return refuse(QStringLiteral("The file '") + exported.failedPath
                      + (exported.restored ? QStringLiteral("' could not be written; the earlier export has been "
                                                            "left as it was.")
                                           : QStringLiteral("' could not be written, and some files of the earlier "
                                                            "export could not be put back: their old contents are "
                                                            "kept beside them under names ending in \".old\".")));
    Delay(*desktop.clock, 2.0f);
    Step(progress, 3);
    Delay(*desktop.clock, 2.0f);
    Step(progress, 4);
    Step(progress, 0);
    return {true,
            {{.title = kApplicationTitle,
              .icon = MessageIcon::Information,
              .text = QStringLiteral("Library files exported to folder:-") + kLineBreak + kLineBreak + folder}}};
}

Reported<ImportResult> ImportLibrary(const Desktop& desktop, const ShellState& shell, const QString& pathField,
                                     TransferProgress progress, FileSetFault fault)
{
    const auto end = [&progress](ImportResult result, const Notice& notice) {
        Step(progress, 0);
        return Reported<ImportResult>{result, {notice}};
    };
    const auto critical = [](const QString& text) {
        return Notice{.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = text};
    };
    const QString path = pathField.trimmed();
    if (path.right(11).compare(QLatin1String("SLINDEX.DAT"), Qt::CaseInsensitive) != 0)
        return {ImportResult::Refused, {ErrorNotice(kMsgInvalidTransferFile)}};
    const QString fullPath = InAppFolder(shell, path);
    if (!FileExists(fullPath))
        return {ImportResult::Refused, {ErrorNotice(kMsgFileNotFound, 0, path)}};
    Step(progress, 1);
    const int cut = std::max(FindLast(path, QStringLiteral("\\")), FindLast(path, QStringLiteral("/")));
    if (cut == 0)
        return end(ImportResult::Refused,
                   {.title = kApplicationTitle,
                    .icon = MessageIcon::Warning,
                    .text = QStringLiteral("No path found in import location, tr again.")});
    const QString folder = InAppFolder(shell, path.left(cut));
    const auto missing = [&](const QString& source) {
        return end(ImportResult::Refused, ErrorNotice(kMsgFileNotFound, 0, source));
    };

    // Every file of the folder is read before the library is touched. The index is the
    // file chosen, whatever the letter case of its name.
    std::vector<FileSetChange> changes;
    for (const QString& target : {shell.LibraryIndexPath, shell.LibraryPhotometryPath, shell.ManufacturersPath}) {
        const QString source = target == shell.LibraryIndexPath ? fullPath : folder + FileNamePart(target);
        bool read = false;
        const QByteArray bytes = FileBytes(source, read);
        if (!read)
            return missing(source);
        changes.push_back(FileSetBytes(target, bytes));
    }
    // The imported luminaires bring their extra data; the replaced library's goes with it,
    // or a luminaire would take over another's stores code and IP rating. An export made
    // before extra data travelled has none.
    const std::optional<std::vector<int>> codes = IndexCodes(fullPath);
    if (!codes)
        return missing(fullPath);
    QStringList extraNames;
    for (const QString& name : ExtraDataFileNames(folder)) {
        const int code = name.mid(4, 4).toInt();
        const QString target = ExtraDataPath(shell, code);
        if (std::find(codes->begin(), codes->end(), code) == codes->end()
            || extraNames.contains(FileNamePart(target), Qt::CaseInsensitive))
            continue;
        bool read = false;
        const QByteArray bytes = FileBytes(folder + name, read);
        if (!read)
            return missing(folder + name);
        extraNames << FileNamePart(target);
        changes.push_back(FileSetBytes(target, bytes));
    }
    for (const QString& name : ExtraDataFileNames(shell.AppPath))
        if (!extraNames.contains(name, Qt::CaseInsensitive))
            changes.push_back(FileSetRemoval(shell.AppPath + name));
    Delay(*desktop.clock, 2.0f);
    Step(progress, 2);

    // All of them replace the library as one step, or none does; never in the middle of
    // another program's change.
    const LibraryLock lock(shell);
    if (!lock.Locked())
        return end(ImportResult::Failed, critical(lock.FailureText()));
    const FileSetResult imported = ReplaceFileSet(changes, fault);
    if (!imported.ok)
        return end(ImportResult::Failed, critical(LibraryNotChangedText(imported, QString())));
    Delay(*desktop.clock, 2.0f);
    Step(progress, 3);
    Delay(*desktop.clock, 2.0f);
    Step(progress, 4);
    return end(ImportResult::Imported,
               {.title = kApplicationTitle,
                .icon = MessageIcon::Information,
                .text = QStringLiteral("Library files have been imported successfully.") + kLineBreak + kLineBreak +
                        QStringLiteral("For changes to take effect the Lumivia software will have to be re-started.") +
                        kLineBreak + kLineBreak + QStringLiteral("Program will now Terminate.")});
}

Reported<bool> SaveManufacturerNames(ShellState& shell, const QStringList& fields, int& blankField,
                                     WriteFault fault)
{
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        const QString name = i < fields.size() ? fields[i].trimmed() : QString();
        if (name.isEmpty()) {
            blankField = i;
            return {false, {ErrorNotice(kMsgManufacturerNameBlank)}};
        }
        names << name;
    }
    blankField = -1;
    if (!WriteTextLines(shell.ManufacturersPath, names + QStringList{QStringLiteral("Miscellaneous")}, fault))
        return {false,
                {{.title = kApplicationTitle,
                  .icon = MessageIcon::Critical,
                  .text = QStringLiteral("The manufacturer names file '") + shell.ManufacturersPath +
                          QStringLiteral("' could not be written; the names have not been changed.")}}};
    for (int i = 0; i < 8; ++i)
        shell.ManufacturerNames[i + 1] = names[i];
    shell.ManufacturerNames[9] = QStringLiteral("Miscellaneous");
    return {true, {}};
}

} // namespace lumivia
