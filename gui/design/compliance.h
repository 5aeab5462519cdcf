#pragma once
// Reading the light technical parameters out of an engine report and judging them against
// the limits of the lighting category.
#include "platform/messages.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumivia {

// How far an engine report was read.
enum class EngineResultStatus {
    Read,         // read to its end
    NoGlareLine,  // no "GLARE CALCULATION" line (or no report at all)
    Stopped,      // reading stopped after that line
};

// The values of one engine report, one list per label, in observer order. Each list holds
// at most 10 values.
struct EngineResults {
    std::vector<float> Lbar;
    std::vector<float> Uo;
    std::vector<float> Esl;
    std::vector<float> Esr;
    std::vector<float> TI;
    std::vector<float> Ul;
    EngineResultStatus Status = EngineResultStatus::NoGlareLine;
};

inline constexpr int kResultListSize = 10;

EngineResults ReadEngineResults(const QString& path);
// The same from a report's bytes.
EngineResults ReadEngineReport(const QByteArray& report);

// Why an engine report cannot be taken as the engine's answer: empty for a report the
// engine writes (its results, or its own error numbers, which the run reports as no
// results); otherwise that the engine left no report of its own, or wrote something else.
QString EngineReportFault(const QByteArray& report);
QString EngineReportFaultOf(const QString& path);

// Entry n (from 1) of a list; 0 for an entry the report did not give.
float ResultEntry(const std::vector<float>& list, int n);

// Category limits. L, the required average luminance of V1-V5; the other limits are the
// same for every category.
float RequiredLuminance(int category);
inline constexpr float kMinOverallUniformity = 0.33f;
inline constexpr float kMinOverallUniformityBright = 0.31f;  // when Lbar >= 1.1 L
inline constexpr float kMinLongitudinalUniformityAus = 0.5f;
inline constexpr float kMinLongitudinalUniformityNz = 0.3f;
inline constexpr float kMaxThresholdIncrement = 20.0f;
inline constexpr float kMinSurroundRatio = 50.0f;
inline constexpr float kMaxUwlr = 3.0f;

// value rounded to `digits` decimals in single precision; an exactly half-way value goes to
// the even last digit.
float RoundToDecimals(float value, int digits);
int RoundedLess(float value, float limit, int digits);
int RoundedGreater(float value, float limit, int digits);
int RoundedGreaterEqual(float value, float limit, int digits);

struct ComplianceResult {
    std::int16_t Failures = 0;
    QString Verdict;  // "YES" or "NO"
};

struct RowValues {
    float Lbar = 0.0f;
    float Uo = 0.0f;
    float Esl = 0.0f;
    float Esr = 0.0f;
    float TI = 0.0f;
    float Ul = 0.0f;
};

// The criteria of a row, as the largest-compliant-spacing answer names them. The luminance
// test of the category is one test that can fail on Lav, on Uo or on both.
enum class Criterion : unsigned { Lav = 1u, Uo = 2u, Ul = 4u, TI = 8u, UWLR = 16u, SRLeft = 32u, SRRight = 64u };
inline constexpr Criterion kCriteria[] = {Criterion::Lav, Criterion::Uo,   Criterion::Ul,     Criterion::TI,
                                          Criterion::UWLR, Criterion::SRLeft, Criterion::SRRight};
constexpr unsigned CriterionBit(Criterion c)
{
    return static_cast<unsigned>(c);
}
// "Lav", "Uo", "Ul", "TI", "UWLR", "SR_left", "SR_right".
QString CriterionName(Criterion criterion);
// The names of the criteria set in `failed` joined by "+" in the order above ("Uo+Ul").
QString CriteriaNames(unsigned failed);

// The criteria a row fails (Criterion bits; 0 when it complies), by the same rounded tests
// as CheckComplianceAUS. category must be 1-5.
unsigned FailedCriteria(int category, const RowValues& values, float uwlr, int countryMode);

// The compliance test of one result row (both countries; countryMode picks the
// longitudinal uniformity limit). A category outside 1-5 gives no result: the program must
// end, and the caller shows CategoryEndingMessage.
std::optional<ComplianceResult> CheckComplianceAUS(int category, const RowValues& values, float uwlr,
                                                   int countryMode);

// Why a category ends the program; empty for 1-5.
QString CategoryEndingMessage(int category);

} // namespace lumivia
