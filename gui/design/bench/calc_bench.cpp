// lumivia-calc as whole processes: a 99-spacing New Zealand job (two-way arrangement 1, Normal
// and Oncoming, both NZ surfaces, two observer layouts: 792 engine runs), and the exact
// largest-compliant-spacing search of one luminaire and of 20. Each with the engine's code in
// the process (engine:0) and side by side with the engine program (engine:1, --engine-process).
// peak_rss_mb is the largest resident size of any lumivia-calc run so far.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "luminaire_history.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

constexpr int kSpacings = 99;
constexpr int kEngineRuns = kSpacings * 2 /*surfaces*/ * 2 /*passes*/ * 2 /*layouts*/;

void WriteLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    for (const QString& line : lines)
        file.write(line.toLatin1() + "\r\n");
}

bool Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// lumivia-calc with `args`, the engine's code (engine 0) or the engine program (engine 1).
bool RunCalc(benchmark::State& state, QStringList args, int engine)
{
    if (engine == 1)
        args.prepend(QStringLiteral("--engine-process"));
    const bool ok = Run(QStringLiteral(LUMIVIA_CALC_PATH), args);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return ok;
}

// An application folder with the engine, the R-tables (NZ tables filled from R2 and R4),
// the example's I-table and the saved New Zealand job.
// With LUMIVIA_BENCH_KEEP set the folder stays, named on stderr, to be profiled by hand.
QString MakeFolder(QTemporaryDir& dir)
{
    const QString app = dir.path() + QDir::separator();
    if (qEnvironmentVariableIsSet("LUMIVIA_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::fprintf(stderr, "folder kept: %s\n", qPrintable(app));
    }
    QFile::copy(QStringLiteral(TRAVLUM_PATH), app + QStringLiteral("travlum"));
    QFile::copy(QStringLiteral(RTABLE_FILE), app + QStringLiteral("RTables2005.DAT"));
    QFile(app + QStringLiteral("RTables2005.DAT")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto& [number, csv] : {std::pair{"5", "R2.csv"}, std::pair{"10", "R4.csv"}})
        if (!Run(QStringLiteral(LUMIVIA_TOOLS_PATH),
                 {QStringLiteral("import-rtable"), QStringLiteral("--file"), app + QStringLiteral("RTables2005.DAT"),
                  QLatin1String(number), QStringLiteral(RTABLE_SOURCES_DIR "/") + QLatin1String(csv)}))
            std::abort();
    QFile job(QStringLiteral(EXAMPLES_DIR "/two-rows/VELDAT"));
    if (!job.open(QIODevice::ReadOnly))
        std::abort();
    const QStringList lines = QString::fromLatin1(job.readAll()).split(QStringLiteral("\n"));
    int header = 0;
    while (header < lines.size() && !lines[header].contains(QLatin1String("TRILUX")))
        ++header;
    QStringList table;
    for (int i = header; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            table << QString(lines[i]).remove(QLatin1Char('\r'));
    WriteLines(app + QStringLiteral("lum.cie"), table);
    WriteLines(app + QStringLiteral("Lumivia-Country.cfg"), {QStringLiteral("1")});
    WriteLines(app + QStringLiteral("Lumivia-Inputs.dat"),
               {QStringLiteral("\"lum.cie\",\"BENCH\",\"60W\",\"S\",6.85,.8,5,1,4,0,1.5"),
                QStringLiteral("\"BENCH JOB\",4,3,1,10,10,108,1"), QStringLiteral("14,0,1,0,2,3.5,4")});
    return app;
}

// With --jobs 1 and --jobs 2 (goal in-process: under 1 s with --jobs 1).
void BM_LumiviaCalcNewZealand99Spacings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString app = MakeFolder(dir);
    for (auto _ : state) {
        if (!RunCalc(state, {QStringLiteral("--csv"), QStringLiteral("--jobs"), QString::number(state.range(0)), app},
                     static_cast<int>(state.range(1))))
            state.SkipWithError("lumivia-calc failed");
    }
    state.counters["engine_runs"] = kEngineRuns;
}
BENCHMARK(BM_LumiviaCalcNewZealand99Spacings)->ArgNames({"jobs", "engine"})->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// An Australian folder: one way, one row, 8 m, V5, spacings 15 to 60 m; 20 luminaires made by
// scaling the example's table, each remembered in the history with its own flux and power as
// the description form leaves it.
QStringList MakeAustralianFolder(QTemporaryDir& dir)
{
    const QString app = MakeFolder(dir);
    QFile::remove(app + QStringLiteral("Lumivia-Country.cfg"));
    WriteLines(app + QStringLiteral("Lumivia-Inputs.dat"),
               {QStringLiteral("\"lum.cie\",\"BENCH\",\"60W\",\"S\",6.85,.8,5,1,4,0,1.5"),
                QStringLiteral("\"BENCH AU\",5,3,1,10,15,60,1"), QStringLiteral("8,0,2,0,1,3.5,2")});
    QFile source(app + QStringLiteral("lum.cie"));
    if (!source.open(QIODevice::ReadOnly))
        std::abort();
    const QStringList table = QString::fromLatin1(source.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList args;
    for (int k = 0; k < 20; ++k) {
        QStringList scaled{table.first()};
        const double factor = 0.6 + 0.04 * k;
        for (int i = 1; i < table.size(); ++i) {
            QString line;
            for (int c = 0; c + 4 <= table[i].size(); c += 4)
                line += QStringLiteral("%1").arg(std::min(9999, static_cast<int>(table[i].mid(c, 4).toInt() * factor)), 4);
            scaled << line;
        }
        const QString name = app + QStringLiteral("l%1.cie").arg(k, 2, 10, QLatin1Char('0'));
        WriteLines(name, scaled);
        lumivia::LuminaireState lum;
        lum.CurrentITable = name;
        lum.LumFlux = 6.85f;
        lum.InputPower = 60.0f;
        QString problem;
        if (!lumivia::UpdateHistory(app + QStringLiteral("Lumivia-LuminairesUsed.dat"), lum, problem))
            std::abort();
        args << QStringLiteral("--itable") << name;
    }
    return args << app;
}

// One luminaire's exact search over 15-60 m with the default jobs (goal in-process: under
// 100 ms).
void BM_MaxSpacingOneLuminaire(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList args = MakeAustralianFolder(dir);
    for (auto _ : state)
        if (!RunCalc(state, {QStringLiteral("--max-spacing"), args.last()}, static_cast<int>(state.range(0))))
            state.SkipWithError("lumivia-calc failed");
}
BENCHMARK(BM_MaxSpacingOneLuminaire)->ArgNames({"engine"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// The 20-luminaire exact ranking with --jobs 1 and --jobs 2 (goals in-process: at least 4 x
// faster than the engine program, --jobs 2 at least 1.7 x faster than --jobs 1 and under 1 s).
void BM_MaxSpacingRanking20(benchmark::State& state)
{
    QTemporaryDir dir;
    const QStringList args = MakeAustralianFolder(dir);
    for (auto _ : state)
        if (!RunCalc(state, QStringList{QStringLiteral("--max-spacing"), QStringLiteral("--jobs"),
                                        QString::number(state.range(0))} + args,
                     static_cast<int>(state.range(1))))
            state.SkipWithError("lumivia-calc failed");
}
BENCHMARK(BM_MaxSpacingRanking20)->ArgNames({"jobs", "engine"})->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
