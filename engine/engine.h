#pragma once
// The engine's routines. Each works on the shared data area; the driver calls them in
// the order of a calculation pass (see driver.cpp).

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine_data.h"

namespace engine {

// Stores `text` in a fixed text field, cut or padded with blanks to its width.
template <std::size_t N>
void SetFixedText(std::array<char, N>& field, std::string_view text) {
    field.fill(' ');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N));
}

// Numbers of the job errors, written as " ERROR NO " lines; the run goes on after each.
inline constexpr int kErrorTooManyLines = 4;
inline constexpr int kErrorTooManyPoints = 5;
inline constexpr int kErrorJobDescription = 8;
inline constexpr int kErrorReflectionTable = 9;
inline constexpr int kErrorIntensityBlock = 10;
inline constexpr int kErrorTooManyObservers = 11;
inline constexpr int kErrorMissingRecord = 12;
inline constexpr int kErrorRecordCode = 13;
inline constexpr int kErrorHeightClassOutOfRange = 14;
inline constexpr int kErrorArrangementOutOfRange = 15;
inline constexpr int kErrorSpacingTooSmall = 16;

// ---- Driver (driver.cpp) ------------------------------------------------------------

// Runs one job: reads VELDAT in `folder`, writes VELOUT there. Returns the process exit
// status: 0 after a completed run, non-zero when the job file cannot be read (the
// diagnostic goes to `diagnostics`, VELOUT is left as it was).
int EngineMain(const std::filesystem::path& folder, std::ostream& diagnostics);

// Runs the pass loop on streams already attached to `data` (JobFile, Report): sets up
// the angle lists and built-in tables first, and in modes 1 and 2 attaches a nameless
// temporary scratch file unless `data.ScratchFile` is already set. Throws JobReadError
// when the job cannot be read.
void RunJob(EngineData& data);

// ---- Job reading (job_reader.cpp) ----------------------------------------------------

// The job file cannot be read as laid down (missing, empty, a field that is not a
// number, a premature end). Ends the run.
class JobReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ReadJobHeader(EngineData& data);
void ReadJobDescription(EngineData& data);
void ReadReflectionTable(EngineData& data);
void ReadIntensityBlock(EngineData& data);

// Fixed-column field readers. `columns` starting at `first` (1-based), `width` wide;
// blank or beyond the end of the line reads as 0. Throw JobReadError on bad text.
int ReadIntField(std::string_view line, int first, int width);
float ReadRealField(std::string_view line, int first, int width, int decimals);

// ---- Geometry and interpolation (geometry.cpp) --------------------------------------

void InitEngineConstants(EngineData& data);
void LoadBuiltInTables(EngineData& data);
void BuildAngleTable(float* list, int groups, const int* counts, const float* steps,
                     float scale);

// Makes row k (1-based) current for LuminaireAngles.
void SetCurrentRow(EngineData& data, int k);

struct PlaneGamma {
    float A;      // plane angle, [0, 2pi)
    float Gamma;  // [0, pi]
};
PlaneGamma LuminaireAngles(const EngineData& data, float dy, float dx);

struct TanBeta {
    float TanGamma;
    float Beta;  // [0, pi]
};
TanBeta ObservationAngles(const EngineData& data, float a, float b, float c, float d);

float Interpolate3(int mode, float x, float d1, float d2, float f1, float f2, float f3);
float IntensityAt(const EngineData& data, float A, float gamma);
float ReflectionAt(const EngineData& data, float tanGamma, float beta);

// ---- Installation, grid and luminance (luminance.cpp) -------------------------------

// Rows, grid, default observers and line-count checks after a complete job description.
void DeriveInstallation(EngineData& data);
// Makes observer entry n (1-based) the current one.
void SelectObserver(EngineData& data, int n);
// False when the current entry's lines or the job's points exceed the result table
// (errors 4 and 5), or the spacing is refused (error 16): such an entry is not
// calculated.
bool ObserverFitsGrid(const EngineData& data);
// Error 16: the spacing or the mounting height is not above 0, the spacing is lost
// against the field start (60 m) in single precision, or it is so small for the mounting
// height that a row would hold more than 1000 luminaires in the calculation range.
bool SpacingRefused(const EngineData& data);
void CalcLuminanceGrid(EngineData& data);
void CalcQualityFigures(EngineData& data);

// ---- Glare (glare.cpp) ----------------------------------------------------------------

void CalcSpecificLuminaireIndex(EngineData& data);
void CalcGlare(EngineData& data);

// ---- Surround ratios (surround.cpp) ---------------------------------------------------

void CalcSurroundRatios(EngineData& data);

// ---- Design modes (design.cpp) --------------------------------------------------------

// The design part of ReadJobHeader, after design record B: in mode 1 sets HeightClass, the
// pass counts and AllArrangements. A mounting height outside the design table's classes
// (error 14) or an arrangement number outside 1-8 (error 15; mode 1 also takes 0 for all)
// writes its error line and sets the pass counts to 0, so the run ends without a pass.
// In mode 2 only the arrangement is checked.
void DeriveDesignPasses(EngineData& data);
void MakeDesignCase(EngineData& data, int heightClass, int i, int j, int k,
                    int allArrangements);
void WriteDesignJob(EngineData& data);

// ---- Report (report.cpp) --------------------------------------------------------------

// I w: right-aligned integer, w asterisks when it does not fit.
std::string FormatI(long long value, int width);
// F w.d: rounded to d decimals (exact half-way values away from zero), "0" before the
// point when there is room, w asterisks when it does not fit.
std::string FormatF(double value, int width, int decimals);

// Builds one report line from items placed at columns. Positioning blanks are written
// only when something follows them, so a line never ends in them.
class ReportLine {
public:
    ReportLine& Col(int column);  // next item starts at this column (1-based)
    ReportLine& Text(std::string_view text);
    ReportLine& I(long long value, int width);
    ReportLine& F(double value, int width, int decimals);
    const std::string& Str() const { return text_; }

private:
    std::string text_;
    int pendingColumn_ = 0;
};

void WriteLine(EngineData& data, std::string_view line);
void WriteEmptyLines(EngineData& data, int count);
void WriteErrorNumber(EngineData& data, int number);
void WriteInstallationReport(EngineData& data);
void WriteLuminanceDistribution(EngineData& data);
void WriteSummaryHeader(EngineData& data);
void WriteSummaryLine(EngineData& data, int caseNumber);

}  // namespace engine
