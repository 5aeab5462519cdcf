/*
 * Turns the outcome of a largest-spacing search into figures per kilometre, a ranking, CSV fields
 * and a printed report. An EnergyBasis carries the arrangement, carriageway width and burning
 * hours into the energy figures, so ranking, CSV and report agree when they use the same one. An
 * answer may lack a best spacing, a limiting one or both; a missing spacing or energy is a blank
 * in the CSV and a word or dashes in the report. Answers have to be ranked before the report is
 * made, since it numbers them in the order given.
 */
#include "max_spacing_answer.h"

#include "format_right.h"
#include "job_values.h"
#include "local_limits.h"
#include "report_text.h"
#include "results_report.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The quotes inside are doubled before the outer pair is added, or that pair would be doubled too:
// a"b,c becomes "a""b,c".
QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The verdict whose figures a line shows: the answer, or the first spacing.
const SpacingVerdict* Shown(const SearchAnswer& answer)
{
    if (answer.Best)
        return &*answer.Best;
    return answer.Limiting ? &*answer.Limiting : nullptr;
}

} // namespace

// Declared for EnergyLine, and outside the unnamed namespace: in there the same line would name a
// separate function with no definition.
std::optional<EnergyFigures> AnswerEnergy(const LuminaireAnswer& answer, const EnergyBasis& basis);

namespace {

// The report's line under a luminaire's row: its flux and power, and the energy of its answer.
QString EnergyLine(const LuminaireAnswer& a, const EnergyBasis& basis)
{
    const LuminaireFigures& f = a.Figures;
    // Six blanks and a field of 11 match "Flux (Klms)" in the second heading line of the report.
    // The widths 11, 10, 11 and 7 that follow match its other columns and have to change with it.
    QString line = QString(6, u' ') + (f.Flux ? Fixed(*f.Flux, 2) : QStringLiteral("-")).rightJustified(11, u' ');
    if (!f.PowerKnown())
        return line + QStringLiteral("  power not known");
    line += Fixed(f.InputPower, 1).rightJustified(11, u' ');
    const std::optional<EnergyFigures> energy = AnswerEnergy(a, basis);
    if (!energy)
        return line + QStringLiteral("         -          -      -");
    line += Fixed(energy->WattsPerKm, 1).rightJustified(10, u' ') + Fixed(energy->KwhPerKmYear, 0).rightJustified(11, u' ');
    if (energy->WattsPerSquareMetre)
        line += Fixed(*energy->WattsPerSquareMetre, 3).rightJustified(7, u' ');
    return line;
}

} // namespace

double PolesPerKm(int arrangement, float spacing)
{
    // Written as a negation so that NaN is turned away along with zero and negative spacings.
    if (!(spacing > 0.0f))
        return 0.0;
    double perSpacing = 0.0;  // poles in one spacing's length of road
    switch (arrangement) {
    case 1:
    case 2:
    case 3:  // two rows at 2 s, staggered: one pole every s
    case 6:  // one central row of twin-arm poles
    case 9:  // one row per carriageway at 2 s, staggered
        perSpacing = 1.0;
        break;
    case 4:
    case 5:
        perSpacing = 2.0;
        break;
    // Each outer row gives half a pole per spacing and the median row another half: 1.5 in all, or
    // 37.5 poles per km at 40 m.
    case 7:  // outer rows at 2 s on both carriageways, twin-arm median poles at 2 s
        perSpacing = 1.5;
        break;
    case 8:  // two outer rows and one central row of twin-arm poles
        perSpacing = 3.0;
        break;
    default:
        return 0.0;
    }
    return 1000.0 * perSpacing / static_cast<double>(spacing);
}

// Reckons as PolesPerKm does, but a twin-arm pole counts as two, which is where cases 6, 7 and 8
// differ: case 8 has 2 + 2 x 1 = 4 per spacing, or 80 per km at 50 m.
double LuminairesPerKm(int arrangement, float spacing)
{
    if (!(spacing > 0.0f))
        return 0.0;
    double perSpacing = 0.0;  // luminaires in one spacing's length of road
    switch (arrangement) {
    case 1:
    case 2:
    case 3:
    case 9:
        perSpacing = 1.0;
        break;
    case 4:
    case 5:
    case 6:  // one central row of twin-arm poles
    case 7:  // outer rows at 2 s, twin-arm median poles at 2 s
        perSpacing = 2.0;
        break;
    case 8:  // two outer rows and a central row of twin-arm poles
        perSpacing = 4.0;
        break;
    default:
        return 0.0;
    }
    return 1000.0 * perSpacing / static_cast<double>(spacing);
}

// Gathers what the energy figures take from the job, so that only the spacing and the input power
// change from one luminaire to the next.
EnergyBasis JobEnergyBasis(const JobState& job, int countryMode, double burningHours)
{
    EnergyBasis basis;
    basis.Arrangement = ArrangementNumber(job);
    basis.CarriagewayWidth = countryMode == 1 ? static_cast<double>(job.JobLanes) * job.JobLaneWidth
                                              : static_cast<double>(job.JobCarriagewayWidth);
    basis.BurningHours = burningHours;
    return basis;
}

// Gives nothing for an arrangement outside 1-9 or for a spacing or power not above zero.
// Arrangement 6 at 40 m with 150 W has 50 luminaires per km, so 7500 W/km; 4000 hours make 30000
// kWh a year, and two carriageways of 10 m make 0.375 W/m2.
std::optional<EnergyFigures> EnergyAt(const EnergyBasis& basis, float spacing, float inputPower)
{
    const double luminaires = LuminairesPerKm(basis.Arrangement, spacing);
    if (!(inputPower > 0.0f) || !(luminaires > 0.0))
        return std::nullopt;
    EnergyFigures energy;
    energy.WattsPerKm = luminaires * static_cast<double>(inputPower);
    energy.KwhPerKmYear = energy.WattsPerKm * basis.BurningHours / 1000.0;
    const int carriageways = basis.Arrangement >= 5 && basis.Arrangement <= 9 ? 2 : 1;
    if (basis.CarriagewayWidth > 0.0)
        energy.WattsPerSquareMetre = energy.WattsPerKm / (1000.0 * carriageways * basis.CarriagewayWidth);
    return energy;
}

std::optional<EnergyFigures> AnswerEnergy(const LuminaireAnswer& answer, const EnergyBasis& basis)
{
    if (!answer.Answer.Best)
        return std::nullopt;
    return EnergyAt(basis, answer.Answer.Best->Spacing(), answer.Figures.InputPower);
}

std::optional<RankBy> ParseRankBy(const QString& text)
{
    if (text == QLatin1String("poles"))
        return RankBy::Poles;
    if (text == QLatin1String("power"))
        return RankBy::Power;
    if (text == QLatin1String("energy"))
        return RankBy::Energy;
    return std::nullopt;
}

// Sorts in place by group, then measure, then name. Power and energy share one order: kWh a year
// is W/km times the same burning hours for each luminaire, so WattsPerKm serves as the measure of
// both.
void RankAnswers(std::vector<LuminaireAnswer>& answers, RankBy by, const EnergyBasis& basis)
{
    // The key of a luminaire, smallest first: what it is ranked by, then its name.
    struct Key {
        int group;      // 0 ranked by the measure, 1 no power known, 2 nothing complies
        double measure;
    };
    const auto keyOf = [&](const LuminaireAnswer& a) {
        if (!a.Answer.Best)
            return Key{2, 0.0};
        // Negated because smaller keys come first: 41.2 m is -412 and goes ahead of 40 m at -400.
        const double spacing = -a.Answer.Best->Tenths;
        if (by == RankBy::Poles)
            return Key{0, spacing};
        if (const std::optional<EnergyFigures> energy = AnswerEnergy(a, basis))
            return Key{0, energy->WattsPerKm};
        // When ranking by power or energy, a luminaire that complies but has no energy figure
        // comes after those that have one, larger spacings first.
        return Key{1, spacing};
    };
    std::stable_sort(answers.begin(), answers.end(), [&](const LuminaireAnswer& a, const LuminaireAnswer& b) {
        const Key ka = keyOf(a);
        const Key kb = keyOf(b);
        if (ka.group != kb.group)
            return ka.group < kb.group;
        if (ka.measure != kb.measure)
            return ka.measure < kb.measure;
        // Equal measures, and luminaires for which nothing complies, go by the UTF-8 bytes of the
        // name, so the order does not depend on the locale.
        return a.ITable.toUtf8() < b.ITable.toUtf8();
    });
}

// A best spacing with no limiting one reached the end of the range; with neither, the text is
// empty. A limiting spacing that timed out or gave no results is reported as such, without reading
// its Failed bits.
QString LimitedBy(const SearchAnswer& answer)
{
    if (!answer.Limiting)
        return answer.Best ? QStringLiteral("end of range") : QString();
    const SpacingVerdict& v = *answer.Limiting;
    if (v.TimedOut || !v.HasResults)
        return QStringLiteral("no results");
    return CriteriaNames(v.Failed);
}

// MaxSpacingFields splits this at the commas to name its fields, so a column name cannot contain
// one, and the order here has to be that of the values added there.
QString MaxSpacingCsvHeader()
{
    return QStringLiteral("itable,max_spacing_m,poles_per_km,limited_by,Lav,Uo,Ul,TI,UWLR,SR_left,SR_right,"
                          "input_power_w,w_per_km,kwh_per_km_year");
}

std::vector<std::pair<QString, QString>> MaxSpacingFields(const LuminaireAnswer& a, const EnergyBasis& basis)
{
    const QStringList names = MaxSpacingCsvHeader().split(u',');
    QStringList values{a.ITable};
    if (a.Answer.Best)
        values << Fixed(a.Answer.Best->Spacing(), 1)
               << Fixed(PolesPerKm(basis.Arrangement, a.Answer.Best->Spacing()), 2);
    else
        values << QString() << QString();
    // When there is a best spacing, this names what fails at the limiting one, while the figures
    // after it belong to the best spacing itself.
    values << LimitedBy(a.Answer);
    const SpacingVerdict* v = Shown(a.Answer);
    if (v && v->HasResults) {
        const RowValues& w = v->Worst;
        values << Fixed(w.Lbar, 2) << Fixed(w.Uo, 2) << Fixed(w.Ul, 2) << Fixed(w.TI, 2) << Fixed(v->Uwlr, 2)
               << Fixed(w.Esl, 2) << Fixed(w.Esr, 2);
    } else {
        // Seven blanks stand for Lav to SR_right; with fewer, power and energy would slide into
        // the wrong columns.
        for (int i = 0; i < 7; ++i)
            values << QString();
    }
    values << (a.Figures.PowerKnown() ? QString::number(static_cast<double>(a.Figures.InputPower), 'g', 6) : QString());
    if (const std::optional<EnergyFigures> energy = AnswerEnergy(a, basis))
        values << Fixed(energy->WattsPerKm, 1) << Fixed(energy->KwhPerKmYear, 1);
    else
        values << QString() << QString();
    std::vector<std::pair<QString, QString>> fields;
    // Names and values are paired by position alone, 14 of each, so a new column needs an entry in
    // both lists at the same place.
    for (qsizetype i = 0; i < names.size(); ++i)
        fields.emplace_back(names[i], values.value(i));
    return fields;
}

QString MaxSpacingCsvLine(const LuminaireAnswer& a, const EnergyBasis& basis)
{
    QStringList fields;
    for (const auto& [name, value] : MaxSpacingFields(a, basis))
        fields << CsvField(value);
    return fields.join(u',');
}

// Takes the answers as already ranked: the rank printed is the position in the vector, and
// luminaires with no complying spacing are numbered too.
QStringList MaxSpacingReportLines(const AppState& state, const std::vector<LuminaireAnswer>& answers,
                                  SearchRange range, const QDateTime& when)
{
    const JobState& job = state.Job;
    const int arrangement = ArrangementNumber(job);
    const auto indent = [](const QString& text) { return QString(7, u' ') + text; };
    QStringList lines = ReportHeaderLines(state.Shell.CompanyName);
    lines << QStringLiteral(" ") << QString(13, u' ') + QStringLiteral("LARGEST COMPLIANT SPACING") << QStringLiteral(" ");
    lines << indent(QStringLiteral("Job name: ") + job.JobName.trimmed());
    lines << indent(QStringLiteral("Arrangement: ") + ArrangementName(arrangement));
    lines << indent(QStringLiteral("Lighting Category: V") + QString::number(job.JobCategory));
    if (job.JobLocalLimits.Any())
        lines << indent(QStringLiteral("Local limits: ") + LocalLimitsHeading(job.JobLocalLimits));
    // The range is held in tenths of a metre, so 305 prints as 30.5.
    lines << indent(QStringLiteral("Spacings searched: ") + Fixed(range.From / 10.0, 1) + QStringLiteral(" to ") +
                    Fixed(range.Upto / 10.0, 1) + QStringLiteral(" m in steps of 0.1 m"));
    const EnergyBasis basis = JobEnergyBasis(job, state.Shell.CountryMode, state.Shell.AnnualBurningHours);
    lines << indent(QStringLiteral("Energy at: ") + QString::number(basis.BurningHours) +
                    QStringLiteral(" burning hours a year"));
    lines << QStringLiteral(" ");
    lines << QStringLiteral("@B") + QStringLiteral("Rank  Spacing Poles/km Limited by     Lbar    Uo    Ul    TI  UWLR   Esl   Esr");
    lines << QStringLiteral("@B") + QStringLiteral("      Flux (Klms)  Power (W)      W/km  kWh/km/yr   W/m2");
    lines << QStringLiteral("@B") + QString(76, u'=');
    int rank = 0;
    for (const LuminaireAnswer& a : answers) {
        ++rank;
        lines << QStringLiteral("I-table: ") + a.ITable;
        QString row = QString::number(rank).rightJustified(4, u' ');
        if (a.Answer.Best) {
            const float s = a.Answer.Best->Spacing();
            row += Fixed(s, 1).rightJustified(9, u' ') + Fixed(PolesPerKm(arrangement, s), 1).rightJustified(9, u' ');
        } else {
            // Fills the same 18 columns as the spacing and the poles per km, 9 each.
            row += QStringLiteral("     none        -");
        }
        row += u' ' + LimitedBy(a.Answer).leftJustified(12, u' ');
        if (const SpacingVerdict* v = Shown(a.Answer); v && v->HasResults) {
            const RowValues& w = v->Worst;
            for (const double value : {double(w.Lbar), double(w.Uo), double(w.Ul), double(w.TI), double(v->Uwlr),
                                       double(w.Esl), double(w.Esr)})
                row += Fixed(value, 2).rightJustified(6, u' ');
        }
        lines << row << EnergyLine(a, basis);
        // Without a best spacing, LimitedBy and the figures in the row above describe the first
        // spacing of the range, which is why range.From is named here.
        if (!a.Answer.Best)
            lines << QStringLiteral("      No spacing complies: at the first spacing (") +
                         Fixed(range.From / 10.0, 1) + QStringLiteral(" m) it fails on ") + LimitedBy(a.Answer) +
                         QStringLiteral(".");
        lines << QStringLiteral(" ");
    }
    lines << QStringLiteral("@B") + QString(76, u'=');
    lines << QStringLiteral("NOTE: The spacing is the largest at which every row of an ordinary run")
          << QStringLiteral("      (both directions, every lane and R-table) complies; 'Limited by'")
          << QStringLiteral("      names what fails 0.1 m further. Figures are the worst of the rows.")
          << QStringLiteral("      Every 0.1 m step from the top of the range down is calculated")
          << QStringLiteral("      until one complies: no larger spacing in the range complies.")
          << QStringLiteral("      W/km: luminaires per km (two on a twin-arm pole) x input power;")
          << QStringLiteral("      kWh/km/yr at the burning hours; W/m2 over the carriageway(s).");
    lines << ReportFooterLines(state.Shell.ProgramVersion, state.Shell.BuildText, when);
    return lines;
}

} // namespace lumivia
