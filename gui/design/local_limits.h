#pragma once
// A designer's own limits on top of the lighting category (a council's TI <= 12 %, Ul >= 0.6):
// how one is written ("TI<=12") and read, how the report headings show them, the refusal of
// one looser than the category's, and a result row judged against the category and them.
#include "app_state.h"
#include "compliance.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace lumivia {

// The criteria a local limit can tighten, in the order they are written and shown. SR is
// the surround ratio of both sides.
enum class LimitName { Lav, Uo, Ul, TI, SR, UWLR };
inline constexpr std::array<LimitName, 6> kLimitNames{LimitName::Lav, LimitName::Uo, LimitName::Ul,
                                                      LimitName::TI,  LimitName::SR, LimitName::UWLR};

struct LocalLimit {
    LimitName Name = LimitName::Lav;
    float Value = 0.0f;
};

// "Lav", "Uo", "Ul", "TI", "SR", "UWLR".
QString LimitNameText(LimitName name);
// Whether the limit is the highest value allowed (TI, UWLR: "<=") rather than the lowest.
bool IsHighestAllowed(LimitName name);
std::optional<float> LimitValue(const LocalLimits& limits, LimitName name);
void SetLimitValue(LocalLimits& limits, LimitName name, std::optional<float> value);

// A limit's figure as written: the shortest text that reads back to it ("12", "0.6").
QString LimitValueText(float value);

// One limit from its text: a name (letter case ignored), ">=" for Lav, Uo, Ul and SR or
// "<=" for TI and UWLR, and a number; blanks are allowed around each ("Ul >= .6"). A
// uniformity above 1, or a TI or UWLR below 0, can never be met and is refused too. nullopt,
// with `error` saying what is wrong, for anything else.
std::optional<LocalLimit> ParseLocalLimit(const QString& text, QString* error = nullptr);

// "TI<=12": as given on the command line and kept in the saved inputs.
QString LocalLimitText(const LocalLimit& limit);
// Every limit set, in the order of kLimitNames.
QStringList LocalLimitTexts(const LocalLimits& limits);

// The limits as the report headings name them, in the style of their column headings:
// "TI =<12, Ul >=0.6"; empty when none is set.
QString LocalLimitsHeading(const LocalLimits& limits);

// The category's own limit of a criterion: L of the category (1-5), Uo 0.33, Ul 0.5 in
// Australia and 0.3 in New Zealand (countryMode 1), TI 20, SR 50, UWLR 3. The overall
// uniformity is the category's 0.33 although it accepts 0.31 on a road bright enough: a
// local limit on Uo holds for every row.
float CategoryLimit(LimitName name, int category, int countryMode);

// Empty when every limit set is at least as strict as the category's; otherwise the first
// one that is not, named with the category's value: "The local limit TI<=25 is looser than
// the V3 category's TI<=20: a local limit can only make the category stricter."
QString LooserLimitProblem(const LocalLimits& limits, int category, int countryMode);

// The criteria (Criterion bits) a row fails on the local limits alone, by the category's
// rounded tests (two decimals); SR fails on each side on its own.
unsigned FailedLocalLimits(const LocalLimits& limits, const RowValues& values, float uwlr);

// The criteria a row fails on the category or the local limits; category must be 1-5.
unsigned FailedJobCriteria(const JobState& job, const RowValues& values, float uwlr, int countryMode);

// A result row's verdict: "YES" only when the row meets both the category and every local
// limit. No result for a category outside 1-5 (see CheckComplianceAUS).
std::optional<ComplianceResult> CheckJobCompliance(const JobState& job, const RowValues& values, float uwlr,
                                                   int countryMode);

// The saved inputs keep the limits of a job as one more line, only when some are set:
// "LIMITS" and then one text field per limit, as `"LIMITS","TI<=12","Ul>=0.6"`.
inline constexpr char kLimitsLineTag[] = "LIMITS";
// The fields of that line (unquoted); empty when no limit is set.
QStringList LocalLimitsFields(const LocalLimits& limits);
// Reads the fields of that line (its tag first). False, with `problem` naming the field
// ("Local limits: TI>=12"), when a limit cannot be read or a criterion comes twice.
bool ReadLocalLimitsFields(const QStringList& fields, LocalLimits& limits, QString* problem = nullptr);

// The fields of the Local limits form, in the order of kLimitNames: an empty field leaves
// that criterion to the category.
struct LimitFieldsCheck {
    int Field = -1;    // the field to correct (index in kLimitNames); -1 when all are usable
    QString Problem;   // why; empty when all are usable
    LocalLimits Limits;
    bool Passed() const { return Field < 0; }
};
LimitFieldsCheck CheckLimitFields(const std::array<QString, 6>& texts, int category, int countryMode);

} // namespace lumivia
