#include "results_report.h"

#include "format_right.h"
#include "local_limits.h"
#include "luminaire_texts.h"
#include "report_lines.h"
#include "report_text.h"
#include "rtable_block.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

constexpr int kLeft = 8;
constexpr int kRight = 44;

QString Bold(const QString& text)
{
    return QStringLiteral("@B") + text;
}

QString Ditto()
{
    return QStringLiteral("\"");
}

// The two luminance figures of the headings: L, and 1.1 L formed in double precision.
QString LuminanceHeading(int category, bool elevated)
{
    const double l = RequiredLuminance(category);
    return FormatRight(QStringLiteral("0.#0"), elevated ? 1.1 * l : l);
}

QString DittoMarks()
{
    return Ditto() + QString(5, QLatin1Char(' ')) + Ditto() + QString(7, QLatin1Char(' ')) + Ditto() +
           QString(5, QLatin1Char(' ')) + Ditto() + QString(6, QLatin1Char(' ')) + Ditto();
}

void ITableLines(ReportLineBuilder& b, const QString& path, const QString& currentITable)
{
    if (path.startsWith(QLatin1Char('#'))) {
        b.Tab(kLeft).Text(QStringLiteral("Luminaire Reference Number: ") + currentITable.mid(1)).EndLine();
        return;
    }
    const QString caption = QStringLiteral("Luminaire I-table: ");
    if (path.size() < 50) {
        b.Tab(kLeft).Text(caption + path).EndLine();
        return;
    }
    b.Tab(kLeft).Text(caption + path.left(49)).EndLine();
    b.Tab(kLeft).Text(QString(21, QLatin1Char(' ')) + path.mid(49)).EndLine();
}

QString ValueColumns(const RowValues& v, float uwlr)
{
    return FormatRight(QStringLiteral("   ##0.#0"), v.Uo) + FormatRight(QStringLiteral("  ##0.#0"), v.Ul) +
           FormatRight(QStringLiteral(" ###.#0"), uwlr) + FormatRight(QStringLiteral(" ###.#0"), v.TI) +
           FormatRight(QStringLiteral(" ###.#0"), v.Esl) + FormatRight(QStringLiteral(" ###.#0"), v.Esr);
}

QString RowStart(float spacing, bool oncoming)
{
    return FormatRight(QStringLiteral("###.#0"), spacing) + QStringLiteral("  ") +
           (oncoming ? QStringLiteral("Oncoming") : QStringLiteral("Normal  "));
}

} // namespace

QString ArrangementName(int arrangement)
{
    static const char* const kNames[] = {"1 Single-Left",      "2 Single-Right",   "3 Single-Stagger",
                                         "4 Single-Opposite",  "5 Dual-Opposite",  "6 Dual-Central",
                                         "7 Dual-Twin Stagg.", "8 Dual-Twin Opp.", "5s Dual-Staggered"};
    if (arrangement < 1 || arrangement > 9)
        return QStringLiteral("Unkown");
    return QString::fromLatin1(kNames[arrangement - 1]);
}

QString RoadSurfaceEntry(float rTable)
{
    const int number = static_cast<int>(std::lrint(rTable));
    const QStringList& list = RoadSurfaceList();
    return number >= 0 && number < list.size() ? list[number] : QString();
}

QStringList ResultsHeaderLines(const AppState& state, int countryMode, const QString& iTablePath,
                               const QString& figures)
{
    const JobState& job = state.Job;
    const LuminaireState& lum = state.Luminaire;
    const QString& unit = state.Shell.LengthUnit;
    const int arrangement = static_cast<int>(std::lrint(job.JobArrangement));
    const bool secondRow = arrangement == 3 || arrangement == 4 || arrangement == 7 ||
                           arrangement == 8 || arrangement == 9;
    const bool nz = countryMode == 1;
    const QString category = QString::number(job.JobCategory);

    ReportLineBuilder b;
    for (const QString& line : ReportHeaderLines(state.Shell.CompanyName))
        b.Text(line).EndLine();
    b.Text(QStringLiteral(" ")).EndLine();
    b.Tab(14).Text(QStringLiteral("RESULTS FOR RUNNING TRAVLUM WITH NOMINATED SPACINGS")).EndLine();
    b.Text(QStringLiteral(" ")).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Job name: ") + job.JobName).EndLine();
    b.Text(QStringLiteral(" ")).EndLine();
    ITableLines(b, iTablePath, lum.CurrentITable);
    if (!figures.isEmpty())
        b.Tab(kLeft).Text(kFiguresCaption + figures).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Luminaire Description: ") + lum.LumDescription).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Lamp Wattage & Type: ") + lum.LampType).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Light Source: ") + LightSourceName(lum.LightSource)).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Stores Code: ") + lum.StoresCode);
    b.Tab(kRight).Text(QStringLiteral("Luminous Flux:")).Item(lum.LumFlux).Text(QStringLiteral("Klms")).EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Upcast Angle:")).Item(lum.UpcastAngle).Text(QStringLiteral("Degrees"));
    b.Tab(kRight).Text(QStringLiteral("Arrangement: ") + ArrangementName(arrangement)).EndLine();
    if (nz) {
        b.Tab(kLeft).Text(QStringLiteral("Lane Width:")).Item(job.JobLaneWidth).Text(unit);
        b.Tab(kRight).Text(QStringLiteral("Lanes per Carriageway:")).Item(job.JobLanes).EndLine();
        b.Tab(kLeft).Text(QStringLiteral("Mounting Height:")).Item(job.JobMountingHeight).Text(unit);
        b.Tab(kRight).Text(QStringLiteral("Total Carriageway Width:"))
            .Item(static_cast<float>(job.JobLanes) * job.JobLaneWidth)
            .Text(unit)
            .EndLine();
    } else {
        b.Tab(kLeft).Text(QStringLiteral("Mounting Height:")).Item(job.JobMountingHeight).Text(unit);
        b.Tab(kRight).Text(QStringLiteral("Carriageway Width:")).Item(job.JobCarriagewayWidth).Text(unit).EndLine();
    }
    b.Tab(kLeft).Text(nz ? QStringLiteral("Maintenance factor:") : QStringLiteral("Maintenance Factor:"))
        .Item(lum.MaintFactor);
    if (arrangement >= 5 && arrangement <= 9)
        b.Tab(kRight).Text(QStringLiteral("Median Width:")).Item(job.JobMedianWidth).Text(unit);
    b.EndLine();
    b.Tab(kLeft).Text(QStringLiteral("Overhang 1st Row:")).Item(job.JobOverhang1).Text(unit);
    if (secondRow)
        b.Tab(kRight).Text(QStringLiteral("Overhang 2nd Row:")).Item(job.JobOverhang2).Text(unit);
    b.EndLine();
    if (!job.JobOutreach1.isEmpty() || !job.JobOutreach2.isEmpty()) {
        b.Tab(kLeft).Text(QStringLiteral("Outreach Size: ") + job.JobOutreach1);
        if (secondRow)
            b.Tab(kRight).Text(QStringLiteral("Outreach Size: ") + job.JobOutreach2);
        b.EndLine();
    }
    if (!nz)
        b.Tab(kLeft).Text(QStringLiteral("Road Surface:") + RoadSurfaceEntry(job.JobRTable)).EndLine();
    if (job.JobTrafficFlow == 1) {
        b.Tab(kLeft).Text(QStringLiteral("Traffic Flow: One Way  ---->")).EndLine();
    } else {
        b.Tab(kLeft).Text(QStringLiteral("Traffic Flow: Two Way  ---->")).EndLine();
        b.Text(QString(30, QLatin1Char(' ')) + QStringLiteral("<----")).EndLine();
    }
    b.Tab(kLeft).Text(QStringLiteral("Lighting Category: V") + category).EndLine();
    if (job.JobLocalLimits.Any())
        b.Tab(kLeft).Text(QStringLiteral("Local limits: ") + LocalLimitsHeading(job.JobLocalLimits)).EndLine();
    b.Text(QStringLiteral(" ")).EndLine();

    const QString l = LuminanceHeading(job.JobCategory, false);
    const QString l11 = LuminanceHeading(job.JobCategory, true);
    const QString tail = QStringLiteral(") (>=0.31)    ") + DittoMarks() + QStringLiteral("    V") + category;
    if (nz) {
        b.Text(Bold(QStringLiteral("Spacing Traffic Lane R       LBar      Uo      Ul    UWLR    TI    Esl    Esr   Comply"))).EndLine();
        b.Text(Bold(QStringLiteral("  (m)   Direct- No.  Table (>=") + l +
                    QStringLiteral(") (>=0.33) (>=0.3) (=<3) (=<20) (>=50) (>=50) with"))).EndLine();
        b.Text(Bold(QStringLiteral("        ion             or (>=") + l11 + tail)).EndLine();
    } else {
        b.Text(Bold(QStringLiteral("Spacing Traffic    Lbar      Uo      Ul    UWLR    TI    Esl    Esr   Comply"))).EndLine();
        b.Text(Bold(QStringLiteral("  (m)   Direct-  (>=") + l +
                    QStringLiteral(") (>=0.33) (>=0.5) (=<3) (=<20) (>=50) (>=50) with"))).EndLine();
        b.Text(Bold(QStringLiteral("        ion   or (>=") + l11 + tail)).EndLine();
    }
    b.Text(ResultsRule(countryMode)).EndLine();
    return b.Lines();
}

QString ResultsRule(int countryMode)
{
    return Bold(QString(countryMode == 1 ? 86 : 76, QLatin1Char('=')));
}

QString AustralianResultRow(float spacing, bool oncoming, const RowValues& v, float uwlr,
                            const QString& verdict)
{
    return RowStart(spacing, oncoming) + FormatRight(QStringLiteral(" ###.#0"), v.Lbar) +
           ValueColumns(v, uwlr) + QStringLiteral("  ") + verdict;
}

QString NewZealandResultRow(float spacing, bool oncoming, int lane, const QString& label,
                            const RowValues& v, float uwlr, const QString& verdict)
{
    return RowStart(spacing, oncoming) + FormatRight(QStringLiteral(" #"), lane) + QStringLiteral("    ") +
           label + FormatRight(QStringLiteral("###.#0"), v.Lbar) + ValueColumns(v, uwlr) +
           QStringLiteral("  ") + verdict;
}

QString NoResultsRow(float spacing)
{
    return FormatRight(QStringLiteral("###.#0"), spacing) +
           QStringLiteral("  NO RESULTS AVAILABLE - ERROR WHEN READING FROM VELOUT FILE");
}

QStringList AbortLines(const QTime& time)
{
    return {QStringLiteral(" "),
            QStringLiteral("               PROCESSING ABORTED BY USER AT ") + time.toString(QStringLiteral("HH:mm")),
            QStringLiteral(" ")};
}

QStringList ResultsNotes(int countryMode)
{
    QStringList notes{QStringLiteral("NOTE: Where 'Normal' &/or 'Oncoming' lines are shown, compliance"),
                      QStringLiteral("      with the nominated Category, at a particular spacing, is")};
    if (countryMode == 1)
        notes << QStringLiteral("      only applicable when there is a 'Yes' for each lane")
              << QStringLiteral("      and R-table i.e. ANY 'No' indicates failure at that spacing.");
    else
        notes << QStringLiteral("      only applicable when there is a 'Yes' on each line")
              << QStringLiteral("      i.e. ANY 'No' indicates failure at that spacing.");
    return notes;
}

std::vector<SpacingVerdictLine> SpacingVerdicts(const std::vector<RowVerdict>& rows)
{
    std::vector<SpacingVerdictLine> spacings;
    for (const RowVerdict& row : rows) {
        const bool yes = row.Verdict == QLatin1String("YES");
        auto same = std::find_if(spacings.begin(), spacings.end(),
                                 [&row](const SpacingVerdictLine& line) { return line.Spacing == row.Spacing; });
        if (same == spacings.end())
            spacings.push_back({row.Spacing, yes});
        else
            same->Complies = same->Complies && yes;
    }
    return spacings;
}

std::optional<float> LargestCompliantSpacing(const std::vector<SpacingVerdictLine>& spacings)
{
    std::optional<float> largest;
    for (const SpacingVerdictLine& line : spacings)
        if (line.Complies && (!largest || line.Spacing > *largest))
            largest = line.Spacing;
    return largest;
}

QStringList SpacingSummaryLines(const std::vector<RowVerdict>& rows)
{
    const std::vector<SpacingVerdictLine> spacings = SpacingVerdicts(rows);
    if (spacings.empty())
        return {};
    QStringList lines{QStringLiteral(" "), kSpacingSummaryTitle, QStringLiteral("Spacing  Comply"),
                      QStringLiteral("  (m)")};
    for (const SpacingVerdictLine& line : spacings)
        lines << FormatRight(QStringLiteral("###.#0"), line.Spacing) + QStringLiteral("    ") +
                     (line.Complies ? QStringLiteral("YES") : QStringLiteral("NO"));
    const std::optional<float> largest = LargestCompliantSpacing(spacings);
    lines << QStringLiteral("Largest compliant spacing: ") +
                 (largest ? QString::number(*largest, 'f', 2) + QStringLiteral(" m") : QStringLiteral("none"));
    return lines;
}

QString AppendReportFileLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // The buffered rest of the lines reaches the disk at the flush, where a full disk shows.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && WriteReportLines(file, lines) && file.flush())
        return QString();
    return QStringLiteral("the report '") + path + QStringLiteral("' cannot be written in full: ") + file.errorString();
}

QString StartResultsReport(const QString& path, const QStringList& headerLines)
{
    QFile::remove(path);
    return AppendReportFileLines(path, headerLines);
}

QString FinishResultsReport(const QString& path, const ShellState& shell, int countryMode,
                            const std::vector<RowVerdict>& rows, Clock& clock)
{
    QStringList lines{ResultsRule(countryMode)};
    lines << ResultsNotes(countryMode);
    lines << SpacingSummaryLines(rows);
    lines << ReportFooterLines(shell.ProgramVersion, shell.BuildText, clock.Now());
    return AppendReportFileLines(path, lines);
}

} // namespace lumivia
