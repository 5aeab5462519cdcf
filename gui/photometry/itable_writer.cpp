#include "itable_writer.h"

#include "text_file.h"

namespace lumivia {

namespace {

constexpr int kValuesPerLine = 17;
constexpr int kDescriptionWidth = 40;

} // namespace

QString ITableDescription(const QString& text)
{
    QString clean;
    for (QChar ch : text)
        clean += (ch.category() == QChar::Other_Control || ch == u',') ? QChar(u' ') : ch;
    clean = clean.simplified();
    if (clean.size() <= kDescriptionWidth)
        return clean;
    // Cut at a word's end where one is near, so that no half word is left.
    const int blank = clean.lastIndexOf(u' ', kDescriptionWidth);
    return (blank >= kDescriptionWidth / 2 ? clean.left(blank) : clean.left(kDescriptionWidth)).trimmed();
}

QStringList ITableFileLines(const IntensityTable& table)
{
    QStringList lines;
    lines << QStringLiteral("%1%2%3").arg(table.LumNumber, 4).arg(table.SymmetryFlag, 4).arg(0, 4)
                 + QString(8, u' ') + ITableDescription(table.Description);
    lines << ITableValueLines(table, table.SymmetryFlag == 1 ? kHalfPlaneCount : kFullPlaneCount);
    return lines;
}

QStringList ITableValueLines(const IntensityTable& table, int planes)
{
    QStringList lines;
    QString line;
    int onLine = 0;
    for (int g = 0; g < kGammaCount; ++g) {
        for (int p = 0; p < planes; ++p) {
            line += QStringLiteral("%1").arg(table.Values[g][p], 4);
            if (++onLine == kValuesPerLine) {
                lines << line;
                line.clear();
                onLine = 0;
            }
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool WriteITableFile(const QString& path, const IntensityTable& table)
{
    return WriteTextLines(path, ITableFileLines(table));
}

} // namespace lumivia
