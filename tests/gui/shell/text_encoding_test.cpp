// Text the code page cannot hold (New Zealand macrons, folders in other scripts) survives
// every file the program writes and reads back; text that fits keeps its old bytes.
#include "file_test_support.h"

#include "app_state.h"
#include "config_records.h"
#include "report_text.h"
#include "text_file.h"
#include "windows1252.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace lumivia;

namespace {

const QByteArray kMark("\xEF\xBB\xBF");
const QString kPlace = QStringLiteral("Whang\u0101rei SH1");
const QString kFolder = QStringLiteral("/home/designer/\u014Ctaki/Lum3.cie");

class TextEncodingTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir_.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir_;
};

TEST_F(TextEncodingTest, LinesRoundTripAndKeepTheCodePageWhenTheyFit)
{
    struct Case {
        QStringList lines;
        QByteArray expectedStart;  // the file's first bytes
    };
    const Case cases[] = {
        {{"DEFAULT VALUES", "Caf\u00E9 \u20AC5"}, QByteArray("DEFAULT VALUES\r\nCaf\xE9 \x80" "5\r\n")},
        {{"\"" + kFolder + "\",\"LED\"", kPlace}, kMark + "\"/home/designer/\xC5\x8Ctaki"},
        {{"Caf\u00E9", QStringLiteral("\u5317\u4EAC")}, kMark + "Caf\xC3\xA9\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = Path("lines.dat");
        ASSERT_TRUE(WriteTextLines(path, c.lines));
        EXPECT_TRUE(ReadAll(path).startsWith(c.expectedStart)) << ReadAll(path).toStdString();
        const auto back = ReadTextLines(path);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.lines);
    }
}

TEST_F(TextEncodingTest, RecordsKeepTextTheCodePageLacksAndStayFixedSize)
{
    const QString path = Path("Lumivia.cfg");
    // A full-length record of macrons needs more bytes than characters: its padding goes,
    // never its text.
    const QString longest = QString(120, QChar(0x0101)) + "Lum3.cie";
    ASSERT_EQ(longest.size(), kConfigTextLength);
    for (const QString& text : {kFolder, longest, QStringLiteral("Acme Lighting")}) {
        ASSERT_TRUE(WriteConfigRecord(path, 2, text));
        EXPECT_EQ(ReadConfigRecord(path, 2), text);
        EXPECT_EQ(ReadAll(path).size(), 2 * kConfigRecordSize);
    }
    // Text that fits the code page is stored as before: length, then single bytes.
    EXPECT_EQ(ReadAll(path).mid(kConfigRecordSize, 4), QByteArray("\x80\x00" "Ac", 4));
}

TEST_F(TextEncodingTest, AReportSwitchesWholeToUtf8WhenALineNeedsIt)
{
    const QString path = Path("report.dat");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(WriteReportLines(file, {"@B Caf\u00E9 Lighting"}));
        ASSERT_TRUE(WriteReportLines(file, {"Job: " + kPlace}));
        ASSERT_TRUE(WriteReportLines(file, {"end"}));
    }
    {
        // A later append to the same report follows its encoding.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        ASSERT_TRUE(WriteReportLines(file, {"Caf\u00E9 again"}));
    }
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.startsWith(kMark));
    EXPECT_EQ(DecodeText(bytes), "@B Caf\u00E9 Lighting\r\nJob: " + kPlace + "\r\nend\r\nCaf\u00E9 again\r\n");

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteReportLines(buffer, {"Caf\u00E9"}));
    ASSERT_TRUE(WriteReportLines(buffer, {kPlace}));
    EXPECT_EQ(buffer.data(), kMark + "Caf\xC3\xA9\r\n" + kPlace.toUtf8() + "\r\n");
}

TEST_F(TextEncodingTest, AppendingConvertsACodePageFileOnlyWhenItMust)
{
    const QString path = Path("MultiResults.dat");
    ASSERT_TRUE(AppendTextLines(path, {"Caf\u00E9"}));
    EXPECT_EQ(ReadAll(path), QByteArray("Caf\xE9\r\n"));
    ASSERT_TRUE(AppendTextLines(path, {kFolder}));
    ASSERT_TRUE(AppendTextLines(path, {"plain"}));
    EXPECT_TRUE(ReadAll(path).startsWith(kMark));
    EXPECT_EQ(*ReadTextLines(path), (QStringList{"Caf\u00E9", kFolder, "plain"}));

    // A report in UTF-8 appended to the collected results keeps its text.
    const QString report = Path("report.dat");
    ASSERT_TRUE(WriteTextLines(report, {kPlace}));
    const QString collected = Path("collected.dat");
    ASSERT_TRUE(AppendTextLines(collected, {"Caf\u00E9"}));
    ASSERT_TRUE(AppendReportWithPageBreak(report, collected));
    EXPECT_EQ(*ReadTextLines(collected), (QStringList{"Caf\u00E9", kPlace, "\f"}));
}

TEST(EngineText, FoldsLettersTheCodePageLacksToOneByteEach)
{
    // The engine reads fixed byte columns: every character stays one byte.
    EXPECT_EQ(EncodeWindows1252Folded(kPlace), QByteArray("Whangarei SH1"));
    EXPECT_EQ(EncodeWindows1252Folded(QStringLiteral("\u014Ctaki Caf\u00E9")), QByteArray("Otaki Caf\xE9"));
    EXPECT_EQ(EncodeWindows1252Folded(QStringLiteral("\u5317x")), QByteArray("?x"));
}

} // namespace
