#include "itable_resample.h"

#include <cmath>

namespace lumivia {

namespace {

// Whether the file's mirror plane falls on the I-table's 90-270 plane after the turn.
bool MirrorOnNinety(DeclaredSymmetry declared, int turn)
{
    const int ninetyInFile = ((90 - turn) % 180 + 180) % 180;  // 0 or 90
    switch (declared) {
    case DeclaredSymmetry::Rotational:
    case DeclaredSymmetry::Quadrant: return true;
    case DeclaredSymmetry::AboutC0C180: return ninetyInFile == 0;
    case DeclaredSymmetry::AboutC90C270: return ninetyInFile == 90;
    case DeclaredSymmetry::None: break;
    }
    return false;
}

} // namespace

bool SymmetricAbout90(const IntensityTable& table)
{
    for (const auto& row : table.Values)
        for (int j = 2; j <= 26; ++j)
            if (row[j - 1] != row[54 - j - 1])
                return false;
    return true;
}

ITableResample ResampleToITable(const FullDistribution& distribution, DeclaredSymmetry declared, int turn,
                                double lumens)
{
    ITableResample result;
    IntensityTable& table = result.Table;
    const std::vector<float> gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);
    const bool mirror = MirrorOnNinety(declared, turn);
    for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < kFullPlaneCount; ++p) {
            // Planes 28-52 are the mirror images of planes 26-2 (C' = 180 - C).
            if (mirror && p >= kHalfPlaneCount) {
                table.Values[g][p] = table.Values[g][54 - (p + 1) - 1];
                continue;
            }
            const double candela = distribution.IntensityAt(WrapDegrees(planes[p] - turn), gammas[g]);
            const long value = std::lround(candela * 1000.0 / lumens);
            if (value > kLargestITableValue) {
                result.Problem = QStringLiteral("the intensity at C %1, gamma %2 is %3 cd per 1000 lamp lumens; "
                                                "the I-table holds at most %4.")
                                     .arg(planes[p])
                                     .arg(gammas[g])
                                     .arg(value)
                                     .arg(kLargestITableValue);
                return result;
            }
            table.Values[g][p] = static_cast<std::int16_t>(value);
        }
    }
    const bool symmetric = SymmetricAbout90(table);
    table.SymmetryFlag = symmetric ? 1 : 0;
    table.PlaneCount = symmetric ? kHalfPlaneCount : kFullPlaneCount;
    result.Ok = true;
    return result;
}

} // namespace lumivia
