// The installation block and the design-table summary, column by column.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "job_text.h"

namespace engine {
namespace {

using testing::Lines;

std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class ReportBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitEngineConstants(data);
        LoadBuiltInTables(data);
        data.Report = &report;
        SetFixedText(data.JobTitle, "DUAL ROAD");
        SetFixedText(data.IntensityName, "CUT-OFF 250W");
        data.RunMode = 3;
        data.LaneCount = 2;
        data.LaneWidth = 3.5f;
        data.MedianWidth = 3.0f;
        data.ReflectionTableNumber = 3.0f;
        data.LightDistributionNumber = 12;
        data.LuminaireUpcast = 5.0f;
        data.LampFlux = 27.5f;
        data.MaintenanceFactor = 0.75f;
        data.MountingHeight = 12.0f;
        data.Spacing = 42.5f;
        data.RowCount = 2;
        data.Rows[0] = {1.0f, -1.0f, 81.25f};
        data.Rows[1] = {16.0f, 1.0f, 81.25f};
        data.GlareRequested = 1;
        data.FlashedArea = 0.1f;
        data.ColourFactor = 0.0f;
    }
    EngineData data;
    std::ostringstream report;
};

TEST_F(ReportBlocksTest, InstallationBlockOfADescribedJob) {
    WriteInstallationReport(data);
    const std::vector<std::string> expected = {
        "1                     TRAV LUM  -  AS 1158.2 (1986)",
        "                      *****************************",
        "",
        " " + Pad("DUAL ROAD", 72),
        " " + std::string(72, '-'),
        "",
        "",
        " ROAD DESCRIPTION",
        " ----------------",
        "",
        " NO. OF CARRIAGEWAYS              2",
        " NO. OF LANES PER CARRIAGEWAY     2",
        " WIDTH OF LANE                 3.50 M",
        " WIDTH OF CENTRAL MEDIAN       3.00 M",
        "",
        " REFLECTION PROPERTIES GIVEN BY R-TABLE NO   3.000  " + Pad("CIE STANDARD R3", 20),
        "",
        "",
        " LIGHTING INSTALLATION",
        " ---------------------",
        "",
        "",
        " THE INSTALLATION HAS  2 ROW(S) OF LUMINAIRES",
        "",
        "",
        "       LIGHT DISTRIBUTION NO   12                   " + Pad("CUT-OFF 250W", 20),
        "       UPCAST ANGLE             5.00  DEGREES",
        "       LUMINOUS FLUX OF LAMP   27.500 KILO-LUMENS",
        "       MAINTENANCE FACTOR       0.750",
        "       MOUNTING HEIGHT         12.00  M",
        "       LUMINAIRE SPACING       42.50  M",
        "",
        "       POSITION OF ROWS",
        "       RELATIVE TO LEFTHAND EDGE OF CARRIAGEWAY",
        "",
        "       ROW NO   POSITION     C-0 PLANE",
        "                (METERS)     POINTS",
        "",
        "          1        1.00      TOWARDS OBSERVER",
        "          2       16.00      AWAY FROM OBSERVER",
        "",
        "",
        "       THE ARRANGEMENT IS STAGGERED",
        "",
        "",
        " GLARE CALCULATION",
        " -----------------",
        "",
        "      FLASHED AREA OF LUMINAIRE     0.100  SQ-M",
        "      COLOUR FACTOR                 0.000",
        "",
        "",
    };
    EXPECT_EQ(Lines(report.str()), expected);
}

TEST_F(ReportBlocksTest, InstallationBlockOfADesignCase) {
    data.RunMode = 2;
    data.MedianWidth = 0.0f;
    data.CarriagewayWidth = 7.5f;
    data.ArrangementNumber = 3.0f;
    data.DesignSpacing = 30.0f;
    data.GlareRequested = 1;
    WriteInstallationReport(data);
    const std::vector<std::string> lines = Lines(report.str());
    const std::vector<std::string> wanted = {
        " CARRIAGEWAY WIDTH  (WK)          7.50  M",
        " DESIGNATED ARRANGEMENT NO" + std::string(6, ' ') + "3" + std::string(19, ' ') + "STAGGERED;SING C/WAY",
        "       FLASHED AREA" + std::string(13, ' ') + "0.100 SQ-M",
        "       LUMINAIRE SPACING       30.00  M",
    };
    for (const auto& line : wanted)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("MAINTENANCE"), std::string::npos);
        EXPECT_EQ(line.find("GLARE CALCULATION"), std::string::npos);  // only described jobs
        EXPECT_EQ(line.find("NO. OF LANES"), std::string::npos);
    }
}

TEST_F(ReportBlocksTest, SummaryHeaderAndLine) {
    data.RunMode = 1;
    data.ArrangementNumber = 7.0f;
    data.FlashedArea = 0.08f;
    data.SpecificLuminaireIndex = 4.567f;
    WriteSummaryHeader(data);
    const std::vector<std::string> header = Lines(report.str());
    ASSERT_EQ(header.size(), 18u);
    // LUMINAIRE from column 2, "NO " 15-17, I 4 18-21, name 25-44, "LAMP FLUX   " 49-60, F 6.2 61-66.
    EXPECT_EQ(header[7], " LUMINAIRE    NO   12   " + Pad("CUT-OFF 250W", 20) + "    LAMP FLUX    27.50 K-LM");
    EXPECT_EQ(header[8], " ---------" + std::string(38, ' ') + "FLASHED AREA  0.08 SQ-M");
    EXPECT_EQ(header[9], std::string(48, ' ') + "UPCAST        5.00 DEG");
    EXPECT_EQ(header[10], std::string(48, ' ') + "SLI" + std::string(11, ' ') + "4.57");
    EXPECT_EQ(header[12], " ARRANGEMENT  NO    7   TWIN STAG;DUAL C/WAY    MEDIAN WIDTH  3.00 M");
    EXPECT_EQ(header[13], " -----------");
    EXPECT_EQ(header[15], "         I  ARR  H   WK   O/H   S  AV-L   UO   UL ESL ESR   G   TI");
    EXPECT_EQ(header[16], "       " + std::string(60, '*'));

    report.str("");
    data.ArrangementNumber = 3.0f;
    data.CarriagewayWidth = 7.5f;  // printed as its integer part
    data.Overhang1 = 0.0f;
    data.DesignSpacing = 50.0f;
    data.AverageLuminance = 1.5f;
    data.OverallUniformity = 0.4f;
    data.LongitudinalUniformity = 0.7f;
    data.SurroundRatioLeft = 62.5f;
    data.SurroundRatioRight = 49.4f;
    data.GlareControlMark = 5.55f;
    data.ThresholdIncrement = 12.5f;
    WriteSummaryLine(data, 1);
    EXPECT_EQ(report.str(), "         1   3 12.0   7  0.00  50  1.50 0.40 0.70  63  49  5.6  13\n");
    report.str("");
    data.ThresholdIncrement = 12.4f;
    WriteSummaryLine(data, 12);
    EXPECT_EQ(report.str().substr(7, 3), " 12");
    EXPECT_EQ(report.str().substr(62), "  12\n");
}

}  // namespace
}  // namespace engine
