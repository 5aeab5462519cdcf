/*
 * Reads the engine's text report into lists of values and judges one row of such values against
 * its category. ReadEngineReport fills the lists, ResultEntry takes one observer's value out of
 * them, FailedCriteria turns a row into a set of failed bits, and CheckComplianceAUS turns those
 * bits into a count and a verdict. The tests all go through RoundToDecimals, so a row is judged on
 * its two-decimal values and not on the stored ones.
 */
#include "compliance.h"

#include "text_fields.h"
#include "windows1252.h"

#include <QFile>
#include <QStringList>

#include <cmath>

namespace lumivia {

namespace {

// Ties a label of the report to the member list its values go to, so that one loop can fill all
// six lists.
struct Label {
    const char* text;
    std::vector<float> EngineResults::*list;
};

// The texts must be upper case, because lines are upper-cased before the search. Both uniformities
// are spelled in full since the word UNIFORMITY alone would match either line.
const std::array<Label, 6> kLabels{{
    {"AVERAGE LUMINANCE", &EngineResults::Lbar},
    {"OVERALL UNIFORMITY", &EngineResults::Uo},
    {"LEFT", &EngineResults::Esl},
    {"RIGHT", &EngineResults::Esr},
    {"THRESHOLD INCREMENT", &EngineResults::TI},
    {"LONGITUDINAL UNIFORMITY", &EngineResults::Ul},
}};

} // namespace

// A file that cannot be opened gives empty lists and the status NoGlareLine, the same as a report
// without the glare heading. ResultEntry then reads 0 for every value, so callers must look at the
// status to tell this from a real zero.
EngineResults ReadEngineResults(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EngineResults{};
    return ReadEngineReport(file.readAll());
}

EngineResults ReadEngineReport(const QByteArray& report)
{
    EngineResults results;
    const QList<QByteArray> lines = report.split('\n');
    auto line = lines.cbegin();
    const auto upper = [](const QByteArray& raw) {
        QByteArray text = raw;
        // Splitting at the line feed leaves the carriage return of a Windows line end on the text;
        // without this it would count towards the length test below.
        if (text.endsWith('\r'))
            text.chop(1);
        return DecodeWindows1252(text).toUpper();
    };
    for (;; ++line) {
        if (line == lines.cend())
            return results;
        if (upper(*line).contains(QLatin1String("GLARE CALCULATION")))
            break;
    }
    results.Status = EngineResultStatus::Stopped;
    // Starts on the line after the heading, so a label that appears above it is not taken for a
    // result.
    for (++line; line != lines.cend(); ++line) {
        const QString text = upper(*line);
        if (text.size() <= 3)
            continue;
        for (const Label& label : kLabels) {
            if (!text.contains(QLatin1String(label.text)))
                continue;
            std::vector<float>& list = results.*(label.list);
            // The value is the six characters from index 54. Each matching line adds one entry,
            // which keeps entry n with the nth observer; values after the tenth are dropped.
            if (static_cast<int>(list.size()) < kResultListSize)
                list.push_back(static_cast<float>(LeadingNumber(text.mid(54, 6))));
        }
    }
    results.Status = EngineResultStatus::Read;
    return results;
}

// The report is compared in upper case, so the case of its words does not matter. The marker must
// be the whole trimmed text, while the heading or an error number may stand anywhere in it.
QString EngineReportFault(const QByteArray& report)
{
    const QByteArray upper = report.toUpper();
    if (upper.contains("GLARE CALCULATION") || upper.contains(" ERROR NO "))
        return QString();
    if (upper.trimmed() == "ERROR - EMPTY FILE")
        return QStringLiteral("the engine left no report");
    return QStringLiteral("the engine's report is not one it writes (") +
           (report.trimmed().isEmpty() ? QStringLiteral("empty") : QString::number(report.size()) + QStringLiteral(" bytes")) +
           u')';
}

// Unlike ReadEngineResults, which gives empty values for a file it cannot open, this returns the
// reason as a fault.
QString EngineReportFaultOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the engine's report '") + path + QStringLiteral("' cannot be read: ") + file.errorString();
    return EngineReportFault(file.readAll());
}

float ResultEntry(const std::vector<float>& list, int n)
{
    return n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n - 1)] : 0.0f;
}

// Outside 1-5 the answer is 0, a limit that no luminance of zero or more can miss, so the category
// has to be checked before the result is used as a limit.
float RequiredLuminance(int category)
{
    static constexpr std::array<float, 5> kLuminance{1.5f, 1.0f, 0.75f, 0.5f, 0.35f};
    return category >= 1 && category <= 5 ? kLuminance[static_cast<std::size_t>(category - 1)] : 0.0f;
}

// Scales, rounds to a whole number and scales back. With two digits 0.125 becomes 12.5, then 12,
// then 0.12, while 0.375 becomes 37.5, then 38, then 0.38. Ties go to even under the default
// floating-point rounding mode.
float RoundToDecimals(float value, int digits)
{
    const double scale = std::pow(10.0, digits);
    // The product of a single and a power of ten up to 10^6 is exact in double, so only a
    // value that is half-way as stored is a tie; nearbyint sends ties to the even digit.
    const double scaled = static_cast<double>(value) * scale;
    return static_cast<float>(std::nearbyint(scaled) / scale);
}

int RoundedLess(float value, float limit, int digits)
{
    return RoundToDecimals(value, digits) < limit ? 1 : 0;
}

int RoundedGreater(float value, float limit, int digits)
{
    return RoundToDecimals(value, digits) > limit ? 1 : 0;
}

int RoundedGreaterEqual(float value, float limit, int digits)
{
    return RoundToDecimals(value, digits) >= limit ? 1 : 0;
}

QString CriterionName(Criterion criterion)
{
    switch (criterion) {
    case Criterion::Lav:
        return QStringLiteral("Lav");
    case Criterion::Uo:
        return QStringLiteral("Uo");
    case Criterion::Ul:
        return QStringLiteral("Ul");
    case Criterion::TI:
        return QStringLiteral("TI");
    case Criterion::UWLR:
        return QStringLiteral("UWLR");
    case Criterion::SRLeft:
        return QStringLiteral("SR_left");
    case Criterion::SRRight:
        return QStringLiteral("SR_right");
    }
    return QString();
}

// Walks kCriteria, so the order of the names is fixed: 65 (1 + 64) gives "Lav+SR_right". No bits
// set gives an empty string.
QString CriteriaNames(unsigned failed)
{
    QStringList names;
    for (const Criterion c : kCriteria)
        if ((failed & CriterionBit(c)) != 0)
            names << CriterionName(c);
    return names.join(u'+');
}

unsigned FailedCriteria(int category, const RowValues& v, float uwlr, int countryMode)
{
    constexpr int d = 2;
    const float l = RequiredLuminance(category);
    // 1.1 L is formed in double and then stored: 1.5 x 1.1 stores as 1.65, where the product
    // of two singles (1.6500001) would lie above every Lbar that rounds to 1.65.
    const float l11 = static_cast<float>(static_cast<double>(l) * 1.1);
    unsigned failed = 0;
    // A bright road gets the lower Uo limit and cannot fail Lav. In category 1 an Lbar of 1.646
    // rounds to 1.65 and meets 1.1 L, so a Uo of 0.32 passes; at an Lbar of 1.60 the same Uo fails
    // against 0.33. In category 3 the bound is 0.825, so the rounded Lbar must reach 0.83.
    if (RoundedGreaterEqual(v.Lbar, l11, d)) {
        if (RoundedLess(v.Uo, kMinOverallUniformityBright, d))
            failed |= CriterionBit(Criterion::Uo);
    } else {
        if (!RoundedGreaterEqual(v.Lbar, l, d))
            failed |= CriterionBit(Criterion::Lav);
        if (RoundedLess(v.Uo, kMinOverallUniformity, d))
            failed |= CriterionBit(Criterion::Uo);
    }
    if (RoundedLess(v.Esl, kMinSurroundRatio, d))
        failed |= CriterionBit(Criterion::SRLeft);
    if (RoundedLess(v.Esr, kMinSurroundRatio, d))
        failed |= CriterionBit(Criterion::SRRight);
    // A value equal to its limit after rounding passes: a TI of 20.004 becomes 20.00 and complies,
    // 20.006 becomes 20.01 and fails.
    if (RoundedGreater(v.TI, kMaxThresholdIncrement, d))
        failed |= CriterionBit(Criterion::TI);
    if (RoundedLess(v.Ul, countryMode == 1 ? kMinLongitudinalUniformityNz : kMinLongitudinalUniformityAus, d))
        failed |= CriterionBit(Criterion::Ul);
    if (RoundedGreater(uwlr, kMaxUwlr, d))
        failed |= CriterionBit(Criterion::UWLR);
    return failed;
}

// Uses the same bounds as CheckComplianceAUS, so the text is non-empty exactly when that function
// gives no result.
QString CategoryEndingMessage(int category)
{
    if (category < 1)
        return QStringLiteral("Category less than 1 found CheckComplianceAUS, Program terminating");
    if (category > 5)
        return QStringLiteral("Category greater than 5 found CheckComplianceAUS, Program terminating");
    return QString();
}

std::optional<ComplianceResult> CheckComplianceAUS(int category, const RowValues& v, float uwlr, int countryMode)
{
    if (category < 1 || category > 5)
        return std::nullopt;
    const unsigned failed = FailedCriteria(category, v, uwlr, countryMode);
    // Lav and Uo are one test of the category: together they count once.
    int failures = (failed & (CriterionBit(Criterion::Lav) | CriterionBit(Criterion::Uo))) != 0 ? 1 : 0;
    // Each of these five counts by itself, so the total runs from 0 to 6. A row that fails Lav, Uo
    // and TI has 2 failures.
    for (const Criterion c : {Criterion::Ul, Criterion::TI, Criterion::UWLR, Criterion::SRLeft, Criterion::SRRight})
        failures += (failed & CriterionBit(c)) != 0 ? 1 : 0;
    return ComplianceResult{static_cast<std::int16_t>(failures),
                            failures == 0 ? QStringLiteral("YES") : QStringLiteral("NO")};
}

} // namespace lumivia
