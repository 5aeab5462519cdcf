#include "scratch_files.h"

#include "report_text.h"

#include <QFile>

namespace lumivia {

bool WriteScratchLines(const QString& path, const QStringList& lines)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && WriteReportLines(file, lines);
}

bool CopyScratchFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    QFile::remove(to);
    QFile target(to);
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size();
}

} // namespace lumivia
