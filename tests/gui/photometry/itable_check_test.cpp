// ConvertITable, CheckForTabs and ReadIntensityTable on the layouts the program meets.
#include "itable_check.h"
#include "photometry_test_support.h"

#include "../file_size_limit.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace lumivia {
namespace {

using test::HeaderLine;
using test::LibraryTable;
using test::ReadLines;
using test::TempApp;
using test::WriteLines;

const QString kNegative = QStringLiteral("Negative candela value found in i-table");

// Below 1000, so that even a raw table reads as separate numbers.
int DistinctValue(int g, int p)
{
    // The largest value is 35 x 20 + 51 = 751, so three digits in a field four wide leave a blank
    // in front. Neighbours differ by 20 along gamma and by 1 along the planes, which exposes
    // swapped or shifted indexes.
    return g * 20 + p;
}

// Convert writes a table to source, has it checked and copied to copy, and keeps the messages, so
// a test can inspect the code, the notices and the copied file together.
class ConvertITableTest : public ::testing::Test {
protected:
    // Both the source file and the notices of an earlier call are replaced, so one test can run
    // many cases in a loop.
    int Convert(const QStringList& lines, const char* eol = "\r\n")
    {
        WriteLines(source, lines, eol);
        ITableConversion conversion = ConvertITable(source, copy);
        notices = std::move(conversion.notices);
        return conversion.code;
    }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const Notice& n : notices)
            texts << n.text;
        return texts;
    }

    // Members are initialised in the order of declaration, and source and copy call app, so app
    // has to stay first.
    TempApp app;
    QString source = app.Path(QStringLiteral("lum.cie"));
    QString copy = app.Path(QStringLiteral("copy.tmp"));
    Notices notices;  // the messages of the last Convert
};

TEST_F(ConvertITableTest, LibraryWrittenFullTablePassesAndSeparatesFullFields)
{
    // Four-digit values fill their fields: "10001000" must become two numbers.
    const QStringList lines = LibraryTable(0, [](int g, int p) { return g < 3 ? 1000 + p : DistinctValue(g, p); });
    // 36 gammas x 52 planes are 1872 values. At 17 to a line they take 111 lines, and the header
    // makes 112.
    ASSERT_EQ(lines.size(), 112);
    // A full line holds 17 fields of 4 characters, 68 in all; the last line keeps the remaining 2
    // values, hence 8 characters.
    EXPECT_EQ(lines[1].size(), 68);
    EXPECT_EQ(lines.last().size(), 8);

    EXPECT_EQ(Convert(lines), kITableValid);
    EXPECT_TRUE(notices.empty());
    const QStringList copied = ReadLines(copy);
    ASSERT_EQ(copied.size(), 112);
    EXPECT_EQ(copied[0], lines[0]);
    // The copy puts a blank before each four-digit value, which lets the free-format reader below
    // tell the numbers apart.
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral(" 1000 1001 1002")));

    // The second argument asks for a symmetric table to be expanded to all planes; false reads the
    // table as it stands.
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    EXPECT_EQ(read.Table.LumNumber, 1234);
    EXPECT_EQ(read.Table.SymmetryFlag, 0);
    EXPECT_EQ(read.Table.PlaneCount, 52);
    EXPECT_EQ(read.Table.Description, QStringLiteral("LIBRARY LUMINAIRE TEXT 40 CHARACTERS ..."));
    EXPECT_EQ(read.Table.At(1, 1), 1000);
    // At counts from 1 while the generator counts from 0: gamma 3, plane 52 is g = 2, p = 51, and
    // so 1051.
    EXPECT_EQ(read.Table.At(3, 52), 1051);
    EXPECT_EQ(read.Table.At(36, 52), DistinctValue(35, 51));
}

TEST_F(ConvertITableTest, HeaderVariants)
{
    struct Case {
        const char* name;
        QString header;
        // Symmetry flag used to build the value lines. It is kept apart from the header under
        // test, so that a header with a bad flag still comes with well-formed values.
        int flagForValues;
        int expected;
    };
    const std::vector<Case> cases{
        {"symmetric", HeaderLine(7, 1, QStringLiteral("HALF")), 1, kITableValid},
        {"symmetry flag 2", HeaderLine(7, 2, QStringLiteral("X")), 0, kITableBadLayout},
        {"grid indicator 1", HeaderLine(7, 0, QStringLiteral("X"), 1), 0, kITableBadLayout},
        {"header shorter than 15", QStringLiteral("   7   0   0"), 0, kITableBadLayout},
        {"text from column 13", QStringLiteral("   7   0   0   TEXT"), 0, kITableValid},
    };
    for (const Case& c : cases) {
        QStringList lines = LibraryTable(c.flagForValues, DistinctValue);
        lines[0] = c.header;
        EXPECT_EQ(Convert(lines), c.expected) << c.name;
        // A bad layout is reported through the code alone; notices are for faults such as tabs and
        // negative values.
        EXPECT_TRUE(notices.empty()) << c.name;
        // Even a failed check copies the lines along.
        EXPECT_EQ(ReadLines(copy).size(), lines.size()) << c.name;
    }
}

TEST_F(ConvertITableTest, ValueLineLengthMattersOnlyBeforeLine50)
{
    struct Case {
        int lineNumber;  // 1-based line of the file
        int length;
        int expected;
    };
    const std::vector<Case> cases{
        {2, 67, kITableBadLayout}, {10, 69, kITableBadLayout}, {49, 67, kITableBadLayout},
        {50, 67, kITableValid},    {50, 69, kITableValid},     {80, 67, kITableValid},
    };
    for (const Case& c : cases) {
        QStringList lines = LibraryTable(0, DistinctValue);
        QString& line = lines[c.lineNumber - 1];
        // A length of 67 cuts the last digit and 69 appends a 9, so only the length is wrong and
        // the line still consists of digits and blanks.
        line = c.length < 68 ? line.left(c.length) : line + QString(c.length - 68, u'9');
        EXPECT_EQ(Convert(lines), c.expected) << "line " << c.lineNumber << " of " << c.length;
    }
}

TEST_F(ConvertITableTest, BlankLinesAreDroppedButCountTowardsLine50)
{
    QStringList lines = LibraryTable(0, DistinctValue);
    lines[46].chop(1);  // line 47 is short: too early
    EXPECT_EQ(Convert(lines), kITableBadLayout);

    // Three blank lines before it move it to line 50, where any length is accepted.
    for (int i = 0; i < 3; ++i)
        lines.insert(10, i == 1 ? QStringLiteral("      ") : QString());
    EXPECT_EQ(Convert(lines), kITableValid);
    const QStringList copied = ReadLines(copy);
    // The three blank lines are counted while checking but not written, so the copy has the
    // original 112 lines.
    EXPECT_EQ(copied.size(), lines.size() - 3);
    for (const QString& line : copied)
        EXPECT_FALSE(line.trimmed().isEmpty());
}

TEST_F(ConvertITableTest, OnlyBlanksMakeALineEmpty)
{
    // A line of other white space is a (short) value line, not a blank one.
    struct Case {
        const char* name;
        QString line;
        int expected;
    };
    const std::vector<Case> cases{
        {"blanks", QStringLiteral("    "), kITableValid},
        {"no-break spaces", QStringLiteral("\u00A0\u00A0\u00A0"), kITableBadLayout},
        {"form feed", QStringLiteral("\f"), kITableBadLayout},
        {"vertical tab", QStringLiteral("  \v  "), kITableBadLayout},
    };
    for (const Case& c : cases) {
        QStringList lines = LibraryTable(0, DistinctValue);
        lines.insert(10, c.line);
        EXPECT_EQ(Convert(lines), c.expected) << c.name;
        // A line of blanks disappears from the copy. The other kinds are treated as data and
        // copied along, although the check has failed.
        EXPECT_EQ(ReadLines(copy).size(), lines.size() - (c.expected == kITableValid ? 1 : 0)) << c.name;
    }
}

TEST_F(ConvertITableTest, IesnaFileGivesCode2WithoutMessages)
{
    const QString ies = QStringLiteral(SHIPPED_LUMINAIRES_DIR "/TX033306.ies");
    // Called directly because the fixture's Convert would first write a table of its own to
    // source.
    const ITableConversion iesna = ConvertITable(ies, copy);
    EXPECT_EQ(iesna.code, kITableIesna);
    EXPECT_TRUE(iesna.notices.empty());

    // Letter case does not matter.
    QStringList lines = LibraryTable(0, DistinctValue);
    // One TILT= line is enough to recognise the format, and this has to win over the length check,
    // which would reject a line of 9 characters with code 1.
    lines.insert(1, QStringLiteral("tilt=none"));
    EXPECT_EQ(Convert(lines), kITableIesna);

    // The description dialog's report names the IESNA format for code 2 only.
    const Notice failure = ITableFailureNotice(kITableIesna);
    EXPECT_TRUE(failure.beep);
    EXPECT_EQ(failure.title, QStringLiteral("Input File Validation"));
    EXPECT_EQ(failure.icon, MessageIcon::Critical);
    EXPECT_EQ(failure.text,
              QStringLiteral("Fatal Error occurred in processing selected I-Table file.\n\n"
                             "Data in file is in the IESNA format not CIE/TRAVLUM Format.\n\n"
                             "Exit program & check selected file or select another."));
    EXPECT_FALSE(ITableFailureText(kITableBadLayout).contains(QStringLiteral("IESNA")));
    EXPECT_TRUE(ITableFailureText(kITableTab).contains(QStringLiteral("correct CIE/TRAVLUM Format")));
}

TEST_F(ConvertITableTest, TabInHeaderStopsWithOneMessage)
{
    QStringList lines = LibraryTable(0, DistinctValue);
    lines[0][4] = u'\t';
    // The tab sits at index 4 of the header, and the message counts characters from 1, hence
    // position 5.
    EXPECT_EQ(Convert(lines), kITableTab);
    ASSERT_EQ(notices.size(), 1u);
    const Notice& m = notices.front();
    EXPECT_EQ(m.title, QStringLiteral("CIE File format validation"));
    EXPECT_EQ(m.icon, MessageIcon::Critical);
    EXPECT_EQ(m.text, QStringLiteral("Faulty I-table - TAB character found at character position 5 in line:\n\n") +
                          lines[0]);
    // A tab ends the conversion before anything is copied, unlike a bad layout, where the lines
    // still reach the copy.
    EXPECT_TRUE(ReadLines(copy).isEmpty());
}

TEST_F(ConvertITableTest, EveryTabOfTheLineIsReported)
{
    int code = 0;
    Notices tabs;
    // The tabs are at indexes 1 and 3, reported as positions 2 and 4: the scan goes on after the
    // first one and adds a notice for each.
    CheckForTabs(QStringLiteral("a\tb\t"), code, tabs);
    EXPECT_EQ(code, kITableTab);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[1].text.contains(QStringLiteral("position 4 in line:")));
}

TEST_F(ConvertITableTest, TwoNegativesInOneLineGiveTwoMessagesAndCode1)
{
    QStringList lines = LibraryTable(0, DistinctValue);
    // Both fields keep their width of 4, so the line is still 68 characters long and code 1 comes
    // from the negative values, not from the length.
    lines[5].replace(0, 8, QStringLiteral("  -1 -20"));
    lines[9].replace(0, 4, QStringLiteral("  -3"));  // reformatting is off by then: no message
    EXPECT_EQ(Convert(lines), kITableBadLayout);
    EXPECT_EQ(MessageTexts(), QStringList({kNegative, kNegative}));
    EXPECT_EQ(notices.front().icon, MessageIcon::None);
}

TEST_F(ConvertITableTest, LfLineEndsAreAccepted)
{
    EXPECT_EQ(Convert(LibraryTable(1, DistinctValue), "\n"), kITableValid);
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    ASSERT_TRUE(read.Ok);
    // The reader was not asked to expand, so the symmetric table keeps its 27 planes. Its last
    // value is 35 x 20 + 26 = 726.
    EXPECT_EQ(read.Table.PlaneCount, 27);
    EXPECT_EQ(read.Table.At(36, 27), DistinctValue(35, 26));
}

TEST_F(ConvertITableTest, CopyKeepsTheHeaderBytesUnchanged)
{
    // Windows-1252 characters outside Latin-1 (euro sign, en dash, curly quotes) in the
    // description must reach the copy as they are.
    const QByteArray header = test::HeaderLine(7, 0, QString()).toLatin1() + "LANTERN \x80 150W \x96 \x93" "A\x94 \xE9";
    // The file is put together as raw bytes so that no text encoding can alter the characters
    // under test on the way to the disk.
    QByteArray bytes = header + "\r\n";
    for (const QString& line : test::ValueLines(test::TableValues(kFullPlaneCount, DistinctValue)))
        bytes += line.toLatin1() + "\r\n";
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; without it the conversion could read an incomplete file.
    file.close();

    EXPECT_EQ(ConvertITable(source, copy).code, kITableValid);
    // Splitting at the carriage return leaves the header without its line end, ready for a
    // comparison byte by byte.
    EXPECT_EQ(test::ReadBytes(copy).split('\r').first(), header);
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    ASSERT_TRUE(read.Ok);
    // Copying keeps the bytes, and only the reader decodes them as Windows-1252: byte 80 hex
    // becomes the euro sign U+20AC, which Latin-1 would turn into a control character.
    EXPECT_EQ(read.Table.Description, QStringLiteral("LANTERN \u20AC 150W \u2013 \u201CA\u201D \u00E9"));
}

TEST_F(ConvertITableTest, MissingSourceGivesCode1)
{
    // A source that cannot be read shares code 1 with a bad layout.
    EXPECT_EQ(ConvertITable(app.Path(QStringLiteral("none.cie")), copy).code, kITableBadLayout);
}

// The working copy goes to a name in a shared folder: whatever another user put there, a
// link to one of this user's files above all, is never written through.
TEST_F(ConvertITableTest, APlantedLinkAtTheCopysNameIsNotWrittenThrough)
{
    const QString victim = app.Path(QStringLiteral("victim.cfg"));
    WriteLines(victim, {QStringLiteral("KEEP ME")});
    const QByteArray kept = test::ReadBytes(victim);
    // The link now occupies the name of the copy. Simply opening that path for writing would
    // follow the link and overwrite victim.cfg.
    ASSERT_TRUE(QFile::link(victim, copy));
    const QStringList table = LibraryTable(1, DistinctValue);

    const int code = Convert(table);
    EXPECT_EQ(test::ReadBytes(victim), kept);
    // Checked all the same, on a copy of its own.
    EXPECT_EQ(code, kITableValid);
    // The link itself has given way to an ordinary file that holds the converted table.
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    EXPECT_EQ(ReadLines(copy).first(), table.first());
}

// A copy that cannot be made is a fault of the disk, not of the table: the caller is told
// which file and why, apart from the layout's code 1.
TEST_F(ConvertITableTest, ACopyThatCannotBeWrittenSaysWhichAndWhy)
{
    // The source is written before a size limit applies, since the table is larger than 4096 bytes
    // and would not fit under it.
    WriteLines(source, LibraryTable(0, DistinctValue));
    struct Case {
        const char* what;
        QString copyPath;
        rlim_t sizeLimit;  // 0: none
        QString cause;
    };
    // The first case fails when the copy is created and the second while it is being written: 111
    // value lines of up to 68 characters far exceed the 4096 bytes allowed.
    const Case cases[] = {
        {"no such folder", app.Path(QStringLiteral("gone/copy.tmp")), 0, QStringLiteral("No such file or directory")},
        {"disk full", copy, 4096, QStringLiteral("File too large")},
    };
    for (const Case& c : cases) {
        QString problem;
        int code = 0;
        {
            // The optional applies the limit only to the case that has one, and the end of the
            // block lifts it. The results are carried out in code and problem so that the
            // expectations, which may write output, run without the limit.
            std::optional<test::ScopedFileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            const ITableConversion conversion = ConvertITable(source, c.copyPath);
            code = conversion.code;
            problem = conversion.problem;
        }
        // The code is the same as for a bad table; problem, with the path and the system's reason,
        // tells the two apart.
        EXPECT_EQ(code, kITableBadLayout) << c.what;
        EXPECT_TRUE(problem.contains(QStringLiteral("'") + c.copyPath + QStringLiteral("'")))
            << c.what << ": " << problem.toStdString();
        EXPECT_TRUE(problem.contains(QStringLiteral("could not be")) && problem.contains(c.cause))
            << c.what << ": " << problem.toStdString();
    }
    // A table at fault is no fault of the disk.
    WriteLines(source, {HeaderLine(1, 2, QStringLiteral("BAD FLAG"))});
    const ITableConversion badTable = ConvertITable(source, copy);
    EXPECT_EQ(badTable.code, kITableBadLayout);
    // An empty problem is how the caller knows that the table itself is to blame.
    EXPECT_TRUE(badTable.problem.isEmpty()) << badTable.problem.toStdString();
}

TEST(ReadIntensityTableTest, SymmetricExpansionMirrorsAboutThe90To270Plane)
{
    TempApp app;
    const QString path = app.Path(QStringLiteral("half.tmp"));
    WriteLines(path, LibraryTable(1, DistinctValue));

    const IntensityTableRead half = ReadIntensityTable(path, false);
    ASSERT_TRUE(half.Ok);
    EXPECT_EQ(half.Table.PlaneCount, 27);

    const IntensityTableRead full = ReadIntensityTable(path, true);
    ASSERT_TRUE(full.Ok);
    // Planes 28 to 52 are filled by mirroring, plane p taking the values of plane 54 - p: 52 from
    // 2, 40 from 14, 28 from 26. Planes 1 (270) and 27 (90) lie on the mirror plane and occur
    // once, so 27 + 25 = 52.
    EXPECT_EQ(full.Table.PlaneCount, 52);
    for (int g = 1; g <= 36; ++g) {
        EXPECT_EQ(full.Table.At(g, 52), full.Table.At(g, 2));   // 255 = 285 mirrored
        EXPECT_EQ(full.Table.At(g, 40), full.Table.At(g, 14));  // 180 = 0
        EXPECT_EQ(full.Table.At(g, 28), full.Table.At(g, 26));  // 105 = 75
        EXPECT_EQ(full.Table.At(g, 27), DistinctValue(g - 1, 26));
    }
}

TEST(ReadIntensityTableTest, ValuesAreFreeFormatAndCheckedFor16Bits)
{
    TempApp app;
    const QString path = app.Path(QStringLiteral("copy.tmp"));
    struct Case {
        const char* name;
        QString lastValues;  // replaces the value lines after the first 1870 values
        bool ok;
    };
    // A full table needs 36 x 52 = 1872 values, so exactly two are left for lastValues to supply.
    // Blanks and commas both separate them, and text is accepted only after the last value.
    const std::vector<Case> cases{
        {"commas and extra text after the values", QStringLiteral("5,6\r\nTRAILING TEXT"), true},
        {"largest 16-bit value", QStringLiteral("32767 6"), true},
        {"beyond 16 bits", QStringLiteral("32768 6"), false},
        {"text for a value", QStringLiteral("5 x6"), false},
        {"a value missing", QStringLiteral("5"), false},
    };
    for (const Case& c : cases) {
        QStringList lines{HeaderLine(1, 0, QStringLiteral("FREE"))};
        QString values;
        for (int i = 0; i < 1870; ++i)
            values += QStringLiteral(" 1");
        // All 1870 values stand on a single line: the 68-character layout is a rule of
        // ConvertITable, not of the reader.
        lines << values << c.lastValues;
        WriteLines(path, lines);
        const IntensityTableRead read = ReadIntensityTable(path, false);
        EXPECT_EQ(read.Ok, c.ok) << c.name;
        if (read.Ok) {
            // The first of the two remaining values is number 1871, which lands at gamma 36, plane
            // 51.
            EXPECT_EQ(read.Table.At(36, 51), c.lastValues.split(QRegularExpression(QStringLiteral("[ ,]")))[0].toInt()) << c.name;
        } else {
            // Each failure has to come with a text, so that the caller has something to report.
            EXPECT_FALSE(read.Error.isEmpty()) << c.name;
        }
    }
}

TEST(StandardAnglesTest, GridOfBothSymmetries)
{
    std::vector<float> gammas;
    std::vector<float> planes;
    SetStandardAngles(gammas, planes, 1);
    ASSERT_EQ(gammas.size(), 36u);
    // The gamma grid is uneven: it goes from 45 to 47.5 here, but from 105 to 120 further on.
    EXPECT_EQ(gammas[6], 45.0f);
    EXPECT_EQ(gammas[7], 47.5f);
    EXPECT_EQ(gammas[30], 105.0f);
    EXPECT_EQ(gammas[31], 120.0f);
    EXPECT_EQ(planes.size(), 27u);
    // Planes run from 270 through 0 to 90 rather than upwards from 0, so index 13 is C 0.
    EXPECT_EQ(planes.front(), 270.0f);
    EXPECT_EQ(planes[13], 0.0f);
    EXPECT_EQ(planes.back(), 90.0f);
    // The same vectors are passed again: their old content must be replaced, not added to, or the
    // count of 52 would not hold.
    SetStandardAngles(gammas, planes, 0);
    ASSERT_EQ(planes.size(), 52u);
    // The full grid carries on after 90 with the planes that a symmetric table leaves out, from
    // 105 to 255.
    EXPECT_EQ(planes[27], 105.0f);
    EXPECT_EQ(planes[29], 130.0f);
    EXPECT_EQ(planes[49], 230.0f);
    EXPECT_EQ(planes[51], 255.0f);
}

} // namespace
} // namespace lumivia
