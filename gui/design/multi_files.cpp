#include "multi_files.h"

#include "report_lines.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

namespace lumivia {

namespace {

const QString kRuleMark = QStringLiteral("============");
const QString kITableMark = QStringLiteral("Luminaire I-table:");
const QString kFooterMark = QStringLiteral("---------------");

// Copies the lines after `from` up to, not including, the next rule line; returns the
// index of that rule line (or the end).
int CopyRows(const QStringList& lines, int from, QStringList& out)
{
    int i = from + 1;
    for (; i < lines.size() && !lines[i].contains(kRuleMark); ++i)
        out << lines[i];
    return i;
}

} // namespace

int AcceptMultiFileSelection(MultiFileState& multi, const QStringList& selectedNames,
                             const QString& folder)
{
    multi.MultiFileCount = 0;
    for (const QString& name : selectedNames) {
        ++multi.MultiFileCount;
        if (multi.MultiFileCount > kMaxMultiFiles)
            return 56;
        if (static_cast<int>(multi.MultiFileNames.size()) <= multi.MultiFileCount)
            multi.MultiFileNames.resize(static_cast<std::size_t>(multi.MultiFileCount) + 1);
        multi.MultiFileNames[static_cast<std::size_t>(multi.MultiFileCount)] = name;
    }
    if (multi.MultiFileCount <= 1)
        return 55;
    QString path = QDir::toNativeSeparators(folder);
    if (!path.endsWith(QDir::separator()))
        path += QDir::separator();
    multi.MultiFileFolder = path;
    return 0;
}

QString ReadMultiFileFolder(const QString& settingsPath)
{
    if (!QFile::exists(settingsPath))
        return QString();
    const auto lines = ReadTextLines(settingsPath);
    if (!lines) {
        QFile::remove(settingsPath);
        return QString();
    }
    return lines->isEmpty() ? QString() : lines->first().trimmed();
}

bool WriteMultiFileDescription(const QString& settingsPath, const MultiFileState& multi,
                               const LuminaireState& luminaire)
{
    const QStringList lines{
        multi.MultiFileFolder,
        ListItem(0) + ListItem(luminaire.MaintFactor) + ListItem(luminaire.UpcastAngle),
        luminaire.LumDescription,
        luminaire.LampType,
        luminaire.StoresCode,
        ListItem(luminaire.LightSource) + ListItem(luminaire.LumClassType),
        ListItem(luminaire.IPRating),
    };
    return WriteTextLines(settingsPath, lines);
}

QStringList CondenseMultiResults(const QStringList& lines)
{
    QStringList out;
    QString remembered;
    int i = 0;
    // The first report's heading, without its I-table line, down to the heading rule.
    for (; i < lines.size(); ++i) {
        if (lines[i].contains(kITableMark)) {
            remembered = lines[i].trimmed();
            continue;
        }
        out << lines[i];
        if (lines[i].contains(kRuleMark))
            break;
    }
    if (i >= lines.size())
        return lines;
    out << remembered;
    i = CopyRows(lines, i, out);
    // Every further report: its I-table line and its rows.
    for (++i; i < lines.size(); ++i) {
        if (lines[i].contains(kITableMark)) {
            remembered = lines[i].trimmed();
        } else if (lines[i].contains(kRuleMark)) {
            out << remembered;
            i = CopyRows(lines, i, out);
        }
    }
    // The first report's closing rule, notes and closing lines.
    int rules = 0;
    for (int j = 0; j < lines.size(); ++j) {
        if (lines[j].contains(kRuleMark) && ++rules == 2) {
            for (; j < lines.size(); ++j) {
                out << lines[j];
                if (lines[j].contains(kFooterMark)) {
                    if (j + 1 < lines.size())
                        out << lines[j + 1];
                    break;
                }
            }
            break;
        }
    }
    return out;
}

bool CondenseMultiResultsFile(const QString& path)
{
    const auto lines = ReadTextLines(path);
    if (!lines)
        return false;
    return WriteTextLines(path, CondenseMultiResults(*lines));
}

} // namespace lumivia
