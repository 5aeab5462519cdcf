#pragma once
// The engine's code run in this process on worker threads: each job's text goes in, its
// report's text comes out, with no file and no process between. Jobs are written (for
// RunWritten) and reports read in the workers too.
#include "engine_batch.h"

#include <deque>

namespace lumivia {

class InProcessEngineBatch final : public EngineBatch {
public:
    // enginePath: the engine program the faults name; parallel: worker threads (at least 1).
    InProcessEngineBatch(QString enginePath, int parallel);

    QString Problem() const override { return QString(); }
    std::vector<EngineJobResult> RunEncoded(const std::vector<QByteArray>& jobs, const RunProgress* progress = nullptr,
                                            const std::function<void()>& finished = {}) override;
    std::vector<std::vector<EngineJobResult>> RunWritten(const std::vector<JobWriter>& units,
                                                         const RunProgress* progress = nullptr,
                                                         const std::function<void()>& finished = {}) override;

    void RunFed(const UnitFeeder& feed, const RunProgress* progress = nullptr,
                const std::function<void()>& finished = {}) override;

private:
    struct Unit;
    EngineJobResult RunOne(const QByteArray& job) const;
    // Runs `units` and whatever `feed` (when given) adds, to the end of the batch.
    void RunUnits(std::deque<Unit>& units, const UnitFeeder* feed, const RunProgress* progress,
                  const std::function<void()>& finished);

    QString enginePath_;
};

} // namespace lumivia
