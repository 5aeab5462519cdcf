// The I-table display report: block layout, identification, file layout, and the way
// View > I-Table reaches the viewer.
#include "forms/photometry_menu.h"
#include "itable_report.h"
#include "photometry_test_support.h"

#include "../file_size_limit.h"

namespace lumivia {
namespace {

using test::LibraryTable;
using test::TempApp;
using test::WriteLines;

int Value(int g, int p)
{
    return g * 20 + p;
}

IntensityTable Table(int flag)
{
    IntensityTable table;
    table.SymmetryFlag = static_cast<std::int16_t>(flag);
    table.PlaneCount = flag == 1 ? kHalfPlaneCount : kFullPlaneCount;
    table.Description = QStringLiteral("LIBRARY LUMINAIRE TEXT");
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < table.PlaneCount; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(Value(g, p));
    return table;
}

LuminaireState Luminaire(const QString& iTable)
{
    LuminaireState lum;
    lum.CurrentITable = iTable;
    lum.LumDescription = QStringLiteral("ROAD LANTERN");
    lum.LampType = QStringLiteral("150W HPS");
    lum.LightSource = 2;
    return lum;
}

struct Block {
    QString heading;
    int rows = 0;
    QString rule;
    QStringList after;  // the lines after "Candelas per 1000 lamp lumens" up to the next block
};

// Cuts the angle report into its blocks and checks the fixed lines of each.
std::vector<Block> Blocks(const QStringList& lines)
{
    std::vector<Block> blocks;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QStringLiteral(" C-> |")))
            continue;
        Block b;
        b.heading = lines[i];
        b.rule = lines[i - 1];
        EXPECT_EQ(lines[i - 2], QStringLiteral(" "));
        EXPECT_EQ(lines[i + 1], b.rule);
        int j = i + 2;
        while (lines[j] != b.rule) {
            ++b.rows;
            ++j;
        }
        EXPECT_EQ(lines[j + 1], QStringLiteral("       Candelas per 1000 lamp lumens"));
        for (int k = j + 2; k < lines.size() && lines[k] != QStringLiteral(" ") ; ++k)
            b.after << lines[k];
        blocks.push_back(b);
    }
    return blocks;
}

TEST(ITableReportTest, FullTableShowsFourBlocksWithPageBreaks)
{
    const QStringList lines = ITableReportLines(u'Y', Table(0), Luminaire(QStringLiteral("/data/road.cie")));
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({QStringLiteral("  I-Table Filename: /data/road.cie"),
                           QStringLiteral("         Luminaire: ROAD LANTERN"),
                           QStringLiteral("         Lamp Type: 150W HPS"),
                           QStringLiteral("         Light Source: HPS"), QStringLiteral("         Symmetry: NO")}));
    const std::vector<Block> blocks = Blocks(lines);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_TRUE(blocks[0].heading.startsWith(QStringLiteral(" C-> | 270  285  300 ")));
    EXPECT_TRUE(blocks[0].heading.endsWith(QStringLiteral(" 355    0 ")));
    EXPECT_TRUE(blocks[1].heading.startsWith(QStringLiteral(" C-> |   5 ")));
    EXPECT_TRUE(blocks[1].heading.endsWith(QStringLiteral(" 105 ")));
    EXPECT_TRUE(blocks[2].heading.startsWith(QStringLiteral(" C-> | 120 ")));
    EXPECT_TRUE(blocks[2].heading.endsWith(QStringLiteral(" 190 ")));
    EXPECT_TRUE(blocks[3].heading.endsWith(QStringLiteral(" 240  255 ")));
    const int planes[] = {14, 14, 14, 10};
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(blocks[b].rule, QStringLiteral("-----+") + QStringLiteral("----+").repeated(planes[b]));
        EXPECT_EQ(blocks[b].heading.size(), 6 + 5 * planes[b]);
        EXPECT_EQ(blocks[b].rows, 36);
        if (b < 3) {
            EXPECT_EQ(blocks[b].after, QStringList({QStringLiteral("\f"), QString(), QString()}));
        }
    }
    EXPECT_EQ(lines.last(), QStringLiteral(" "));

    // The 5-column gamma column, then "###0 " values.
    const int firstRow = lines.indexOf(blocks[0].heading) + 2;
    EXPECT_EQ(lines[firstRow], QStringLiteral("    0|   0    1    2    3    4    5    6    7    8    9   10   11   12   13 "));
    EXPECT_TRUE(lines[firstRow + 1].startsWith(QStringLiteral("   10|  20 ")));
    EXPECT_TRUE(lines[firstRow + 7].startsWith(QStringLiteral(" 47.5| 140 ")));
    EXPECT_TRUE(lines[firstRow + 30].startsWith(QStringLiteral("  105| 600 ")));
    EXPECT_TRUE(lines[firstRow + 35].startsWith(QStringLiteral("  180| 700 ")));
}

TEST(ITableReportTest, SymmetricTableShowsTwoBlocks)
{
    const QStringList lines = ITableReportLines(u'Y', Table(1), Luminaire(QStringLiteral("half.cie")));
    EXPECT_TRUE(lines.contains(QStringLiteral("         Symmetry: YES (about 90-270 azimuth angle plane)")));
    const std::vector<Block> blocks = Blocks(lines);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks[1].heading.startsWith(QStringLiteral(" C-> |   5 ")));
    EXPECT_TRUE(blocks[1].heading.endsWith(QStringLiteral("  90 ")));
    EXPECT_EQ(blocks[1].heading.size(), 6 + 5 * 13);
}

TEST(ITableReportTest, IdentificationLines)
{
    const QString longName = QStringLiteral("/very/long/folder/name/for/the/luminaire/tables/road-lantern-150.cie");
    ASSERT_GE(longName.size(), 50);
    for (QChar mode : {u'Y', u'N'}) {
        const QStringList lines = ITableReportLines(mode, Table(0), Luminaire(longName));
        EXPECT_EQ(lines[0], QStringLiteral("  I-Table Filename: ") + longName.left(49));
        EXPECT_EQ(lines[1], QString(22, u' ') + longName.mid(49));
        EXPECT_EQ(ITableReportLines(mode, Table(0), Luminaire(QStringLiteral("#1234")))[0],
                  QStringLiteral("Luminaire Code No.: 1234"));
    }
    EXPECT_EQ(ITableReportLines(u'N', Table(0), Luminaire(QStringLiteral("road.cie")))[0],
              QStringLiteral("I-Table Filename: road.cie"));
}

TEST(ITableReportTest, FileLayoutRebuildsTheHeaderAndValues)
{
    LuminaireState lum = Luminaire(QStringLiteral("#1234"));
    lum.ITableLumNumber = 1234;
    const QStringList lines = ITableReportLines(u'N', Table(1), lum);
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("1234   1   0        LIBRARY LUMINAIRE TEXT"));
    ASSERT_EQ(lines.size(), 3 + 58);
    EXPECT_EQ(lines[3], QStringLiteral("   0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16"));
    EXPECT_EQ(lines.last(), QStringLiteral(" 724 725 726"));
}

class ShowITableTest : public ::testing::Test {
protected:
    // View > I-Table through the menu's slot, which shows what the report has to say.
    void Show(QChar mode)
    {
        PhotometrySlots children;
        AddPhotometryForms(children, desktop, app.state, [] { return nullptr; });
        children.ShowITable(mode);
    }

    TempApp app;
    Desktop desktop = app.desktop();
};

TEST_F(ShowITableTest, LibraryLuminaireReportReachesTheViewer)
{
    WriteLines(app.Path(QStringLiteral("#1234")), LibraryTable(0, Value));
    app.state.Luminaire = Luminaire(QStringLiteral("#1234"));
    app.state.Luminaire.ITableLumNumber = 0;
    app.state.Shell.CompanyName = QStringLiteral("ROADS CO");

    Show(u'N');
    EXPECT_EQ(app.state.Luminaire.ITableLumNumber, 1234);
    ASSERT_EQ(app.fake.shownReports().size(), 1u);
    const FakeShownReport& shown = app.fake.shownReports().front();
    EXPECT_EQ(shown.helpContext, 30);
    EXPECT_EQ(shown.path, app.state.Shell.FileNames[kViewerScratchFile]);
    const QStringList lines = QString::fromLatin1(shown.content).split(QStringLiteral("\r\n"));
    const int code = lines.indexOf(QStringLiteral("Luminaire Code No.: 1234"));
    ASSERT_GT(code, 0);
    EXPECT_TRUE(lines[code - 3].contains(QStringLiteral("ROADS CO")));  // the company heading
    EXPECT_EQ(lines[code - 1], QString());
    EXPECT_TRUE(lines[code + 2].startsWith(QStringLiteral("1234   0   0        LIBRARY")));
    EXPECT_TRUE(QString::fromLatin1(shown.content).contains(QStringLiteral("Lumivia - Vers")));
    EXPECT_TRUE(QDir(app.state.Shell.AppPath).entryList({QStringLiteral("tf*.tmp")}).isEmpty());

    Show(u'Y');
    ASSERT_EQ(app.fake.shownReports().size(), 2u);
    EXPECT_EQ(app.fake.shownReports()[1].helpContext, 29);
}

TEST_F(ShowITableTest, FaultyTableGivesItsMessagesThenMessage28AndNoReport)
{
    QStringList lines = LibraryTable(0, Value);
    lines[3][10] = u'\t';
    WriteLines(app.Path(QStringLiteral("tab.cie")), lines);
    app.state.Luminaire = Luminaire(app.Path(QStringLiteral("tab.cie")));

    Show(u'Y');
    EXPECT_TRUE(app.fake.shownReports().empty());
    ASSERT_EQ(app.fake.messages().size(), 2u);
    EXPECT_TRUE(app.fake.messages()[0].text.startsWith(QStringLiteral("Faulty I-table - TAB character")));
    EXPECT_EQ(app.fake.messages()[1].text, QStringLiteral("DATA NOT IN CIE STANDARD FORMAT OR INVALID CHARACTER FOUND"));
    EXPECT_EQ(app.fake.messages()[1].title, QStringLiteral("V Category Lighting - Data Validation"));
    EXPECT_TRUE(QDir(app.state.Shell.AppPath).entryList({QStringLiteral("tf*.tmp")}).isEmpty());
}

// A disk that refuses the table's working copy is not a table at fault.
TEST_F(ShowITableTest, AWorkingCopyTheDiskRefusesIsNotCalledABadTable)
{
    const QString path = app.Path(QStringLiteral("full.cie"));
    WriteLines(path, LibraryTable(0, Value));
    app.state.Luminaire = Luminaire(path);
    {
        // Less than the 10 KB copy of a full table.
        const test::ScopedFileSizeLimit full(4096);
        Show(u'Y');
    }
    EXPECT_TRUE(app.fake.shownReports().empty());
    ASSERT_EQ(app.fake.messages().size(), 1u);
    const QString text = app.fake.messages()[0].text;
    EXPECT_FALSE(text.contains(QStringLiteral("DATA NOT IN CIE STANDARD FORMAT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'") + path + QStringLiteral("'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be written (File too large)"))) << text.toStdString();
    EXPECT_TRUE(QDir(app.state.Shell.AppPath).entryList({QStringLiteral("tf*.tmp")}).isEmpty());
}

} // namespace
} // namespace lumivia
