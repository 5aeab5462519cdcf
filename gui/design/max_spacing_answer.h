#pragma once
// The answer of the largest-compliant-spacing search as the user reads it: poles per
// kilometre for the arrangement, the ranking of several luminaires, the CSV of lumivia-calc
// and the report the viewer shows.
#include "app_state.h"
#include "luminaire_figures.h"
#include "spacing_search.h"

#include <QString>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <utility>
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

// Luminaires per kilometre of road for an arrangement at spacing s: the poles, with two
// luminaires on each twin-arm pole:
//   1, 2, 3, 9: 1000/s   4, 5, 6, 7: 2000/s   8: 4000/s
// 0 for a spacing that is not positive or an unknown arrangement.
double LuminairesPerKm(int arrangement, float spacing);

// The installation's energy at a spacing: the power drawn per kilometre of road (luminaires
// per km x input power), the energy per kilometre and year at the burning hours, and, where
// the road has a width, the power per square metre of carriageway (both carriageways of a
// dual carriageway, arrangements 5-9).
struct EnergyFigures {
    double WattsPerKm = 0.0;
    double KwhPerKmYear = 0.0;
    std::optional<double> WattsPerSquareMetre;
};

// How the road is reckoned for energy: its arrangement, the width of its carriageways and
// the burning hours.
struct EnergyBasis {
    int Arrangement = 0;
    double CarriagewayWidth = 0.0;  // one carriageway, metres; 0 when the road has none
    double BurningHours = kDefaultBurningHours;
};
// The basis of a job (the carriageway width of its country: lanes x lane width in New Zealand).
EnergyBasis JobEnergyBasis(const JobState& job, int countryMode, double burningHours);

// Nothing when the spacing is not positive or the power is not known.
std::optional<EnergyFigures> EnergyAt(const EnergyBasis& basis, float spacing, float inputPower);

struct LuminaireAnswer {
    QString ITable;  // as given by the user
    SearchAnswer Answer;
    LuminaireFigures Figures{};  // the flux it was calculated with and its input power
};

// The energy of an answer: at its largest compliant spacing, for a luminaire whose power is
// known.
std::optional<EnergyFigures> AnswerEnergy(const LuminaireAnswer& answer, const EnergyBasis& basis);

// What a ranking puts first: the fewest poles per km (the largest compliant spacing), the
// least installed power per km, or the least energy per km and year.
enum class RankBy { Poles, Power, Energy };
// "poles", "power" or "energy"; nullopt for anything else.
std::optional<RankBy> ParseRankBy(const QString& text);

// Best first. By poles: the largest compliant spacing first, then the I-table name (byte
// order). By power or energy: the least power (energy) per km first, then the name; the
// luminaires whose power is not known after them (by their spacing); either way the
// luminaires with which nothing complies last, by name.
void RankAnswers(std::vector<LuminaireAnswer>& answers, RankBy by = RankBy::Poles, const EnergyBasis& basis = {});

QString MaxSpacingCsvHeader();
// One CSV line: the figures are those of the answer (or of the first spacing when nothing
// complies, with max_spacing_m and poles_per_km empty), then the input power, the power per
// km and the energy per km and year (empty when the power is not known or nothing complies).
QString MaxSpacingCsvLine(const LuminaireAnswer& answer, const EnergyBasis& basis);

// The fields of a CSV line by the header's names, unquoted, for other forms of the same line
// (JSON): numbers as the CSV writes them, empty for a value there is none of.
std::vector<std::pair<QString, QString>> MaxSpacingFields(const LuminaireAnswer& answer, const EnergyBasis& basis);

// What "limited by" names: the failing criteria ("Uo+Ul"), whether the category's or the
// job's local limits fail them, "no results" for a spacing whose report could not be read,
// "end of range" when the answer is the last spacing searched.
QString LimitedBy(const SearchAnswer& answer);

// The report of a search (one luminaire or a ranking), in the report text convention; the
// job's local limits, when it has any, are named under its category. Under each luminaire's
// row: its flux and power, the power and energy per km at its answer and the power per
// square metre.
QStringList MaxSpacingReportLines(const AppState& state, const std::vector<LuminaireAnswer>& answers,
                                  SearchRange range, const QDateTime& when);

} // namespace lumivia
