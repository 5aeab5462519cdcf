// Surround illuminance ratios: horizontal illuminance on the 3 m strips just outside each
// edge of the first carriageway against the 3 m strips just inside, in percent. The
// result depends on the installation only, not on the observer entry.

#include <cmath>

#include "engine.h"

namespace engine {

namespace {

constexpr int kStripLines = 12;        // 3 lines per strip, 1 m apart
constexpr float kRangeBefore = 12.0f;  // luminaires from 12H before the field
constexpr float kRangeAfter = 12.0f;   // to 12H beyond its end

// Position of surround line j (0-based) across the road for a carriageway of width wk.
float StripLineY(int j, float wk) {
    return j < 6 ? -2.5f + static_cast<float>(j) : wk - 2.5f + static_cast<float>(j - 6);
}

// Ratio outer / inner in percent; an inner strip without light gives 0.
float Ratio(float outer, float inner) {
    return inner > 0.0f ? outer * 100.0f / inner : 0.0f;
}

void AddRowIlluminance(EngineData& data, int k, const float (&lineY)[kStripLines], float f) {
    const LuminaireRow& row = data.Rows[k - 1];
    const float H = data.MountingHeight;
    const float spacing = data.Spacing;
    const float rangeStart = kFieldStart - kRangeBefore * H;
    const float rangeEnd = kFieldStart + spacing + kRangeAfter * H;
    SetCurrentRow(data, k);

    const double m =
        std::floor(static_cast<double>((row.RowStart - rangeStart) / spacing + 1.001f));
    const float first = row.RowStart - static_cast<float>(m - 1.0) * spacing;
    for (long n = 0;; ++n) {
        const float xl = first + static_cast<float>(n) * spacing;
        if (!(xl <= rangeEnd)) {
            break;
        }
        for (int j = 0; j < kStripLines; ++j) {
            const float dy = lineY[j] - row.RowOffset;
            for (int i = 0; i < data.PointCount; ++i) {
                const float dx = kFieldStart + static_cast<float>(i) * data.PointStep - xl;
                const PlaneGamma angles = LuminaireAngles(data, dy, dx);
                const float intensity = IntensityAt(data, angles.A, angles.Gamma);
                // Angle of incidence at the road from the vertical, without the tilt.
                const float gamma0 = std::atan(std::sqrt(dx * dx + dy * dy) / H);
                const float c = std::cos(gamma0);
                data.LuminanceGrid[j][i] += f * intensity * c * c * c;
            }
        }
    }
}

void WriteSurroundLines(EngineData& data) {
    WriteLine(data, ReportLine()
                        .Col(6)
                        .Text("SURROUND ILLUMINANCE")
                        .Col(45)
                        .Text("LEFT")
                        .Col(54)
                        .F(data.SurroundRatioLeft, 7, 2)
                        .Text(" PERCENT")
                        .Str());
    WriteEmptyLines(data, 1);
    WriteLine(data, ReportLine()
                        .Col(45)
                        .Text("RIGHT")
                        .Col(54)
                        .F(data.SurroundRatioRight, 7, 2)
                        .Text(" PERCENT")
                        .Str());
    WriteEmptyLines(data, 1);
}

}  // namespace

void CalcSurroundRatios(EngineData& data) {
    // Modes 1 and 2 describe the carriageway by its width, mode 3 by its lanes.
    const float wk = data.RunMode == 1 || data.RunMode == 2
                         ? data.CarriagewayWidth
                         : std::trunc(data.LaneCount) * data.LaneWidth;
    float lineY[kStripLines];
    for (int j = 0; j < kStripLines; ++j) {
        lineY[j] = StripLineY(j, wk);
    }

    // The luminance of the current observer has been reported; the grid now collects
    // illuminance.
    for (auto& line : data.LuminanceGrid) {
        line.fill(0.0f);
    }

    // Without a height or a spacing there are no luminaires to sum, as for the luminance.
    const float H = data.MountingHeight;
    if (H > 0.0f && data.Spacing > 0.0f && data.PointCount <= kMaxPoints) {
        const float f = data.MaintenanceFactor * data.LampFlux / (H * H);
        for (int k = 1; k <= data.RowCount; ++k) {
            AddRowIlluminance(data, k, lineY, f);
        }
    }

    float strip[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left outer, left inner, right inner, right outer
    for (int j = 0; j < kStripLines; ++j) {
        for (int i = 0; i < data.PointCount && i < kMaxPoints; ++i) {
            strip[j / 3] += data.LuminanceGrid[j][i];
        }
    }
    data.SurroundRatioLeft = Ratio(strip[0], strip[1]);
    data.SurroundRatioRight = Ratio(strip[3], strip[2]);

    if (data.RunMode >= 2) {
        WriteSurroundLines(data);
    }
}

}  // namespace engine
