#include "library_lock.h"

#include "app_state.h"

namespace lumivia {

QString LibraryLockPath(const ShellState& shell)
{
    return shell.AppPath + QStringLiteral("SLINDEX.lck");
}

LibraryLock::LibraryLock(const ShellState& shell, int waitMs) : path_(LibraryLockPath(shell)), lock_(path_)
{
    // A change takes seconds at most; a lock older than a minute whose program still runs
    // belongs to a program that hangs, and is not waited for beyond waitMs anyway.
    lock_.setStaleLockTime(60000);
    locked_ = lock_.tryLock(waitMs);
}

QString LibraryLock::FailureText() const
{
    if (lock_.error() == QLockFile::LockFailedError)
        return QStringLiteral("The luminaire library is being changed by another program (lock file '") + path_ +
               QStringLiteral("'). Nothing has been changed: try again when it has finished.");
    return QStringLiteral("The luminaire library cannot be locked for the change (lock file '") + path_ +
           QStringLiteral("' cannot be written). Nothing has been changed.");
}

} // namespace lumivia
