#pragma once
// The job forms' choice lists and the arrangement classes the whole design calculation
// uses: single carriageway 1-4, dual 5-9 (9 is "5s"), a second luminaire row for 3, 4, 7,
// 8 and 9, staggered 3, 7 and 9.
#include <QString>
#include <QStringList>

namespace lumivia {

inline constexpr int kArrangementCount = 9;

// " V1" ... " V5": position + 1 is JobCategory.
const QStringList& CategoryList();
// " 1  Single Carriageway - Single Sided (Left)" ... " 5s Dual Carriageway - Staggered":
// position + 1 is JobArrangement.
const QStringList& ArrangementList();

// The position of a list's entry whose upper-cased text equals the upper-cased text;
// -1 when none does (an empty text included).
int ListPosition(const QStringList& list, const QString& text);

inline bool IsDualCarriageway(int arrangement) { return arrangement >= 5 && arrangement <= 9; }
inline bool HasSecondRow(int arrangement)
{
    return arrangement == 3 || arrangement == 4 || (arrangement >= 7 && arrangement <= 9);
}
inline bool IsStaggered(int arrangement) { return arrangement == 3 || arrangement == 7 || arrangement == 9; }

// Which of the arrangement-dependent fields a form enables: the second-row overhang with
// the second outreach, and the median width. An arrangement outside 1-9 enables both.
struct JobEnabling {
    bool SecondRow = true;
    bool Median = true;
};
JobEnabling EnablingFor(int arrangement);

} // namespace lumivia
