#pragma once
// lumivia-calc's pictures of a completed run: --chart writes the results chart (the ranking
// chart of a search), --pdf the spacing results report (the search's report) as it prints
// with the chart after it, by the code of the program's own viewer.
//
// They are drawn with the graphics libraries (Qt Gui, Widgets, Charts, Svg, Print Support),
// which take longer to load than most runs take to calculate. So the drawing code is a module
// of its own, "lumivia-calc-pictures.so" beside the program, loaded only by a run that asks for
// a picture; every other run starts with Qt Core alone.
#include "app_state.h"
#include "design_run.h"
#include "max_spacing_answer.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <vector>

namespace lumivia {

// The module's entries. Each Write... gives an empty text when written, else why not.
struct CalcPictures {
    // The application a drawing run needs (widgets, for the fonts and Qt Charts), made in
    // place of the plain core application.
    std::unique_ptr<QCoreApplication> (*MakeApplication)(int& argc, char** argv);
    // Empty when the chart's extension names a picture format and the PDF's is .pdf (either
    // may be empty: not asked for), else why not.
    QString (*CheckTargets)(const QString& chartPath, const QString& pdfPath);
    QString (*WriteRunChart)(const std::vector<ResultRecord>& records, const AppState& state, const QString& path);
    QString (*WriteRunPdf)(const std::vector<ResultRecord>& records, const AppState& state, const QString& reportPath,
                           const QStringList& reportLines, const QString& path);
    // The same for a largest-compliant-spacing search: the ranking chart of its answers (in
    // the order given, bars of the quantity `by` ranks by), and its report as it prints with
    // that chart after it.
    QString (*WriteRankingChart)(const std::vector<LuminaireAnswer>& answers, const AppState& state, RankBy by,
                                 const QString& path);
    QString (*WriteRankingPdf)(const std::vector<LuminaireAnswer>& answers, const AppState& state, RankBy by,
                               const QString& reportPath, const QStringList& reportLines, const QString& path);
};

// The module beside the running program, loaded; null when it cannot be, with `problem`
// naming the file and the cause. Callable before the application object exists.
const CalcPictures* LoadCalcPictures(QString& problem);

} // namespace lumivia

// The module's one exported symbol.
extern "C" const lumivia::CalcPictures* LumiviaCalcPictures();
