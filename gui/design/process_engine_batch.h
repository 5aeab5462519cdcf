#pragma once
// The engine as a program, several at once. Each running job has a scratch folder of its own
// (outside the application folder), so that concurrent engines never share a VELDAT or a
// VELOUT, and the application folder's own pair is left to the ordinary single run.
#include "engine_batch.h"

#include <QLockFile>
#include <QTemporaryDir>

namespace lumivia {

// Removes the scratch folders of runners whose program has gone (killed, or crashed) from
// the system's temporary folder; a folder still in use keeps its owner's lock and is left.
// Returns how many were removed.
int RemoveAbandonedEngineFolders();

class ProcessEngineBatch final : public EngineBatch {
public:
    // enginePath: the engine program; parallel: jobs at once (at least 1); timeLimitMs: the
    // limit of one engine run, measured on `clock`'s monotonic reading.
    ProcessEngineBatch(ProcessRunner& processes, Clock& clock, QString enginePath, int parallel,
                       int timeLimitMs = 20000);
    ~ProcessEngineBatch() override;
    ProcessEngineBatch(const ProcessEngineBatch&) = delete;
    ProcessEngineBatch& operator=(const ProcessEngineBatch&) = delete;

    QString Problem() const override;
    std::vector<EngineJobResult> RunEncoded(const std::vector<QByteArray>& jobs, const RunProgress* progress = nullptr,
                                            const std::function<void()>& finished = {}) override;

private:
    ProcessRunner& processes_;
    Clock& clock_;
    QString enginePath_;
    int timeLimitMs_;
    std::unique_ptr<QTemporaryDir> scratch_;
    // Held while the runner lives, so that a later start can tell a folder in use from one
    // left by a killed program.
    std::unique_ptr<QLockFile> owner_;
};

} // namespace lumivia
