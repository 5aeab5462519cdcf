#pragma once
// A calculation in an application folder uses files every program there shares: the engine's
// VELDAT and VELOUT, the job file, the spacing results report, MultiResults.dat and the kept
// VELOUT- copies. Two calculations at once would read each other's engine reports and write
// into each other's results, so each holds this lock for as long as it runs. The library has
// its own lock (its changes are short and may go on during a calculation).
#include <QLockFile>
#include <QString>

namespace lumivia {

struct ShellState;

class RunLock {
public:
    explicit RunLock(const ShellState& shell);
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock, waiting up to waitMs (negative: for as long as it takes). A lock left by
    // a program that was killed is taken over at once; a lock held by a running calculation,
    // however long it runs, is not.
    bool Take(int waitMs);
    // Whether another program holds the lock now (false once this one has it).
    bool HeldElsewhere();
    // Who holds it, for the message: "process 1234 (lumivia-calc)", or empty when unknown.
    QString Holder() const;
    QLockFile::LockError error() const { return lock_.error(); }
    // The message for a lock that could not be had.
    QString FailureText() const;

private:
    QString path_;
    QLockFile lock_;
    bool locked_ = false;
};

// The lock file in the application folder.
QString RunLockPath(const ShellState& shell);

} // namespace lumivia
