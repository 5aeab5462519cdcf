#pragma once
// A real short write for the tests: a child process whose files may not grow past a limit,
// with SIGXFSZ ignored, so that the kernel cuts its writes and returns an error, as a full
// disk does.
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

namespace lumivia::test {

inline void LimitFileSize(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
}

} // namespace lumivia::test
