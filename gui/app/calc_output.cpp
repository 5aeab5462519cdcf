#include "calc_output.h"

#include "format_right.h"
#include "json_text.h"
#include "results_report.h"
#include "viewer_logic.h"

#include <QSet>

namespace lumivia {

namespace {

// A field quoted when it holds a comma or a quote (and, for the ranking, a line break: the
// rows have always been written without that).
QString CsvField(const QString& text, bool quoteLineBreaks)
{
    if (!text.contains(u',') && !text.contains(u'"') && !(quoteLineBreaks && text.contains(u'\n')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The fields of one table as CSV lines under their names, or as one JSON document.
void PrintTable(QTextStream& out, const QStringList& names, const QSet<QString>& texts,
                const std::vector<QStringList>& rows, const QString& member, CalcFormat format, bool quoteLineBreaks)
{
    if (format == CalcFormat::Json) {
        std::vector<JsonRecord> records;
        for (const QStringList& row : rows) {
            JsonRecord record;
            for (qsizetype i = 0; i < names.size(); ++i)
                record.push_back({names[i], row.value(i), !texts.contains(names[i])});
            records.push_back(std::move(record));
        }
        out << JsonTable(member, records) << "\n";
    } else {
        out << names.join(u',') << "\n";
        for (const QStringList& row : rows) {
            QStringList fields;
            for (const QString& value : row)
                fields << CsvField(value, quoteLineBreaks);
            out << fields.join(u',') << "\n";
        }
    }
    out.flush();
}

} // namespace

void PrintResultRows(QTextStream& out, const std::vector<ResultRecord>& records, const JobState& job,
                     int countryMode, CalcFormat format)
{
    const QStringList names =
        QStringLiteral("ITable,Spacing,Direction,Lane,RTable,Lbar,Uo,Ul,UWLR,TI,Esl,Esr,Comply").split(u',');
    const auto number = [](float value) { return FormatRight(QStringLiteral("###.#0"), value).trimmed(); };
    std::vector<QStringList> rows;
    for (const ResultRecord& r : records) {
        const QString surface = countryMode == 1 ? r.RTableLabel.trimmed() : RoadSurfaceEntry(job.JobRTable).trimmed();
        QStringList fields{r.ITablePath, number(r.Spacing),
                           r.Oncoming ? QStringLiteral("Oncoming") : QStringLiteral("Normal"),
                           r.Lane > 0 ? QString::number(r.Lane) : QString(), surface};
        if (r.HasResults)
            fields << number(r.Values.Lbar) << number(r.Values.Uo) << number(r.Values.Ul) << number(r.Uwlr)
                   << number(r.Values.TI) << number(r.Values.Esl) << number(r.Values.Esr) << r.Verdict;
        else
            fields << QString() << QString() << QString() << QString() << QString() << QString() << QString()
                   << QStringLiteral("NO RESULTS");
        rows.push_back(fields);
    }
    PrintTable(out, names, {QStringLiteral("ITable"), QStringLiteral("Direction"), QStringLiteral("RTable"),
                            QStringLiteral("Comply")},
               rows, QStringLiteral("rows"), format, false);
}

void PrintRanking(QTextStream& out, const std::vector<LuminaireAnswer>& answers, const EnergyBasis& basis,
                  CalcFormat format)
{
    const QStringList names = MaxSpacingCsvHeader().split(u',');
    std::vector<QStringList> rows;
    for (const LuminaireAnswer& answer : answers) {
        QStringList values;
        for (const auto& [name, value] : MaxSpacingFields(answer, basis))
            values << value;
        rows.push_back(values);
    }
    PrintTable(out, names, {QStringLiteral("itable"), QStringLiteral("limited_by")}, rows, QStringLiteral("ranking"),
               format, true);
}

void PrintSpacingSummary(QTextStream& out, const std::vector<ResultRecord>& records)
{
    QStringList files;
    for (const ResultRecord& record : records)
        if (!files.contains(record.ITablePath))
            files << record.ITablePath;
    for (const QString& file : files) {
        std::vector<RowVerdict> rows;
        for (const ResultRecord& record : records)
            if (record.ITablePath == file)
                rows.push_back({record.Spacing, record.Verdict});
        QStringList lines = SpacingSummaryLines(rows);
        if (files.size() > 1)
            lines[0] = QStringLiteral("Luminaire I-table: ") + file;
        else
            lines.removeFirst();  // the blank line that parts it from the notes
        for (const QString& line : lines)
            out << StripReportMarks(line) << "\n";
    }
}

void PrintRoadRows(QTextStream& out, const engine::en13201::Road& road,
                   const std::vector<engine::en13201::SpacingFigures>& figures, CalcFormat format)
{
    std::vector<QStringList> rows;
    for (const engine::en13201::SpacingFigures& f : figures)
        rows.push_back(RoadRowFields(road, f));
    PrintTable(out, RoadCsvHeader().split(u','), {QStringLiteral("class"), QStringLiteral("comply")}, rows,
               QStringLiteral("rows"), format, false);
}

void PrintRoadAnswer(QTextStream& out, const engine::en13201::Road& road, const RoadSearchAnswer& answer,
                     CalcFormat format)
{
    PrintTable(out, RoadSearchCsvHeader().split(u','), {QStringLiteral("class"), QStringLiteral("limited_by")},
               {RoadSearchFields(road, answer)}, QStringLiteral("max_spacing"), format, false);
}

} // namespace lumivia
