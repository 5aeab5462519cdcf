#pragma once
// Geometry of the upward waste light ratio: compass bearings, the mapping of a direction
// into the luminaire's (C, gamma) frame with its upcast, and the zone integration.
#include "intensity_table.h"

namespace lumivia {

struct PlanePoint {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Bearing {
    float Angle = 0.0f;     // degrees clockwise from the y axis, [0, 360)
    float Distance = 0.0f;
};

// Bearings are measured clockwise from the y axis, as on a compass; angles in degrees.
PlanePoint PointAt(float bearing, float distance);
Bearing BearingOf(float x, float y);
// A bearing as an angle from the x axis towards the y axis, and back.
float BearingToMath(float angle);
float Interpolate(float x, float x1, float x2, float y1, float y2);

// The direction at polar angle l (from straight down) and azimuth phi (from C 0 towards
// C 90) of a luminaire tilted by `upcast`, in the luminaire's own frame.
struct CGamma {
    float C = 0.0f;
    float Gamma = 0.0f;
};
CGamma LuminaireDirection(float polarAngle, float azimuth, float upcast);

// Intensity at (C, gamma), bilinear between the grid's neighbouring planes and angles.
// The table must have all 52 planes.
float IntensityAt(const IntensityTable& table, float c, float gamma);

struct UwlrFlux {
    float Percent = 0.0f;
    float Upward = 0.0f;
    float Total = 0.0f;
};

// The share of the flux above the horizontal of a 52-plane table tilted by `upcast`.
// A table without light gives 0 percent.
UwlrFlux IntegrateUwlr(const IntensityTable& table, float upcast);

} // namespace lumivia
