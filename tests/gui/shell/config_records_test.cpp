#include "config_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

class ConfigRecords : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(name); }
    QByteArray Bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Write(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // One 256-byte record as an older program wrote it: length, text, blank filler.
    static QByteArray Record(const QByteArray& text)
    {
        QByteArray record(256, ' ');
        record[0] = static_cast<char>(text.size() & 0xFF);
        record[1] = static_cast<char>(text.size() >> 8);
        record.replace(2, text.size(), text);
        return record;
    }
    QTemporaryDir dir;
};

TEST_F(ConfigRecords, WritesTheByteLayout)
{
    const QString path = Path("Lumivia.cfg");
    ASSERT_TRUE(WriteConfigRecord(path, 1, "  Acme Lighting Pty Ltd  "));
    ASSERT_TRUE(WriteConfigRecord(path, 2, "5.04"));
    const QByteArray bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), 512);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 128);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes.mid(2, 128), QByteArray("Acme Lighting Pty Ltd").leftJustified(128, ' '));
    EXPECT_EQ(bytes.mid(256, 2), QByteArray("\x80\x00", 2));
    EXPECT_EQ(bytes.mid(258, 4), "5.04");

    EXPECT_EQ(ReadConfigRecord(path, 1), "Acme Lighting Pty Ltd");
    EXPECT_EQ(ReadConfigRecord(path, 2), "5.04");
    EXPECT_EQ(ReadConfigRecord(path, 3), "");  // beyond the end
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList({"Lumivia.cfg"}))
        << "no temporary file left behind";
}

TEST_F(ConfigRecords, ReadsOlderFilesAndKeepsOtherRecordsOnRewrite)
{
    const QString path = Path("Lumivia-user.cfg");
    // Short text, blank filler, Windows-1252 characters (e-acute, euro sign).
    Write(path, Record("Caf\xE9 \x80 Lights") + Record("x") + Record("") + Record("y") +
                    Record(" 120, 340 "));
    EXPECT_EQ(ReadConfigRecord(path, 1), QString::fromUtf8("Café € Lights"));
    EXPECT_EQ(ReadConfigRecord(path, 5), "120, 340");

    ASSERT_TRUE(WriteConfigRecord(path, 5, QStringLiteral(" 200, 100")));
    const QByteArray bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), 5 * 256);
    EXPECT_EQ(bytes.left(4 * 256), (Record("Caf\xE9 \x80 Lights") + Record("x") + Record("") + Record("y")));
    EXPECT_EQ(ReadConfigRecord(path, 5), "200, 100");
    EXPECT_EQ(ReadConfigRecord(path, 1), QString::fromUtf8("Café € Lights"));
}

TEST_F(ConfigRecords, NewRecordBeyondTheEndLeavesEmptyRecordsBefore)
{
    const QString path = Path("Lumivia-user.cfg");
    ASSERT_TRUE(WriteConfigRecord(path, 5, "10,20"));
    EXPECT_EQ(Bytes(path).size(), 5 * 256);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ReadConfigRecord(path, n), "") << n;
    EXPECT_EQ(ReadConfigRecord(path, 5), "10,20");
}

TEST_F(ConfigRecords, LongTextIsCutTo128Characters)
{
    const QString path = Path("Lumivia.cfg");
    ASSERT_TRUE(WriteConfigRecord(path, 1, QString(200, QLatin1Char('A'))));
    EXPECT_EQ(ReadConfigRecord(path, 1), QString(128, QLatin1Char('A')));
}

TEST_F(ConfigRecords, MalformedFilesReadAsEmptyText)
{
    const QString path = Path("bad.cfg");
    const struct {
        const char* what;
        QByteArray bytes;
        int record;
    } cases[] = {
        {"empty file", QByteArray(), 1},
        {"one byte", QByteArray("\x05", 1), 1},
        {"text cut short", QByteArray("\x0A\x00" "abc", 5), 1},
        {"length overruns the record", QByteArray("\xFF\x00", 2) + QByteArray(254, 'a'), 1},
        {"length far beyond the file", QByteArray("\xFF\xFF", 2) + QByteArray(254, 'a'), 1},
        {"record zero", Record("abc"), 0},
        {"negative record", Record("abc"), -3},
    };
    for (const auto& c : cases) {
        Write(path, c.bytes);
        EXPECT_EQ(ReadConfigRecord(path, c.record), "") << c.what;
    }
    EXPECT_EQ(ReadConfigRecord(Path("missing.cfg"), 1), "");
    EXPECT_EQ(ReadConfigRecord(dir.path(), 1), "");  // a folder
}

TEST_F(ConfigRecords, FailedWriteLeavesTheOldFile)
{
    const QString path = Path("Lumivia.cfg");
    ASSERT_TRUE(WriteConfigRecord(path, 1, "Old Name"));
    ASSERT_TRUE(WriteConfigRecord(path, 5, "120,340"));
    const QByteArray before = Bytes(path);
    for (const WriteFault fault : {WriteFault::DiskFull, WriteFault::RenameRefused}) {
        EXPECT_FALSE(WriteConfigRecord(path, 1, "New Name", fault));
        EXPECT_EQ(Bytes(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Lumivia.cfg"});  // no temporary left
    }
    EXPECT_FALSE(WriteConfigRecord(Path("new.cfg"), 1, "Name", WriteFault::DiskFull));
    EXPECT_FALSE(QFile::exists(Path("new.cfg")));
}

TEST(ConfigSplitFields, CountIsCommasPlusOne)
{
    const struct {
        const char* text;
        QStringList fields;
    } cases[] = {
        {"", {""}},
        {"   ", {""}},
        {"Acme", {"Acme"}},
        {"  120, 340  ", {"120", " 340"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a,,b", {"a", "", "b"}},
        {"Lum3.cie, 27, .7, 5,desc,250W HPS,X1", {"Lum3.cie", " 27", " .7", " 5", "desc", "250W HPS", "X1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitFields(c.text), c.fields) << c.text;
}

} // namespace
} // namespace lumivia
