#include "windows1252.h"

#include <algorithm>
#include <array>

namespace lumivia {

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kHighControls[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char out = '?';
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == u) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

bool FitsWindows1252(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            continue;
        if (std::find(kHighControls.begin(), kHighControls.end(), u) == kHighControls.end())
            return false;
    }
    return true;
}

bool FitsWindows1252(const QStringList& lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const QString& line) { return FitsWindows1252(line); });
}

bool StartsWithUtf8Mark(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayView(kUtf8Mark, 3));
}

QByteArray EncodeText(const QString& text)
{
    if (FitsWindows1252(text))
        return EncodeWindows1252(text);
    return QByteArray(kUtf8Mark, 3) + text.toUtf8();
}

QString DecodeText(const QByteArray& bytes)
{
    if (StartsWithUtf8Mark(bytes))
        return QString::fromUtf8(bytes.mid(3));
    return DecodeWindows1252(bytes);
}

QByteArray EncodeTextLines(const QStringList& lines)
{
    const bool fits = FitsWindows1252(lines);
    QByteArray bytes;
    if (!fits)
        bytes = QByteArray(kUtf8Mark, 3);
    for (const QString& line : lines)
        bytes += (fits ? EncodeWindows1252(line) : line.toUtf8()) + "\r\n";
    return bytes;
}

QByteArray EncodeWindows1252Folded(const QString& text)
{
    // Engine jobs are written hundreds of times a run, and nearly always in plain ASCII.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    if (FitsWindows1252(text))
        return EncodeWindows1252(text);
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text) {
        if (FitsWindows1252(QString(c))) {
            folded += c;
            continue;
        }
        // The canonical decomposition puts the base letter first and the accents after it.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        folded += !parts.isEmpty() && parts.size() > 1 && FitsWindows1252(parts.left(1)) ? parts.left(1) : QStringLiteral("?");
    }
    return EncodeWindows1252(folded);
}

} // namespace lumivia
