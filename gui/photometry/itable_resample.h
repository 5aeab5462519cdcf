#pragma once
// A measured distribution onto the standard I-table grid: 36 gamma angles by 52 C-planes,
// in whole candela per 1000 lamp lumens, 27 planes when the result is symmetric about
// its 90-270 plane.
#include "intensity_table.h"
#include "photometric_grid.h"

#include <QString>

namespace lumivia {

// The largest value the I-table's 4-column field holds.
inline constexpr int kLargestITableValue = 9999;

struct ITableResample {
    bool Ok = false;
    QString Problem;       // a value that does not fit, with where it is
    IntensityTable Table;  // all 52 planes filled; flag and plane count tell the form
};

// I-table plane C takes the file's C - turn (turn 0, 90, 180 or 270), so that the file's
// C (90 - turn) comes to lie at the I-table's C 90. Values are candela x 1000 / lumens,
// rounded to whole numbers. Where the file declares a symmetry that the turn maps onto
// the I-table's 90-270 plane, planes 28-52 are the mirror images of planes 2-26 exactly.
ITableResample ResampleToITable(const FullDistribution& distribution, DeclaredSymmetry declared, int turn,
                                double lumens);

// True when every plane j = 2-26 equals plane 54 - j: the 27-plane form loses nothing.
bool SymmetricAbout90(const IntensityTable& table);

} // namespace lumivia
