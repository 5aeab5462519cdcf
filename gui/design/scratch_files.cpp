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
    return WriteScratchBytes(to, source.readAll());
}

bool WriteScratchBytes(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile target(path);
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size();
}

} // namespace lumivia
