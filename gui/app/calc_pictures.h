#pragma once
// lumivia-calc's pictures of a completed run: --chart writes the results chart (the ranking
// chart of a search), --pdf the spacing results report (the search's report) as it prints
// with the chart after it, by the code of the program's own viewer.
#include "app_state.h"
#include "design_run.h"
#include "max_spacing_answer.h"
#include "ranking_chart.h"

#include <QStringList>

#include <vector>

namespace lumivia {

// Empty when the chart's extension names a picture format and the PDF's is .pdf (either
// may be empty: not asked for), else why not.
QString CheckPictureTargets(const QString& chartPath, const QString& pdfPath);

// Empty when written, else why not.
QString WriteRunChart(const std::vector<ResultRecord>& records, const AppState& state, const QString& path);
QString WriteRunPdf(const std::vector<ResultRecord>& records, const AppState& state, const QString& reportPath,
                    const QStringList& reportLines, const QString& path);

// The same for a largest-compliant-spacing search: the ranking chart of its answers (in the
// order given), and its report as it prints with that chart after it.
QString WriteRankingChart(const std::vector<LuminaireAnswer>& answers, const AppState& state,
                          RankingQuantity quantity, const QString& path);
QString WriteRankingPdf(const std::vector<LuminaireAnswer>& answers, const AppState& state, RankingQuantity quantity,
                        const QString& reportPath, const QStringList& reportLines, const QString& path);

} // namespace lumivia
