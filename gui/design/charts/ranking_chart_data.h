#pragma once
// The ranking chart's data from the answers of a search over several luminaires: built apart
// from the forms, so that the command line draws the same chart without them.
#include "app_state.h"
#include "max_spacing_answer.h"
#include "ranking_chart.h"

#include <vector>

namespace lumivia {

// What the bars measure: the installed power per km when the ranking is by power or
// energy, the poles per km when it is by poles.
RankingQuantity RankingQuantityOf(RankBy by);

// For a ranking by poles that shows energy where it can (the desktop program's): W/km when
// every luminaire with a compliant spacing has a known power, poles per km otherwise.
RankingQuantity PreferredRankingQuantity(const std::vector<LuminaireAnswer>& answers);

// One bar per answer in the answers' order: the spacing of its answer, the quantity there
// (none, with a note, when nothing complies or the power is not known).
RankingChartData MakeRankingChartData(const std::vector<LuminaireAnswer>& answers, const AppState& state,
                                      RankingQuantity quantity);

} // namespace lumivia
