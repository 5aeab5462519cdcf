// Glare figures: the specific luminaire index of the luminaire, and per observer entry the
// veiling luminance, threshold increment and discomfort glare control mark.
//
// A figure whose formula has no value for the job (the logarithm of 0 or of a negative
// number, a luminaire not above the eye) is reported as 0; the control mark then prints
// the line "DISCOMFORT GLARE CANNOT BE CALCULATED", like a full table with several rows.

#include <cmath>

#include "engine.h"

namespace engine {

namespace {

constexpr float kEyeHeight = 1.5f;
// Line of sight: 90 m ahead to the road, 1.5 m down; this is its squared length.
constexpr float kSightAhead = 90.0f;
constexpr float kSightLengthSquared = 8102.25f;
constexpr float kScreeningAngle = 20.0f * kDegToRad;
constexpr float kMaxDistanceSquared = 250000.0f;  // luminaires up to 500 m away
constexpr float kRowCutOff = 0.02f;               // a row ends below 2 % of its sum
constexpr float kLog10e = 0.434295f;

// Sum of the veiling luminance of one row for one stagger case. The first luminaire
// stands `firstDistance` ahead of the eye; the rest follow every spacing.
float RowVeilingLuminance(EngineData& data, int k, float firstDistance) {
    const LuminaireRow& row = data.Rows[k - 1];
    const float H = data.MountingHeight;
    const float ey = data.Current.ObserverOffset - row.RowOffset;
    const float vz = kEyeHeight - H;
    // Scale from the eye offsets to the point where the direction luminaire -> eye
    // meets the road.
    const float s = H / (H - kEyeHeight);
    SetCurrentRow(data, k);

    float sum = 0.0f;
    for (int n = 1;; ++n) {
        const float ex = -(firstDistance + static_cast<float>(n - 1) * data.Spacing);
        const float d2 = ex * ex + ey * ey + vz * vz;
        if (d2 > kMaxDistanceSquared) {
            break;
        }
        const float cosTheta =
            (ex * -kSightAhead + vz * kEyeHeight) / std::sqrt(d2 * kSightLengthSquared);
        const float theta = std::atan(std::sqrt((1.0f + cosTheta) * (1.0f - cosTheta)) / cosTheta);
        const PlaneGamma angles = LuminaireAngles(data, s * ey, s * ex);
        const float v = IntensityAt(data, angles.A, angles.Gamma) * data.LampFlux * cosTheta / d2 *
                        0.003f / (theta * theta);
        sum += v;
        if (v < kRowCutOff * sum) {
            break;
        }
    }
    return sum;
}

void WriteResultLine(EngineData& data, std::string_view label, float value, std::string_view unit) {
    WriteLine(data, ReportLine().Col(6).Text(label).Col(51).F(value, 10, 2).Text(unit).Str());
    WriteEmptyLines(data, 1);
}

}  // namespace

void CalcSpecificLuminaireIndex(EngineData& data) {
    // Plane 90 deg runs along the road; 80 deg is a node of the gamma list.
    const float along = data.PlaneAngles[13];
    float i80 = IntensityAt(data, along, data.GammaAngles[20]) * data.LampFlux;
    float i88 = IntensityAt(data, along, 88.0f * kDegToRad) * data.LampFlux;
    if (!(data.FlashedArea > 0.0f)) {
        data.SpecificLuminaireIndex = 0.0f;
        return;
    }
    // Both intensities count at least 1 cd, and the ratio at least 1, so that every
    // logarithm below has a value (a full cut-off luminaire has no light at 80 deg).
    if (i88 < 1.0f) {
        i88 = 1.0f;
    }
    if (i80 < 1.0f) {
        i80 = 1.0f;
    }
    float q = i80 / i88;
    if (q > 50.0f) {
        q = 50.0f;
    }
    if (q < 1.0f) {
        q = 1.0f;
    }
    const float lnQ = std::log(q);
    data.SpecificLuminaireIndex = kLog10e * (-3.31f * std::log(i80) + 1.975f * std::sqrt(lnQ) -
                                             0.08f * lnQ + 1.29f * std::log(data.FlashedArea)) +
                                  13.84f + data.ColourFactor;
}

void CalcGlare(EngineData& data) {
    data.GlareControlMark = 0.0f;
    const float H = data.MountingHeight;
    const bool aboveEye = H > kEyeHeight;

    // Rows need a spacing to repeat; luminaires not above the eye are outside the model.
    float caseSums[2] = {0.0f, 0.0f};
    if (aboveEye && data.Spacing > 0.0f) {
        const int cases = data.Rows[0].RowStart > kFieldStart ? 2 : 1;
        // Horizontal distance from which the screening angle lets a luminaire be seen.
        const float d0 = (H - kEyeHeight) * std::cos(kScreeningAngle) / std::sin(kScreeningAngle);
        for (int c = 0; c < cases; ++c) {
            const float h = static_cast<float>(c) * 0.5f;
            for (int k = 1; k <= data.RowCount; ++k) {
                const float first =
                    std::fabs((data.Rows[k - 1].RowStart - kFieldStart) - data.Spacing * h) + d0;
                caseSums[c] += RowVeilingLuminance(data, k, first);
            }
        }
    }
    data.VeilingLuminance = caseSums[1] > caseSums[0] ? caseSums[1] : caseSums[0];

    // Threshold increment and control mark use the initial luminance.
    const bool luminanceKnown = data.AverageLuminance > 0.0f && data.MaintenanceFactor > 0.0f;
    const float initialLuminance =
        luminanceKnown ? data.AverageLuminance / data.MaintenanceFactor : 0.0f;
    data.ThresholdIncrement =
        luminanceKnown ? 65.0f * data.VeilingLuminance / std::pow(initialLuminance, 0.8f) : 0.0f;

    const bool reported = data.RunMode >= 2;
    if (reported) {
        WriteResultLine(data, "VEILING LUMINANCE", data.VeilingLuminance, " CD/SQ-M");
        WriteResultLine(data, "THRESHOLD INCREMENT", data.ThresholdIncrement, " PERCENT");
        WriteResultLine(data, "SPECIFIC LUMINAIRE INDEX", data.SpecificLuminaireIndex, "");
    }

    const bool tableAllows = data.RowCount == 1 || data.IntensitySymmetry == 1;
    const bool calculable = tableAllows && luminanceKnown && aboveEye && data.Spacing > 0.0f &&
                            data.RowCount > 0 && data.FlashedArea > 0.0f;
    if (calculable) {
        data.GlareControlMark =
            kLog10e *
                (0.97f * std::log(initialLuminance) + 4.41f * std::log(H - kEyeHeight) -
                 1.46f * std::log(static_cast<float>(data.RowCount) * 1000.0f / data.Spacing)) +
            data.SpecificLuminaireIndex;
        if (reported) {
            WriteResultLine(data, "DISCOMFORT GLARE CONTROL MARK", data.GlareControlMark, "");
        }
    } else if (reported) {
        WriteLine(data, " DISCOMFORT GLARE CANNOT BE CALCULATED");
        WriteEmptyLines(data, 1);
    }
}

}  // namespace engine
