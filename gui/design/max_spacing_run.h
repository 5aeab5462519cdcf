#pragma once
// The largest-compliant-spacing search of the saved job for one or several luminaires,
// through an engine pool: what lumivia-calc --max-spacing and the Spacing Calculation menu
// both run.
#include "app_state.h"
#include "engine_batch.h"
#include "max_spacing_answer.h"
#include "platform/desktop.h"
#include "run_luminaires.h"
#include "run_progress.h"

#include <functional>
#include <vector>

namespace lumivia {

struct LuminaireToSearch {
    QString ITable;     // as the user named it (reported)
    QString Path;       // as the run opens it
    int LumNumber = 0;  // written into the engine jobs
    float Uwlr = 0.0f;  // percent
    // Its own flux (the flux its jobs are written with; none: the current luminaire's) and
    // input power.
    LuminaireFigures Figures{};
};

// Failed: an engine job gave no answer (see SearchEnd::Failed); Problem says which and why.
enum class MaxSpacingEnd { Done, Cancelled, TimedOut, Refused, Failed };

struct MaxSpacingOutcome {
    MaxSpacingEnd End = MaxSpacingEnd::Refused;
    QString Problem;                       // why it was refused or failed
    std::vector<LuminaireAnswer> Answers;  // ranked best first
    SearchRange Range;
    int EngineRuns = 0;
};

// The current luminaire, or every file of multi-file mode, as the ordinary run takes them:
// the UWLR of each file (the stored one of the New Zealand luminaire), the luminaire number
// of the description, and the flux and power of the description, or of each file its own
// (ResolveRunLuminaires, IES and EULUMDAT files converted by `tables`). A UWLR that cannot
// be calculated is never taken as 0 (a luminaire would be ranked on a limit it was never
// checked against), nor a file searched with another's flux: the list is empty and `problem`
// names the file (every file whose flux is not known, one a line).
std::vector<LuminaireToSearch> SelectedLuminaires(AppState& state, const Desktop& desktop, ConvertedTables& tables,
                                                  QString& problem);

// The refusal for a file whose UWLR cannot be calculated.
QString UwlrProblem(const QString& path);

// The engine jobs run as `engines` says. `progress` (when given) gets the range 0 to an upper
// bound of the engine runs the searches need and the engine runs made as its value; its
// cancel request ends the search.
MaxSpacingOutcome RunMaxSpacingSearch(const AppState& state, const std::vector<LuminaireToSearch>& luminaires,
                                      const EngineChoice& engines, RunProgress* progress = nullptr);

} // namespace lumivia
