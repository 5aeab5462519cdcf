#pragma once
// The engine's shared data area: every table has a fixed size, every routine reads and
// writes the fields directly. Reals are single precision; lengths in metres, angles in
// radians inside the engine, flux in kilolumens, intensities in cd per 1000 lamp lumens,
// reduced luminance coefficients as integers r x 10000.
//
// Index convention: the tables are stored 0-based; comments and report texts count
// from 1 (row k is Rows[k - 1], gamma index g is IntensityGrid[g - 1][...]).

#include <array>
#include <cstdint>
#include <iosfwd>

namespace engine {

inline constexpr int kMaxRows = 4;
inline constexpr int kMaxObservers = 5;
inline constexpr int kMaxLines = 60;
inline constexpr int kMaxPoints = 40;
inline constexpr int kGammaCount = 36;
inline constexpr int kPlaneCount = 52;   // table planes; PlaneAngles has one more (360°)
inline constexpr int kTanGammaCount = 29;
inline constexpr int kBetaCount = 20;
inline constexpr int kArrangementCount = 8;
inline constexpr int kHeightClassCount = 5;
inline constexpr float kFieldStart = 60.0f;

// Angle constants, each rounded to single precision.
inline constexpr float kPi = 3.141593f;
inline constexpr float kHalfPi = 1.5707965f;
inline constexpr float kDegToRad = 3.141593f / 180.0f;

// A blank-padded fixed text field (job title, table names).
template <int N>
using FixedText = std::array<char, N>;

struct LuminaireRow {
    float RowOffset = 0.0f;  // y of the row
    float RowFacing = 1.0f;  // +1 road side towards smaller y, -1 towards larger y
    float RowStart = 0.0f;   // x of one luminaire of the row
};

struct ObserverEntry {
    float ObserverOffset = 0.0f;  // R, the observer's y (the observer stands at x = 0)
    float FirstLine = 0.0f;       // Y0
    float LineStep = 0.0f;        // dY
    int LineCount = 0;            // N, 1..60 once checked
};

struct EngineData {
    // --- Run control -------------------------------------------------------------
    int RunMode = 0;
    FixedText<72> JobTitle{};
    std::istream* JobFile = nullptr;    // VELDAT
    std::istream* InputUnit = nullptr;  // where job description records come from
    std::iostream* ScratchFile = nullptr;  // modes 1 and 2
    std::ostream* Report = nullptr;     // VELOUT (replaced on the first line written)

    // Pass counts and design selection set by ReadJobHeader.
    int PassCountI = 1;
    int PassCountJ = 1;
    int PassCountK = 1;
    int AllArrangements = 0;

    // --- Job values (job description records, codes 1-5) ---------------------------
    float ReflectionTableNumber = 0.0f;
    float LaneCount = 0.0f;  // as read; its integer part where a count is needed
    float LaneWidth = 0.0f;
    float MedianWidth = 0.0f;
    int LinesPerLane = 5;
    float MountingHeight = 0.0f;
    float Spacing = 0.0f;
    float Row1Offset = 0.0f;
    float Row2Offset = 0.0f;
    float StaggerFlag = 0.0f;
    int LightDistributionNumber = 0;
    float LuminaireUpcast = 0.0f;  // degrees, as in the job
    float SinUpcast = 0.0f;
    float CosUpcast = 1.0f;
    float LampFlux = 0.0f;
    float MaintenanceFactor = 0.0f;
    int GlareRequested = 0;
    float ColourFactor = 0.0f;
    float FlashedArea = 0.0f;

    // --- Design values (modes 1 and 2) ---------------------------------------------
    float ArrangementNumber = 0.0f;
    float CarriagewayWidth = 0.0f;
    float Overhang1 = 0.0f;
    float Overhang2 = 0.0f;
    float DesignSpacing = 0.0f;
    int HeightClass = 0;

    // --- Installation ----------------------------------------------------------------
    int RowCount = 0;
    std::array<LuminaireRow, kMaxRows> Rows{};
    float CurrentFacing = 1.0f;  // facing of the row made current for LuminaireAngles

    // --- Grid ------------------------------------------------------------------------
    int PointCount = 0;
    float PointStep = 0.0f;

    // --- Observers -------------------------------------------------------------------
    int ObserverCount = 0;
    std::array<ObserverEntry, kMaxObservers> Observers{};
    ObserverEntry Current{};  // the observer entry being calculated

    // --- Tables ----------------------------------------------------------------------
    std::array<std::array<std::int32_t, kPlaneCount>, kGammaCount> IntensityGrid{};
    int IntensitySymmetry = 0;
    FixedText<20> IntensityName{};
    std::array<std::array<std::int32_t, kBetaCount>, kTanGammaCount> ReflectionGrid{};
    FixedText<20> ReflectionTableName{};
    std::array<FixedText<20>, kArrangementCount> ArrangementNames{};
    std::array<float, kGammaCount> GammaAngles{};
    std::array<float, kPlaneCount + 1> PlaneAngles{};
    std::array<float, kTanGammaCount> TanGammaSteps{};
    std::array<float, kBetaCount> BetaAngles{};

    // Mode-1 design tables.
    std::array<int, 5> DesignArrangements{};
    std::array<int, kHeightClassCount> DesignSpacingCount{};
    std::array<float, kHeightClassCount> DesignFirstSpacing{};
    std::array<std::array<float, kHeightClassCount>, 4> DesignBaseWidth{};  // [class][height class]

    // --- Working ---------------------------------------------------------------------
    std::array<std::array<float, kMaxPoints>, kMaxLines> LuminanceGrid{};  // [line][point]

    // --- Results (keep their last value until recomputed) ------------------------------
    float AverageLuminance = 0.0f;
    float OverallUniformity = 0.0f;
    float LongitudinalUniformity = 0.0f;
    float SurroundRatioLeft = 0.0f;
    float SurroundRatioRight = 0.0f;
    float VeilingLuminance = 0.0f;
    float ThresholdIncrement = 0.0f;
    float SpecificLuminaireIndex = 0.0f;
    float GlareControlMark = 0.0f;
};

}  // namespace engine
