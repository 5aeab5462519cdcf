#include "library_transfer.h"

#include "common_helpers.h"
#include "file_helpers.h"
#include "library_add.h"
#include "message_catalogue.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void Step(const TransferProgress& progress, int step)
{
    if (progress)
        progress(step);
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

bool ExportLibrary(const Desktop& desktop, const ShellState& shell, const TransferProgress& progress,
                   WriteFault fault)
{
    Step(progress, 1);
    const QString folder = ExportFolder(shell);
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

    const QStringList sources{shell.LibraryIndexPath, shell.LibraryPhotometryPath, shell.ManufacturersPath};
    for (int i = 0; i < sources.size(); ++i) {
        bool read = false;
        const QByteArray bytes = FileBytes(sources[i], read);
        const QString target = folder + FileNamePart(sources[i]);
        if (!read || !ReplaceFileContents(target, bytes, fault)) {
            Step(progress, 0);
            desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical, CopyFailedText(sources[i], folder));
            return false;
        }
        // The index and the photometry are one step, the names the next.
        if (i >= 1) {
            Delay(*desktop.clock, 2.0f);
            Step(progress, i + 2);
        }
    }
    Step(progress, 0);
    desktop.messages->Inform(kApplicationTitle, MessageIcon::Information,
                             QStringLiteral("Library files exported to folder:-") + kLineBreak + kLineBreak + folder);
    return true;
}

ImportResult ImportLibrary(const Desktop& desktop, const ShellState& shell, const QString& pathField,
                           const TransferProgress& progress, WriteFault fault)
{
    MessageService& messages = *desktop.messages;
    const QString path = pathField.trimmed();
    if (path.right(11).compare(QLatin1String("SLINDEX.DAT"), Qt::CaseInsensitive) != 0) {
        ShowError(messages, 44);
        return ImportResult::Refused;
    }
    const QString fullPath = InAppFolder(shell, path);
    if (!FileExists(fullPath)) {
        ShowError(messages, 1, 0, path);
        return ImportResult::Refused;
    }
    Step(progress, 1);
    const int cut = std::max(FindLast(path, QStringLiteral("\\")), FindLast(path, QStringLiteral("/")));
    if (cut == 0) {
        Step(progress, 0);
        messages.Inform(kApplicationTitle, MessageIcon::Warning,
                        QStringLiteral("No path found in import location, tr again."));
        return ImportResult::Refused;
    }
    const QString folder = InAppFolder(shell, path.left(cut));
    const QStringList targets{shell.LibraryIndexPath, shell.LibraryPhotometryPath, shell.ManufacturersPath};

    // Every file of the folder is read before the library is touched. The index is the
    // file chosen, whatever the letter case of its name.
    std::vector<QByteArray> contents;
    for (const QString& target : targets) {
        const QString source = target == shell.LibraryIndexPath ? fullPath : folder + FileNamePart(target);
        bool read = false;
        contents.push_back(FileBytes(source, read));
        if (!read) {
            Step(progress, 0);
            ShowError(messages, 1, 0, source);
            return ImportResult::Refused;
        }
    }
    // Then to temporary names beside the targets, and only then over them.
    QStringList temporaries;
    const auto discard = [&temporaries] {
        for (const QString& temporary : temporaries)
            QFile::remove(temporary);
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const QString temporary = targets[i] + QStringLiteral(".import");
        temporaries << temporary;
        if (!ReplaceFileContents(temporary, contents[i], fault)) {
            discard();
            Step(progress, 0);
            messages.Inform(kApplicationTitle, MessageIcon::Critical,
                            CopyFailedText(folder + FileNamePart(targets[i]), temporary)
                                + QStringLiteral("  The library has been left as it was."));
            return ImportResult::Failed;
        }
    }
    for (std::size_t i = 0; i < contents.size(); ++i) {
        QFile::remove(targets[i]);
        if (!QFile::rename(temporaries[static_cast<int>(i)], targets[i])) {
            discard();
            Step(progress, 0);
            messages.Inform(kApplicationTitle, MessageIcon::Critical,
                            CopyFailedText(temporaries[static_cast<int>(i)], targets[i]));
            return ImportResult::Failed;
        }
        Delay(*desktop.clock, 2.0f);
        Step(progress, static_cast<int>(i) + 2);
    }
    Step(progress, 0);
    messages.Inform(kApplicationTitle, MessageIcon::Information,
                    QStringLiteral("Library files have been imported successfully.") + kLineBreak + kLineBreak
                        + QStringLiteral("For changes to take effect the Lumivia software will have to be re-started.")
                        + kLineBreak + kLineBreak + QStringLiteral("Program will now Terminate."));
    return ImportResult::Imported;
}

bool SaveManufacturerNames(MessageService& messages, ShellState& shell, const QStringList& fields,
                           int& blankField, WriteFault fault)
{
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        const QString name = i < fields.size() ? fields[i].trimmed() : QString();
        if (name.isEmpty()) {
            blankField = i;
            ShowError(messages, 39);
            return false;
        }
        names << name;
    }
    blankField = -1;
    if (!WriteTextLines(shell.ManufacturersPath, names + QStringList{QStringLiteral("Miscellaneous")}, fault)) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical,
                        QStringLiteral("The manufacturer names file '") + shell.ManufacturersPath
                            + QStringLiteral("' could not be written; the names have not been changed."));
        return false;
    }
    for (int i = 0; i < 8; ++i)
        shell.ManufacturerNames[i + 1] = names[i];
    shell.ManufacturerNames[9] = QStringLiteral("Miscellaneous");
    return true;
}

} // namespace lumivia
