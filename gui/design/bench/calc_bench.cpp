// lumivia-calc over a 99-spacing New Zealand job: two-way arrangement 1 (Normal and
// Oncoming), both NZ surfaces, two observer layouts: 792 engine runs in one process.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdlib>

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

// An application folder with the engine, the R-tables (NZ tables filled from R2 and R4),
// the example's I-table and the saved New Zealand job.
QString MakeFolder(QTemporaryDir& dir)
{
    const QString app = dir.path() + QDir::separator();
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

void BM_LumiviaCalcNewZealand99Spacings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString app = MakeFolder(dir);
    for (auto _ : state) {
        if (!Run(QStringLiteral(LUMIVIA_CALC_PATH), {QStringLiteral("--csv"), app}))
            state.SkipWithError("lumivia-calc failed");
    }
    state.counters["engine_runs"] = kEngineRuns;
    state.counters["per_engine_run"] =
        benchmark::Counter(static_cast<double>(kEngineRuns), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK(BM_LumiviaCalcNewZealand99Spacings)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
