/*
 * Works out a maintenance factor in steps that hand their results on as label texts. The table
 * value becomes the LMF label, MfLabelText reads it back and multiplies it by the typed LLMF, and
 * AcceptMaintFactor reads that product from the MF label. The value checked and stored is
 * therefore the rounded one the user sees, not the exact product. The choice lists, the interval
 * months and the table share one index order, so a change to one must be made in all.
 */
#include "maintenance_factor.h"

#include "text_fields.h"

#include <array>

namespace lumivia {

namespace {

// [IP5x, IP6x][High, Medium, Low][12, 18, 24, 36, 48 months]
constexpr std::array<std::array<std::array<float, 5>, 3>, 2> kTableF1{{
    {{{0.89f, 0.87f, 0.84f, 0.76f, 0.66f}, {0.90f, 0.88f, 0.86f, 0.82f, 0.76f}, {0.92f, 0.91f, 0.90f, 0.88f, 0.86f}}},
    {{{0.91f, 0.90f, 0.88f, 0.83f, 0.75f}, {0.92f, 0.91f, 0.89f, 0.87f, 0.84f}, {0.93f, 0.92f, 0.91f, 0.90f, 0.89f}}},
}};

constexpr int kHoursPerYear = 4200;
constexpr std::array<int, 5> kIntervalMonths{12, 18, 24, 36, 48};

} // namespace

QStringList CleaningIntervals()
{
    return {QStringLiteral("12 months"), QStringLiteral("18 months"), QStringLiteral("24 months"),
            QStringLiteral("36 months"), QStringLiteral("48 months")};
}

QStringList PollutionCategories()
{
    return {QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")};
}

QString BurningHoursText(int interval)
{
    if (interval < 0 || interval >= static_cast<int>(kIntervalMonths.size()))
        return {};
    // Multiplying before dividing keeps the integer result exact: 18 months give 4200 * 18 / 12 =
    // 6300, whereas 18 / 12 first would give 1 and so 4200.
    return QString::number(kHoursPerYear * kIntervalMonths[interval] / 12);
}

float CalcLumMaintenance(const MaintFactorChoice& choice)
{
    // All three indexes are checked first, since std::array's [] does no range check.
    if (choice.interval < 0 || choice.interval > 4 || choice.pollution < 0 || choice.pollution > 2
        || (choice.ipRating != 5 && choice.ipRating != 6))
        return -1.0f;
    // IP6x, Medium and 24 months read kTableF1[1][1][2], which is 0.89.
    return kTableF1[choice.ipRating - 5][choice.pollution][choice.interval];
}

QString LmfLabelText(float lmf)
{
    // Seven digits print the float 0.89 without its binary tail. The zero is then removed and put
    // back, so the label comes out as "0.89".
    QString text = QString::number(static_cast<double>(lmf), 'g', 7);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    return QStringLiteral("0") + text;
}

namespace {

// The LLMF typed: one complete number; nothing usable (0) otherwise.
float LlmfValue(const QString& llmfText)
{
    return static_cast<float>(PlainNumber(llmfText).value_or(0.0));
}

} // namespace

QString MfLabelText(const QString& lmfLabel, const QString& llmfText)
{
    const float lmf = static_cast<float>(LeadingNumber(lmfLabel));
    const float llmf = LlmfValue(llmfText);
    if (!(lmf > 0.0f && llmf > 0.0f && llmf <= 1.0f))
        return QStringLiteral(" ");
    // With LMF 0.89 and LLMF 0.9 the product 0.801 becomes "0.80" and then "0.8", which passes the
    // IP6x limit. The fixed two decimals guarantee a point, so the trimming stops there and cannot
    // eat zeros of the whole part.
    QString text = QString::number(static_cast<double>(lmf * llmf), 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

Reported<bool> AcceptMaintFactor(const QString& mfLabel, const QString& llmfText, int ipRating, float& maintFactor)
{
    // Read as a float so that a label of "0.7" equals 0.7f and passes; a value exactly at the
    // limit is allowed. A blank LLMF skips the first warning and, with the blank MF label it
    // causes, ends at the last one.
    const float a = static_cast<float>(LeadingNumber(mfLabel));
    const float llmf = LlmfValue(llmfText);
    QString warning;
    // A typed LLMF the product cannot use leaves the MF label blank: say so, rather than
    // ask for fields that are all filled.
    if (!llmfText.trimmed().isEmpty() && !(llmf > 0.0f && llmf <= 1.0f))
        warning = QStringLiteral("Lamp Lumen Maintenance Factor (LLMF) must be a number greater than 0 and not more "
                                 "than 1.  Re-enter a correct value in the Lamp Depreciation field.");
    else if (ipRating == 5 && a > 0.7f)
        warning = QStringLiteral("Overall Maintenance Factor (MF) for an IP5x luminaire must be less than or equal "
                                 "to 0.7.  Re-enter a correct value in the Lamp Depreciation field.");
    else if (ipRating != 5 && a > 0.8f)
        warning = QStringLiteral("Overall Maintenance Factor (MF) for an IP6x luminaire must be less than or equal "
                                 "to 0.8.  Re-enter a correct value in the Lamp Depreciation field.");
    else if (a <= 0.01f)
        warning = QStringLiteral("No Overall Maintenance Factor value to 'Accept'.  Try again and complete all the "
                                 "fields.");
    // On a failure `maintFactor` keeps its earlier value.
    if (!warning.isEmpty())
        return {false, {{.title = kApplicationTitle, .icon = MessageIcon::Warning, .text = warning}}};
    maintFactor = a;
    return {true, {}};
}

} // namespace lumivia
