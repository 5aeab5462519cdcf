// ComputeUwlr on a full 52-plane I-table without the cache: a library luminaire ("#"
// name) is never cached, so every iteration validates, reads and integrates the table.
#include "app_state.h"
#include "intensity_table.h"
#include "platform/fake_desktop.h"
#include "uwlr.h"
#include "uwlr_geometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace lumivia;

// A road-lighting-like full table: a forward-throwing lobe with some light above the
// horizontal, so that every interpolation path is taken.
IntensityTable RoadTable()
{
    IntensityTable table;
    const std::vector<float> gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);
    for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < kFullPlaneCount; ++p) {
            const double gamma = gammas[g] * M_PI / 180.0;
            const double c = planes[p] * M_PI / 180.0;
            const double lobe = 300.0 * std::pow(std::max(0.0, std::cos(gamma - 1.1)), 3.0) *
                                (1.2 + 0.8 * std::sin(c));
            const double up = gammas[g] > 90.0f ? 15.0 : 0.0;
            table.Values[g][p] = static_cast<std::int16_t>(std::lround(lobe + up + 5.0));
        }
    }
    table.PlaneCount = kFullPlaneCount;
    return table;
}

bool WriteTableFile(const QString& path, const IntensityTable& table)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "1234   0   0        BENCHMARK LUMINAIRE\r\n";
    int onLine = 0;
    for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < kFullPlaneCount; ++p) {
            text += QByteArray::number(table.Values[g][p]).rightJustified(4, ' ');
            if (++onLine == 17) {
                text += "\r\n";
                onLine = 0;
            }
        }
    }
    if (onLine > 0)
        text += "\r\n";
    return file.write(text) == text.size();
}

void BM_ComputeUwlrWithoutCache(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString appPath = folder.path() + QDir::separator();
    const QString tablePath = appPath + QStringLiteral("#1234");
    if (!WriteTableFile(tablePath, RoadTable())) {
        state.SkipWithError("cannot write the table file");
        return;
    }
    FakeDesktop fake;
    fake.SetClockStep(0.01);
    const Desktop desktop = fake.desktop();
    ShellState shell;
    shell.AppPath = appPath;
    const QString prefix = appPath + QStringLiteral("Lumivia-Uwlr104.");
    for (auto _ : state) {
        const std::optional<float> uwlr = ComputeUwlr(desktop, shell, prefix, tablePath, 5.0f);
        if (!uwlr) {
            state.SkipWithError("ComputeUwlr failed");
            return;
        }
        benchmark::DoNotOptimize(*uwlr);
    }
}
BENCHMARK(BM_ComputeUwlrWithoutCache)->Unit(benchmark::kMillisecond);

void BM_IntegrateUwlr(benchmark::State& state)
{
    const IntensityTable table = RoadTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegrateUwlr(table, 5.0f));
}
BENCHMARK(BM_IntegrateUwlr)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
