#pragma once
// The pictures of an EN 13201 road's figures: the results chart of its spacings and the
// luminance map of one spacing's field, built apart from the forms.
#include "charts/results_chart.h"
#include "luminance_map.h"
#include "road_run.h"

#include <vector>

namespace lumivia {

// The results chart of a road's spacings. M classes: Lav, Uo, Ul and fTI against the class's
// limits. C and P classes, by illuminance: Eav against the class's minimum, Uo (Emin / Eav;
// limited for C), Emin (limited for P) and Eav against the ceiling of a P class (1.5 x its
// value; C has none).
SpacingChartData RoadChartData(const engine::en13201::Road& road,
                               const std::vector<engine::en13201::SpacingFigures>& figures);

// The luminance map of one spacing's field as the first lane's observer sees it (M classes):
// the luminance grid's points, the rows of luminaires, the observer 60 m before the field.
LuminanceMap RoadLuminanceMap(const RoadInputs& inputs, const engine::en13201::SpacingFigures& figures);

} // namespace lumivia
