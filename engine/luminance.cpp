// Installation rows, calculation grid, observer entries and the road luminance with its
// quality figures.

#include <algorithm>
#include <cmath>

#include "engine.h"

namespace engine {

namespace {

// Luminaires of one row that the widest range (the surround ratios' 12H before the field
// to 12H beyond one spacing) may hold. A spacing tiny against the mounting height would
// otherwise keep the engine summing for hours.
constexpr double kMaxLuminairesPerRow = 1000.0;

int WholePart(float value) {
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

void DeriveRows(EngineData& data) {
    data.RowCount = 1;
    LuminaireRow& first = data.Rows[0];
    first = {data.Row1Offset, -1.0f, kFieldStart};
    const float d = data.Row1Offset - data.LaneCount * 0.5f * data.LaneWidth;
    if (d > 0.001f) {
        first.RowFacing = 1.0f;
    } else if (d < -0.001f && data.Row2Offset > 0.0f) {
        data.Rows[1] = {data.Row2Offset, 1.0f, kFieldStart};
        data.RowCount = 2;
        if (data.StaggerFlag > 0.0f) first.RowStart = kFieldStart + data.Spacing / 2.0f;
    }

    if (data.MedianWidth > 0.0f) {
        // Mirror every row onto the second carriageway, except one on the median axis.
        const float axis = data.MedianWidth * 0.5f + data.LaneWidth * data.LaneCount;
        const int rows = data.RowCount;
        for (int k = 0; k < rows; ++k) {
            const LuminaireRow& row = data.Rows[static_cast<std::size_t>(k)];
            if (std::fabs(row.RowOffset - axis) > 0.001f)
                data.Rows[static_cast<std::size_t>(data.RowCount++)] = {
                    2.0f * axis - row.RowOffset, -row.RowFacing, row.RowStart};
        }
    }
}

void DeriveGrid(EngineData& data) {
    data.PointStep = data.Spacing * 0.1f;
    data.PointCount = 10;
    if (data.PointStep - 5.001f > 0.0f) {
        // Points at most 5 m apart.
        const int n = WholePart(data.Spacing / 5.0f);
        data.PointCount = std::fabs(data.Spacing - 5.0f * static_cast<float>(n)) <= 0.001f ? n : n + 1;
        data.PointStep = data.Spacing / static_cast<float>(data.PointCount);
    }
}

void DeriveDefaultObservers(EngineData& data) {
    const int lanes = WholePart(data.LaneCount);
    int count;
    if (data.MedianWidth > 0.0f) count = lanes + 1;
    else if (lanes == 2) count = 1;
    else count = (lanes + 1) / 2 + 1;

    ObserverEntry& main = data.Observers[0];
    main.ObserverOffset = data.LaneCount * 0.25f * data.LaneWidth;
    main.LineStep = data.LaneWidth / static_cast<float>(data.LinesPerLane);
    main.FirstLine = main.LineStep / 2.0f;
    main.LineCount = lanes * data.LinesPerLane;

    if (count > 1) {
        if (count > kMaxObservers) {
            WriteErrorNumber(data, kErrorTooManyObservers);
            count = kMaxObservers;
        }
        // One line along the centre of each further lane, for its longitudinal uniformity.
        for (int n = 2; n <= count; ++n) {
            const float centre = (static_cast<float>(n) - 1.5f) * data.LaneWidth;
            data.Observers[static_cast<std::size_t>(n - 1)] = {centre, centre, 0.0f, 1};
        }
    }
    data.ObserverCount = std::max(count, 1);
}

float LineY(const ObserverEntry& entry, int j) {
    return entry.FirstLine + static_cast<float>(j - 1) * entry.LineStep;
}

float PointX(const EngineData& data, int i) {
    return kFieldStart + static_cast<float>(i - 1) * data.PointStep;
}

void WriteObserverLine(EngineData& data) {
    WriteLine(data, ReportLine()
                        .Text(" OBSERVER POSITION: R =")
                        .F(data.Current.ObserverOffset, 7, 2)
                        .Text("  S =")
                        .F(0.0, 7, 2)
                        .Str());
}

void WriteResultLine(EngineData& data, std::string_view label, float value, std::string_view unit) {
    WriteLine(data, ReportLine().Col(6).Text(label).Col(54).F(value, 7, 2).Text(unit).Str());
    WriteEmptyLines(data, 1);
}

}  // namespace

void DeriveInstallation(EngineData& data) {
    DeriveRows(data);
    DeriveGrid(data);
    const bool tooManyPoints = data.PointCount > kMaxPoints;
    if (tooManyPoints) WriteErrorNumber(data, kErrorTooManyPoints);
    if (data.ObserverCount == 0) DeriveDefaultObservers(data);

    bool tooManyLines = false;
    for (int n = 0; n < data.ObserverCount; ++n) {
        if (data.Observers[static_cast<std::size_t>(n)].LineCount > kMaxLines) {
            WriteErrorNumber(data, kErrorTooManyLines);
            tooManyLines = true;
        }
    }
    const bool spacingRefused = SpacingRefused(data);
    if (spacingRefused) WriteErrorNumber(data, kErrorSpacingTooSmall);
    if (tooManyLines || tooManyPoints || spacingRefused) WriteErrorNumber(data, kErrorJobDescription);
}

bool SpacingRefused(const EngineData& data) {
    const double h = data.MountingHeight;
    const double spacing = data.Spacing;
    // Rows without a spacing to repeat, or luminaires at or below the road, are no
    // installation: calculating them would report a dark road as a result.
    if (!(spacing > 0.0) || !(h > 0.0)) return true;
    // Luminaire positions are single-precision lengths around the field start: a spacing
    // that does not move a luminaire from there cannot be stepped along a row at all.
    const float nextPosition = kFieldStart + data.Spacing;
    if (!(nextPosition > kFieldStart)) return true;
    return (spacing + 24.0 * h) / spacing > kMaxLuminairesPerRow;
}

void SelectObserver(EngineData& data, int n) {
    data.Current = data.Observers[static_cast<std::size_t>(n - 1)];
}

bool ObserverFitsGrid(const EngineData& data) {
    return data.Current.LineCount <= kMaxLines && data.PointCount <= kMaxPoints &&
           !SpacingRefused(data);
}

void CalcLuminanceGrid(EngineData& data) {
    for (auto& line : data.LuminanceGrid) line.fill(0.0f);

    const ObserverEntry& observer = data.Current;
    const int lines = std::min(observer.LineCount, kMaxLines);
    const int points = std::min(data.PointCount, kMaxPoints);
    const float h = data.MountingHeight;
    const float spacing = data.Spacing;
    // No luminaire stands at or below the road, and a row needs a spacing to repeat.
    if (!(h > 0.0f) || !(spacing > 0.0f) || lines < 1 || points < 1) return;

    const float rangeStart = kFieldStart - 5.0f * h;
    const float rangeEnd = kFieldStart + spacing + 12.0f * h;
    const float factor = (data.MaintenanceFactor * data.LampFlux / 10000.0f) / (h * h);
    const float steepBeta = data.BetaAngles[10];  // 45 degrees

    for (int k = 1; k <= data.RowCount; ++k) {
        SetCurrentRow(data, k);
        const LuminaireRow& row = data.Rows[static_cast<std::size_t>(k - 1)];
        const double m = std::floor(static_cast<double>((row.RowStart - rangeStart) / spacing + 1.001f));
        const float firstX = row.RowStart - static_cast<float>(m - 1.0) * spacing;
        for (long n = 0;; ++n) {
            const float xL = firstX + static_cast<float>(n) * spacing;
            if (!(xL <= rangeEnd)) break;
            for (int j = 1; j <= lines; ++j) {
                const float y = LineY(observer, j);
                const float dy = y - row.RowOffset;
                for (int i = 1; i <= points; ++i) {
                    const float x = PointX(data, i);
                    const TanBeta tb = ObservationAngles(data, dy, x - xL, observer.ObserverOffset - y, -x);
                    if (tb.TanGamma > 12.0f || (tb.TanGamma > 5.0f && tb.Beta >= steepBeta)) continue;
                    const PlaneGamma ag = LuminaireAngles(data, dy, x - xL);
                    data.LuminanceGrid[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)] +=
                        factor * IntensityAt(data, ag.A, ag.Gamma) * ReflectionAt(data, tb.TanGamma, tb.Beta);
                }
            }
        }
    }
}

void CalcQualityFigures(EngineData& data) {
    const ObserverEntry& observer = data.Current;
    const int lines = std::min(observer.LineCount, kMaxLines);
    const int points = std::min(data.PointCount, kMaxPoints);

    int observerLine = 0;
    for (int j = 1; j <= lines && observerLine == 0; ++j)
        if (std::fabs(observer.ObserverOffset - LineY(observer, j)) <= 0.01f) observerLine = j;

    double sum = 0.0;
    float minimum = 1.0e30f, lineMinimum = 1.0e30f, lineMaximum = -1.0e30f;
    for (int j = 1; j <= lines; ++j) {
        for (int i = 1; i <= points; ++i) {
            const float value = data.LuminanceGrid[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
            sum += value;
            minimum = std::min(minimum, value);
            if (j == observerLine) {
                lineMinimum = std::min(lineMinimum, value);
                lineMaximum = std::max(lineMaximum, value);
            }
        }
    }

    const bool report = data.RunMode >= 2;
    if (report && observer.LineCount > 1) {
        WriteLine(data, "1");
        WriteLine(data, " LIGHT TECHNICAL PARAMETERS");
        WriteLine(data, " " + std::string(27, '-'));
    }
    if (report) {
        WriteEmptyLines(data, 4);
        WriteObserverLine(data);
        WriteEmptyLines(data, 2);
    }

    if (lines >= 2 && points >= 1) {
        data.AverageLuminance = static_cast<float>(sum / (static_cast<double>(points) * lines));
        // A field without light has no uniformity: it is given as 0.
        data.OverallUniformity = data.AverageLuminance != 0.0f ? minimum / data.AverageLuminance : 0.0f;
        if (report) {
            WriteResultLine(data, "AVERAGE LUMINANCE", data.AverageLuminance, " CD/SQ-M");
            WriteResultLine(data, "OVERALL UNIFORMITY", data.OverallUniformity, "");
        }
    }
    if (observerLine > 0) {
        data.LongitudinalUniformity = lineMaximum != 0.0f ? lineMinimum / lineMaximum : 0.0f;
        if (report) WriteResultLine(data, "LONGITUDINAL UNIFORMITY", data.LongitudinalUniformity, "");
    }
}

}  // namespace engine
