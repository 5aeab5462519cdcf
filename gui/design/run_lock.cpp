#include "run_lock.h"

#include "app_state.h"

namespace lumivia {

QString RunLockPath(const ShellState& shell)
{
    return shell.AppPath + QStringLiteral("VELDAT.lck");
}

RunLock::RunLock(const ShellState& shell) : path_(RunLockPath(shell)), lock_(path_)
{
    // A calculation may rightly run for an hour: only a lock whose program has gone is stale.
    lock_.setStaleLockTime(0);
}

bool RunLock::Take(int waitMs)
{
    if (!locked_)
        locked_ = lock_.tryLock(waitMs);
    return locked_;
}

bool RunLock::HeldElsewhere()
{
    if (locked_)
        return false;
    if (lock_.tryLock(0)) {
        lock_.unlock();
        return false;
    }
    return lock_.error() == QLockFile::LockFailedError;
}

QString RunLock::Holder() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock_.getLockInfo(&pid, &host, &program))
        return QString();
    QString text = QStringLiteral("process ") + QString::number(pid);
    if (!program.isEmpty())
        text += QStringLiteral(" (") + program + u')';
    return text;
}

QString RunLock::FailureText() const
{
    if (lock_.error() == QLockFile::LockFailedError) {
        const QString holder = Holder();
        return QStringLiteral("Another calculation is running in this application folder") +
               (holder.isEmpty() ? QString() : QStringLiteral(" (") + holder + u')') +
               QStringLiteral(": its engine files and results would be mixed with this one's (lock file '") +
               path_ + QStringLiteral("'). Nothing has been calculated: try again when it has finished.");
    }
    // A calculation writes its engine files and reports in the folder: one that cannot take
    // the lock file cannot take them either.
    return QStringLiteral("The application folder cannot be written (is it read-only or full?): the calculation's "
                          "lock file '") +
           path_ + QStringLiteral("' cannot be made. Nothing has been calculated.");
}

} // namespace lumivia
