// lumivia-calc: runs the job saved in an application folder exactly as the desktop program's
// Calculate does, without a display.
//   lumivia-calc [--csv | --json | --summary] [--max-spacing [--rank-by poles|power|energy]] [--jobs N]
//                [--engine-process] [--shard K/N] [--lumens-policy stated|luminaire]
//                [--burning-hours H] [--itable FILE]... [--itable-dir DIR]...
//                [--limit "TI<=12"]... APPFOLDER
//   lumivia-calc [--chart OUT] [--pdf OUT.pdf] ... APPFOLDER (calc_pictures.h)
//   lumivia-calc --road FILE [--csv | --json] [--max-spacing] [--jobs N] [APPFOLDER]
//   lumivia-calc --job FILE [...] APPFOLDER     runs a job file (job_file.h) instead
//   lumivia-calc --save-job FILE APPFOLDER      writes the folder's saved job as a job file
// The folder's settings, country and saved job (Lumivia-Inputs.dat) are read the way
// start-up reads them, and the saved job must pass its job form's checks before anything
// runs; the engine found there runs with the folder as working folder. One
// --itable replaces the saved I-table; several run in multi-file mode (one folder). Each
// I-table named on the command line (an I-table, or an IES or EULUMDAT file converted as the
// import converts it) is calculated with its own lamp flux and input power. --limit adds a
// local limit on top of the category for this run. --road calculates an EN 13201 road file
// with the engine's EN 13201 mode, in this program, and the road surfaces of APPFOLDER (by
// default the program's own folder).
#include "app_paths.h"
#include "app_state.h"
#include "calc_output.h"
#include "calc_pictures.h"
#include "design_run.h"
#include "design_job_runner.h"
#include "process_engine_batch.h"
#include "engine_runner.h"
#include "file_helpers.h"
#include "format_right.h"
#include "itable_check.h"
#include "job_file.h"
#include "job_values.h"
#include "local_limits.h"
#include "max_spacing_run.h"
#include "on_threads.h"
#include "platform/qt/qt_system.h"
#include "results_report.h"
#include "rtable_block.h"
#include "road_run.h"
#include "run_lock.h"
#include "run_luminaires.h"
#include "saved_inputs.h"
#include "saved_job_check.h"
#include "settings_files.h"
#include "text_fields.h"
#include "uwlr.h"
#include "viewer_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>

#include "console_messages.h"
#include "console_streams.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using namespace lumivia;

// A run that went on to its end but whose results are not all the engine's answers.
constexpr int kFaultsStatus = 5;

// The drawing module, loaded when the command line asks for a picture (calc_pictures.h).
const CalcPictures* pictures = nullptr;

int Fail(const QString& text, int status = 1)
{
    Err() << "lumivia-calc: " << text << "\n";
    Err().flush();
    return status;
}

// A report the program would show is printed (without its bold and italic marks).
class ConsoleReports final : public ReportViewer {
public:
    explicit ConsoleReports(bool print) : print_(print) {}
    void ShowReportViewer(const QString& reportPath, int) override
    {
        const auto lines = ReadReportLines(reportPath);
        if (!lines) {
            problem_ = QStringLiteral("the report '") + reportPath + QStringLiteral("' cannot be read");
            return;
        }
        lastPath_ = reportPath;
        lastLines_ = *lines;
        if (!print_)
            return;
        for (const QString& line : *lines)
            Out() << StripReportMarks(line) << "\n";
        Out().flush();
    }
    // The last report shown, with its marks.
    const QString& lastPath() const { return lastPath_; }
    const QStringList& lastLines() const { return lastLines_; }
    // Why a report that should have been printed was not; empty when all were.
    const QString& problem() const { return problem_; }

private:
    bool print_;
    QString problem_;
    QString lastPath_;
    QStringList lastLines_;
};

// Progress on standard error, only when that is a terminal.
class TerminalProgress final : public RunProgress {
public:
    TerminalProgress() : enabled_(isatty(fileno(stderr)) != 0) {}
    void SetCaption(const QString& text) override
    {
        caption_ = text;
        Show();
    }
    void SetRange(double minimum, double maximum) override
    {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    void SetValue(double value) override
    {
        value_ = value;
        Show();
    }
    void SetStep(int step, int steps) override
    {
        step_ = steps > 0 ? QStringLiteral(" spacing %1 of %2").arg(step).arg(steps) : QString();
        Show();
    }
    void SetVisible(bool visible) override
    {
        if (enabled_ && !visible && visible_)
            Err() << "\n";
        visible_ = visible;
        Err().flush();
    }

private:
    void Show()
    {
        if (!enabled_ || !visible_)
            return;
        const double span = maximum_ - minimum_;
        const int percent = span > 0 ? static_cast<int>(100.0 * (value_ - minimum_) / span) : 0;
        Err() << "\r" << caption_ << step_ << " " << qBound(0, percent, 100) << "%   ";
        Err().flush();
    }

    bool enabled_;
    bool visible_ = false;
    QString caption_;
    QString step_;
    double minimum_ = 0;
    double maximum_ = 0;
    double value_ = 0;
};

// The luminaire number of an I-table file: columns 1-4 of its first line, as the I-table
// selection takes it; 0 for a library luminaire ("#" and its code).
std::int16_t LuminaireNumber(const QString& path)
{
    if (path.startsWith(u'#'))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<std::int16_t>(LeadingNumber(QString::fromLatin1(file.readLine().left(4))));
}

int Usage()
{
    Err() << "usage: lumivia-calc [--csv | --json | --summary] [--max-spacing [--rank-by poles|power|energy]] [--jobs N]\n"
             "                    [--engine-process] [--shard K/N] [--no-wait] [--lumens-policy stated|luminaire]\n"
             "                    [--burning-hours H] [--itable FILE]... [--itable-dir DIR]...\n"
             "                    [--limit \"TI<=12\"]... [--job FILE] APPFOLDER\n"
             "       lumivia-calc --road FILE [--csv | --json] [--max-spacing] [--jobs N]\n"
             "                    [--lumens-policy stated|luminaire] [APPFOLDER]\n"
             "       lumivia-calc --save-job FILE APPFOLDER\n"
             "  Runs the job saved in APPFOLDER (Lumivia-Inputs.dat) with the engine there and\n"
             "  prints the spacing results report; --csv prints the result rows as CSV instead,\n"
             "  --json as one JSON document with the same fields; --summary prints only the\n"
             "  report's summary: each spacing's verdict and the largest compliant spacing.\n"
             "  --itable replaces the saved I-table; several files (one folder) run in multi-file\n"
             "  mode and collect their reports in MultiResults.dat in that folder. --itable-dir\n"
             "  names every I-table, IES and EULUMDAT file of a folder. IES (.ies) and EULUMDAT\n"
             "  (.ldt) files are converted as the import converts them; one whose intensities give\n"
             "  more flux than the lamp lumens it states is refused unless --lumens-policy says\n"
             "  which to normalise by: the lumens stated, or the luminaire's own flux.\n"
             "  Each file runs with its own lamp flux and input power: from the library, the\n"
             "  saved or remembered description of that file, or the IES/EULUMDAT file itself;\n"
             "  a file whose flux is not known refuses the run.\n"
             "  --max-spacing prints, as CSV ranked best first, the largest spacing (0.1 m grid)\n"
             "  at which the whole job complies for each I-table: every 0.1 m step from the top of\n"
             "  the range down is calculated until one complies; with the input power, the power\n"
             "  per km and the energy per km and year at the burning hours (--burning-hours,\n"
             "  default: the folder's output settings, else 4200). --rank-by power or energy puts\n"
             "  the least first, the luminaires whose power is not known last.\n"
             "  The engine runs in this program on N threads (--jobs N, default: the number of\n"
             "  processors); --engine-process runs the engine program instead, N at once. Either\n"
             "  way the report, the kept VELOUT- copies and the folder's VELDAT and VELOUT are\n"
             "  those of one engine program at a time. --shard K/N takes the K-th of N equal parts\n"
             "  of the --itable list.\n"
             "  --job FILE runs the job file (.lvj) instead of the folder's saved job: its\n"
             "  luminaire, job, country and outreach texts, with the same checks and outputs.\n"
             "  --save-job FILE APPFOLDER writes the folder's saved job, with its country and\n"
             "  outreach texts, as a job file, and runs nothing.\n"
             "  --limit adds a local limit on top of the lighting category, for the run, the rows'\n"
             "  verdicts and the search alike: Lav, Uo, Ul or SR (surround ratio, both sides) with\n"
             "  >=, TI or UWLR with <=, e.g. --limit \"TI<=12\" --limit \"Ul>=0.6\". It takes the\n"
             "  place of the saved job's limit of that criterion; one looser than the category's\n"
             "  is refused.\n"
             "  --chart OUT writes the results chart (.png, .svg or .pdf by OUT's extension);\n"
             "  --pdf OUT.pdf writes the spacing results report as it prints, with its chart.\n"
             "  With --max-spacing they write the ranking chart (bars of W/km when ranking by power\n"
             "  or energy, of poles per km otherwise) and the search's report with it.\n"
             "  A calculation waits while another one runs in the same folder (their engine files\n"
             "  and results are shared); --no-wait refuses at once instead.\n"
             "  --road FILE calculates an EN 13201 road file (classes M, C, P) for each spacing of\n"
             "  its range and prints the report (inputs, per-observer figures, the class limits,\n"
             "  the verdict); --csv prints class,spacing_m,Lav,Uo,Ul,fTI,REI,Eav,Emin,comply, --json\n"
             "  the same fields. With --max-spacing it prints the largest compliant spacing on the\n"
             "  0.1 m grid of the range (every step from the top down until one complies). The road\n"
             "  surfaces are APPFOLDER's RTables2005.DAT (default: the program's folder).\n"
             "  Exit status: 0 done; 1 refused; 2 usage; 3 the engine timed out; 4 cancelled;\n"
             "  5 done with faults (an engine that failed, a report not written in full),\n"
             "  each named on standard error.\n";
    Err().flush();
    return 2;
}

// A command line that cannot be used: what is wrong, then the usage.
int UsageError(const QString& text)
{
    Err() << "lumivia-calc: " << text << "\n";
    return Usage();
}

// Reads the folder the way start-up does, without a window. An empty text when it is
// ready, otherwise why it cannot run.
QString LoadFolder(AppState& state, Clock& clock, const QString& folder, const QString& jobFile = QString(),
                   bool needEngine = true)
{
    ShellState& shell = state.Shell;
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("'") + folder + QStringLiteral("' is not a folder");
    shell.AppPath = MakeAppPath(info.absoluteFilePath(), shell.NetworkSharePrefix);
    QDir::setCurrent(shell.AppPath);
    SetApplicationPaths(shell, clock);
    // Scratch files of a run that was killed, as the desktop program's start clears them.
    RemoveStaleScratchFiles(shell.AppPath, clock.Now());
    if (FileExists(shell.FileNames[kOutputSettingsFile]))
        ReadOutputSettings(shell.FileNames[kOutputSettingsFile], shell);
    ReadOutreachTexts(shell.OutreachPath, state.Job);
    shell.CompanyName = ReadCompanyName(shell.FileNames[kCompanyFile]);
    if (FileExists(shell.FileNames[kCountryFile]))
        shell.CountryMode = ReadCountryMode(shell.FileNames[kCountryFile]);
    if (needEngine && !FileExists(shell.EnginePath))
        return QStringLiteral("Cannot find file '") + shell.EnginePath + QStringLiteral("'");
    // A job file brings its own luminaire, job, outreach texts and country.
    if (!jobFile.isEmpty()) {
        QString problem;
        const std::optional<JobFile> job = ReadJobFile(jobFile, &problem);
        if (!job)
            return problem;
        state.Luminaire = job->Luminaire;
        state.Job = job->Job;
        shell.CountryMode = job->CountryMode;
        state.Luminaire.ITableLumNumber = LuminaireNumber(state.Luminaire.CurrentITable);
        return QString();
    }
    if (!FileExists(shell.FileNames[kSavedInputsFile]))
        return QStringLiteral("no saved job: '") + shell.FileNames[kSavedInputsFile] + QStringLiteral("' not found");
    const JobState outreach = state.Job;
    if (QString problem; !ReadSavedInputs(shell.FileNames[kSavedInputsFile], state.Luminaire, state.Job, &problem))
        return QStringLiteral("the saved job '") + shell.FileNames[kSavedInputsFile] + QStringLiteral("' cannot be read: ") + problem;
    state.Job.JobOutreach1 = outreach.JobOutreach1;
    state.Job.JobOutreach2 = outreach.JobOutreach2;
    state.Luminaire.ITableLumNumber = LuminaireNumber(state.Luminaire.CurrentITable);
    return QString();
}

// A command-line I-table checked as the I-table selection checks it, on a scratch copy:
// an empty problem when it is usable, and its absolute name; the notices the check shows.
struct FileCheck {
    QString problem;
    QString path;
    std::vector<Notice> notices;
};

template <typename CopyName>
FileCheck CheckITableCopy(const QString& file, CopyName copyName)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return {QStringLiteral("Cannot find file '") + file + QStringLiteral("'"), {}, {}};
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    // An IES or EULUMDAT file is checked as it is converted, with the run's luminaires.
    if (IsPhotometryFile(file))
        return {{}, path, {}};
    const QString copy = copyName();
    ITableConversion conversion = ConvertITable(info.absoluteFilePath(), copy);
    DeleteFileIfExists(copy);
    if (!conversion.problem.isEmpty())
        return {ITableNotCheckedText(file, conversion.problem), {}, std::move(conversion.notices)};
    if (conversion.code > 0)
        return {file + QStringLiteral(": ") + ITableFailureText(conversion.code), {}, std::move(conversion.notices)};
    return {{}, path, std::move(conversion.notices)};
}

// The command line's I-tables checked, on up to `threads` threads; `absolute` gets their
// absolute names. Each file's notices are shown in the files' order up to the first file at
// fault, whose problem is given back (empty when all are usable). A catalogue's copies go to
// a scratch folder of the program's own, one name a file: a name from the clock would wait
// for the clock's text to change each time.
QString CheckITableFiles(AppState& state, const Desktop& desktop, const QStringList& files, int threads,
                         QStringList& absolute)
{
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/lumivia-check-XXXXXX"));
    std::vector<FileCheck> checks(static_cast<std::size_t>(files.size()));
    if (scratch.isValid()) {
        OnThreads(static_cast<int>(files.size()), threads, [&](int i) {
            checks[static_cast<std::size_t>(i)] =
                CheckITableCopy(files[i], [&] { return scratch.filePath(QStringLiteral("itable-%1.tmp").arg(i)); });
        });
    } else {
        ShellState& shell = state.Shell;
        for (qsizetype i = 0; i < files.size(); ++i)
            checks[static_cast<std::size_t>(i)] = CheckITableCopy(files[i], [&] {
                return shell.AppPath + MakeTempFileName(*desktop.clock, shell.LastTempStamp, shell.AppPath);
            });
    }
    absolute.clear();
    for (const FileCheck& check : checks) {
        desktop.messages->Show(check.notices);
        if (!check.problem.isEmpty())
            return check.problem;
        absolute << check.path;
    }
    return QString();
}

// The luminaires of command-line files: each with its table and its own flux and power (the
// saved luminaire's description counts for its own file). An empty text when all can be
// taken, otherwise every file at fault, one a line.
QString ResolveFiles(const AppState& state, const QStringList& absolute, ConvertedTables& tables,
                     std::vector<RunLuminaire>& luminaires)
{
    RunLuminaires resolved = ResolveRunLuminaires(state, absolute, &state.Luminaire, tables);
    luminaires = std::move(resolved.Luminaires);
    return resolved.Problems.join(u'\n');
}

// Puts the I-tables of the command line in place of the saved one. An empty text when
// they are usable. One file takes the saved description with its own flux and power; the
// files of a multi-file run find theirs as the run starts.
QString UseITables(AppState& state, const Desktop& desktop, const QStringList& files, int threads,
                   ConvertedTables& tables)
{
    ShellState& shell = state.Shell;
    QStringList absolute;
    if (const QString problem = CheckITableFiles(state, desktop, files, threads, absolute); !problem.isEmpty())
        return problem;
    if (absolute.size() == 1) {
        std::vector<RunLuminaire> luminaires;
        if (const QString problem = ResolveFiles(state, absolute, tables, luminaires); !problem.isEmpty())
            return problem;
        const RunLuminaire& luminaire = luminaires.front();
        state.Luminaire.CurrentITable = absolute.first();
        state.Luminaire.ITableLumNumber = LuminaireNumber(luminaire.Table);
        state.Luminaire.LumFlux = luminaire.Figures.Flux.value_or(state.Luminaire.LumFlux);
        state.Luminaire.InputPower = luminaire.Figures.InputPower;
        if (shell.CountryMode == 1) {
            const std::optional<float> uwlr =
                ComputeUwlr(desktop, shell, shell.UwlrFilePrefix, luminaire.Table, state.Luminaire.UpcastAngle);
            if (!uwlr)
                return UwlrProblem(absolute.first());
            state.Luminaire.UwlrPercent = *uwlr;
        }
        return QString();
    }
    if (shell.CountryMode == 1)
        return QStringLiteral("Multi File Mode not Avaiable in New Zealand Mode yet.");
    if (absolute.size() > 200)
        return QStringLiteral("Too many files have been selected (maximum of 200), choose again.");
    const QString folder = QFileInfo(absolute.first()).absolutePath();
    MultiFileState& multi = state.MultiFile;
    multi.MultiFileMode = 1;
    multi.MultiFileCount = 0;
    for (const QString& path : absolute) {
        if (QFileInfo(path).absolutePath() != folder)
            return QStringLiteral("the I-tables of one multi-file run must be in one folder");
        multi.MultiFileNames[static_cast<std::size_t>(++multi.MultiFileCount)] = QFileInfo(path).fileName();
    }
    multi.MultiFileFolder = QDir::toNativeSeparators(folder) + QDir::separator();
    return QString();
}

// Part k (from 1) of n equal parts of a list, in order: items [(k-1)L/n, kL/n).
QStringList ShardOf(const QStringList& items, int k, int n)
{
    const qsizetype size = items.size();
    const qsizetype first = size * (k - 1) / n;
    const qsizetype last = size * k / n;
    return items.mid(first, last - first);
}

// "K/N" with 1 <= K <= N.
bool ParseShard(const QString& text, int& k, int& n)
{
    const QStringList parts = text.split(u'/');
    bool okK = false;
    bool okN = false;
    if (parts.size() == 2) {
        k = parts[0].toInt(&okK);
        n = parts[1].toInt(&okN);
    }
    return okK && okN && n >= 1 && k >= 1 && k <= n;
}

// The luminaires of a search: the saved I-table, or each file of the command line, checked
// as the I-table selection checks it, each with its own flux and power. An empty text when
// they are usable.
QString SearchLuminaires(AppState& state, const Desktop& desktop, const QStringList& files, bool saved, int threads,
                         ConvertedTables& tables, std::vector<LuminaireToSearch>& luminaires)
{
    ShellState& shell = state.Shell;
    if (saved) {
        QString problem;
        luminaires = SelectedLuminaires(state, desktop, tables, problem);
        return problem;
    }
    QStringList absolute;
    if (const QString problem = CheckITableFiles(state, desktop, files, threads, absolute); !problem.isEmpty())
        return problem;
    std::vector<RunLuminaire> resolved;
    if (const QString problem = ResolveFiles(state, absolute, tables, resolved); !problem.isEmpty())
        return problem;
    // The UWLRs one after another: their cache knows a file by its time stamp in local time,
    // which the C library's time zone code gives under locks a thread checker cannot follow,
    // and a lookup costs a fraction of a millisecond.
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        const QString& table = resolved[i].Table;
        const std::optional<float> uwlr = ComputeUwlr(desktop, shell, shell.UwlrFilePrefix, table, state.Luminaire.UpcastAngle);
        if (!uwlr)
            return UwlrProblem(absolute[static_cast<qsizetype>(i)]);
        luminaires.push_back({files[static_cast<qsizetype>(i)], table, LuminaireNumber(table), *uwlr, resolved[i].Figures});
    }
    return QString();
}

// 0 when everything printed reached standard output, otherwise the fault (a full disk under
// a redirection).
int OutputWritten()
{
    Out().flush();
    if (Out().status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    return Fail(QStringLiteral("standard output cannot be written in full"), kFaultsStatus);
}

// How lumivia-calc ranks and prints.
struct RankingChoice {
    RankBy by = RankBy::Poles;
    CalcFormat format = CalcFormat::Csv;
    QString chartPath;  // the ranking chart, when asked for
    QString pdfPath;    // the search's report with the chart, when asked for
};

int RunMaxSpacing(AppState& state, const Desktop& desktop, const QStringList& files, bool saved,
                  const EngineChoice& engines, ConvertedTables& tables, const RankingChoice& ranking)
{
    std::vector<LuminaireToSearch> luminaires;
    if (const QString problem = SearchLuminaires(state, desktop, files, saved, engines.parallel, tables, luminaires); !problem.isEmpty())
        return Fail(problem);
    const MaxSpacingOutcome outcome = RunMaxSpacingSearch(state, luminaires, engines);
    switch (outcome.End) {
    case MaxSpacingEnd::Done:
        break;
    case MaxSpacingEnd::Refused:
        return Fail(outcome.Problem);
    case MaxSpacingEnd::Failed:
        return Fail(QStringLiteral("the search stopped: ") + outcome.Problem, kFaultsStatus);
    case MaxSpacingEnd::Cancelled:
        return 4;
    case MaxSpacingEnd::TimedOut:
        desktop.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                          EngineTimeOutMessage(state.Shell.EnginePath, kTimedOutCode, SupportContact(state.Shell.AppPath)));
        return 3;
    }
    const EnergyBasis basis = JobEnergyBasis(state.Job, state.Shell.CountryMode, state.Shell.AnnualBurningHours);
    std::vector<LuminaireAnswer> answers = outcome.Answers;
    RankAnswers(answers, ranking.by, basis);
    if (ranking.by != RankBy::Poles) {
        for (const LuminaireAnswer& answer : answers)
            if (answer.Answer.Best && !answer.Figures.PowerKnown())
                Err() << "lumivia-calc: " << answer.ITable
                      << ": no input power is known for this luminaire; it is ranked last, without energy figures\n";
        Err().flush();
    }
    PrintRanking(Out(), answers, basis, ranking.format);
    if (const int status = OutputWritten(); status != 0)
        return status;
    if (!ranking.chartPath.isEmpty())
        if (const QString problem = pictures->WriteRankingChart(answers, state, ranking.by, ranking.chartPath);
            !problem.isEmpty())
            return Fail(QDir::toNativeSeparators(ranking.chartPath) + QStringLiteral(": ") + problem);
    if (!ranking.pdfPath.isEmpty()) {
        const QStringList lines = MaxSpacingReportLines(state, answers, outcome.Range, desktop.clock->Now());
        if (const QString problem = pictures->WriteRankingPdf(answers, state, ranking.by,
                                                              state.Shell.AppPath + QStringLiteral("Lumivia-MaxSpacing.dat"),
                                                              lines, ranking.pdfPath);
            !problem.isEmpty())
            return Fail(QDir::toNativeSeparators(ranking.pdfPath) + QStringLiteral(": ") + problem);
    }
    return 0;
}

// --save-job: the folder's saved job, as start-up reads it, written as a job file.
int SaveJob(const QString& target, const QString& folder)
{
    AppState state;
    SystemClock clock;
    if (const QString problem = LoadFolder(state, clock, folder, QString(), false); !problem.isEmpty())
        return Fail(problem);
    if (const QString outOfRange = OutOfRangeSavedValue(state.Luminaire, state.Job); !outOfRange.isEmpty())
        return Fail(QStringLiteral("the saved job '") + state.Shell.FileNames[kSavedInputsFile] +
                    QStringLiteral("' cannot be used: ") + outOfRange);
    if (!WriteJobFile(target, JobFileOf(state)))
        return Fail(QStringLiteral("the job file '") + QDir::toNativeSeparators(target) +
                    QStringLiteral("' cannot be written"));
    return 0;
}

} // namespace

// An EN 13201 road file calculated in this program: the report, the rows as CSV or JSON, or
// the largest compliant spacing. Nothing is written to the application folder.
int RunRoad(const QString& roadFile, const QString& appFolder, bool csv, bool json, bool maxSpacing, int jobs,
            LumensPolicy lumensPolicy)
{
    if (!QFileInfo(appFolder).isDir())
        return Fail(QStringLiteral("'") + appFolder + QStringLiteral("' is not a folder"));
    ConvertedTables tables(lumensPolicy);
    const ITableOpener opener = [&tables](const QString& path, QString& problem) {
        const ConvertedTables::Opened opened = tables.Open(path);
        problem = opened.problem;
        return opened.table;
    };
    const RoadInputsRead read = LoadRoadInputs(QFileInfo(roadFile).absoluteFilePath(),
                                               QDir(appFolder).filePath(kRTableFileName), opener);
    if (!read.Ok)
        return Fail(read.Error);
    const CalcFormat format = json ? CalcFormat::Json : CalcFormat::Csv;
    if (maxSpacing) {
        PrintRoadAnswer(Out(), read.Inputs.Road, SearchRoadSpacing(read.Inputs, jobs), format);
        return 0;
    }
    const std::vector<engine::en13201::SpacingFigures> figures =
        CalculateRoadSpacings(read.Inputs, engine::en13201::RangeSpacings(read.Inputs.Road.Spacing), jobs);
    if (csv || json) {
        PrintRoadRows(Out(), read.Inputs.Road, figures, format);
        return 0;
    }
    for (const QString& line : RoadReportLines(read.Inputs, figures))
        Out() << line << "\n";
    Out().flush();
    return 0;
}

int main(int argc, char** argv)
{
    // The chart and the PDF are drawn with widgets' Qt Charts and fonts: offscreen when no
    // platform is set, as a batch run shows no window.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || qstrcmp(argv[i], "--chart") == 0 || qstrcmp(argv[i], "--pdf") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (drawing) {
        QString problem;
        if (pictures = LoadCalcPictures(problem); !pictures)
            return Fail(problem);
    }
    std::unique_ptr<QCoreApplication> application =
        pictures ? pictures->MakeApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    if (const QString shown = NonUtf8Argument(argc, argv); !shown.isEmpty())
        return Fail(NonUtf8ArgumentText(shown));
    QString chartPath;
    QString pdfPath;
    bool csv = false;
    bool json = false;
    bool summary = false;
    QString jobFile;
    QString saveJobFile;
    bool maxSpacing = false;
    std::optional<RankBy> rankBy;
    LumensPolicy lumensPolicy = LumensPolicy::None;
    std::optional<double> burningHours;
    bool noWait = false;
    bool engineProcess = false;
    int jobs = 0;
    int shardK = 1;
    int shardN = 1;
    QStringList iTables;
    QString roadFile;
    bool limited = false;
    LocalLimits limits;
    QStringList positional;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--csv")) {
            csv = true;
        } else if (args[i] == QLatin1String("--json")) {
            json = true;
        } else if (args[i] == QLatin1String("--summary")) {
            summary = true;
        } else if (args[i] == QLatin1String("--job") || args[i] == QLatin1String("--save-job")) {
            if (i + 1 >= args.size())
                return Usage();
            // Taken from the folder the program is started in, before it works in APPFOLDER.
            (args[i] == QLatin1String("--job") ? jobFile : saveJobFile) = QFileInfo(args[i + 1]).absoluteFilePath();
            ++i;
        } else if (args[i] == QLatin1String("--rank-by")) {
            if (++i >= args.size() || !(rankBy = ParseRankBy(args[i])))
                return Usage();
        } else if (args[i] == QLatin1String("--lumens-policy")) {
            const std::optional<LumensPolicy> policy = ++i < args.size() ? ParseLumensPolicy(args[i]) : std::nullopt;
            if (!policy)
                return Usage();
            lumensPolicy = *policy;
        } else if (args[i] == QLatin1String("--burning-hours")) {
            bool ok = false;
            if (++i >= args.size() || (burningHours = args[i].toDouble(&ok), !ok) || !(*burningHours > 0.0) ||
                *burningHours > 8784.0)
                return Usage();
        } else if (args[i] == QLatin1String("--itable-dir")) {
            if (++i >= args.size())
                return Usage();
            // Taken from the folder the program is started in, before it works in APPFOLDER.
            const QString folder = QFileInfo(args[i]).absoluteFilePath();
            if (!QFileInfo(folder).isDir())
                return Fail(QStringLiteral("'") + args[i] + QStringLiteral("' is not a folder"));
            const QStringList found = PhotometryFilesIn(folder);
            if (found.isEmpty())
                return Fail(QStringLiteral("'") + args[i] +
                            QStringLiteral("' holds no I-table (.cie), IES (.ies) or EULUMDAT (.ldt) file"));
            iTables << found;
        } else if (args[i] == QLatin1String("--max-spacing")) {
            maxSpacing = true;
        } else if (args[i] == QLatin1String("--road")) {
            if (++i >= args.size() || !roadFile.isEmpty())
                return Usage();
            roadFile = args[i];
        } else if (args[i] == QLatin1String("--no-wait")) {
            noWait = true;
        } else if (args[i] == QLatin1String("--engine-process")) {
            engineProcess = true;
        } else if (args[i] == QLatin1String("--jobs")) {
            bool ok = false;
            if (++i >= args.size() || (jobs = args[i].toInt(&ok), !ok) || jobs < 1)
                return Usage();
        } else if (args[i] == QLatin1String("--shard")) {
            if (++i >= args.size() || !ParseShard(args[i], shardK, shardN))
                return Usage();
        } else if (args[i] == QLatin1String("--chart") || args[i] == QLatin1String("--pdf")) {
            if (i + 1 >= args.size())
                return Usage();
            (args[i] == QLatin1String("--chart") ? chartPath : pdfPath) = args[i + 1];
            ++i;
        } else if (args[i] == QLatin1String("--itable")) {
            if (++i >= args.size())
                return Usage();
            iTables << args[i];
        } else if (args[i] == QLatin1String("--limit")) {
            if (++i >= args.size())
                return Usage();
            QString problem;
            const std::optional<LocalLimit> limit = ParseLocalLimit(args[i], &problem);
            if (!limit)
                return UsageError(QStringLiteral("--limit \"") + args[i] + QStringLiteral("\": ") + problem);
            if (LimitValue(limits, limit->Name))
                return UsageError(QStringLiteral("--limit \"") + args[i] + QStringLiteral("\": ") +
                                  LimitNameText(limit->Name) + QStringLiteral(" is limited twice"));
            SetLimitValue(limits, limit->Name, limit->Value);
            limited = true;
        } else if (args[i].startsWith(QLatin1String("-"))) {
            return Usage();
        } else {
            positional << args[i];
        }
    }
    if (!roadFile.isEmpty()) {
        // The saved job's options have no meaning for a road file.
        if (positional.size() > 1 || !iTables.isEmpty() || !chartPath.isEmpty() || !pdfPath.isEmpty() || rankBy ||
            burningHours || noWait || engineProcess || shardN > 1 || limited || (csv && json) || summary ||
            !jobFile.isEmpty() || !saveJobFile.isEmpty())
            return Usage();
        const int threads = jobs > 0 ? std::min(jobs, MostParallelJobs()) : QThread::idealThreadCount();
        return RunRoad(roadFile, positional.isEmpty() ? QCoreApplication::applicationDirPath() : positional.first(),
                       csv, json, maxSpacing, threads, lumensPolicy);
    }
    if (positional.size() != 1)
        return Usage();
    if (!saveJobFile.isEmpty() && args.size() != 3)
        return Usage();
    if (!saveJobFile.isEmpty())
        return SaveJob(saveJobFile, positional.first());
    if ((csv && json) || (rankBy && !maxSpacing) || (summary && (csv || json || maxSpacing)))
        return Usage();
    // A picture format is refused before the engine runs.
    if (pictures)
        if (const QString problem = pictures->CheckTargets(chartPath, pdfPath); !problem.isEmpty())
            return Fail(problem);
    if (jobs > MostParallelJobs()) {
        Err() << "lumivia-calc: --jobs " << jobs << " is more engines than " << QThread::idealThreadCount()
              << " processors can run: " << MostParallelJobs() << " run at once\n";
        Err().flush();
        jobs = MostParallelJobs();
    }
    const bool savedITable = iTables.isEmpty();
    if (shardN > 1 && savedITable)
        return Fail(QStringLiteral("--shard needs the I-tables as --itable files"));
    iTables = ShardOf(iTables, shardK, shardN);

    AppState state;
    SystemClock clock;
    QtProcessRunner processes(clock);
    ConsoleMessages messages(Out(), Err(), CalcConsole());
    ConsoleReports reports(!csv && !json && !summary);
    Desktop desktop;
    desktop.messages = &messages;
    desktop.clock = &clock;
    desktop.processes = &processes;
    desktop.reports = &reports;

    RemoveAbandonedEngineFolders();
    if (const QString problem = LoadFolder(state, clock, positional.first(), jobFile); !problem.isEmpty())
        return Fail(problem);
    if (burningHours)
        state.Shell.AnnualBurningHours = *burningHours;
    // The I-tables of the IES and EULUMDAT files named, for as long as the program runs.
    ConvertedTables tables(lumensPolicy);
    // A calculation uses the folder's engine files and results files; the search runs its
    // engines in scratch folders of its own and writes nothing there.
    RunLock lock(state.Shell);
    if (!maxSpacing && !lock.Take(0)) {
        if (noWait || lock.error() != QLockFile::LockFailedError)
            return Fail(lock.FailureText());
        Err() << "lumivia-calc: waiting for the calculation of " << lock.Holder() << " in this folder to finish\n";
        Err().flush();
        if (!lock.Take(-1))
            return Fail(lock.FailureText());
    }
    // The saved job meets the checks of its job form before anything runs, and the run uses
    // what the form's Calculate would store; the saved file itself is left as it is. The
    // limits of the command line take the place of the saved ones of the same criteria, and
    // are checked against the category with them.
    for (const LimitName name : kLimitNames)
        if (const auto value = LimitValue(limits, name))
            SetLimitValue(state.Job.JobLocalLimits, name, value);
    const JobCountry country = state.Shell.CountryMode == 1 ? JobCountry::NewZealand : JobCountry::Australia;
    const SavedJobCheck checked = CheckSavedJob(state.Luminaire, state.Job, country, state.Shell.LegacyEngine);
    if (!checked.Check.Passed()) {
        if (const QString looser = LooserLimitProblem(limits, checked.Job.JobCategory, state.Shell.CountryMode);
            checked.Check.Field == JobField::LocalLimits && !looser.isEmpty())
            return Fail(looser);
        return Fail((jobFile.isEmpty() ? QStringLiteral("the saved job")
                                       : QStringLiteral("the job '") + QDir::toNativeSeparators(jobFile) + u'\'') +
                    QStringLiteral(" cannot be calculated: ") + SavedJobRefusal(checked));
    }
    state.Job = checked.Job;
    EngineChoice engines;
    engines.inProcess = !engineProcess;
    engines.parallel = jobs > 0 ? jobs : DefaultParallelJobs();
    engines.enginePath = state.Shell.EnginePath;
    engines.processes = &processes;
    engines.clock = &clock;
    if (maxSpacing)
        return RunMaxSpacing(state, desktop, iTables, savedITable, engines, tables,
                             {rankBy.value_or(RankBy::Poles), json ? CalcFormat::Json : CalcFormat::Csv, chartPath,
                              pdfPath});
    if (savedITable != iTables.isEmpty()) {
        // This shard's part of the list is empty: nothing to calculate.
        return 0;
    }
    if (!iTables.isEmpty())
        if (const QString problem = UseITables(state, desktop, iTables, engines.parallel, tables); !problem.isEmpty())
            return Fail(problem);

    std::vector<ResultRecord> records;
    DesignRunContext context{state, desktop, SupportContact(state.Shell.AppPath), &records};
    context.tables = &tables;
    context.parallelJobs = engines.parallel;
    context.engineInProcess = engines.inProcess;
    TerminalProgress progress;
    RunOutcome outcome;
    if (state.Shell.CountryMode == 1) {
        state.Job.CalcStateNZ = -1;
        outcome = RunNewZealandCalculation(context, progress);
    } else {
        state.Job.CalcState = -1;
        outcome = RunAustralianCalculation(context, progress);
    }
    // The last engine job is scratch once the program ends.
    DeleteFileIfExists(state.Shell.FileNames[kWorkFile]);
    if (!reports.problem().isEmpty())
        RecordRunFault(context, reports.problem());
    // The rows stand as the report gives them; what made some of them no answer is told.
    const auto faults = [&] {
        for (const QString& fault : context.faults)
            Err() << "lumivia-calc: " << fault << "\n";
        Err().flush();
        return context.faults.isEmpty() ? 0 : kFaultsStatus;
    };
    switch (outcome) {
    case RunOutcome::Completed:
        if (csv || json)
            PrintResultRows(Out(), records, state.Job, state.Shell.CountryMode, json ? CalcFormat::Json : CalcFormat::Csv);
        if (summary)
            PrintSpacingSummary(Out(), records);
        if (!chartPath.isEmpty())
            if (const QString problem = pictures->WriteRunChart(records, state, chartPath); !problem.isEmpty())
                return Fail(QDir::toNativeSeparators(chartPath) + QStringLiteral(": ") + problem);
        if (!pdfPath.isEmpty())
            if (const QString problem =
                    pictures->WriteRunPdf(records, state, reports.lastPath(), reports.lastLines(), pdfPath);
                !problem.isEmpty())
                return Fail(QDir::toNativeSeparators(pdfPath) + QStringLiteral(": ") + problem);
        if (const int status = OutputWritten(); status != 0)
            return status;
        return faults();
    case RunOutcome::Aborted:
        faults();
        return 4;
    case RunOutcome::Refused:
        return 1;
    case RunOutcome::Ended:
        faults();
        return 3;
    }
    return 3;
}
