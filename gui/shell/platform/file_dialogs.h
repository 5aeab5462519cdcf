#pragma once
// Open and save common dialogs of the desktop layer.
#include <QString>
#include <QStringList>
#include <optional>

namespace lumivia {

// What a dialog's file is, so that each kind opens in the folder last used for it.
// Engine reports (VELOUT files) are kept apart from the reports saved from the viewer: they
// live where the runs leave them.
enum class FileKind { None, ITables, Photometry, Reports, Pictures, Jobs, LibraryExport, EngineReports };

struct FileDialogRequest {
    QString title;
    FileKind kind = FileKind::None;  // None: no folder is remembered
    // Filter in the pipe form "Text files (*.txt)|*.txt|All files (*.*)|*.*".
    QString filter;
    QString presetName;         // file name shown in the name box
    QString initialFolder;      // empty: the current directory
    bool overwritePrompt = false;
    bool hideReadOnly = false;
    bool keepCurrentDirectory = true;  // the dialog must not change the process's directory
    bool fileMustExist = false;
    bool pathMustExist = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Full path chosen, or nullopt when cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QStringList> OpenFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogRequest& request) = 0;
};

// A save dialog that asks before overwriting and leaves the current directory alone: the
// chosen name trimmed, with `defaultSuffix` (".pdf") added when it has no suffix; nullopt
// when cancelled or left empty.
std::optional<QString> AskSaveName(FileDialogs& files, const QString& title, const QString& presetName,
                                   const QString& filter, const QString& defaultSuffix = {},
                                   FileKind kind = FileKind::None);

// One name filter of the pipe form: its caption and its wildcard patterns (";" separated).
struct FileFilter {
    QString caption;
    QString patterns;
};

// Splits the pipe form into caption/pattern pairs; a trailing odd caption is dropped.
QList<FileFilter> ParseFileFilter(const QString& pipeFilter);

} // namespace lumivia
