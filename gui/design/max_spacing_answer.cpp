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

double PolesPerKm(int arrangement, float spacing)
{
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

void RankAnswers(std::vector<LuminaireAnswer>& answers)
{
    std::stable_sort(answers.begin(), answers.end(), [](const LuminaireAnswer& a, const LuminaireAnswer& b) {
        const int sa = a.Answer.Best ? a.Answer.Best->Tenths : -1;
        const int sb = b.Answer.Best ? b.Answer.Best->Tenths : -1;
        if (sa != sb)
            return sa > sb;
        return a.ITable.toUtf8() < b.ITable.toUtf8();
    });
}

QString LimitedBy(const SearchAnswer& answer)
{
    if (!answer.Limiting)
        return answer.Best ? QStringLiteral("end of range") : QString();
    const SpacingVerdict& v = *answer.Limiting;
    if (v.TimedOut || !v.HasResults)
        return QStringLiteral("no results");
    return CriteriaNames(v.Failed);
}

QString MaxSpacingCsvHeader()
{
    return QStringLiteral("itable,max_spacing_m,poles_per_km,limited_by,Lav,Uo,Ul,TI,UWLR,SR_left,SR_right");
}

QString MaxSpacingCsvLine(const LuminaireAnswer& a, int arrangement)
{
    QStringList fields{CsvField(a.ITable)};
    if (a.Answer.Best)
        fields << Fixed(a.Answer.Best->Spacing(), 1) << Fixed(PolesPerKm(arrangement, a.Answer.Best->Spacing()), 2);
    else
        fields << QString() << QString();
    fields << LimitedBy(a.Answer);
    const SpacingVerdict* v = Shown(a.Answer);
    if (v && v->HasResults) {
        const RowValues& w = v->Worst;
        fields << Fixed(w.Lbar, 2) << Fixed(w.Uo, 2) << Fixed(w.Ul, 2) << Fixed(w.TI, 2) << Fixed(v->Uwlr, 2)
               << Fixed(w.Esl, 2) << Fixed(w.Esr, 2);
    } else {
        for (int i = 0; i < 7; ++i)
            fields << QString();
    }
    return fields.join(u',');
}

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
    lines << indent(QStringLiteral("Spacings searched: ") + Fixed(range.From / 10.0, 1) + QStringLiteral(" to ") +
                    Fixed(range.Upto / 10.0, 1) + QStringLiteral(" m in steps of 0.1 m"));
    lines << QStringLiteral(" ");
    lines << QStringLiteral("@B") + QStringLiteral("Rank  Spacing Poles/km Limited by     Lbar    Uo    Ul    TI  UWLR   Esl   Esr");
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
            row += QStringLiteral("     none        -");
        }
        row += u' ' + LimitedBy(a.Answer).leftJustified(12, u' ');
        if (const SpacingVerdict* v = Shown(a.Answer); v && v->HasResults) {
            const RowValues& w = v->Worst;
            for (const double value : {double(w.Lbar), double(w.Uo), double(w.Ul), double(w.TI), double(v->Uwlr),
                                       double(w.Esl), double(w.Esr)})
                row += Fixed(value, 2).rightJustified(6, u' ');
        }
        lines << row;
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
          << QStringLiteral("      until one complies: no larger spacing in the range complies.");
    lines << ReportFooterLines(state.Shell.ProgramVersion, state.Shell.BuildText, when);
    return lines;
}

} // namespace lumivia
