#pragma once
// The standard I-table grid and the reader of separated working copies.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace lumivia {

inline constexpr int kGammaCount = 36;
inline constexpr int kFullPlaneCount = 52;
inline constexpr int kHalfPlaneCount = 27;

// Angles in degrees, index 1-based through the helpers below (entry 0 is index 1).
std::vector<float> StandardGammaAngles();
std::vector<float> StandardCPlaneAngles(int symmetryFlag);

// Fills the gamma list (36 angles) and the C-plane list (27 planes for a symmetric table,
// flag 1; all 52 otherwise).
void SetStandardAngles(std::vector<float>& gammas, std::vector<float>& cPlanes, int symmetryFlag);

struct IntensityTable {
    std::int16_t LumNumber = 0;
    std::int16_t SymmetryFlag = 0;
    QString Description;
    int PlaneCount = kFullPlaneCount;
    // [gamma index 0-35][plane index 0-51]
    std::array<std::array<std::int16_t, kFullPlaneCount>, kGammaCount> Values{};

    std::int16_t At(int gammaIndex1, int planeIndex1) const
    {
        return Values[gammaIndex1 - 1][planeIndex1 - 1];
    }
};

// Plane 54 - j takes plane j's values for j = 2-26; the table then has 52 planes.
void ExpandSymmetric(IntensityTable& table);

struct IntensityTableRead {
    bool Ok = false;
    QString Error;  // why the values could not be read
    IntensityTable Table;
};

// Reads a separated working copy (the output of ConvertITable): the header line, then
// 36 x 27 or 36 x 52 whole numbers separated by blanks, commas or line ends; everything
// after them is ignored. A value outside 16 bits, text where a value is expected or a
// missing value is a read error. With `expand` a symmetric table comes back with 52
// planes.
IntensityTableRead ReadIntensityTable(const QString& copyPath, bool expand);

} // namespace lumivia
