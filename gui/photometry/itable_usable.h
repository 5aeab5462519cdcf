#pragma once
// The one check that an I-table file can be given to the engine, made by every calculation
// before its first engine run: the file may have changed (or been cut short) since it was
// chosen, and the engine takes a table with missing values as an error of the job, which
// would read as "NO RESULTS" rather than as a bad file.
#include <QString>

namespace lumivia {

// Empty when the file passes the selection's layout check and every value of its table
// reads; otherwise why not, in words. Quiet: the selection showed its messages when the
// table was chosen.
QString ITableProblem(const QString& path);

} // namespace lumivia
