/*
 * Turns a road file into EN 13201 figures and those figures into report lines and CSV fields.
 * LoadRoadInputs must come first and succeed: it gathers the road, its I-table and the R-table of
 * its surface into one RoadInputs, which the worker threads then share by const reference.
 * CalculateRoadSpacings runs the engine over a list of spacings, and SearchRoadSpacing feeds it
 * falling batches until a spacing complies. The remaining functions only format the resulting
 * SpacingFigures, so text and verdicts come from the same calculation.
 */
#include "road_run.h"

#include "intensity_table.h"
#include "itable_check.h"
#include "on_threads.h"
#include "rtable_block.h"
#include "rtable_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace en = engine::en13201;

namespace {

QString Fixed(double value, int decimals = 3)
{
    return QString::number(value, 'f', decimals);
}

// A figure that was not calculated becomes an empty text, not "0.000", so a reader can tell "does
// not apply" from a true zero.
QString Optional(const std::optional<double>& value)
{
    return value ? Fixed(*value) : QString();
}

QString ClassText(const en::Road& road)
{
    return QString::fromStdString(en::ClassName(road.Class));
}

// Gives a limit with its direction and unit, such as "Lav >= 1.00 cd/m2", "fTI <= 10 %" or "Uo >=
// 0.40". Names that are neither ratios, Lav nor fTI fall through to lux, so a new kind of
// criterion needs its own case here.
QString LimitText(const en::Criterion& criterion)
{
    const bool ratio = criterion.Name == "Uo" || criterion.Name == "Ul" || criterion.Name == "REI";
    QString unit;
    if (criterion.Name == "Lav")
        unit = QStringLiteral(" cd/m2");
    else if (criterion.Name == "fTI")
        unit = QStringLiteral(" %");
    else if (!ratio)
        unit = QStringLiteral(" lx");
    return QString::fromStdString(criterion.Name) + (criterion.AtMost ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) +
        QString::number(criterion.Limit, 'f', criterion.Name == "fTI" ? 0 : 2) + unit;
}

} // namespace

// Stops at the first failure with Error set and Ok still false; Inputs may then be partly filled
// and must not be calculated from. The steps build on each other: the road names the I-table, and
// its Surface picks the R-table.
RoadInputsRead LoadRoadInputs(const QString& roadPath, const QString& rtablePath, const ITableOpener& opener)
{
    RoadInputsRead read;
    RoadInputs& inputs = read.Inputs;
    inputs.RoadPath = roadPath;

    QFile file(roadPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both texts go into one arg call, because with chained calls a path that itself contains
        // "%2" would be taken for a place marker.
        read.Error = QStringLiteral("The road file '%1' cannot be read: %2").arg(roadPath, file.errorString());
        return read;
    }
    const QByteArray bytes = file.readAll();
    const en::RoadRead road = en::ReadRoadText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!road.Ok) {
        read.Error = QStringLiteral("The road file '%1': %2").arg(roadPath, QString::fromStdString(road.Error));
        return read;
    }
    inputs.Road = road.Value;

    const QString named = QString::fromStdString(inputs.Road.ITable);
    // A relative name counts from the road file's folder, not the working directory:
    // "tables/a.cie" in "/jobs/x.road" gives "/jobs/tables/a.cie".
    inputs.ITablePath = QFileInfo(named).isAbsolute() ? named : QFileInfo(roadPath).dir().filePath(named);
    // The opener may put another file in place of the named one. Only `table` follows it;
    // ITablePath keeps the road's own name for messages and the report.
    QString table = inputs.ITablePath;
    if (opener) {
        QString problem;
        table = opener(inputs.ITablePath, problem);
        if (table.isEmpty()) {
            read.Error = problem;
            return read;
        }
    }
    if (!QFileInfo::exists(table)) {
        read.Error = QStringLiteral("The I-table '%1' of the road file '%2' is not there.").arg(inputs.ITablePath, roadPath);
        return read;
    }
    // The converted copy lives in a folder that is deleted when this function returns, so the
    // values have to be read into memory before then.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        read.Error = ITableNotCheckedText(inputs.ITablePath, scratch.errorString());
        return read;
    }
    const QString copy = scratch.filePath(QStringLiteral("itable.txt"));
    const ITableConversion conversion = ConvertITable(table, copy);
    if (conversion.code != kITableValid) {
        // An empty problem means the table itself was found invalid and the code says why; a
        // filled one means the check could not be carried out, which gets a different message.
        read.Error = conversion.problem.isEmpty()
            ? QStringLiteral("The I-table '%1': %2").arg(inputs.ITablePath, ITableFailureText(conversion.code))
            : ITableNotCheckedText(inputs.ITablePath, conversion.problem);
        return read;
    }
    const IntensityTableRead itable = ReadIntensityTable(copy, false);
    if (!itable.Ok) {
        read.Error = QStringLiteral("The I-table '%1': %2").arg(inputs.ITablePath, itable.Error);
        return read;
    }
    inputs.ITableDescription = itable.Table.Description;
    inputs.ITable.PlaneCount = itable.Table.PlaneCount;
    // Rows are gamma angles and columns are planes; only the first PlaneCount columns are filled.
    for (std::size_t g = 0; g < en::kGammaCount; ++g)
        for (std::size_t p = 0; p < static_cast<std::size_t>(itable.Table.PlaneCount); ++p)
            inputs.ITable.Values[g][p] = itable.Table.Values[g][p];

    rtables::RecordFile records;
    std::string problem;
    if (!rtables::LoadRecordFile(rtablePath.toStdString(), records, problem)) {
        read.Error = QStringLiteral("Cannot find file '%1'").arg(rtablePath);
        return read;
    }
    rtables::RTableValues values{};
    if (!records.ReadTable(inputs.Road.Surface, values)) {
        read.Error = MissingRTableMessage(inputs.Road.Surface);
        return read;
    }
    for (std::size_t b = 0; b < en::kBetaCount; ++b)
        for (std::size_t t = 0; t < en::kTanEpsilonCount; ++t)
            inputs.RTable.Values[b][t] = values[b][t];
    read.Ok = true;
    return read;
}

std::vector<en::SpacingFigures> CalculateRoadSpacings(const RoadInputs& inputs, const std::vector<double>& spacings, int jobs)
{
    // Sized beforehand so that each call writes only its own element: no lock is needed, and the
    // results keep the order of `spacings` whichever thread finishes first.
    std::vector<en::SpacingFigures> figures(spacings.size());
    OnThreads(static_cast<int>(spacings.size()), jobs, [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        figures[at] = en::CalculateSpacing(inputs.Road, inputs.ITable, inputs.RTable, spacings[at]);
    });
    return figures;
}

// Spacings are counted in whole tenths of a metre, so stepping down adds up no rounding error.
RoadSearchAnswer SearchRoadSpacing(const RoadInputs& inputs, int jobs)
{
    RoadSearchAnswer answer;
    const en::SpacingRange& range = inputs.Road.Spacing;
    // Rounds inwards onto the grid: a start of 30.05 m gives 301 (30.1 m), an end of 45.07 m gives
    // 450 (45.0 m). The 1e-6 keeps a start that is on the grid, but whose product lands a hair
    // above the whole number, from moving up a step; the end is guarded the same way.
    answer.From = static_cast<int>(std::ceil(range.From * 10.0 - 1e-6));
    // Without a step the road has a single spacing, so the end comes from the height: 8 m gives 80
    // m.
    const double upto = range.Step > 0.0 ? range.Upto : 10.0 * inputs.Road.Height;
    answer.Upto = static_cast<int>(std::floor(upto * 10.0 + 1e-6));
    // At least 1, or the loop below would never move down.
    const int batch = std::max(jobs, 1);
    std::optional<en::SpacingFigures> above;
    // With 8 jobs and a top of 800 the first batch is 80.0 to 79.3 m and the next starts at 79.2
    // m. `above` carries over between batches, so if 79.2 m complies its limiting spacing is still
    // 79.3 m. If the range holds no grid point the loop does not run, and Best and Limiting both
    // stay empty.
    for (int top = answer.Upto; top >= answer.From; top -= batch) {
        std::vector<double> spacings;
        for (int t = top; t > top - batch && t >= answer.From; --t)
            spacings.push_back(t / 10.0);
        const std::vector<en::SpacingFigures> figures = CalculateRoadSpacings(inputs, spacings, jobs);
        // Counts the whole batch, including spacings below the answer, so the number depends on
        // `jobs` while the answer does not.
        answer.Evaluations += static_cast<int>(figures.size());
        // The figures run from the largest spacing down, so the first that complies is the
        // largest.
        for (const en::SpacingFigures& f : figures) {
            if (f.Complies) {
                answer.Best = f;
                answer.Limiting = above;
                return answer;
            }
            above = f;
        }
    }
    answer.Limiting = above;  // nothing complies: the first spacing of the range
    return answer;
}

// Joins the names of the unmet criteria with spaces; empty when all are met. Eav can have a floor
// and a ceiling, and " max" marks the ceiling.
QString FailedCriteria(const en::SpacingFigures& figures)
{
    QStringList failed;
    for (const en::Criterion& c : figures.Criteria)
        if (!c.Met)
            failed << QString::fromStdString(c.Name) + (c.AtMost && c.Name == "Eav" ? QStringLiteral(" max") : QString());
    return failed.join(u' ');
}

QString RoadCsvHeader()
{
    return QStringLiteral("class,spacing_m,Lav,Uo,Ul,fTI,REI,Eav,Emin,comply");
}

// The fields must stay in the column order of RoadCsvHeader; figures that do not apply leave their
// column empty rather than dropping it.
QStringList RoadRowFields(const en::Road& road, const en::SpacingFigures& f)
{
    return QStringList{ClassText(road), Fixed(f.Spacing), Optional(f.Lav), Optional(f.Uo), Optional(f.Ul),
                       Optional(f.Fti), Optional(f.Rei), Optional(f.Eav), Optional(f.Emin),
                       f.Complies ? QStringLiteral("YES") : QStringLiteral("NO")};
}

QString RoadSearchCsvHeader()
{
    return QStringLiteral("class,max_spacing_m,limited_by,Lav,Uo,Ul,fTI,REI,Eav,Emin");
}

// Follows the column order of RoadSearchCsvHeader. An empty spacing beside filled figures means
// nothing complied and the figures are those of the limiting spacing.
QStringList RoadSearchFields(const en::Road& road, const RoadSearchAnswer& answer)
{
    // Without a limiting spacing no calculated step failed above the answer, so the end of the
    // range is what stopped the search.
    QString limitedBy = answer.Limiting ? FailedCriteria(*answer.Limiting) : QStringLiteral("end of range");
    const std::optional<en::SpacingFigures>& shown = answer.Best ? answer.Best : answer.Limiting;
    QStringList fields{ClassText(road), answer.Best ? Fixed(answer.Best->Spacing, 1) : QString(), limitedBy};
    // Both branches add seven fields, which keeps the row at ten columns even when the search
    // calculated nothing.
    if (shown)
        fields << Optional(shown->Lav) << Optional(shown->Uo) << Optional(shown->Ul) << Optional(shown->Fti)
               << Optional(shown->Rei) << Optional(shown->Eav) << Optional(shown->Emin);
    else
        fields << QString() << QString() << QString() << QString() << QString() << QString() << QString();
    return fields;
}

QStringList RoadReportLines(const RoadInputs& inputs, const std::vector<en::SpacingFigures>& figures)
{
    const en::Road& road = inputs.Road;
    // M classes are judged by luminance and the others by illuminance; this picks the columns of
    // the table and whether observers are listed.
    const bool luminance = road.Class.Family == en::ClassFamily::M;
    QStringList lines;
    lines << QStringLiteral("EN 13201 ROAD LIGHTING - CLASS %1").arg(ClassText(road));
    lines << QStringLiteral("Road file:           %1").arg(inputs.RoadPath);
    lines << QString();
    lines << QStringLiteral("Carriageway:         %1 lane(s) x %2 m = %3 m")
                 .arg(road.Lanes)
                 .arg(Fixed(road.LaneWidth, 2), Fixed(road.CarriagewayWidth(), 2));
    lines << QStringLiteral("Verge:               %1")
                 .arg(road.Verge > 0.0 ? Fixed(road.Verge, 2) + QStringLiteral(" m each side")
                                       : QStringLiteral("none (REI not assessed)"));
    lines << QStringLiteral("Road surface:        R%1").arg(road.Surface);
    lines << QStringLiteral("Arrangement:         %1").arg(QString::fromStdString(std::string(en::ArrangementName(road.Layout))));
    lines << QStringLiteral("Mounting height:     %1 m").arg(Fixed(road.Height, 2));
    lines << QStringLiteral("Overhang:            %1 m").arg(Fixed(road.Overhang, 2));
    lines << QStringLiteral("Tilt:                %1 degrees").arg(Fixed(road.Tilt, 1));
    lines << QStringLiteral("I-table:             %1").arg(inputs.ITablePath);
    if (!inputs.ITableDescription.isEmpty())
        lines << QStringLiteral("                     %1").arg(inputs.ITableDescription);
    lines << QStringLiteral("Lamp flux:           %1 klm").arg(Fixed(road.Flux, 3));
    lines << QStringLiteral("Maintenance factor:  %1").arg(Fixed(road.MaintenanceFactor, 2));
    QStringList limits;
    // The limits are read from the first spacing's criteria and stand for the whole report; with
    // no figures the line stays without limits.
    if (!figures.empty())
        for (const en::Criterion& c : figures.front().Criteria)
            limits << LimitText(c);
    lines << QStringLiteral("Limits (EN 13201-2): %1").arg(limits.join(QStringLiteral(", ")));
    lines << QString();

    if (luminance) {
        // The heading is spaced by hand to match the field widths below, 8 for the spacing and 7
        // for each figure; change them together.
        lines << QStringLiteral(" Spacing     Lav      Uo      Ul     fTI     REI  Complies");
        for (const en::SpacingFigures& f : figures)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6  %7")
                         .arg(Fixed(f.Spacing, 1), 8)
                         .arg(Optional(f.Lav), 7)
                         .arg(Optional(f.Uo), 7)
                         .arg(Optional(f.Ul), 7)
                         .arg(Optional(f.Fti), 7)
                         .arg(f.Rei ? Fixed(*f.Rei) : QStringLiteral("-"), 7)
                         .arg(f.Complies ? QStringLiteral("YES") : QStringLiteral("NO"));
    } else {
        lines << QStringLiteral(" Spacing     Eav    Emin      Uo  Complies");
        for (const en::SpacingFigures& f : figures)
            lines << QStringLiteral("%1 %2 %3 %4  %5")
                         .arg(Fixed(f.Spacing, 1), 8)
                         .arg(Optional(f.Eav), 7)
                         .arg(Optional(f.Emin), 7)
                         .arg(Optional(f.Uo), 7)
                         .arg(f.Complies ? QStringLiteral("YES") : QStringLiteral("NO"));
    }

    for (const en::SpacingFigures& f : figures) {
        lines << QString();
        lines << QStringLiteral("Spacing %1 m: field %2 m, %3 points %4 m apart")
                     .arg(Fixed(f.Spacing, 1), Fixed(f.Grid.Length, 2))
                     .arg(f.Grid.Count)
                     .arg(Fixed(f.Grid.Step, 3));
        if (luminance) {
            lines << QStringLiteral("  Observer (lane)   y m     Lav      Uo      Ul     fTI");
            for (const en::ObserverFigures& o : f.Observers)
                lines << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                             .arg(o.Lane, 15)
                             .arg(Fixed(o.Y, 2), 7)
                             .arg(Fixed(o.Lav), 7)
                             .arg(Fixed(o.Uo), 7)
                             .arg(Fixed(o.Ul), 7)
                             .arg(Fixed(o.Fti), 7);
            // Rei being set is taken to mean that both sides are set too, as they are read without
            // a check of their own.
            if (f.Rei)
                lines << QStringLiteral("  REI left %1, right %2").arg(Fixed(*f.ReiLeft), Fixed(*f.ReiRight));
        }
        // Each check shows the value beside its limit, as in "Uo 0.412 (Uo >= 0.40) yes"; the
        // value has three decimals, so a near miss still shows.
        QStringList checks;
        for (const en::Criterion& c : f.Criteria)
            checks << QStringLiteral("%1 %2 (%3) %4")
                          .arg(QString::fromStdString(c.Name), Fixed(c.Value), LimitText(c),
                               c.Met ? QStringLiteral("yes") : QStringLiteral("NO"));
        lines << QStringLiteral("  ") + checks.join(QStringLiteral("; "));
        lines << (f.Complies ? QStringLiteral("  Complies with %1").arg(ClassText(road))
                             : QStringLiteral("  Does not comply with %1: %2").arg(ClassText(road), FailedCriteria(f)));
    }
    return lines;
}

} // namespace lumivia
