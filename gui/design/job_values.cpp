#include "job_values.h"

#include "format_right.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace lumivia {

namespace {

// The job's numbers are whole-number choices held as reals; half-way values go to the even
// neighbour as the forms round them.
int RoundToInt(double value)
{
    return static_cast<int>(std::lrint(value));
}

QString JobField(double value)
{
    return FormatRight(QStringLiteral(" ###.#0"), value);
}

QString CodeField(int code)
{
    return FormatRight(QStringLiteral("#0"), code);
}

// A single as the decimal it was typed as: the shortest decimal that reads back as the same
// single (30.1 for the single nearest 30.1), and its number of decimals.
struct TypedNumber {
    double value = 0.0;
    int decimals = 0;
};

// Beyond this the decimals are no typed value's: the value is used as it is.
constexpr int kMostTypedDecimals = 9;

TypedNumber AsTyped(float value)
{
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return {static_cast<double>(value), kMostTypedDecimals + 1};
    TypedNumber typed;
    if (std::from_chars(text, written.ptr, typed.value).ec != std::errc())
        typed.value = static_cast<double>(value);
    const char* point = std::find(text, written.ptr, '.');
    typed.decimals = point == written.ptr ? 0 : static_cast<int>(written.ptr - point - 1);
    return typed;
}

} // namespace

int ArrangementNumber(const JobState& job)
{
    return RoundToInt(job.JobArrangement);
}

bool IsDualCarriageway(int arrangement)
{
    return arrangement >= 5 && arrangement <= 9;
}

bool HasSecondRow(int arrangement)
{
    return arrangement == 3 || arrangement == 4 || arrangement == 7 || arrangement == 8 ||
           arrangement == 9;
}

bool IsStaggered(int arrangement)
{
    return arrangement == 3 || arrangement == 7 || arrangement == 9;
}

int SpacingCount(const JobState& job)
{
    if (!(job.JobSpacingStep != 0.0f))
        return 1;
    const TypedNumber from = AsTyped(job.JobSpacingFrom);
    const TypedNumber upto = AsTyped(job.JobSpacingUpto);
    const TypedNumber step = AsTyped(job.JobSpacingStep);
    // upto counts when it lies a whole number of steps above from; the tolerance (a
    // ten-thousandth of a step) absorbs what double arithmetic leaves of the decimals.
    const double steps = (upto.value - from.value) / step.value + 1e-4;
    if (!std::isfinite(steps))
        return 0;
    // Far beyond any accepted range, yet still too many (or none) without overflowing.
    return static_cast<int>(std::trunc(std::clamp(steps, -1.0e9, 1.0e9))) + 1;
}

float SpacingAt(const JobState& job, int k)
{
    const TypedNumber from = AsTyped(job.JobSpacingFrom);
    const TypedNumber step = AsTyped(job.JobSpacingStep);
    const double spacing = from.value + static_cast<double>(k) * step.value;
    // Rounded to the decimals typed, so that 30.1 + 2 x 5 is the 40.1 that was typed.
    const int decimals = std::max(from.decimals, step.decimals);
    if (decimals > kMostTypedDecimals)
        return static_cast<float>(spacing);
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::round(spacing * scale) / scale);
}

bool OncomingPassApplies(const JobState& job)
{
    const int arrangement = ArrangementNumber(job);
    const bool unequal = job.JobOverhang1 != job.JobOverhang2;
    if (job.JobTrafficFlow == 1)
        return arrangement == 9 && unequal;
    if (job.JobTrafficFlow == 2)
        return arrangement == 1 || arrangement == 2 ||
               ((arrangement == 3 || arrangement == 4) && unequal);
    return false;
}

std::vector<ObserverLine> AustralianObservers(float w, int trafficFlow)
{
    // Lines 1 m apart, centred across the carriageway, never closer than 0.25 m to an edge.
    float d = (w - std::trunc(w)) / 2.0f;
    if (d < 0.25f)
        d += 0.5f;
    const float observer = trafficFlow == 1 ? w / 2.0f : w / 4.0f;
    return {{observer, d, 1.0f, w - d}, {observer, observer, 0.0f, observer}};
}

int ObserverLaneCount(const JobState& job)
{
    if (job.JobTrafficFlow == 1)
        return job.JobLanes;
    return RoundToInt(job.JobLanes / 2.0);
}

std::vector<ObserverLine> NewZealandObservers(const JobState& job, ObserverLayout layout)
{
    const float lw = job.JobLaneWidth;
    const float w = job.JobCarriagewayWidth;
    std::vector<ObserverLine> lines;
    for (int k = 1; k <= ObserverLaneCount(job); ++k) {
        const float centre = lw / 2.0f + static_cast<float>(k - 1) * lw;
        if (layout == ObserverLayout::FullWidth)
            lines.push_back({centre, lw / 6.0f, lw / 3.0f, w - lw / 6.0f});
        else
            lines.push_back({centre, centre, 0.0f, 0.0f});
    }
    return lines;
}

float CalculationWidth(const JobState& job, int countryMode)
{
    return countryMode == 1 ? job.JobCarriagewayWidth : job.JobLaneWidth;
}

RoadAndInstallation JobRoadValues(const JobState& job, int countryMode, float rTable, float spacing,
                                  Pass pass)
{
    const int arrangement = ArrangementNumber(job);
    const float w = CalculationWidth(job, countryMode);
    const float oh1 = job.JobOverhang1;
    const float oh2 = job.JobOverhang2;
    const float med = job.JobMedianWidth;
    const bool oneWay = job.JobTrafficFlow == 1;

    RoadAndInstallation v;
    v.RTable = rTable;
    v.LaneCount = 1.0f;
    v.LaneWidth = w;
    v.MedianWidth = (oneWay && arrangement == 9) ? 0.0f : med;
    v.MountingHeight = job.JobMountingHeight;
    const bool doubled = oneWay ? IsStaggered(arrangement) : arrangement == 3;
    v.Spacing = doubled ? 2.0f * spacing : spacing;
    v.StaggerFlag = doubled ? 1.0f : 0.0f;

    if (pass == Pass::Normal) {
        if (oneWay) {
            v.Row1Offset = (arrangement == 2 || arrangement == 6) ? w - oh1 : oh1;
            if (arrangement == 3 || arrangement == 4 || arrangement == 7 || arrangement == 8)
                v.Row2Offset = w - oh2;
            else if (arrangement == 9)
                v.Row2Offset = 2.0f * w + med - oh2;
            else
                v.Row2Offset = oh2;
        } else {
            v.Row1Offset = arrangement == 2 ? w - oh1 : oh1;
            v.Row2Offset = (arrangement == 3 || arrangement == 4) ? w - oh2 : oh2;
        }
    } else if (oneWay) {
        v.Row1Offset = oh2;
        v.Row2Offset = 2.0f * w + med - oh1;
    } else if (arrangement == 1) {
        v.Row1Offset = w - oh1;
        v.Row2Offset = oh2;
    } else if (arrangement == 2) {
        v.Row1Offset = oh1;
        v.Row2Offset = oh2;
    } else {
        v.Row1Offset = oh2;
        v.Row2Offset = w - oh1;
    }
    return v;
}

QString ObserverField(double value)
{
    constexpr int kWidth = 7;
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= 1.0e6)
        return JobField(value);
    const int sign = value < 0 ? 1 : 0;
    for (int decimals = kWidth - 1; decimals >= 0; --decimals) {
        QString text = QString::number(magnitude, 'f', decimals);
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        if (decimals == 0)
            text += QLatin1Char('.');
        if (text.size() + sign <= kWidth) {
            if (sign != 0 && text.toDouble() != 0.0)
                text.prepend(QLatin1Char('-'));
            return text.rightJustified(kWidth, QLatin1Char(' '));
        }
    }
    return JobField(value);
}

QStringList EngineJobRecords(const JobState& job, const LuminaireState& luminaire,
                             const ShellState& shell, const RoadAndInstallation& road,
                             const std::vector<ObserverLine>& observers)
{
    QStringList records;
    const QString name = job.JobName.leftJustified(71, QLatin1Char(' '), true);
    records << FormatRight(QStringLiteral(" 0"), job.JobMode) + name;
    records << CodeField(1) + JobField(road.RTable) + JobField(road.LaneCount) +
                   JobField(road.LaneWidth) + JobField(road.MedianWidth) + JobField(0);
    records << CodeField(2) + JobField(road.MountingHeight) + JobField(road.Spacing) +
                   JobField(road.Row1Offset) + JobField(road.Row2Offset) + JobField(road.StaggerFlag);
    records << CodeField(3) + JobField(luminaire.ITableLumNumber) + JobField(luminaire.UpcastAngle) +
                   JobField(luminaire.LumFlux) + JobField(luminaire.MaintFactor);
    for (const ObserverLine& line : observers)
        records << CodeField(4) + ObserverField(line.Offset) + ObserverField(line.FirstLine) +
                       ObserverField(line.LineStep) + ObserverField(line.LastLine);
    records << CodeField(5) + FormatRight(QStringLiteral(" ##.##0"), shell.GlareColourFactor) +
                   JobField(shell.GlareFlashedArea);
    records << CodeField(0);
    return records;
}

QString FileTitle(const QString& path)
{
    int cut = -1;
    for (const QChar c : {QLatin1Char(':'), QLatin1Char('\\'), QLatin1Char('/')})
        cut = std::max(cut, static_cast<int>(path.lastIndexOf(c)));
    return path.mid(cut + 1);
}

QString FileTitleNoDot(const QString& path)
{
    QString title = FileTitle(path);
    const int dot = static_cast<int>(title.indexOf(QLatin1Char('.')));
    if (dot >= 0)
        title.remove(dot, 1);
    return title;
}

QString KeptReportName(const QString& iTablePath, float spacing, Pass pass)
{
    const long whole = static_cast<long>(std::trunc(spacing));
    return QStringLiteral("VELOUT-") + FileTitleNoDot(iTablePath) + QLatin1Char('-') +
           QString::number(whole).rightJustified(3, QLatin1Char(' ')) +
           (pass == Pass::Oncoming ? QStringLiteral("m-Oncoming") : QStringLiteral("m-Normal"));
}

} // namespace lumivia
