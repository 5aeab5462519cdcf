#include "file_helpers.h"

#include "platform/wildcard.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace lumivia {

namespace {

bool HasWildcard(const QString& text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

} // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

void DeleteFileIfExists(const QString& pathOrPattern)
{
    const QFileInfo info(pathOrPattern);
    const QString name = info.fileName();
    if (!HasWildcard(name)) {
        if (!HasWildcard(pathOrPattern) && FileExists(pathOrPattern))
            QFile::remove(pathOrPattern);
        return;
    }
    const QDir folder = info.dir();
    if (HasWildcard(folder.path()))
        return;  // wildcards stand only in the name
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (WildcardMatch(name, entry))
            QFile::remove(folder.filePath(entry));
}

QString TempStampDigits(double secondsSinceMidnight)
{
    const float reading = static_cast<float>(secondsSinceMidnight);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(reading));
    QString text = QString::fromLatin1(buffer);
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E'))) {
        std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(reading));
        text = QString::fromLatin1(buffer);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    // "0.5" is written ".5": the integer zero is not a significant digit.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    text.remove(QLatin1Char('.'));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString MakeTempFileName(Clock& clock, QString& lastTempStamp, const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    for (;;) {
        const QString digits = TempStampDigits(clock.SecondsSinceMidnight());
        if (digits.compare(lastTempStamp, Qt::CaseInsensitive) == 0)
            continue;
        lastTempStamp = digits;
        const QString candidate = QStringLiteral("tf-p") + digits + QStringLiteral(".tmp");
        // Anything at the name, a link to elsewhere included, rules it out.
        const QFileInfo taken(dir.filePath(candidate));
        if (!taken.exists() && !taken.isSymLink())
            return candidate;
    }
}

QString NonUtf8Argument(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(QByteArrayView(argv[i]));
        Q_UNUSED(decoded);
        if (utf8.hasError())
            return DecodeWindows1252(QByteArray(argv[i]));
    }
    return QString();
}

QString NonUtf8ArgumentText(const QString& shown)
{
    return QStringLiteral("the argument '") + shown +
           QStringLiteral("' is not UTF-8 (it is shown here as Windows-1252): file names and texts are taken in "
                          "UTF-8 only, and a file so named cannot be opened. Rename the file in UTF-8 (or give "
                          "the text in UTF-8).");
}

int RemoveStaleScratchFiles(const QString& folder, const QDateTime& now)
{
    int removed = 0;
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("tf-p*.tmp")},
                                                            QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo& file : found) {
        const QDateTime touched = file.isSymLink() ? QDateTime() : file.lastModified();
        if (touched.isValid() && touched.secsTo(now) < 600)
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace lumivia
