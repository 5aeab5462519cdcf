// A real short write: a child process under a file-size limit (SIGXFSZ ignored, so the
// kernel cuts the write and returns an error, as a full disk does) replaces a file. The old
// file must survive whole and no temporary file may stay behind.
#include "file_test_support.h"

#include "safe_write.h"
#include "text_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lumivia;

namespace {

// Runs `write` in a child whose files may not grow past `limit` bytes; its exit code is 0
// when `write` reported success, 1 when it reported failure.
int WriteUnderFileSizeLimit(rlim_t limit, const std::function<bool()>& write)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShortWrite, AFileCutShortByTheDiskLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/SLINDEX.DAT");
    const QByteArray old = QByteArray("1001,\"OLD ENTRY\"\r\n").repeated(10);
    WriteBytes(path, old);
    // Both a write larger than the file buffer and one the buffer holds until the commit.
    const QByteArray bigger(64 * 1024, 'x');
    const QByteArray buffered(10 * 1024, 'y');

    struct Case {
        const char* name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"ReplaceFileContents", [&] { return ReplaceFileContents(path, bigger); }},
        {"ReplaceFileContentsBuffered", [&] { return ReplaceFileContents(path, buffered); }},
        {"WriteTextLines", [&] { return WriteTextLines(path, QStringList(500, QStringLiteral("1001,\"NEW\""))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteUnderFileSizeLimit(4096, c.write), 1) << "the cut write was reported as done";
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SLINDEX.DAT")});
    }
    // Within the limit the same write succeeds.
    EXPECT_EQ(WriteUnderFileSizeLimit(1 << 20, [&] { return ReplaceFileContents(path, bigger); }), 0);
    EXPECT_EQ(ReadAll(path), bigger);
}

} // namespace
