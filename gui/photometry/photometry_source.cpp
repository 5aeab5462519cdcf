#include "photometry_source.h"

#include "ies_reader.h"
#include "ldt_reader.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace lumivia {

QString PhotometryError(const QString& path, const QString& problem)
{
    return QFileInfo(path).fileName() + QStringLiteral(": ") + problem;
}

PhotometryRead ReadPhotometryFile(const QString& path)
{
    PhotometryRead read;
    if (!QFileInfo(path).isFile()) {
        read.Error = PhotometryError(path, QStringLiteral("the file does not exist."));
        return read;
    }
    const std::optional<QStringList> lines = ReadTextLines(path, kMaxPhotometryFileBytes);
    if (!lines) {
        read.Error = PhotometryError(path, QStringLiteral("the file cannot be read."));
        return read;
    }
    for (const QString& line : *lines)
        if (line.trimmed().startsWith(QLatin1String("TILT="), Qt::CaseInsensitive))
            return ReadIesLines(path, *lines);
    // EULUMDAT has no keyword of its own; its second and third lines are the type and
    // symmetry indicators.
    if (lines->size() > 3) {
        bool typeOk = false;
        bool symmetryOk = false;
        lines->at(1).trimmed().toInt(&typeOk);
        lines->at(2).trimmed().toInt(&symmetryOk);
        if (typeOk && symmetryOk)
            return ReadLdtLines(path, *lines);
    }
    read.Error = PhotometryError(path, QStringLiteral("not an IES LM-63 file (no TILT= line) and not a "
                                                      "EULUMDAT file (no type and symmetry indicators "
                                                      "on lines 2 and 3)."));
    return read;
}

QString RawPhotometryKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ies"))
        return QStringLiteral("IES");
    if (suffix == QLatin1String("ldt"))
        return QStringLiteral("EULUMDAT");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An IES file's keywords and TILT= line come first; an I-table never has them.
    for (int line = 0; line < 64 && !file.atEnd(); ++line) {
        const QByteArray text = file.readLine(4096).trimmed();
        if (text.startsWith("IESNA") || text.toUpper().startsWith("TILT="))
            return QStringLiteral("IES");
    }
    return {};
}

NumberStream::NumberStream(const QStringList& lines, bool decimalComma)
{
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    for (const QString& line : lines) {
        QString text = line;
        if (decimalComma)
            text.replace(u',', u'.');
        else
            text.replace(u',', u' ');
        tokens_ += text.split(separators, Qt::SkipEmptyParts);
    }
}

bool NumberStream::Next(double& value, const QString& what)
{
    if (next_ >= tokens_.size()) {
        problem_ = QStringLiteral("the file ends before the %1.").arg(what);
        return false;
    }
    bool ok = false;
    value = tokens_[next_].toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        problem_ = QStringLiteral("\"%1\" where the %2 should be.").arg(tokens_[next_], what);
        return false;
    }
    ++next_;
    return true;
}

} // namespace lumivia
