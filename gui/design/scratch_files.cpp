/*
 * Turns text lines into code-page bytes and puts bytes on disk as whole files. Line writing and
 * copying both end in WriteScratchBytes, the one place that creates a file, with the full content
 * already in memory. A failed open, write or flush goes through Refused, which takes its reason
 * from the QFile.
 */
#include "scratch_files.h"

#include "safe_write.h"
#include "windows1252.h"

#include <QFile>

namespace lumivia {

namespace {

// Returns false in every case, so a caller can report and leave in one statement.
bool Refused(QString* problem, const QFile& file, const char* what)
{
    if (problem)
        *problem = QStringLiteral("the file '") + file.fileName() + QStringLiteral("' could not be ") +
                   QLatin1String(what) + QStringLiteral(" (") + file.errorString() + u')';
    return false;
}

} // namespace

QByteArray ScratchLineBytes(const QStringList& lines)
{
    qsizetype size = 0;
    // Two more bytes a line for CR LF: "AB" and an empty line reserve 4 + 2 = 6.
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes += EncodeWindows1252Folded(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteScratchLines(const QString& path, const QStringList& lines, QString* problem)
{
    return WriteScratchBytes(path, ScratchLineBytes(lines), problem);
}

bool CopyScratchFile(const QString& from, const QString& to, QString* problem)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Refused(problem, source, "read");
    return WriteScratchBytes(to, source.readAll(), problem);
}

bool WriteScratchBytes(const QString& path, const QByteArray& bytes, QString* problem)
{
    // The result is not looked at: a missing file is fine, and one that stays makes the NewOnly
    // open below fail.
    QFile::remove(path);
    QFile target(path);
    // Created anew and exclusively: a link planted at the name is never written through.
    // Unbuffered, so that a write the disk refuses fails there with its cause.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return Refused(problem, target, "written");
    if (!WriteAllBytes(target, bytes) || !target.flush())
        return Refused(problem, target, "written");
    return true;
}

} // namespace lumivia
