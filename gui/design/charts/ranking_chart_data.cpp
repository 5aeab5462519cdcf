/*
 * Turns the answers of a spacing search into the bars of a ranking chart. The caller settles the
 * quantity first, from the ranking criterion or from the answers themselves, and passes it in, so
 * that the bars of one chart share one unit. An answer that yields no value still gets its bar,
 * with a note in place of the value.
 */
#include "charts/ranking_chart_data.h"

#include <QFileInfo>

namespace lumivia {

RankingQuantity RankingQuantityOf(RankBy by)
{
    return by == RankBy::Poles ? RankingQuantity::PolesPerKm : RankingQuantity::WattsPerKm;
}

RankingQuantity PreferredRankingQuantity(const std::vector<LuminaireAnswer>& answers)
{
    bool anyCompliant = false;
    for (const LuminaireAnswer& answer : answers) {
        // Luminaires without a compliant spacing have no value to draw, so an unknown power there
        // does not rule out W/km.
        if (!answer.Answer.Best)
            continue;
        anyCompliant = true;
        if (!answer.Figures.PowerKnown())
            return RankingQuantity::PolesPerKm;
    }
    // An empty list, or one where nothing complies, ends here with poles per km.
    return anyCompliant ? RankingQuantity::WattsPerKm : RankingQuantity::PolesPerKm;
}

RankingChartData MakeRankingChartData(const std::vector<LuminaireAnswer>& answers, const AppState& state,
                                      RankingQuantity quantity)
{
    RankingChartData data;
    data.title = state.Job.JobName.trimmed();
    data.category = QStringLiteral("V") + QString::number(state.Job.JobCategory);
    data.quantity = quantity;
    const EnergyBasis basis = JobEnergyBasis(state.Job, state.Shell.CountryMode, state.Shell.AnnualBurningHours);
    for (const LuminaireAnswer& answer : answers) {
        RankingBar bar;
        const QString named = answer.ITable.trimmed();
        // A name starting with '#' is kept whole, as fileName() would cut it at a slash.
        bar.name = named.startsWith(u'#') ? named : QFileInfo(named).fileName();
        if (!answer.Answer.Best) {
            bar.note = QStringLiteral("nothing complies");
        } else {
            const float spacing = answer.Answer.Best->Spacing();
            // Set before the quantity is worked out, so a bar whose power is not known still
            // carries its spacing.
            bar.spacing = spacing;
            if (quantity == RankingQuantity::PolesPerKm) {
                bar.value = PolesPerKm(basis.Arrangement, spacing);
            } else if (const std::optional<EnergyFigures> energy = AnswerEnergy(answer, basis)) {
                bar.value = energy->WattsPerKm;
            } else {
                bar.note = QStringLiteral("power not known");
            }
        }
        data.bars.push_back(std::move(bar));
    }
    return data;
}

} // namespace lumivia
