#include "scratch_files.h"

#include "windows1252.h"

#include <QFile>

namespace lumivia {

bool WriteScratchLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeWindows1252Folded(line) + "\r\n";
    return WriteScratchBytes(path, bytes);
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
    // A disk that refuses the buffered rest shows only at the flush.
    // Created anew and exclusively: a link planted at the name is never written through.
    return target.open(QIODevice::WriteOnly | QIODevice::NewOnly) && target.write(bytes) == bytes.size() &&
           target.flush();
}

} // namespace lumivia
