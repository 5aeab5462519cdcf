#include "multi_files.h"

#include "job_values.h"
#include "message_catalogue.h"
#include "report_lines.h"
#include "results_report.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>

namespace lumivia {

namespace {

const QString kRuleMark = QStringLiteral("============");
const QString kITableMark = QStringLiteral("Luminaire I-table:");
const QString kFooterMark = QStringLiteral("---------------");

// The line under a file's name that gives its own flux and power (a multi-file run's reports):
// its figures without the places they came from ("10.58 Klms, 76.7 W"), or nullopt.
std::optional<QString> FiguresOf(const QString& line)
{
    const QString text = line.trimmed();
    if (!text.startsWith(kFiguresCaption))
        return std::nullopt;
    static const QRegularExpression from(QStringLiteral("\\s*\\([^)]*\\)"));
    return text.mid(kFiguresCaption.size()).remove(from);
}

// A report prints a long I-table path over two lines: its first 49 characters after the
// caption, the rest on the next line after 28 blanks.
constexpr int kPathSplit = 49;
constexpr int kPathRestColumn = 28;

struct ITableLine {
    QString path;
    int lines = 1;  // the report lines it takes
};

// The whole I-table path of the "Luminaire I-table:" line at `i`.
ITableLine ReadITableLine(const QStringList& lines, int i)
{
    const QString& line = lines[i];
    ITableLine read;
    read.path = line.mid(line.indexOf(kITableMark) + kITableMark.size());
    if (read.path.startsWith(QLatin1Char(' ')))
        read.path.remove(0, 1);
    if (read.path.size() == kPathSplit && i + 1 < lines.size()) {
        const QString& next = lines[i + 1];
        if (next.size() > kPathRestColumn && next.left(kPathRestColumn).trimmed().isEmpty() &&
            next[kPathRestColumn] != QLatin1Char(' ')) {
            read.path += next.mid(kPathRestColumn);
            read.lines = 2;
        }
    }
    return read;
}

QString FolderOf(const QString& path)
{
    return path.left(path.size() - FileTitle(path).size());
}

// The heading's line for the folder of the I-tables, split like a long path.
QStringList FolderLines(const QString& folder)
{
    const QString caption = QString(7, QLatin1Char(' ')) + QStringLiteral("I-table folder: ");
    QStringList lines;
    for (int at = 0; at < folder.size(); at += kPathSplit)
        lines << (at == 0 ? caption : QString(caption.size(), QLatin1Char(' '))) + folder.mid(at, kPathSplit);
    return lines;
}

// A group is named by its file, so that groups differ however long their folder: the folder
// stands in the heading, and after the name only when it is another one.
QString GroupHeading(const QString& path, const QString& headingFolder, const QString& figures)
{
    if (path.isEmpty())
        return QString();
    const QString folder = FolderOf(path);
    QString heading = kITableMark + QLatin1Char(' ') + FileTitle(path);
    if (!figures.isEmpty())
        heading += QStringLiteral("  (") + figures + QLatin1Char(')');
    if (folder != headingFolder)
        heading += QStringLiteral("  (") + folder + QLatin1Char(')');
    return heading;
}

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
            return kMsgTooManyMultiFiles;
        if (static_cast<int>(multi.MultiFileNames.size()) <= multi.MultiFileCount)
            multi.MultiFileNames.resize(static_cast<std::size_t>(multi.MultiFileCount) + 1);
        multi.MultiFileNames[static_cast<std::size_t>(multi.MultiFileCount)] = name;
    }
    if (multi.MultiFileCount <= 1)
        return kMsgTooFewMultiFiles;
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
    QString figures;
    QString headingFolder;
    bool folderShown = false;
    int i = 0;
    // The first report's heading down to the heading rule, the folder of its I-table in
    // place of the I-table's own line.
    for (; i < lines.size(); ++i) {
        if (const std::optional<QString> own = FiguresOf(lines[i])) {
            figures = *own;
            continue;
        }
        if (lines[i].contains(kITableMark)) {
            const ITableLine iTable = ReadITableLine(lines, i);
            remembered = iTable.path;
            figures.clear();
            if (!folderShown) {
                headingFolder = FolderOf(iTable.path);
                out << FolderLines(headingFolder);
                folderShown = true;
            }
            i += iTable.lines - 1;
            continue;
        }
        out << lines[i];
        if (lines[i].contains(kRuleMark))
            break;
    }
    if (i >= lines.size())
        return lines;
    out << GroupHeading(remembered, headingFolder, figures);
    i = CopyRows(lines, i, out);
    // Every further report: its file, its figures and its rows.
    for (++i; i < lines.size(); ++i) {
        if (lines[i].contains(kITableMark)) {
            remembered = ReadITableLine(lines, i).path;
            figures.clear();
        } else if (const std::optional<QString> own = FiguresOf(lines[i])) {
            figures = *own;
        } else if (lines[i].contains(kRuleMark)) {
            out << GroupHeading(remembered, headingFolder, figures);
            i = CopyRows(lines, i, out);
        }
    }
    // The first report's closing rule, notes and closing lines.
    int rules = 0;
    for (int j = 0; j < lines.size(); ++j) {
        if (lines[j].contains(kRuleMark) && ++rules == 2) {
            for (; j < lines.size(); ++j) {
                // The first file's summary by spacing is that file's alone: the table has
                // every file's rows.
                if (lines[j] == kSpacingSummaryTitle) {
                    if (!out.isEmpty() && out.last() == QStringLiteral(" "))
                        out.removeLast();
                    while (j + 1 < lines.size() && !lines[j + 1].isEmpty() && !lines[j + 1].contains(kFooterMark))
                        ++j;
                    continue;
                }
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
