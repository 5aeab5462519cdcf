#pragma once
// The luminaire's intensity table and the road surface's r-table as the EN 13201 method
// reads them: both interpolated linearly, the luminaire in the C-gamma frame (C 0 along the
// road, C 90 across it towards the road).

#include <array>
#include <vector>

namespace engine::en13201 {

inline constexpr int kGammaCount = 36;
inline constexpr int kFullPlaneCount = 52;
inline constexpr int kHalfPlaneCount = 27;
inline constexpr int kTanEpsilonCount = 29;
inline constexpr int kBetaCount = 20;

// The I-table grid: gamma 0, 10, 20, 30, 35, 40, 45, 47.5 ... 105 (by 2.5), 120 ... 180
// (by 15); C planes in the table's order 270, 285, 300, 310, 315 ... 355, 0, 5 ... 50, 60,
// 75, 90 (the 27 planes of a symmetric table), then 105, 120, 130 ... 230, 240, 255.
const std::array<double, kGammaCount>& GammaAngles();
const std::array<double, kFullPlaneCount>& PlaneAngles();

// Intensities in cd per 1000 lamp lumens, [gamma][plane] in the order above. A table of
// 27 planes is symmetric about its C 90-270 plane: C 90 + a has the values of C 90 - a.
struct IntensityTable {
    int PlaneCount = kFullPlaneCount;
    std::array<std::array<double, kFullPlaneCount>, kGammaCount> Values{};
};

// The table of 27 planes completed to 52; a table of 52 comes back as it is.
IntensityTable Completed(const IntensityTable& table);

// Reads a completed table at (C, gamma) in degrees: linear between the two planes around
// C (cyclically, C 360 being C 0), then linear between the two gammas around gamma.
double IntensityAt(const IntensityTable& completed, double cDegrees, double gammaDegrees);

// The r-table grid: tan epsilon 0, 0.25 ... 2 (by 0.25), 2.5 ... 12 (by 0.5); beta 0, 2, 5,
// 10 ... 45 (by 5), 60 ... 180 (by 15) degrees.
const std::array<double, kTanEpsilonCount>& TanEpsilonSteps();
const std::array<double, kBetaCount>& BetaAngles();

// r x 10000, [beta][tan epsilon], as shipped: cells the published table leaves blank hold 0.
struct ReflectionTable {
    std::array<std::array<int, kTanEpsilonCount>, kBetaCount> Values{};
};

// The table as the method reads it: r (not x 10000), and each row's blank (0) cells after
// its last tabulated value hold that value.
struct FilledReflection {
    std::array<std::array<double, kTanEpsilonCount>, kBetaCount> R{};
};
FilledReflection Filled(const ReflectionTable& table);

// r at (tan epsilon, beta in degrees), bilinear; 0 beyond tan epsilon 12.
double ReflectionAt(const FilledReflection& table, double tanEpsilon, double betaDegrees);

}  // namespace engine::en13201
