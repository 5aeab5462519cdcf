#pragma once
// One engine run of a design calculation: the marker report, the job file, the engine, the
// kept copy of its report and the values read from it.
#include "compliance.h"
#include "design_run.h"
#include "job_values.h"

#include <QStringList>

namespace lumivia {

// A path as the program opens it: relative paths are taken in the application folder.
QString PathInAppFolder(const QString& appPath, const QString& path);

// The checks before the first engine run: every I-table file is there and every R-table
// the run needs is in the R-table file. Shows the reason and returns Refused (or Ended for
// a missing R-table file) when the run cannot go ahead; Completed when it can.
RunOutcome CheckRunInputs(DesignRunContext& context, const QStringList& iTablePaths,
                          const std::vector<int>& rTables);

class EngineJobRunner {
public:
    explicit EngineJobRunner(DesignRunContext& context) : context_(context) {}
    EngineJobRunner(const EngineJobRunner&) = delete;
    EngineJobRunner& operator=(const EngineJobRunner&) = delete;

    // Runs one job; false when the program must end (message shown). The kept copy of the
    // report is named after `keptAs`.
    bool Run(const QString& iTablePath, const RoadAndInstallation& road,
             const std::vector<ObserverLine>& observers, float spacing, Pass keptAs,
             EngineResults& results);

private:
    DesignRunContext& context_;
    QString lastBuild_;
};

// Judges one row and writes it to the report (and the context's records). A report that
// could not be read gives the no-results row. False when the program must end.
struct RowWriter {
    DesignRunContext& context;
    QString reportPath;
    QString iTablePath;
    int countryMode = 0;

    bool Write(float spacing, bool oncoming, int lane, const QString& label, bool hasResults,
               const RowValues& values, float uwlr);
    void Lines(const QStringList& lines) const;
};

} // namespace lumivia
