#include "engine_batch.h"

#include "in_process_engine_batch.h"
#include "process_engine_batch.h"
#include "scratch_files.h"

#include <QThread>

#include <algorithm>

namespace lumivia {

QByteArray EmptyReportMarker()
{
    return QByteArrayLiteral(" ERROR - EMPTY FILE\r\n");
}

int DefaultParallelJobs()
{
    return std::max(1, QThread::idealThreadCount());
}

int MostParallelJobs()
{
    return 4 * DefaultParallelJobs();
}

EngineBatch::EngineBatch(int parallel) : parallel_(std::max(1, parallel)) {}

EngineJobResult EngineBatch::Ended(EngineJobStatus status, const QByteArray& report, QString fault) const
{
    EngineJobResult result;
    result.Status = status;
    if (keepReports_)
        result.Report = report;
    if (fault.isEmpty())
        fault = EngineReportFault(report);
    // What a failed engine left is not an answer, even where it reads as one.
    if (fault.isEmpty())
        result.Results = ReadEngineReport(report);
    result.Fault = std::move(fault);
    return result;
}

std::vector<EngineJobResult> EngineBatch::OneJobUnits(std::vector<JobWriter> units, const RunProgress* progress,
                                                      const std::function<void()>& finished)
{
    std::vector<std::vector<EngineJobResult>> byUnit = RunWritten(units, progress, finished);
    std::vector<EngineJobResult> results;
    results.reserve(byUnit.size());
    for (std::vector<EngineJobResult>& unit : byUnit)
        results.push_back(std::move(unit.front()));
    return results;
}

std::vector<EngineJobResult> EngineBatch::Run(const std::vector<QStringList>& jobs, const RunProgress* progress,
                                              const std::function<void()>& finished)
{
    // Each job encoded where it runs.
    std::vector<JobWriter> units;
    units.reserve(jobs.size());
    for (const QStringList& lines : jobs)
        units.emplace_back([&lines] { return std::vector<QByteArray>{ScratchLineBytes(lines)}; });
    return OneJobUnits(std::move(units), progress, finished);
}

std::vector<std::vector<EngineJobResult>> EngineBatch::RunWritten(const std::vector<JobWriter>& units,
                                                                  const RunProgress* progress,
                                                                  const std::function<void()>& finished)
{
    std::vector<QByteArray> jobs;
    std::vector<std::size_t> first;
    for (const JobWriter& write : units) {
        first.push_back(jobs.size());
        for (QByteArray& job : write())
            jobs.push_back(std::move(job));
    }
    first.push_back(jobs.size());
    std::vector<EngineJobResult> results = RunEncoded(jobs, progress, finished);
    std::vector<std::vector<EngineJobResult>> byUnit(units.size());
    for (std::size_t u = 0; u < units.size(); ++u)
        byUnit[u].assign(std::make_move_iterator(results.begin() + static_cast<std::ptrdiff_t>(first[u])),
                         std::make_move_iterator(results.begin() + static_cast<std::ptrdiff_t>(first[u + 1])));
    return byUnit;
}

void EngineBatch::RunFed(const UnitFeeder& feed, const RunProgress* progress, const std::function<void()>& finished)
{
    std::vector<JobWriter> round = feed(nullptr);
    std::size_t first = 0;  // the number of the round's first unit
    while (!round.empty()) {
        std::vector<std::vector<EngineJobResult>> results = RunWritten(round, progress, finished);
        std::vector<JobWriter> next;
        bool unrun = false;
        for (std::size_t u = 0; u < results.size(); ++u) {
            const bool ran = std::none_of(results[u].begin(), results[u].end(), [](const EngineJobResult& r) {
                return r.Status == EngineJobStatus::NotRun;
            });
            unrun = unrun || !ran;
            if (!ran)
                continue;
            const EndedUnit ended{first + u, results[u]};
            for (JobWriter& write : feed(&ended))
                next.push_back(std::move(write));
        }
        // A cancel or a time-out left jobs unrun: the batch is over.
        if (unrun || (progress && progress->CancelRequested()))
            return;
        first += round.size();
        round = std::move(next);
    }
}

std::unique_ptr<EngineBatch> MakeEngineBatch(const EngineChoice& choice)
{
    if (choice.inProcess || !choice.processes || !choice.clock)
        return std::make_unique<InProcessEngineBatch>(choice.enginePath, choice.parallel);
    return std::make_unique<ProcessEngineBatch>(*choice.processes, *choice.clock, choice.enginePath, choice.parallel,
                                                choice.timeLimitMs);
}

} // namespace lumivia
