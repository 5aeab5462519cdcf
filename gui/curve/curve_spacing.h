#pragma once
// Curve spacing adjustment: from the spacing that suits a straight road and the radius of
// a curve, the largest spacing of the primary row of luminaires on the outside of the
// curve, in a central median and on the inside of the curve (AS/NZS 1158.1.1 curve rules).
#include "app_state.h"
#include "platform/desktop.h"

#include <QString>
#include <QStringList>

namespace lumivia {

// Radii from 100 m to 1000 m inclusive have an adjustment.
inline constexpr float kCurveSmallestRadius = 100.0f;
inline constexpr float kCurveLargestRadius = 1000.0f;
// The help context of the curve spacing report.
inline constexpr int kCurveReportContext = 382;

struct CurveSpacings {
    float Outside = 0.0f;
    float Median = 0.0f;
    float Inside = 0.0f;
};

// The three spacings in single precision. Each factor grows with the natural logarithm of
// the radius from 0.64, 0.52 and 0.40 at 100 m and stays at 1 from its limit radius on
// (outside 500 m, median 750 m, inside 1000 m).
CurveSpacings CurveSpacingsFor(float straightSpacing, float radius);

// A spacing as the form and the report show it: one decimal, no leading zero below 1
// ("25.6", ".0"), every integer digit shown ("109349.7").
QString CurveSpacingText(float spacing);

enum class CurveField { None, StraightSpacing, Radius };

struct CurveCheck {
    CurveField Field = CurveField::None;  // the box to focus; None when accepted
    int MessageCode = 0;                  // ShowError code of the failure
    float StraightSpacing = 0.0f;
    float Radius = 0.0f;
};

// Checks the two boxes in the form's order: empty spacing (8), empty radius (8), a spacing
// that is not one plain number or is negative (16), a radius that is not one plain number
// (16), radius above 1000 (31), radius below 100 (34). A radius read is stored in
// `curveRadius` also when it is then rejected; an accepted spacing is stored in
// `jobSpacingFrom`, so that the next job form starts from it.
CurveCheck CheckCurveInput(const QString& spacingText, const QString& radiusText, float& curveRadius,
                           float& jobSpacingFrom);

// The report between its first line and the footer (20 lines; "@B" marks bold lines).
QStringList CurveReportLines(float straightSpacing, float radius, const CurveSpacings& spacings);

// Writes the report with its footer to `reportPath`, shows it (help context 382) and
// deletes the file afterwards. False when the file could not be written.
bool ShowCurveReport(const Desktop& desktop, const ShellState& shell, const MultiFileState& multiFile,
                     float straightSpacing, float radius, const CurveSpacings& spacings);

// The text a box is filled with when the form opens: the value as signed decimal text
// when it is above 0, else nothing.
QString CurveStartText(float value);

} // namespace lumivia
