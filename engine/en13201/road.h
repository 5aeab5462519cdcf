#pragma once
// A road lit to EN 13201: the lighting class, the carriageway, the installation and the
// luminaire, as a road file describes them, and the reader of that file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::en13201 {

// M by luminance (traffic routes), C by illuminance (conflict areas), P by illuminance
// (pedestrian areas).
enum class ClassFamily { M, C, P };

struct LightingClass {
    ClassFamily Family = ClassFamily::M;
    int Number = 1;  // M1-M6, C0-C5, P1-P6
};

// "M3", "C0", "P6".
std::string ClassName(LightingClass lightingClass);
// The class a name stands for, or nothing when it is not one of M1-M6, C0-C5, P1-P6.
std::optional<LightingClass> ParseClassName(std::string_view text);

// Left and right as the observers see the road, looking along it.
enum class Arrangement { SingleLeft, SingleRight, Opposite, Staggered };

std::string_view ArrangementName(Arrangement arrangement);

// One spacing (Step 0, Upto = From) or FROM-UPTO/STEP.
struct SpacingRange {
    double From = 0.0;
    double Upto = 0.0;
    double Step = 0.0;
};

// The spacings of a range: From, From + Step, ... up to Upto, which is itself one of them
// only when it lies a whole number of steps above From.
std::vector<double> RangeSpacings(const SpacingRange& range);

struct Road {
    std::string Standard = "EN 13201";
    LightingClass Class;
    int Lanes = 2;
    double LaneWidth = 3.5;   // m; the carriageway is Lanes x LaneWidth
    double Verge = 0.0;       // m beyond each kerb; 0 = edge illuminance ratio not assessed
    int Surface = 3;          // R1-R4
    Arrangement Layout = Arrangement::SingleRight;
    SpacingRange Spacing;
    double Height = 10.0;     // m, luminaire above the road
    double Overhang = 0.0;    // m from the kerb towards the centre, negative behind the kerb
    double Tilt = 0.0;        // degrees, positive raises the road side
    std::string ITable;       // as written: relative to the road file
    double Flux = 1.0;        // klm
    double MaintenanceFactor = 1.0;

    double CarriagewayWidth() const { return Lanes * LaneWidth; }
};

struct RoadRead {
    bool Ok = false;
    std::string Error;  // names the key or the line
    std::string Key;    // the key the error is about; empty for a line that is not key = value
    Road Value;
};

// What a key takes, as the reader's messages say it ("above 0 klm"); empty for an unknown key.
std::string_view KeyRange(std::string_view key);

// Reads a road file's text (UTF-8): lines starting "#" are comments, blank lines are ignored,
// every other line is "key = value". Every key must be there, once; an unknown key, a value that is not a
// number where one is needed and a value out of its range are errors naming the key.
RoadRead ReadRoadText(std::string_view text);

// The road file text of `road`, as ReadRoadText reads it back.
std::string WriteRoadText(const Road& road);

}  // namespace engine::en13201
