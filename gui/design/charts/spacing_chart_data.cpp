/*
 * Turns a run's result rows into chart series in two passes over the same rows. The first pass
 * collects each pair of I-table and spacing that has a failing or empty row; the second sorts the
 * rows into series by a name built from their labels and marks each point against that set. Series
 * without a single result are dropped at the end, so an empty series list is what tells
 * HasChartResults that there is nothing to draw.
 */
#include "charts/spacing_chart_data.h"

#include "compliance.h"

#include <QFileInfo>

#include <algorithm>
#include <set>
#include <utility>

namespace lumivia {

SpacingChartData MakeSpacingChartData(const std::vector<ResultRecord>& records, const AppState& state)
{
    const JobState& job = state.Job;
    const bool newZealand = state.Shell.CountryMode == 1;
    SpacingChartData data;
    data.title = job.JobName.trimmed();
    data.category = QStringLiteral("V%1").arg(job.JobCategory);
    data.lavLimit = RequiredLuminance(job.JobCategory);
    data.uoLimit = kMinOverallUniformity;
    data.ulLimit = newZealand ? kMinLongitudinalUniformityNz : kMinLongitudinalUniformityAus;
    data.tiLimit = kMaxThresholdIncrement;
    const bool multiFile = state.MultiFile.MultiFileMode != 0;
    // A spacing complies only when every one of its rows does (both passes; in New Zealand
    // every surface and lane), each luminaire's spacings on their own.
    std::set<std::pair<QString, float>> failing;
    // This pass must finish before any point is made, because a later row can fail a spacing whose
    // earlier row passed. With Normal YES and Oncoming NO at 40 m, both points at 40 m are marked
    // as not compliant.
    for (const ResultRecord& record : records)
        if (!record.HasResults || record.Verdict.trimmed() != QLatin1String("YES"))
            failing.insert({record.ITablePath, record.Spacing});
    for (const ResultRecord& record : records) {
        QStringList parts;
        if (multiFile)
            parts << QFileInfo(record.ITablePath).fileName();
        if (newZealand)
            parts << record.RTableLabel.trimmed() << QStringLiteral("lane %1").arg(record.Lane);
        parts << (record.Oncoming ? QStringLiteral("Oncoming") : QStringLiteral("Normal"));
        parts.removeAll(QString());
        const QString name = parts.join(u' ');
        auto series = std::find_if(data.series.begin(), data.series.end(),
                                   [&name](const SpacingChartSeries& s) { return s.name == name; });
        if (series == data.series.end()) {
            data.series.push_back({name, {}});
            // push_back can move the series in memory, which leaves the iterator from the search
            // invalid, so it is taken afresh.
            series = data.series.end() - 1;
        }
        const RowValues& v = record.Values;
        series->points.push_back({record.Spacing, record.HasResults, v.Lbar, v.Uo, v.Ul, v.TI,
                                  record.HasResults && failing.count({record.ITablePath, record.Spacing}) == 0});
    }
    // A New Zealand run has a no-results row without a lane: it belongs to no lane's series.
    std::erase_if(data.series, [](const SpacingChartSeries& s) {
        // One point with results is enough to keep a series, and its points without results then
        // stay in it too.
        return std::none_of(s.points.begin(), s.points.end(), [](const SpacingChartPoint& p) { return p.hasResults; });
    });
    return data;
}

bool HasChartResults(const SpacingChartData& data)
{
    return !data.series.empty();
}

} // namespace lumivia
