#pragma once
// One spacing of a job judged as a whole: every engine job the ordinary run makes for that
// spacing (both passes; in New Zealand mode both R-tables and both observer layouts), every
// result row checked against the category and the job's local limits. The largest-compliant-spacing search asks this
// for the spacings it tries; the jobs are the ordinary run's jobs, written by the same job
// writer, so an answer can be reproduced row by row in an ordinary run.
#include "app_state.h"
#include "compliance.h"
#include "engine_batch.h"
#include "job_values.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace lumivia {

struct SpacingVerdict {
    int Tenths = 0;            // the spacing in tenths of a metre
    bool HasResults = false;   // false when a report of the spacing could not be read
    bool TimedOut = false;     // an engine run of the spacing hit the time limit
    unsigned Failed = 0;       // Criterion bits failed by any row of the spacing (category or local limit)
    RowValues Worst;           // each figure at its worst over the rows (TI: the highest)
    float Uwlr = 0.0f;
    bool Complies() const { return HasResults && !TimedOut && Failed == 0; }
    float Spacing() const { return static_cast<float>(Tenths) / 10.0f; }
};

// The engine jobs of any spacing of the saved job for one I-table file, and their verdict.
class JobSpacings {
public:
    // state: the stored job, the luminaire description and the folder's paths; iTablePath as
    // the run opens it; lumNumber the luminaire number written into the job; uwlr the
    // table's upward waste light ratio (percent); lumFlux the lamp flux (kilolumens) the jobs
    // are written with: the luminaire's own.
    JobSpacings(const AppState& state, QString iTablePath, int lumNumber, float uwlr, float lumFlux);

    // Empty when every job can be written, otherwise why not (R-table or I-table missing).
    QString Problem() const { return problem_; }
    const QString& ITablePath() const { return iTablePath_; }
    float Uwlr() const { return uwlr_; }
    int JobsPerSpacing() const;

    // The complete job files of one spacing, in the ordinary run's order.
    std::vector<QStringList> Jobs(int tenths) const;
    // The same as the bytes of the files (ScratchLineBytes of each), the tables encoded once.
    std::vector<QByteArray> EncodedJobs(int tenths) const;
    // The verdict from the results of Jobs(tenths), in the same order.
    SpacingVerdict Judge(int tenths, const std::vector<EngineJobResult>& results) const;

private:
    struct Surface {
        int table;
        QStringList blocks;  // the R-table and intensity blocks that end every job
        QByteArray encoded;  // and their bytes
    };
    // Calls take(records, surface) for each job of the spacing, in the ordinary run's order.
    template <typename Take>
    void EachJob(int tenths, Take take) const;
    int countryMode_;
    JobState job_;
    LuminaireState luminaire_;
    ShellState shell_;
    QString iTablePath_;
    float uwlr_;
    std::vector<Surface> surfaces_;
    QString problem_;
};

} // namespace lumivia
