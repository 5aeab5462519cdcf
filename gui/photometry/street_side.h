#pragma once
// Which side of a road luminaire is the street side, and the turn that brings it to the
// I-table's C 90.
#include "photometric_grid.h"

namespace lumivia {

struct StreetSide {
    bool Found = false;
    int Direction = 0;        // C of the file at the middle of the street half: 0, 90, 180 or 270
    double StreetFlux = 0.0;  // flux of that half
    double HouseFlux = 0.0;   // flux of the opposite half
};

// The street half is the one of the four halves centred on C 0, 90, 180 and 270 that
// receives the most flux. A distribution whose brightest half beats its opposite by less
// than 5 % has no street side (a floodlight, a symmetric optic).
StreetSide DetectStreetSide(const FullDistribution& distribution);

// The turn that puts the file's C `direction` at the I-table's C 90.
int TurnForStreetSide(int direction);

} // namespace lumivia
