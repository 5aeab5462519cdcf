#pragma once
// Builders for the design calculation tests: a temporary application folder set up the way
// start-up sets it, real I-table files taken from the example job, canned engine reports,
// and a progress recorder.
#include "app_paths.h"
#include "app_state.h"
#include "compliance.h"
#include "config_records.h"
#include "job_fields.h"
#include "job_lists.h"
#include "luminaire_history.h"
#include "platform/fake_desktop.h"
#include "run_progress.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace lumivia::test {

// The intensity block of the example job (examples/two-rows/VELDAT): a real I-table file.
inline QStringList ExampleITable()
{
    const auto lines = ReadTextLines(QStringLiteral(EXAMPLES_DIR "/two-rows/VELDAT"));
    if (!lines)
        return {};
    for (int i = 7; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        // The header is the first line in that layout that carries a name.
        const bool named = std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetter(); });
        if (named && line.size() >= 15 &&
            (line.mid(4, 11) == QLatin1String("   1   0   ") || line.mid(4, 11) == QLatin1String("   0   0   ")))
            return lines->mid(i);
    }
    return {};
}

// The example table with every value scaled: a second real-shaped luminaire.
inline QStringList ScaledITable(double factor)
{
    QStringList lines = ExampleITable();
    for (int i = 1; i < lines.size(); ++i) {
        QString scaled;
        const QString& line = lines[i];
        for (int c = 0; c + 4 <= line.size(); c += 4) {
            const int value = static_cast<int>(std::lround(line.mid(c, 4).trimmed().toInt() * factor));
            scaled += QStringLiteral("%1").arg(std::min(value, 9999), 4);
        }
        lines[i] = scaled;
    }
    return lines;
}

// A result line as the engine prints it: the label from column 6, the value ending in
// column 60.
inline QString ResultLine(const QString& label, double value)
{
    return (QString(5, u' ') + label).leftJustified(53, u' ') + QStringLiteral("%1").arg(value, 7, 'f', 2);
}

// An engine report with the given observers' values after the glare heading. An observer
// without Lbar (a single line) gives only its Ul.
struct CannedObserver {
    RowValues values;
    bool singleLine = false;
};

inline QStringList CannedReport(const std::vector<CannedObserver>& observers)
{
    QStringList lines{QStringLiteral("1 ROW POSITIONS    LEFTHAND EDGE"),
                      ResultLine(QStringLiteral("LEFT   (a line before the glare heading)"), 99),
                      QStringLiteral(" GLARE CALCULATION")};
    for (const CannedObserver& o : observers) {
        lines << QStringLiteral(" OBSERVER");
        if (!o.singleLine) {
            lines << ResultLine(QStringLiteral("AVERAGE LUMINANCE"), o.values.Lbar)
                  << ResultLine(QStringLiteral("OVERALL UNIFORMITY"), o.values.Uo)
                  << ResultLine(QStringLiteral("SURROUND ILLUMINANCE RATIO LEFT"), o.values.Esl)
                  << ResultLine(QStringLiteral("SURROUND ILLUMINANCE RATIO RIGHT"), o.values.Esr)
                  << ResultLine(QStringLiteral("THRESHOLD INCREMENT"), o.values.TI);
        }
        lines << ResultLine(QStringLiteral("LONGITUDINAL UNIFORMITY"), o.values.Ul);
    }
    return lines;
}

inline void WriteFileLines(const QString& path, const QStringList& lines)
{
    ASSERT_TRUE(WriteTextLines(path, lines)) << path.toStdString();
}

inline QStringList FileLines(const QString& path)
{
    return ReadTextLines(path).value_or(QStringList());
}

// The report lines between the heading rule and the closing rule (or the end).
inline QStringList ReportRows(const QString& path)
{
    const QStringList lines = FileLines(path);
    QStringList rows;
    int rules = 0;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("============"))) {
            if (++rules == 2)
                break;
            continue;
        }
        if (rules == 1)
            rows << line;
    }
    return rows;
}

struct RecordingProgress : RunProgress {
    QStringList captions;
    std::vector<double> values;
    double minimum = 0;
    double maximum = 0;
    bool visible = false;
    int shown = 0;
    void SetCaption(const QString& text) override { captions << text; }
    void SetRange(double lo, double hi) override
    {
        minimum = lo;
        maximum = hi;
    }
    void SetValue(double value) override { values.push_back(value); }
    std::vector<std::pair<int, int>> steps;  // (spacing, of how many)
    void SetStep(int step, int count) override { steps.emplace_back(step, count); }
    void SetVisible(bool on) override
    {
        visible = on;
        shown += on ? 1 : 0;
    }
};

// A temporary application folder: paths as start-up sets them, the R-table file, the
// example I-table as "lum.cie" and a small job.
struct DesignApp {
    QTemporaryDir dir;
    FakeDesktop fake;
    AppState state;

    DesignApp()
    {
        state.Shell.AppPath = dir.path() + QDir::separator();
        SetApplicationPaths(state.Shell, fake);
        state.Shell.CompanyName = QStringLiteral("TEST LIGHTING PTY LTD");
        QFile::copy(QStringLiteral(RTABLE_FILE), state.Shell.RTablePath);
        QFile(state.Shell.RTablePath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteFileLines(Path(QStringLiteral("lum.cie")), ExampleITable());
        LuminaireState& lum = state.Luminaire;
        lum.CurrentITable = Path(QStringLiteral("lum.cie"));
        lum.ITableLumNumber = 1;
        lum.LumDescription = QStringLiteral("TEST LUMINAIRE");
        lum.LampType = QStringLiteral("60W CMH");
        lum.StoresCode = QStringLiteral("S-1");
        lum.LumFlux = 6.85f;
        lum.MaintFactor = 0.8f;
        lum.UpcastAngle = 5.0f;
        lum.LightSource = 1;
        JobState& job = state.Job;
        job.JobName = QStringLiteral("TEST JOB").leftJustified(71, u' ');
        job.JobCategory = 5;
        job.JobRTable = 3;
        job.JobArrangement = 1;
        job.JobMountingHeight = 10;
        job.JobSpacingFrom = 30;
        job.JobSpacingUpto = 40;
        job.JobSpacingStep = 10;
        job.JobCarriagewayWidth = 7;
        job.JobMedianWidth = 0;
        job.JobOverhang1 = 1;
        job.JobOverhang2 = 0;
        job.JobTrafficFlow = 2;
    }
    QString Path(const QString& name) const { return state.Shell.AppPath + name; }
    Desktop desktop() { return fake.desktop(); }

    // Adds R-tables 5 and 10 (NZ R2, NZ N4) to the folder's R-table file, filled from other
    // real tables: the NZ tables themselves are printed only in the standard.
    void AddNzTables()
    {
        for (const auto& [number, source] : {std::pair{5, "R2.csv"}, std::pair{10, "R4.csv"}}) {
            QProcess tool;
            tool.start(QStringLiteral(LUMIVIA_TOOLS_PATH),
                       {QStringLiteral("import-rtable"), QStringLiteral("--file"), state.Shell.RTablePath,
                        QString::number(number), QStringLiteral(RTABLE_SOURCES_DIR "/") + QLatin1String(source)});
            ASSERT_TRUE(tool.waitForFinished(30000));
            ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        }
    }
};

// The saved job of the folder, as the job form writes it, for lumivia-calc.
inline void SaveJobForCalc(DesignApp& app, const QString& iTable)
{
    const LuminaireState& l = app.state.Luminaire;
    const JobState& j = app.state.Job;
    const auto q = [](const QString& text) { return u'"' + text + u'"'; };
    const auto n = [](double value) { return QString::number(value, 'g', 7); };
    test::WriteFileLines(app.state.Shell.FileNames[kSavedInputsFile],
                         {(QStringList{q(iTable), q(l.LumDescription), q(l.LampType), q(l.StoresCode), n(l.LumFlux),
                                       n(l.MaintFactor), n(l.UpcastAngle), n(l.LightSource), n(l.LumClassType),
                                       n(l.IPRating), n(l.UwlrPercent)} +
                           (l.InputPower > 0.0f ? QStringList{n(l.InputPower)} : QStringList{}))
                              .join(u','),
                          QStringList{q(j.JobName), n(j.JobCategory), n(j.JobRTable), n(j.JobArrangement),
                                      n(j.JobMountingHeight), n(j.JobSpacingFrom), n(j.JobSpacingUpto),
                                      n(j.JobSpacingStep)}
                              .join(u','),
                          QStringList{n(j.JobCarriagewayWidth), n(j.JobMedianWidth), n(j.JobOverhang1),
                                      n(j.JobOverhang2), n(j.JobTrafficFlow), n(j.JobLaneWidth), n(j.JobLanes)}
                              .join(u',')});
    ASSERT_TRUE(WriteConfigRecord(app.state.Shell.FileNames[kCompanyFile], 1, app.state.Shell.CompanyName));
}

// Remembers a file's own lamp flux (and input power, 0 for none) in the folder's history of
// luminaires used, as the description's OK does: multi-file runs and rankings take it from
// there.
inline void RememberLuminaire(const DesignApp& app, const QString& path, float flux, float power = 0.0f)
{
    LuminaireState lum = app.state.Luminaire;
    lum.CurrentITable = path;
    lum.LumFlux = flux;
    lum.InputPower = power;
    QString problem;
    ASSERT_TRUE(UpdateHistory(app.state.Shell.FileNames[kLuminairesUsedFile], lum, problem)) << problem.toStdString();
}

// --- the job forms ---------------------------------------------------------------------

struct TempApp {
    QTemporaryDir dir;
    FakeDesktop fake;
    AppState state;

    TempApp()
    {
        state.Shell.AppPath = dir.path() + QDir::separator();
        state.Shell.FileNames[kSavedInputsFile] = Path(QStringLiteral("Lumivia-Inputs.dat"));
        state.Shell.OutreachPath = Path(QStringLiteral("Lumivia-Outreach.dat"));
    }
    QString Path(const QString& name) const { return state.Shell.AppPath + name; }
    Desktop desktop() { return fake.desktop(); }
};

inline QString Arrangement(int number) { return ArrangementList().at(number - 1); }

// Two-way arrangement 4, 30 to 40 m by 5 over a 12 m carriageway.
inline JobFormFields ValidAustralianFields()
{
    JobFormFields f;
    f.JobName = QStringLiteral("Main Street");
    f.Category = QStringLiteral(" V3");
    f.RoadSurface = QStringLiteral(" CIE R3");
    f.Arrangement = Arrangement(4);
    f.MountingHeight = QStringLiteral("12");
    f.Spacing = QStringLiteral("30");
    f.Upto = QStringLiteral("40");
    f.Increment = QStringLiteral("5");
    f.CarriagewayWidth = QStringLiteral("12");
    f.Overhang1 = QStringLiteral("1");
    f.Overhang2 = QStringLiteral("1.5");
    f.TwoWay = true;
    return f;
}

// The same road as four 3.5 m lanes.
inline JobFormFields ValidNewZealandFields()
{
    JobFormFields f = ValidAustralianFields();
    f.RoadSurface.clear();
    f.CarriagewayWidth.clear();
    f.LaneWidth = QStringLiteral("3.5");
    f.Lanes = QStringLiteral("4");
    return f;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lumivia-calc run on an application folder, with its exit status and output.
struct CalcRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CalcRun RunCalc(const QString& folder, const QStringList& args,
                       const QString& program = QStringLiteral(LUMIVIA_CALC_PATH))
{
    QProcess calc;
    calc.start(program, args + QStringList{folder});
    EXPECT_TRUE(calc.waitForFinished(120000));
    return {calc.exitCode(), QString::fromLocal8Bit(calc.readAllStandardOutput()),
            QString::fromLocal8Bit(calc.readAllStandardError())};
}

} // namespace lumivia::test
