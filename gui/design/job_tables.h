#pragma once
// The tables that follow the job description in an engine job: the road surface's R-table
// block and the luminaire's intensity block.
#include <QString>
#include <QStringList>

namespace lumivia {

enum class JobTablesStatus {
    Written,
    RTableMissing,     // the R-table file is missing or the number is outside 0-25
    ITableUnreadable,  // the I-table file cannot be read (it may have been removed)
};

// Appends the R-table block of table rTable from rTablePath, then the lines of the I-table
// file with columns 1-4 of its first line replaced by the job's luminaire number. Nothing
// is appended when either cannot be had.
JobTablesStatus AppendJobTables(QStringList& job, float rTable, const QString& rTablePath,
                                const QString& iTablePath, int lumNumber);

} // namespace lumivia
