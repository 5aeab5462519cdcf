#include "street_side.h"

namespace lumivia {

namespace {

constexpr double kStreetSideMargin = 1.05;

} // namespace

StreetSide DetectStreetSide(const FullDistribution& distribution)
{
    StreetSide side;
    double best = -1.0;
    for (int direction : {0, 90, 180, 270}) {
        const double flux = distribution.SectorFlux(direction - 90.0, direction + 90.0);
        if (flux > best) {
            best = flux;
            side.Direction = direction;
        }
    }
    side.StreetFlux = best;
    side.HouseFlux = distribution.SectorFlux(side.Direction + 90.0, side.Direction + 270.0);
    side.Found = side.StreetFlux > side.HouseFlux * kStreetSideMargin;
    return side;
}

int TurnForStreetSide(int direction)
{
    return ((90 - direction) % 360 + 360) % 360;
}

} // namespace lumivia
