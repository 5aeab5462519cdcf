#pragma once
// The engine's code run in this process on worker threads: each job's text goes in, its
// report's text comes out, with no file and no process between. Job files are encoded and
// reports read in the workers too.
#include "engine_batch.h"

namespace lumivia {

class InProcessEngineBatch final : public EngineBatch {
public:
    // enginePath: the engine program the faults name; parallel: worker threads (at least 1).
    InProcessEngineBatch(QString enginePath, int parallel);

    QString Problem() const override { return QString(); }
    std::vector<EngineJobResult> Run(const std::vector<QStringList>& jobs, const RunProgress* progress = nullptr,
                                     const std::function<void()>& finished = {}) override;

private:
    QString enginePath_;
};

} // namespace lumivia
