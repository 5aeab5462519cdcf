// The road file: a full file read, the errors that name the key, spacing ranges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "en13201/road.h"

namespace engine::en13201 {
namespace {

const std::string kExample = R"(# Example road
standard = EN 13201
class = M3
lanes = 2
lane_width = 3.5
verge = 3.5
surface = R3

arrangement = single-right
spacing = 25-50/5
height = 10
overhang = 1
tilt = 5
itable = Lum3.cie
flux = 2.07
maintenance_factor = 0.8
)";

// Swaps the whole line of a key and keeps its line break, so later line numbers stay put. The
// leading line break and the trailing " =" in the search stop a key from matching inside a longer
// one. The key must be present below the first line: if the search fails, at + 1 wraps to 0 and
// the opening comment is replaced instead, leaving the key as it was.
std::string Replaced(const std::string& key, const std::string& line)
{
    std::string text = kExample;
    const auto at = text.find("\n" + key + " =");
    const auto end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, line);
}

TEST(RoadReader, ReadsEveryKeyOfAFile)
{
    const RoadRead read = ReadRoadText(kExample);
    // Stops here on a failed read, so the checks below never run on a Road that was not filled.
    ASSERT_TRUE(read.Ok) << read.Error;
    const Road& road = read.Value;
    EXPECT_EQ(ClassName(road.Class), "M3");
    EXPECT_EQ(road.Lanes, 2);
    EXPECT_DOUBLE_EQ(road.LaneWidth, 3.5);
    EXPECT_DOUBLE_EQ(road.CarriagewayWidth(), 7.0);
    EXPECT_DOUBLE_EQ(road.Verge, 3.5);
    EXPECT_EQ(road.Surface, 3);
    EXPECT_EQ(road.Layout, Arrangement::SingleRight);
    EXPECT_DOUBLE_EQ(road.Spacing.From, 25.0);
    EXPECT_DOUBLE_EQ(road.Spacing.Upto, 50.0);
    EXPECT_DOUBLE_EQ(road.Spacing.Step, 5.0);
    EXPECT_DOUBLE_EQ(road.Height, 10.0);
    EXPECT_DOUBLE_EQ(road.Overhang, 1.0);
    EXPECT_DOUBLE_EQ(road.Tilt, 5.0);
    EXPECT_EQ(road.ITable, "Lum3.cie");
    EXPECT_DOUBLE_EQ(road.Flux, 2.07);
    EXPECT_DOUBLE_EQ(road.MaintenanceFactor, 0.8);
}

TEST(RoadReader, ReadsCrLfAByteOrderMarkAndWhatItWrites)
{
    // The byte order mark comes before the "#" of the first line; unless it is skipped, that line
    // no longer starts as a comment.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : kExample) {
        // Turns each line break into CR LF; a CR left on a value would spoil numbers such as 2.07.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const RoadRead read = ReadRoadText(crlf);
    ASSERT_TRUE(read.Ok) << read.Error;

    Road other = read.Value;
    other.Class = LightingClass { ClassFamily::P, 4 };
    other.Layout = Arrangement::Staggered;
    // A single spacing is a range with equal ends and step 0, and must survive writing and reading
    // in that form.
    other.Spacing = { 30.0, 30.0, 0.0 };
    other.Overhang = -0.5;
    // A "#" inside a value belongs to the value, so this name must come back whole.
    other.ITable = "lamps/road #2.cie";
    const RoadRead back = ReadRoadText(WriteRoadText(other));
    ASSERT_TRUE(back.Ok) << back.Error;
    EXPECT_EQ(ClassName(back.Value.Class), "P4");
    EXPECT_EQ(back.Value.Layout, Arrangement::Staggered);
    EXPECT_DOUBLE_EQ(back.Value.Spacing.From, 30.0);
    EXPECT_DOUBLE_EQ(back.Value.Spacing.Step, 0.0);
    EXPECT_DOUBLE_EQ(back.Value.Overhang, -0.5);
    EXPECT_DOUBLE_EQ(back.Value.Flux, 2.07);
    EXPECT_EQ(back.Value.ITable, "lamps/road #2.cie");
}

TEST(RoadReader, ErrorsNameTheKeyAndTheLine)
{
    struct Case {
        std::string Text;
        std::string Expected;
    };
    std::string withoutFlux = kExample;
    // The + 1 takes the line break too, so the key goes without leaving an empty line.
    withoutFlux.erase(withoutFlux.find("flux ="), withoutFlux.find('\n', withoutFlux.find("flux =")) - withoutFlux.find("flux =") + 1);
    // Expected is a part of the message, so some cases leave out the line number or the list of
    // allowed values. Keys are case-sensitive: "Class" is unknown, whereas a second "class" is a
    // duplicate and cites both lines.
    const std::vector<Case> cases {
        { withoutFlux, "missing key \"flux\"" },
        { kExample + "colour = grey\n", "unknown key \"colour\" (line 17)" },
        { kExample + "Class = M3\n", "unknown key \"Class\" (line 17)" },
        { kExample + "class = M2\n", "key \"class\" is given twice (lines 3 and 17)" },
        { kExample + "just words\n", "line 17: \"just words\" is not key = value" },
        { Replaced("flux", "flux = 2,07"), "flux: \"2,07\" is not a number (line 15)" },
        { Replaced("height", "height = 10m"), "height: \"10m\" is not a number (line 11)" },
        { Replaced("height", "height = 1.5"), "height: \"1.5\" is out of range" },
        { Replaced("class", "class = M7"), "class: \"M7\" is out of range: M1-M6, C0-C5, P1-P6 (line 3)" },
        { Replaced("class", "class = C6"), "class: \"C6\" is out of range" },
        { Replaced("class", "class = P0"), "class: \"P0\" is out of range" },
        { Replaced("lanes", "lanes = 1.5"), "lanes: \"1.5\" is out of range: a whole number from 1 to 20" },
        { Replaced("lanes", "lanes = 0"), "lanes: \"0\" is out of range" },
        { Replaced("verge", "verge = -1"), "verge: \"-1\" is out of range" },
        { Replaced("surface", "surface = R5"), "surface: \"R5\" is out of range: R1-R4" },
        { Replaced("arrangement", "arrangement = twin"), "arrangement: \"twin\" is out of range" },
        { Replaced("spacing", "spacing = 50-25/5"), "spacing: \"50-25/5\" is out of range" },
        { Replaced("spacing", "spacing = 25-50/0"), "spacing: \"25-50/0\" is out of range" },
        { Replaced("spacing", "spacing = 25-50"), "spacing: \"25-50\" is not a number nor FROM-UPTO/STEP" },
        { Replaced("spacing", "spacing = 0"), "spacing: \"0\" is out of range" },
        { Replaced("tilt", "tilt = 90"), "tilt: \"90\" is out of range" },
        { Replaced("maintenance_factor", "maintenance_factor = 0"), "maintenance_factor: \"0\" is out of range" },
        { Replaced("maintenance_factor", "maintenance_factor = 1.01"), "maintenance_factor: \"1.01\" is out of range" },
        { Replaced("standard", "standard = AS/NZS 1158"), "standard: \"AS/NZS 1158\" is not EN 13201" },
        { Replaced("flux", "flux = nan"), "flux: \"nan\" is not a number" },
        // Comments are lines of their own.
        { Replaced("flux", "flux = 2.07  # klm"), "flux: \"2.07  # klm\" is not a number (line 15)" },
    };
    // Messages that begin with "line " concern no key, so Key must be empty. For the others an
    // empty Key is swapped for "?", which no expected text contains; an empty string would be
    // found in any text and hide a missing key.
    for (const Case& c : cases) {
        const RoadRead read = ReadRoadText(c.Text);
        EXPECT_FALSE(read.Ok) << c.Expected;
        EXPECT_NE(read.Error.find(c.Expected), std::string::npos) << "got: " << read.Error;
        // The key the error names, for a form to put the focus on its field.
        if (c.Expected.rfind("line ", 0) == 0)
            EXPECT_EQ(read.Key, "") << c.Expected;
        else
            EXPECT_NE(c.Expected.find(read.Key.empty() ? std::string("?") : read.Key), std::string::npos)
                << c.Expected << " key: " << read.Key;
    }
}

TEST(RoadReader, EveryKeySaysWhatItTakesAsItsRangeMessageDoes)
{
    EXPECT_EQ(KeyRange("height"), "above 1.5 m (the observer's eye)");
    // An unknown key yields an empty text, not an error.
    EXPECT_EQ(KeyRange("colour"), "");
    const RoadRead read = ReadRoadText(Replaced("flux", "flux = 0"));
    EXPECT_EQ(read.Key, "flux");
    EXPECT_NE(read.Error.find("is out of range: " + std::string(KeyRange("flux"))), std::string::npos) << read.Error;
}

TEST(RoadReader, ARangeEndsAtUptoOnlyAWholeNumberOfStepsAboveFrom)
{
    struct Case {
        SpacingRange Range;
        std::vector<double> Expected;
    };
    // The count is the whole steps that fit, plus one for From: 27 / 5 = 5.4 gives 5 steps and six
    // spacings. 54.9 lies 5.98 steps up and must still count as 5, so any allowance for rounding
    // has to stay below 0.02 of a step. With step 0 the division would be 0 / 0, yet the one
    // spacing must come out.
    const std::vector<Case> cases {
        { { 25, 50, 5 }, { 25, 30, 35, 40, 45, 50 } },
        { { 25, 52, 5 }, { 25, 30, 35, 40, 45, 50 } },
        { { 25, 54.9, 5 }, { 25, 30, 35, 40, 45, 50 } },
        { { 10, 10.3, 0.1 }, { 10, 10.1, 10.2, 10.3 } },  // 0.3 / 0.1 is a hair below 3 in binary
        { { 30, 30, 0 }, { 30 } },
        { { 30, 30, 5 }, { 30 } },
    };
    for (const Case& c : cases) {
        const std::vector<double> spacings = RangeSpacings(c.Range);
        // A size mismatch ends the test before the loop could index past the end of Expected.
        ASSERT_EQ(spacings.size(), c.Expected.size()) << c.Range.From << "-" << c.Range.Upto << "/" << c.Range.Step;
        for (std::size_t i = 0; i < spacings.size(); ++i)
            EXPECT_DOUBLE_EQ(spacings[i], c.Expected[i]);
    }
}

}  // namespace
}  // namespace engine::en13201
