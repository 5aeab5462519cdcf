/*
 * Reads and writes a designer's own limits on lighting criteria, and judges result rows against
 * them together with the lighting category. Typed or saved text ends up in a LocalLimits, where a
 * criterion left unset is an empty optional and adds no test. The text parser and the form check
 * both pass a figure through UnusableValue before narrowing it to float; the form check then also
 * refuses a limit looser than the category's. For a result row the local failures are Criterion
 * bits, merged with the category's so that one criterion counts once.
 */
#include "local_limits.h"

#include "text_fields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumivia {

namespace {

// Decimals for each rounded comparison in FailedLocalLimits; the category's own tests round to two
// as well, so both judge a figure alike.
constexpr int kDigits = 2;

// The one mapping from a name to its field: LimitValue and SetLimitValue both go through it, so a
// limit is read from where it was written. A new criterion without a case here would share the Lav
// field.
std::optional<float> LocalLimits::* Member(LimitName name)
{
    switch (name) {
    case LimitName::Lav: return &LocalLimits::Lav;
    case LimitName::Uo: return &LocalLimits::Uo;
    case LimitName::Ul: return &LocalLimits::Ul;
    case LimitName::TI: return &LocalLimits::TI;
    case LimitName::SR: return &LocalLimits::SR;
    case LimitName::UWLR: return &LocalLimits::UWLR;
    }
    return &LocalLimits::Lav;
}

QString Operator(LimitName name)
{
    return IsHighestAllowed(name) ? QStringLiteral("<=") : QStringLiteral(">=");
}

QString NamesList()
{
    return QStringLiteral("Lav, Uo, Ul, TI, SR or UWLR");
}

bool IsUniformity(LimitName name)
{
    return name == LimitName::Uo || name == LimitName::Ul;
}

// A figure no row can meet, or none at all; empty when the figure can be a limit.
QString UnusableValue(LimitName name, double value)
{
    // Tested while still a double, because the callers cast to float afterwards: 1e39 is finite
    // here but beyond the largest float, about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return QStringLiteral("the figure is out of range");
    if (IsUniformity(name) && value > 1.0)
        return LimitNameText(name) + QStringLiteral(" is a ratio of at most 1");
    // TI<=0 is accepted and TI<=-1 refused. A negative Lav, Uo, Ul or SR passes here and is left
    // to the comparison with the category in CheckLimitFields.
    if (IsHighestAllowed(name) && value < 0.0)
        return LimitNameText(name) + QStringLiteral(" cannot be below 0");
    return {};
}

} // namespace

QString LimitNameText(LimitName name)
{
    switch (name) {
    case LimitName::Lav: return QStringLiteral("Lav");
    case LimitName::Uo: return QStringLiteral("Uo");
    case LimitName::Ul: return QStringLiteral("Ul");
    case LimitName::TI: return QStringLiteral("TI");
    case LimitName::SR: return QStringLiteral("SR");
    case LimitName::UWLR: return QStringLiteral("UWLR");
    }
    return {};
}

bool IsHighestAllowed(LimitName name)
{
    return name == LimitName::TI || name == LimitName::UWLR;
}

std::optional<float> LimitValue(const LocalLimits& limits, LimitName name)
{
    return limits.*Member(name);
}

void SetLimitValue(LocalLimits& limits, LimitName name, std::optional<float> value)
{
    limits.*Member(name) = value;
}

QString LimitValueText(float value)
{
    // The shortest text of a float fits well within 64 characters, and its length comes from the
    // end pointer as no terminating zero is written. The value has to stay a float: widened to
    // double, 0.6 would come out as 0.6000000238418579.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Cuts the text into letters, signs and number and checks them in that order: "Ul >= .6" gives
// "Ul", ">=" and ".6". The first part that does not fit decides the error text; on success `error`
// is not touched.
std::optional<LocalLimit> ParseLocalLimit(const QString& text, QString* error)
{
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isLetter())
        ++end;
    const QString word = trimmed.left(end);
    std::optional<LimitName> name;
    for (const LimitName n : kLimitNames)
        if (word.compare(LimitNameText(n), Qt::CaseInsensitive) == 0)
            name = n;
    if (!name)
        return refuse(word.isEmpty() ? QStringLiteral("no criterion named (") + NamesList() + u')'
                                     : QStringLiteral("unknown criterion '") + word + QStringLiteral("' (") +
                                           NamesList() + u')');
    const QString rest = trimmed.mid(end).trimmed();
    // The whole run of sign characters is compared as one operator, so "=<" or "<" is refused and
    // quoted in the message instead of being left at the front of the number.
    qsizetype signs = 0;
    while (signs < rest.size() && QStringLiteral("<>=!").contains(rest[signs]))
        ++signs;
    const QString op = rest.left(signs);
    const QString wanted = Operator(*name);
    if (op != wanted)
        return refuse(LimitNameText(*name) + QStringLiteral(" takes ") + wanted +
                      (IsHighestAllowed(*name) ? QStringLiteral(" (the highest value allowed)")
                                               : QStringLiteral(" (the lowest value allowed)")) +
                      (op.isEmpty() ? QString() : QStringLiteral(", not ") + op));
    const QString number = rest.mid(signs).trimmed();
    const std::optional<double> value = PlainNumber(number);
    if (!value)
        return refuse(number.isEmpty() ? QStringLiteral("no number after ") + LimitNameText(*name) + op
                                       : QStringLiteral("'") + number + QStringLiteral("' is not a number"));
    if (const QString why = UnusableValue(*name, *value); !why.isEmpty())
        return refuse(why);
    return LocalLimit{*name, static_cast<float>(*value)};
}

QString LocalLimitText(const LocalLimit& limit)
{
    return LimitNameText(limit.Name) + Operator(limit.Name) + LimitValueText(limit.Value);
}

QStringList LocalLimitTexts(const LocalLimits& limits)
{
    QStringList texts;
    for (const LimitName name : kLimitNames)
        if (const auto value = LimitValue(limits, name))
            texts << LocalLimitText({name, *value});
    return texts;
}

// Ul 0.6 and TI 12 give "Ul >=0.6, TI =<12", as kLimitNames puts Ul first. The "=<" is for
// display: ParseLocalLimit refuses it.
QString LocalLimitsHeading(const LocalLimits& limits)
{
    QStringList parts;
    for (const LimitName name : kLimitNames)
        if (const auto value = LimitValue(limits, name))
            parts << LimitNameText(name) + (IsHighestAllowed(name) ? QStringLiteral(" =<") : QStringLiteral(" >=")) +
                         LimitValueText(*value);
    return parts.join(QStringLiteral(", "));
}

float CategoryLimit(LimitName name, int category, int countryMode)
{
    switch (name) {
    case LimitName::Lav: return RequiredLuminance(category);
    case LimitName::Uo: return kMinOverallUniformity;
    case LimitName::Ul: return countryMode == 1 ? kMinLongitudinalUniformityNz : kMinLongitudinalUniformityAus;
    case LimitName::TI: return kMaxThresholdIncrement;
    case LimitName::SR: return kMinSurroundRatio;
    case LimitName::UWLR: return kMaxUwlr;
    }
    return 0.0f;
}

QString LooserLimitProblem(const LocalLimits& limits, int category, int countryMode)
{
    for (const LimitName name : kLimitNames) {
        const auto value = LimitValue(limits, name);
        if (!value)
            continue;
        const float own = CategoryLimit(name, category, countryMode);
        // Strict comparisons let a limit equal to the category's pass: against 20, TI<=20 is not
        // looser but TI<=25 is.
        const bool looser = IsHighestAllowed(name) ? *value > own : *value < own;
        if (looser)
            return QStringLiteral("The local limit ") + LocalLimitText({name, *value}) +
                   QStringLiteral(" is looser than the V") + QString::number(category) + QStringLiteral(" category's ") +
                   LocalLimitText({name, own}) + QStringLiteral(": a local limit can only make the category stricter.");
    }
    return {};
}

// Leaves the category out, so 0 means no more than that no local limit failed.
unsigned FailedLocalLimits(const LocalLimits& limits, const RowValues& v, float uwlr)
{
    unsigned failed = 0;
    const auto fail = [&failed](bool fails, Criterion c) {
        if (fails)
            failed |= CriterionBit(c);
    };
    if (limits.Lav)
        fail(!RoundedGreaterEqual(v.Lbar, *limits.Lav, kDigits), Criterion::Lav);
    if (limits.Uo)
        fail(RoundedLess(v.Uo, *limits.Uo, kDigits), Criterion::Uo);
    if (limits.Ul)
        fail(RoundedLess(v.Ul, *limits.Ul, kDigits), Criterion::Ul);
    if (limits.TI)
        fail(RoundedGreater(v.TI, *limits.TI, kDigits), Criterion::TI);
    // One SR limit can set two bits: with SR>=50, an Esl of 48 and an Esr of 55 set SRLeft alone.
    if (limits.SR) {
        fail(RoundedLess(v.Esl, *limits.SR, kDigits), Criterion::SRLeft);
        fail(RoundedLess(v.Esr, *limits.SR, kDigits), Criterion::SRRight);
    }
    if (limits.UWLR)
        fail(RoundedGreater(uwlr, *limits.UWLR, kDigits), Criterion::UWLR);
    return failed;
}

unsigned FailedJobCriteria(const JobState& job, const RowValues& values, float uwlr, int countryMode)
{
    return FailedCriteria(job.JobCategory, values, uwlr, countryMode) |
           FailedLocalLimits(job.JobLocalLimits, values, uwlr);
}

std::optional<ComplianceResult> CheckJobCompliance(const JobState& job, const RowValues& values, float uwlr,
                                                   int countryMode)
{
    std::optional<ComplianceResult> result = CheckComplianceAUS(job.JobCategory, values, uwlr, countryMode);
    if (!result)
        return result;
    // A criterion the category already failed is one failure, whatever the local limit says.
    const unsigned category = FailedCriteria(job.JobCategory, values, uwlr, countryMode);
    // Masking out the category's bits keeps a criterion from counting twice: if the category fails
    // TI and the local limits fail TI and Ul, only Ul is left and Failures grows by 1.
    const unsigned local = FailedLocalLimits(job.JobLocalLimits, values, uwlr) & ~category;
    for (const Criterion c : kCriteria)
        if ((local & CriterionBit(c)) != 0)
            ++result->Failures;
    if (result->Failures != 0)
        result->Verdict = QStringLiteral("NO");
    return result;
}

QStringList LocalLimitsFields(const LocalLimits& limits)
{
    const QStringList texts = LocalLimitTexts(limits);
    if (texts.isEmpty())
        return {};
    return QStringList{QLatin1String(kLimitsLineTag)} + texts;
}

// Collects into a separate LocalLimits and assigns it once every field has been read, so a failure
// leaves `limits` as it was. A line with the tag alone succeeds and clears them.
bool ReadLocalLimitsFields(const QStringList& fields, LocalLimits& limits, QString* problem)
{
    LocalLimits read;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        QString why;
        const std::optional<LocalLimit> limit = ParseLocalLimit(fields[i], &why);
        if (limit && LimitValue(read, limit->Name))
            why = LimitNameText(limit->Name) + QStringLiteral(" comes twice");
        // Each refusal of ParseLocalLimit gives a text, so an empty `why` also means that `limit`
        // holds a value and can be dereferenced below.
        if (!why.isEmpty()) {
            if (problem)
                *problem = QStringLiteral("Local limits: ") + fields[i].trimmed() + QStringLiteral(" (") + why + u')';
            return false;
        }
        SetLimitValue(read, limit->Name, limit->Value);
    }
    limits = read;
    return true;
}

// Stops at the first unusable field, so on failure Limits holds just the fields before it. The
// form has no operator to type; it follows from the criterion.
LimitFieldsCheck CheckLimitFields(const std::array<QString, 6>& texts, int category, int countryMode)
{
    LimitFieldsCheck check;
    for (std::size_t i = 0; i < kLimitNames.size(); ++i) {
        const LimitName name = kLimitNames[i];
        const QString text = texts[i].trimmed();
        if (text.isEmpty())
            continue;
        const std::optional<double> value = PlainNumber(text);
        QString why = value ? UnusableValue(name, *value) : QStringLiteral("'") + text + QStringLiteral("' is not a number");
        if (!why.isEmpty()) {
            why = QStringLiteral("The local limit of ") + LimitNameText(name) + QStringLiteral(" cannot be used: ") + why +
                  u'.';
        } else {
            // Holds this one value, so a problem found by LooserLimitProblem is bound to concern
            // field i.
            LocalLimits one;
            SetLimitValue(one, name, static_cast<float>(*value));
            why = LooserLimitProblem(one, category, countryMode);
        }
        if (!why.isEmpty()) {
            check.Field = static_cast<int>(i);
            check.Problem = why;
            return check;
        }
        SetLimitValue(check.Limits, name, static_cast<float>(*value));
    }
    return check;
}

} // namespace lumivia
