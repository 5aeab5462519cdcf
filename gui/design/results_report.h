#pragma once
// The spacing results report: its heading for the job, one row per engine run (and per
// observer lane in New Zealand mode), the abort line, and the closing rule with the notes.
#include "app_state.h"
#include "compliance.h"
#include "platform/clock.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace lumivia {

// The arrangement's short name ("5s Dual-Staggered" for 9); "Unkown" for any other number.
QString ArrangementName(int arrangement);

// The road surface list entry of a table number (" CIE R3"); empty outside 0-14.
QString RoadSurfaceEntry(float rTable);

// Every line up to and including the rule under the column headings. countryMode picks the
// layout; iTablePath is the file of the report (Australian mode: CurrentITablePath). A job
// with local limits has one more line under its category, naming them; the column headings
// keep the category's own limits. `figures`, when not empty, is the file's own flux and
// power in a multi-file run (FiguresText), printed under the line that names the file after
// kFiguresCaption.
QStringList ResultsHeaderLines(const AppState& state, int countryMode, const QString& iTablePath,
                               const QString& figures = QString());

inline const QString kFiguresCaption = QStringLiteral("Flux and Power: ");

// The "=" rule: 76 characters (Australia) or 86 (New Zealand), bold.
QString ResultsRule(int countryMode);

QString AustralianResultRow(float spacing, bool oncoming, const RowValues& values, float uwlr,
                            const QString& verdict);
// label: "NZN4 " or " NZR2".
QString NewZealandResultRow(float spacing, bool oncoming, int lane, const QString& label,
                            const RowValues& values, float uwlr, const QString& verdict);
QString NoResultsRow(float spacing);

// " ", the abort line with the time, " ".
QStringList AbortLines(const QTime& time);

QStringList ResultsNotes(int countryMode);

// One result row as the summary needs it: its spacing and its verdict ("YES", "NO", or
// empty for a row without results).
struct RowVerdict {
    float Spacing = 0.0f;
    QString Verdict;
};

// One spacing of the summary: YES only when every one of its rows says YES.
struct SpacingVerdictLine {
    float Spacing = 0.0f;
    bool Complies = false;
};

// The spacings in the order their rows came, each judged over all of its rows.
std::vector<SpacingVerdictLine> SpacingVerdicts(const std::vector<RowVerdict>& rows);

// The largest spacing that complies; nullopt when none does.
std::optional<float> LargestCompliantSpacing(const std::vector<SpacingVerdictLine>& spacings);

// The summary that follows the notes: a blank line, the bold title, each spacing with its
// verdict, and the largest compliant spacing of those run (or "none"). Empty without rows.
// Its lines hold neither the rule of "=" nor the closing rule of "-", so that the condensing
// of multi-file results never takes them for a report's own.
QStringList SpacingSummaryLines(const std::vector<RowVerdict>& rows);

// The summary's title line, bold: where the summary begins.
inline const QString kSpacingSummaryTitle = QStringLiteral("@BSUMMARY BY SPACING");

// Appends lines to the report file (Windows-1252, CR LF); the file is opened for every
// call so that the report grows on disk as the run proceeds. Empty when every line is on
// disk, otherwise which file could not be written and why.
QString AppendReportFileLines(const QString& path, const QStringList& lines);

// Starts the report file: deleted and written anew with the heading lines.
QString StartResultsReport(const QString& path, const QStringList& headerLines);

// Completes the report: closing rule, notes, the summary of `rows`, closing lines with the
// run stamp.
QString FinishResultsReport(const QString& path, const ShellState& shell, int countryMode,
                            const std::vector<RowVerdict>& rows, Clock& clock);

} // namespace lumivia
