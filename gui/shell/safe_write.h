#pragma once
// Whole-file replacement that never leaves a file half-written or missing: the new bytes go
// to a temporary file in the same folder, which is then renamed over the old file in one
// step. A failure at any point leaves the old file exactly as it was.
#include <QByteArray>
#include <QString>

namespace lumivia {

// The failures a real disk can give at each step, for tests that must show the old file
// survives them (permission tricks do not work for a privileged user).
enum class WriteFault {
    None,
    DiskFull,        // the temporary file cannot be written completely
    RenameRefused,   // the temporary file is complete but cannot replace the old one
};

// Replaces the file's contents with `bytes`, creating it when needed. False on failure,
// with the old file untouched and no temporary file left behind.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, WriteFault fault = WriteFault::None);

} // namespace lumivia
