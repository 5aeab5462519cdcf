/*
 * Works out how far a straight-road spacing must shrink on a curve, and checks the input and
 * writes the report around that sum. CheckCurveInput comes first: it turns the two texts into
 * numbers and keeps the radius in the range the formulas are meant for. CurveSpacingsFor then
 * gives three spacings, which CurveSpacingText formats alike for form and report. ShowCurveReport
 * writes them to a scratch file that exists only while the report is shown. Values accepted on the
 * way are handed back to the caller's state, and CurveStartText turns them into box text at the
 * next opening.
 */
#include "curve_spacing.h"

#include "file_helpers.h"
#include "format_right.h"
#include "message_catalogue.h"
#include "report_text.h"
#include "text_fields.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace lumivia {

namespace {

// One factor: a straight line in ln R through its value at 100 m and 1 at its limit
// radius, held at 1 from the limit on. Single precision throughout, as the tables were
// drawn up.
float Factor(float lnRadius, float slope, float offset, float radius, float limitRadius)
{
    // The limit is tested first because the line would go on rising above 1 and give a spacing
    // longer than on a straight road.
    if (radius >= limitRadius)
        return 1.0f;
    return lnRadius * slope - offset;
}

} // namespace

// Expects a radius already accepted by CheckCurveInput; nothing is tested here, and below about
// 21.5 m the inside factor would turn negative. Example: 40 m at radius 600 m gives 40.0 outside
// (past its limit of 500), 40 x 0.947 = 37.9 in the median and 40 x 0.867 = 34.7 inside.
CurveSpacings CurveSpacingsFor(float straightSpacing, float radius)
{
    const float lnRadius = std::log(radius);
    CurveSpacings result;
    result.Inside = straightSpacing * Factor(lnRadius, 0.2605766f, 0.7999999f, radius, 1000.0f);
    result.Median = straightSpacing * Factor(lnRadius, 0.2382249f, 0.5770662f, radius, 750.0f);
    result.Outside = straightSpacing * Factor(lnRadius, 0.2236805f, 0.3900867f, radius, 500.0f);
    return result;
}

QString CurveSpacingText(float spacing)
{
    // "#####.0" with a placeholder for every integer digit a single can have: a long
    // spacing shows whole instead of losing its leading digits to the field's width.
    static const QString kPattern = QString(39, QLatin1Char('#')) + QStringLiteral(".0");
    return FormatRight(kPattern, static_cast<double>(spacing)).trimmed();
}

CurveCheck CheckCurveInput(const QString& spacingText, const QString& radiusText, float& curveRadius,
                           float& jobSpacingFrom)
{
    CurveCheck check;
    // Trimmed, so a box holding only spaces counts as empty and not as invalid data.
    if (spacingText.trimmed().isEmpty()) {
        check.Field = CurveField::StraightSpacing;
        check.MessageCode = kMsgFieldEmpty;
        return check;
    }
    if (radiusText.trimmed().isEmpty()) {
        check.Field = CurveField::Radius;
        check.MessageCode = kMsgFieldEmpty;
        return check;
    }
    // Each box holds one plain number filling it: "40,5" or "2OO" is refused, never read as
    // its leading 40 or 2.
    const std::optional<double> spacing = PlainNumber(spacingText);
    // Zero is accepted and leads to three spacings of ".0"; only a negative or unreadable value
    // stops here.
    if (!spacing || *spacing < 0.0) {
        check.Field = CurveField::StraightSpacing;
        check.MessageCode = kMsgInvalidFieldData;
        return check;
    }
    check.StraightSpacing = static_cast<float>(*spacing);
    const std::optional<double> radius = PlainNumber(radiusText);
    if (!radius) {
        check.Field = CurveField::Radius;
        check.MessageCode = kMsgInvalidFieldData;
        return check;
    }
    check.Radius = static_cast<float>(*radius);
    // Stored ahead of the range tests, so the form opens next time with the radius the user typed
    // even if it was refused.
    curveRadius = check.Radius;
    // Both comparisons are strict, so exactly 1000 and exactly 100 pass.
    if (check.Radius > kCurveLargestRadius) {
        check.Field = CurveField::Radius;
        check.MessageCode = kMsgNoRadiusAdjustment;
        return check;
    }
    if (check.Radius < kCurveSmallestRadius) {
        check.Field = CurveField::Radius;
        check.MessageCode = kMsgSmallRadiusUseIlluminance;
        return check;
    }
    // Reached only when both boxes are accepted. With spacing 40 and radius 50 the radius is
    // remembered, but the job keeps its former spacing.
    jobSpacingFrom = check.StraightSpacing;
    return check;
}

// The labels are padded with leading spaces to 21 characters, which puts the equals signs in one
// column; a changed label must keep that width.
QStringList CurveReportLines(float straightSpacing, float radius, const CurveSpacings& spacings)
{
    const QString indent(5, QLatin1Char(' '));
    const QString bold = QStringLiteral("@B") + indent;
    return {
        QString(),
        bold + QStringLiteral("        CURVE SPACING ADJUSTMENT"),
        bold + QStringLiteral("        ************************"),
        QString(),
        indent + QStringLiteral("Straight Road Spacing =") + SignedSingleText(straightSpacing) + QStringLiteral("m"),
        QString(),
        indent + QStringLiteral("  Radius of Curvature =") + SignedSingleText(radius) + QStringLiteral("m"),
        QString(),
        QString(),
        bold + QStringLiteral("Maximum Spacing for Primary row of luminaires when located on:-"),
        QString(),
        indent + QStringLiteral(" Outside of the Curve = ") + CurveSpacingText(spacings.Outside) + QStringLiteral("m"),
        QString(),
        indent + QStringLiteral("       Central Median = ") + CurveSpacingText(spacings.Median) + QStringLiteral("m"),
        QString(),
        indent + QStringLiteral("  Inside of the Curve = ") + CurveSpacingText(spacings.Inside) + QStringLiteral("m"),
        QString(),
        indent + QStringLiteral("Refer to AS/NZS1158.1.1, Section 3.3.4.4, to determine the need"),
        indent + QStringLiteral("and positioning of any supplementary luminaires."),
        QString(),
    };
}

bool ShowCurveReport(const Desktop& desktop, const ShellState& shell, const MultiFileState& multiFile,
                     float straightSpacing, float radius, const CurveSpacings& spacings)
{
    const QString& path = shell.CurveReportPath;
    {
        // The inner block closes the file before the viewer is given its path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // No company heading on this report.
        const bool written = WriteReportLines(file, CurveReportLines(straightSpacing, radius, spacings));
        WriteReportFooter(file, shell, *desktop.clock);
        // Written text may still sit in the file's buffer, so a full disk can come to light only
        // at the flush.
        if (!written || !file.flush())
            return false;
    }
    ShowReport(desktop, multiFile, kCurveReportContext, path);
    DeleteFileIfExists(path);
    return true;
}

QString CurveStartText(float value)
{
    return value > 0.0f ? SignedSingleText(value) : QString();
}

} // namespace lumivia
