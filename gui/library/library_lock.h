#pragma once
// The luminaire library is shared by every program that runs in the application folder (the
// desktop program and lumivia-tools, perhaps several at once). Each change of the library
// holds this lock from reading the files to replacing them, so that two changes never
// interleave: one would otherwise number its photometry records over the other's.
#include <QLockFile>
#include <QString>

namespace lumivia {

struct ShellState;

class LibraryLock {
public:
    // Waits up to waitMs for another program's change to finish (a change takes a second or
    // two; several queued on a slow machine take longer). A lock left by a program
    // that was killed is taken over.
    explicit LibraryLock(const ShellState& shell, int waitMs = 60000);
    LibraryLock(const LibraryLock&) = delete;
    LibraryLock& operator=(const LibraryLock&) = delete;

    bool Locked() const { return locked_; }
    // The message for a lock that could not be had.
    QString FailureText() const;

private:
    QString path_;
    QLockFile lock_;
    bool locked_ = false;
};

// The lock file beside the library index.
QString LibraryLockPath(const ShellState& shell);

} // namespace lumivia
