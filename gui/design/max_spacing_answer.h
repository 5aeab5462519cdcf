#pragma once
// The answer of the largest-compliant-spacing search as the user reads it: poles per
// kilometre for the arrangement, the ranking of several luminaires, the CSV of lumivia-calc
// and the report the viewer shows.
#include "app_state.h"
#include "spacing_search.h"

#include <QString>
#include <QDateTime>
#include <QStringList>

#include <vector>

namespace lumivia {

// Poles per kilometre of road for an arrangement at spacing s (the job's spacing: between
// successive luminaires of a row, or along the road for the staggered arrangements, whose
// rows stand 2 s apart). One pole per luminaire, except that the median-side rows of a
// dual carriageway (arrangement 6's row, the second rows of 7 and 8) share twin-arm poles
// with their mirror image across the median:
//   1, 2, 3, 9: 1000/s   4, 5: 2000/s   6: 1000/s   7: 1500/s   8: 3000/s
// 0 for a spacing that is not positive or an unknown arrangement.
double PolesPerKm(int arrangement, float spacing);

struct LuminaireAnswer {
    QString ITable;  // as given by the user
    SearchAnswer Answer;
};

// Best first: the largest compliant spacing first, then the I-table name (byte order); the
// luminaires with which nothing complies last, by name.
void RankAnswers(std::vector<LuminaireAnswer>& answers);

QString MaxSpacingCsvHeader();
// One CSV line: the figures are those of the answer (or of the first spacing when nothing
// complies, with max_spacing_m and poles_per_km empty).
QString MaxSpacingCsvLine(const LuminaireAnswer& answer, int arrangement);

// What "limited by" names: the failing criteria ("Uo+Ul"), whether the category's or the
// job's local limits fail them, "no results" for a spacing whose report could not be read,
// "end of range" when the answer is the last spacing searched.
QString LimitedBy(const SearchAnswer& answer);

// The report of a search (one luminaire or a ranking), in the report text convention; the
// job's local limits, when it has any, are named under its category.
QStringList MaxSpacingReportLines(const AppState& state, const std::vector<LuminaireAnswer>& answers,
                                  SearchRange range, const QDateTime& when);

} // namespace lumivia
