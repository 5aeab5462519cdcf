#pragma once
// Whole-file replacement that never leaves a file half-written or missing: the new bytes go
// to a temporary file in the same folder, which is then renamed over the old file in one
// step. A failure at any point leaves the old file exactly as it was. A set of files that
// belong together is replaced the same way, all of them or none.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <vector>

namespace lumivia {

// The failures a real disk can give at each step, for tests that must show the old file
// survives them (permission tricks do not work for a privileged user).
enum class WriteFault {
    None,
    DiskFull,        // the temporary file cannot be written completely
    RenameRefused,   // the temporary file is complete but cannot replace the old one
};

// Writes every byte to a file opened Unbuffered, taking a short write up again: the system
// tells why it refuses only when a write gets nothing in, so that the file's error text then
// names the cause ("File too large", "No space left on device").
bool WriteAllBytes(QFileDevice& file, const QByteArray& bytes);

// Replaces the file's contents with `bytes`, creating it when needed. False on failure,
// with the old file untouched and no temporary file left behind.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, WriteFault fault = WriteFault::None);

// One file of a set: `write` puts its new contents into the scratch file it is given (beside
// the file, under another name); without `write` the file is removed.
struct FileSetChange {
    QString path;
    std::function<bool(const QString& scratchPath, WriteFault fault)> write;
};
FileSetChange FileSetBytes(const QString& path, const QByteArray& bytes);
FileSetChange FileSetRemoval(const QString& path);

// For tests: file `file` of the set fails with `fault`, DiskFull while its new contents are
// written, RenameRefused when it takes its place after the files before it have taken theirs.
struct FileSetFault {
    int file = -1;
    WriteFault fault = WriteFault::None;
    FileSetFault() = default;
    FileSetFault(int failingFile, WriteFault failure) : file(failingFile), fault(failure) {}
    // A bare fault hits the first file of the set.
    FileSetFault(WriteFault failure) : file(0), fault(failure) {}
};

struct FileSetResult {
    bool ok = false;
    QString failedPath;     // the file that could not be written, kept aside or removed
    bool restored = true;   // false: an old file could not be put back; it is kept as path + ".old"
};

// Replaces the set as one step: every new file is written beside its old one, every old
// file is kept under a second name, then the new files take their places one by one. A
// failure at any step puts the old set back whole and leaves no scratch file behind.
FileSetResult ReplaceFileSet(const std::vector<FileSetChange>& changes, FileSetFault fault = {});

} // namespace lumivia
