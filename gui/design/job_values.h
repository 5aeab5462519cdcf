#pragma once
// What one engine run of a design calculation asks for: the spacings of the job, the
// passes of a spacing, the road, installation and observer values of each engine job.
#include "app_state.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lumivia {

enum class Pass { Normal, Oncoming };

// Arrangement classes: 9 is the "5s" arrangement.
int ArrangementNumber(const JobState& job);
bool IsDualCarriageway(int arrangement);   // 5-9
bool HasSecondRow(int arrangement);        // 3, 4, 7, 8, 9
bool IsStaggered(int arrangement);         // 3, 7, 9

// The number of calculations of the job: integer part of (upto - from) / step, plus 1 (one
// without a step), taken on the decimals the three values were typed as, so that upto is
// included whenever it lies a whole number of steps above from. The one count of the job:
// the form's check 42, the runs, their blank lines and the multi-file condensing all use it.
int SpacingCount(const JobState& job);
// Spacing k (from 0) of the job: from + k * step on the typed decimals, rounded to as many
// decimals as were typed and then stored, so that each spacing is the single its decimal
// text would give (30.1 to 40.1 by 5 ends on the single of 40.1).
float SpacingAt(const JobState& job, int k);

// Whether a spacing needs the Oncoming pass after the Normal one.
bool OncomingPassApplies(const JobState& job);

// One observer entry (code 4): observer offset, first line, line step, last line.
struct ObserverLine {
    float Offset = 0.0f;
    float FirstLine = 0.0f;
    float LineStep = 0.0f;
    float LastLine = 0.0f;
};

// Australian observers across a carriageway of width w: the full-width grid of lines 1 m
// apart, then the observer's own line.
std::vector<ObserverLine> AustralianObservers(float w, int trafficFlow);

// New Zealand layouts: A, three lines per lane across the whole carriageway, one observer
// per lane; B, one line on each observer's lane centre.
enum class ObserverLayout { FullWidth, LaneCentre };
// The observer lanes: every lane one way, half of them (rounded) two way.
int ObserverLaneCount(const JobState& job);
std::vector<ObserverLine> NewZealandObservers(const JobState& job, ObserverLayout layout);

// The values of codes 1 and 2 of one engine job.
struct RoadAndInstallation {
    float RTable = 0.0f;
    float LaneCount = 1.0f;
    float LaneWidth = 0.0f;
    float MedianWidth = 0.0f;
    float MountingHeight = 0.0f;
    float Spacing = 0.0f;
    float Row1Offset = 0.0f;
    float Row2Offset = 0.0f;
    float StaggerFlag = 0.0f;
};

// W is JobLaneWidth in Australian mode (the carriageway width) and JobCarriagewayWidth in
// New Zealand mode.
float CalculationWidth(const JobState& job, int countryMode);
RoadAndInstallation JobRoadValues(const JobState& job, int countryMode, float rTable, float spacing,
                                  Pass pass);

// A code 4 value in its 7-column field with as many decimals as fit (1.75 as "1.75000",
// 7/12 as ".583333", 13.41667 as "13.4167"), so that the engine's line count and the
// observer's own line come out as intended.
QString ObserverField(double value);

// The job description records: header, codes 1, 2, 3, one 4 per observer, 5 and 0.
QStringList EngineJobRecords(const JobState& job, const LuminaireState& luminaire,
                             const ShellState& shell, const RoadAndInstallation& road,
                             const std::vector<ObserverLine>& observers);

// File title: the path without anything up to its last ":" or folder separator;
// FileTitleNoDot also loses the first "." ("abc.cie" gives "abccie").
QString FileTitle(const QString& path);
QString FileTitleNoDot(const QString& path);

// The name of the kept copy of an engine report in the application folder:
// "VELOUT-" + file title without dot + "-" + the spacing's integer part in 3 columns +
// "m-Normal" or "m-Oncoming".
QString KeptReportName(const QString& iTablePath, float spacing, Pass pass);

} // namespace lumivia
