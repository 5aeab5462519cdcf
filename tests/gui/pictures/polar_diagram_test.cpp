// The polar intensity diagram: the planes it draws, where its curves lie in the picture
// (the maximum at the table's angle and value), and its reading of I-table files.
#include "pictures_test_support.h"
#include "polar_diagram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lumivia {
namespace {

int PlaneIndex(float c)
{
    const std::vector<float> planes = StandardCPlaneAngles(0);
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (planes[i] == c)
            return static_cast<int>(i) + 1;
    return 0;
}

int GammaIndex(float gamma)
{
    const std::vector<float> gammas = StandardGammaAngles();
    for (std::size_t i = 0; i < gammas.size(); ++i)
        if (gammas[i] == gamma)
            return static_cast<int>(i) + 1;
    return 0;
}

// A full table of 100 cd/klm with a few peaks: C 0 at 30 degrees, C 180 at 20 degrees,
// C 90 at 60 degrees, and the maximum in C 35 at 65 degrees.
IntensityTable PeakTable()
{
    IntensityTable table;
    table.Description = QStringLiteral("PEAKS");
    for (auto& gamma : table.Values)
        gamma.fill(100);
    table.Values[GammaIndex(30) - 1][PlaneIndex(0) - 1] = 300;
    table.Values[GammaIndex(20) - 1][PlaneIndex(180) - 1] = 250;
    table.Values[GammaIndex(60) - 1][PlaneIndex(90) - 1] = 280;
    table.Values[GammaIndex(65) - 1][PlaneIndex(35) - 1] = 470;
    return table;
}

// Angle from the nadir (degrees; to the right positive) and distance of a pixel.
std::pair<double, double> Polar(QPointF p, QPointF centre)
{
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return {std::atan2(dx, dy) * 180.0 / std::numbers::pi, std::hypot(dx, dy)};
}

TEST(PolarDiagram, TakesThePlanesAlongAcrossAndOfTheMaximum)
{
    const PolarDiagram diagram = MakePolarDiagram(PeakTable());
    EXPECT_EQ(diagram.maxValue, 470.0f);
    EXPECT_EQ(diagram.maxC, 35.0f);
    EXPECT_EQ(diagram.maxGamma, 65.0f);
    ASSERT_EQ(diagram.curves.size(), 3u);
    const struct {
        float right, left;
        QString labelStart;
    } expected[] = {{0, 180, QStringLiteral("C 0\u2013180 (along")},
                    {90, 270, QStringLiteral("C 90\u2013270 (across")},
                    {35, 215, QStringLiteral("C 35\u2013215 (plane of maximum")}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(diagram.curves[k].rightC, expected[k].right);
        EXPECT_EQ(diagram.curves[k].leftC, expected[k].left);
        EXPECT_TRUE(diagram.curves[k].label.startsWith(expected[k].labelStart)) << diagram.curves[k].label.toStdString();
    }
    EXPECT_EQ(diagram.curves[0].right[GammaIndex(30) - 1], 300.0f);
    EXPECT_EQ(diagram.curves[0].left[GammaIndex(20) - 1], 250.0f);
    EXPECT_TRUE(diagram.curves[2].label.contains(QStringLiteral("maximum")));
    // Rings at a round step that holds the maximum.
    EXPECT_GE(diagram.outerValue, 470.0f);
    EXPECT_LE(diagram.outerValue / diagram.ringStep, 5.0f);
}

TEST(PolarDiagram, SymmetricTableMirrorsAboutTheAcrossPlane)
{
    IntensityTable table;
    table.SymmetryFlag = 1;
    table.PlaneCount = kHalfPlaneCount;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < kHalfPlaneCount; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(10 * g + p);
    const PolarDiagram diagram = MakePolarDiagram(table);
    // C 180 is the mirror of C 0; C 90 and C 270 are planes 27 and 1.
    EXPECT_EQ(diagram.curves[0].left, diagram.curves[0].right);
    EXPECT_EQ(diagram.curves[1].right[5], table.Values[5][26]);
    EXPECT_EQ(diagram.curves[1].left[5], table.Values[5][0]);
}

TEST(PolarDiagram, GeometryPutsTheNadirDownAndTheFirstPlaneRight)
{
    PolarLayout layout;
    layout.centre = QPointF(100, 100);
    layout.radius = 50;
    layout.outerValue = 200;
    const struct {
        double gamma, value;
        int side;
        QPointF point;
    } cases[] = {{0, 200, 1, {100, 150}}, {90, 100, 1, {125, 100}}, {90, 100, -1, {75, 100}},
                 {180, 200, -1, {100, 50}}, {0, 0, 1, {100, 100}}};
    for (const auto& c : cases) {
        const QPointF p = PolarPoint(layout, c.gamma, c.value, c.side);
        EXPECT_NEAR(p.x(), c.point.x(), 1e-9) << c.gamma;
        EXPECT_NEAR(p.y(), c.point.y(), 1e-9) << c.gamma;
    }
}

// The drawn curves: the farthest pixel of each curve's colour lies at its peak's angle and
// value, on the side of its plane.
TEST(PolarDiagram, CurvesAreDrawnAtTheirPeaks)
{
    const PolarDiagram diagram = MakePolarDiagram(PeakTable());
    const QSize size(1200, 900);
    const QImage image = test::Render(PolarPicture(diagram).paint, size);
    const PolarLayout layout = LayoutPolarDiagram(QRectF(0, 0, size.width(), size.height()), diagram);
    const double perUnit = layout.radius / layout.outerValue;
    const struct {
        std::size_t curve;
        double gamma, value;
        double tolerance;  // the maximum carries a marker of a few pixels
    } peaks[] = {{2, 65, 470, 10}, {0, 30, 300, 4}, {0, -20, 250, 4}, {1, 60, 280, 4}};
    for (const auto& peak : peaks) {
        QImage work = image;
        // Only the half of the peak: the other half may hold a farther point of the pair.
        for (int y = 0; y < work.height(); ++y)
            for (int x = 0; x < work.width(); ++x)
                if ((peak.gamma >= 0) != (x + 0.5 >= layout.centre.x()))
                    work.setPixelColor(x, y, Qt::white);
        const auto far = test::FarthestPixel(work, diagram.curves[peak.curve].colour, layout.centre,
                                             layout.radius * 1.02, 30);
        ASSERT_TRUE(far.has_value()) << peak.curve;
        const auto [angle, distance] = Polar(*far, layout.centre);
        EXPECT_NEAR(angle, peak.gamma, 2.5) << peak.curve;
        EXPECT_NEAR(distance, peak.value * perUnit, peak.tolerance) << peak.curve;
    }
}

struct PolarFiles : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PolarFiles, ReadsTheSampleTableAndRefusesOthers)
{
    const PolarDiagramRead sample = ReadPolarDiagram(QStringLiteral(SAMPLE_LUMINAIRE_FILE));
    ASSERT_TRUE(sample.Ok) << sample.Error.toStdString();
    EXPECT_GT(sample.Diagram.maxValue, 0.0f);
    EXPECT_EQ(sample.Diagram.curves.size(), 3u);

    QFile ies(Path("lamp.ies"));
    ASSERT_TRUE(ies.open(QIODevice::WriteOnly));
    ies.write("IESNA:LM-63-2002\r\nTILT=NONE\r\n");
    ies.close();
    const struct {
        QString path;
        QString error;
    } refused[] = {{Path("none.cie"), QStringLiteral("cannot find")}, {Path("lamp.ies"), QStringLiteral("IESNA")}};
    for (const auto& r : refused) {
        const PolarDiagramRead read = ReadPolarDiagram(r.path);
        EXPECT_FALSE(read.Ok);
        EXPECT_TRUE(read.Error.contains(r.error)) << read.Error.toStdString();
    }

    // The layout check's messages come back for the caller to show.
    EXPECT_TRUE(sample.Messages.empty());
    QFile tab(Path("tab.cie"));
    ASSERT_TRUE(tab.open(QIODevice::WriteOnly));
    tab.write("   0\t  1   0   TAB IN THE HEADER\r\n");
    tab.close();
    const PolarDiagramRead tabbed = ReadPolarDiagram(Path("tab.cie"));
    EXPECT_FALSE(tabbed.Ok);
    ASSERT_EQ(tabbed.Messages.size(), 1u);
    EXPECT_TRUE(tabbed.Messages[0].text.startsWith("Faulty I-table - TAB character found at character position 5"))
        << tabbed.Messages[0].text.toStdString();
}

} // namespace
} // namespace lumivia
