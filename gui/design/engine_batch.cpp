#include "engine_batch.h"

#include "in_process_engine_batch.h"
#include "process_engine_batch.h"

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

std::unique_ptr<EngineBatch> MakeEngineBatch(const EngineChoice& choice)
{
    if (choice.inProcess || !choice.processes || !choice.clock)
        return std::make_unique<InProcessEngineBatch>(choice.enginePath, choice.parallel);
    return std::make_unique<ProcessEngineBatch>(*choice.processes, *choice.clock, choice.enginePath, choice.parallel,
                                                choice.timeLimitMs);
}

} // namespace lumivia
