// The readers take regular files of a sane size only: a device never ends and a huge file
// would be read whole into memory before anything could refuse it.
#include "file_test_support.h"

#include "text_file.h"

#include <QDir>
#include <QTemporaryDir>

using namespace lumivia;

namespace {

TEST(TextFileLimits, DevicesFoldersAndOversizedFilesAreRefusedUnread)
{
    QTemporaryDir dir;
    const QString huge = dir.path() + QStringLiteral("/huge.cie");
    {
        // Sparse: the size without the disk space.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxPhotometryFileBytes + 1));
    }
    const QString small = dir.path() + QStringLiteral("/small.cie");
    WriteBytes(small, "one\r\ntwo\r\n");

    struct Case {
        QString path;
        qint64 limit;
        bool read;
    };
    const Case cases[] = {
        {QStringLiteral("/dev/zero"), kMaxTextFileBytes, false},
        {QStringLiteral("/dev/urandom"), kMaxPhotometryFileBytes, false},
        {dir.path(), kMaxTextFileBytes, false},
        {huge, kMaxPhotometryFileBytes, false},
        {huge, kMaxTextFileBytes, true},
        {small, 10, true},
        {small, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTextLines(c.path, c.limit).has_value(), c.read) << c.path.toStdString() << " " << c.limit;
    EXPECT_EQ(*ReadTextLines(small, 10), (QStringList{"one", "two"}));
}

} // namespace
