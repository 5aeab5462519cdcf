// The luminance map of an engine report: what it reads from the report, and that the
// picture puts the brightest colour on the report's maximum, true to scale.
#include "luminance_map.h"
#include "pictures_test_support.h"
#include "viewer_logic.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

const QString kStaggered = QStringLiteral(EXAMPLES_DIR "/design/staggered-case/VELOUT");

TEST(LuminanceMap, ReadsTheDistributionAcrossItsPagesAndTheInstallation)
{
    const LuminanceMapRead read = ReadLuminanceMap(kStaggered);
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    const LuminanceMap& map = read.Map;
    EXPECT_TRUE(map.title.startsWith(QStringLiteral("DESIGN CASE - EXAMPLE LUMINAIRE")));
    EXPECT_DOUBLE_EQ(map.observerR, 6.0);
    ASSERT_EQ(map.xs.size(), 14u);  // 10 points on the first page, 4 on the second
    EXPECT_DOUBLE_EQ(map.xs.front(), 60.0);
    EXPECT_DOUBLE_EQ(map.xs.back(), 125.0);
    ASSERT_EQ(map.ys.size(), 12u);
    EXPECT_DOUBLE_EQ(map.ys.front(), 0.5);
    EXPECT_DOUBLE_EQ(map.values[0][0], 0.86);
    EXPECT_DOUBLE_EQ(map.values[11][13], 1.14);  // last line, last point of page 2
    EXPECT_DOUBLE_EQ(map.roadWidth, 12.0);
    EXPECT_DOUBLE_EQ(map.rowSpacing, 70.0);
    ASSERT_EQ(map.rows.size(), 2u);
    // Staggered: row 1 half a spacing on from row 2.
    EXPECT_DOUBLE_EQ(map.rows[0].offset, 1.0);
    EXPECT_DOUBLE_EQ(map.rows[0].start, 95.0);
    EXPECT_DOUBLE_EQ(map.rows[1].offset, 11.0);
    EXPECT_DOUBLE_EQ(map.rows[1].start, 60.0);
    // The maximum of the report: 3.01 at S 75, R 4.50.
    ASSERT_TRUE(map.MaximumCell().has_value());
    EXPECT_DOUBLE_EQ(map.Maximum(), 3.01);
    EXPECT_DOUBLE_EQ(map.xs[map.MaximumCell()->second], 75.0);
    EXPECT_DOUBLE_EQ(map.ys[map.MaximumCell()->first], 4.5);
    EXPECT_DOUBLE_EQ(map.Minimum(), 0.65);
    // The figures beside the map are the report's.
    bool average = false;
    for (const ReportFigure& figure : map.figures)
        average = average || (figure.label == QLatin1String("AVERAGE LUMINANCE") && figure.value == QLatin1String("1.69 CD/SQ-M"));
    EXPECT_TRUE(average);
}

// The brightest drawn cell is the report's maximum, and the field keeps its shape.
TEST(LuminanceMap, BrightestCellIsTheReportsMaximumTrueToScale)
{
    const LuminanceMap map = ReadLuminanceMap(kStaggered).Map;
    const QSize size(1400, 700);
    const QImage image = test::Render(LuminanceMapPicture(map).paint, size);
    const LuminanceMapLayout layout = LayoutLuminanceMap(QRectF(0, 0, size.width(), size.height()), map);
    const QColor top = LuminanceColour(map.Maximum(), map.Minimum(), map.Maximum());
    int bestLine = -1;
    int bestPoint = -1;
    int bestDistance = 1 << 30;
    for (int j = 0; j < static_cast<int>(map.ys.size()); ++j)
        for (int i = 0; i < static_cast<int>(map.xs.size()); ++i) {
            // A pixel inside the cell but off the calculation line drawn through its centre.
            const QRectF cell = LuminanceCellRect(layout, map, j, i);
            const QColor c = image.pixelColor(qFloor(cell.center().x() + cell.width() / 4),
                                              qFloor(cell.center().y() + cell.height() / 4));
            const int distance = std::abs(c.red() - top.red()) + std::abs(c.green() - top.green()) +
                                 std::abs(c.blue() - top.blue());
            if (distance < bestDistance) {
                bestDistance = distance;
                bestLine = j;
                bestPoint = i;
            }
        }
    EXPECT_LE(bestDistance, 6);
    EXPECT_DOUBLE_EQ(map.xs[bestPoint], 75.0);
    EXPECT_DOUBLE_EQ(map.ys[bestLine], 4.5);

    // A long, narrow field is stretched across (at most 4 times) to fill its box: a 5 m by
    // 1 m cell is five times as wide as high, divided by the stretch, which the map names.
    const QRectF cell = LuminanceCellRect(layout, map, 0, 0);
    EXPECT_GT(layout.Stretch(), 1.0);
    EXPECT_LE(layout.Stretch(), kMostStretch + 1e-9);
    EXPECT_NEAR(cell.width() / cell.height(), 5.0 / layout.Stretch(), 1e-9);
    // The field lies where the layout says: its first cell's colour at its place.
    const QColor first = LuminanceColour(map.values[0][0], map.Minimum(), map.Maximum());
    EXPECT_TRUE(test::Near(image.pixelColor(qFloor(cell.center().x() + cell.width() / 4),
                                            qFloor(cell.center().y() + cell.height() / 4)),
                           first, 3));
}

TEST(LuminanceMap, ColourScaleRunsFromBlueToRed)
{
    EXPECT_EQ(LuminanceColour(1.0, 1.0, 3.0), QColor(30, 40, 150));
    EXPECT_EQ(LuminanceColour(3.0, 1.0, 3.0), QColor(215, 25, 25));
    EXPECT_EQ(LuminanceColour(2.0, 1.0, 3.0), QColor(0, 200, 110));
    EXPECT_EQ(LuminanceColour(5.0, 1.0, 3.0), QColor(215, 25, 25));  // clamped
}

TEST(LuminanceMap, ReportsWithoutAWholeDistributionAreRefused)
{
    const QStringList whole = ReadReportLines(kStaggered).value();
    const struct {
        QStringList lines;
        QString error;
    } cases[] = {
        {QStringList{QStringLiteral(" ERROR NO  4"), QStringLiteral(" ERROR NO  8")}, QStringLiteral("no luminance")},
        // A line cut short on the first page.
        {[&] {
             QStringList cut = whole;
             for (QString& line : cut)
                 if (line.startsWith(QLatin1String("   3.50 *")))
                     line = line.left(30);
             return cut;
         }(),
         QStringLiteral("incomplete")},
    };
    for (const auto& c : cases) {
        const LuminanceMapRead read = ParseLuminanceMap(c.lines);
        EXPECT_FALSE(read.Ok);
        EXPECT_TRUE(read.Error.contains(c.error)) << read.Error.toStdString();
    }
    EXPECT_FALSE(ReadLuminanceMap(QStringLiteral("/no/such/VELOUT")).Ok);
}

// An engine report cut short (a full disk, an engine killed while it wrote) has its map whole
// but its figures cut: "10." for 10.17, or lines missing. It is refused, not drawn.
TEST(LuminanceMap, AReportCutShortIsRefused)
{
    QFile file(kStaggered);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const qsizetype threshold = whole.indexOf("THRESHOLD INCREMENT");
    ASSERT_GT(threshold, 0);
    const qsizetype cutFigure = whole.indexOf("10.", threshold) + 3;  // "10.17" becomes "10."
    const qsizetype surround = whole.lastIndexOf('\n', whole.indexOf("SURROUND ILLUMINANCE")) + 1;
    const qsizetype lastGlareLine = whole.lastIndexOf('\n', whole.indexOf("DISCOMFORT GLARE CONTROL MARK")) + 1;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"in the middle of a figure", whole.left(cutFigure)},
        {"before the surround ratios, at a line's end", whole.left(surround)},
        {"before the glare control mark, at a line's end", whole.left(lastGlareLine)},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        QFile cut(dir.filePath("VELOUT"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(c.bytes);
        cut.close();
        const LuminanceMapRead read = ReadLuminanceMap(cut.fileName());
        EXPECT_FALSE(read.Ok) << c.what;
        EXPECT_TRUE(read.Error.contains(QStringLiteral("incomplete"))) << c.what << ": " << read.Error.toStdString();
    }
    // A figure that lost its decimals in the lines themselves.
    QStringList lines = ReadReportLines(kStaggered).value();
    for (QString& line : lines)
        if (line.contains(QLatin1String("AVERAGE LUMINANCE")))
            line = line.left(line.indexOf(QLatin1String("1.69")) + 2);
    EXPECT_FALSE(ParseLuminanceMap(lines).Ok);
}

// A report of the engine's ordinary job (lanes, two opposite rows, default observers): the
// map has the whole carriageway and the maximum of its distribution.
TEST(LuminanceMap, ReadsTheEnginesOwnReportOfAnOrdinaryJob)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(EXAMPLES_DIR "/two-rows/VELDAT"), dir.filePath("VELDAT")));
    QProcess engine;
    engine.setWorkingDirectory(dir.path());
    engine.start(QStringLiteral(TRAVLUM_PATH), {});
    ASSERT_TRUE(engine.waitForFinished(30000));
    const LuminanceMapRead read = ReadLuminanceMap(dir.filePath("VELOUT"));
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    const LuminanceMap& map = read.Map;
    EXPECT_DOUBLE_EQ(map.roadWidth, 14.0);  // 4 lanes of 3.5 m
    EXPECT_EQ(map.xs.size(), 10u);          // 40 m in 4 m steps
    EXPECT_DOUBLE_EQ(map.rowSpacing, 40.0);
    ASSERT_EQ(map.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(map.rows[1].offset, 13.0);
    EXPECT_DOUBLE_EQ(map.rows[0].start, 60.0);
    EXPECT_DOUBLE_EQ(map.observerR, 3.5);
    // The maximum by an independent look at the report's table lines.
    const QStringList lines = ReadReportLines(dir.filePath("VELOUT")).value();
    double top = 0;
    bool inTable = false;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("LIGHT TECHNICAL PARAMETERS")))
            break;
        inTable = inTable || line.contains(QLatin1String("R / S"));
        if (inTable && line.contains(QLatin1String(" * ")))
            for (const QString& word : line.mid(9).split(u' ', Qt::SkipEmptyParts))
                top = std::max(top, word.toDouble());
    }
    EXPECT_DOUBLE_EQ(map.Maximum(), top);
}

} // namespace
} // namespace lumivia
