#include "report_text.h"

#include "common_helpers.h"
#include "text_file.h"
#include "windows1252.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QVariant>

namespace lumivia {

namespace {

constexpr int kFooterRuleWidth = 75;

QString TwoDigitsBlankLead(int value)
{
    const QString text = QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    return text.startsWith(QLatin1Char('0')) ? QLatin1Char(' ') + text.mid(1) : text;
}

QString VersionText(const QString& programVersion, const QString& buildText)
{
    return QStringLiteral("Lumivia - Vers ") + programVersion + QLatin1Char(' ') + buildText;
}

// The left text padded so that the stamp ends in column 75; at least one blank between.
QString WithStamp(const QString& left, const QString& stamp)
{
    const int stampStart = kFooterRuleWidth - static_cast<int>(stamp.size());  // columns before
    return (left.size() < stampStart ? left.leftJustified(stampStart, QLatin1Char(' '))
                                     : left + QLatin1Char(' ')) +
           stamp;
}

} // namespace

QStringList ReportHeaderLines(const QString& companyName)
{
    const int length = static_cast<int>(companyName.size());
    // floor((79 - length) / 2) - 3, also for names longer than 79 characters
    const int half = (79 - length) >= 0 ? (79 - length) / 2 : -((length - 79 + 1) / 2);
    const int n = half - 3;
    const QString indent = n > 0 ? QString(n, QLatin1Char(' ')) : QString();
    return {QStringLiteral(" "), QStringLiteral("@B") + indent + companyName,
            QStringLiteral("@B") + indent + QString(length, QLatin1Char('*'))};
}

QString RunStamp(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const QString day = TwoDigitsBlankLead(date.day()) + QLatin1Char('/') +
                        TwoDigitsBlankLead(date.month()) + QLatin1Char('/') +
                        QString::number(FullYear(date.year()));
    return QStringLiteral("Run: ") + day + QStringLiteral(" at ") + time.toString(QStringLiteral("HH:mm:ss"));
}

QStringList ReportFooterLines(const QString& programVersion, const QString& buildText,
                              const QDateTime& when)
{
    return {QString(), QString(kFooterRuleWidth, QLatin1Char('-')),
            WithStamp(QStringLiteral("@I") + VersionText(programVersion, buildText), RunStamp(when))};
}

namespace {

constexpr char kUtf8Property[] = "lumiviaUtf8";

// What the device holds so far: a report is written in pieces, and each piece must follow
// the encoding of the first.
bool HoldsUtf8(QIODevice& file)
{
    const QVariant known = file.property(kUtf8Property);
    if (known.isValid())
        return known.toBool();
    if (file.pos() == 0 && file.size() == 0)
        return false;
    if (auto* buffer = qobject_cast<QBuffer*>(&file))
        return StartsWithUtf8Mark(buffer->data());
    if (auto* device = qobject_cast<QFileDevice*>(&file)) {
        QFile copy(device->fileName());
        return copy.open(QIODevice::ReadOnly) && StartsWithUtf8Mark(copy.read(3));
    }
    return false;
}

// Code page bytes as UTF-8 behind the mark.
QByteArray InUtf8(const QByteArray& codePage)
{
    return QByteArray(kUtf8Mark, 3) + DecodeWindows1252(codePage).toUtf8();
}

// Rewrites what the device holds so far in UTF-8 behind the mark, so that the report can go
// on with text the code page lacks.
bool SwitchToUtf8(QIODevice& file)
{
    if (file.pos() == 0 && file.size() == 0)
        return file.write(kUtf8Mark, 3) == 3;
    if (auto* buffer = qobject_cast<QBuffer*>(&file)) {
        buffer->buffer() = InUtf8(buffer->data());
        return buffer->seek(buffer->size());
    }
    auto* device = qobject_cast<QFileDevice*>(&file);
    if (!device || !device->flush())
        return false;
    QFile copy(device->fileName());
    if (!copy.open(QIODevice::ReadOnly))
        return false;
    const QByteArray converted = InUtf8(copy.readAll());
    copy.close();
    return device->resize(0) && device->seek(0) && device->write(converted) == converted.size();
}

} // namespace

bool WriteReportLines(QIODevice& file, const QStringList& lines)
{
    bool utf8 = HoldsUtf8(file);
    if (!utf8 && !FitsWindows1252(lines)) {
        if (!SwitchToUtf8(file))
            return false;
        utf8 = true;
    }
    file.setProperty(kUtf8Property, utf8);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (utf8 ? line.toUtf8() : EncodeWindows1252(line)) + "\r\n";
    return file.write(bytes) == bytes.size();
}

void WriteReportHeader(QIODevice& file, const ShellState& shell)
{
    WriteReportLines(file, ReportHeaderLines(shell.CompanyName));
}

void WriteReportFooter(QIODevice& file, const ShellState& shell, Clock& clock)
{
    WriteReportLines(file, ReportFooterLines(shell.ProgramVersion, shell.BuildText, clock.Now()));
}

void WriteReportFooter(PrinterDocument& printer, const ShellState& shell, Clock& clock)
{
    const int margin = qMax<int>(0, shell.LeftMargin);
    const QString stamp = RunStamp(clock.Now());
    const QString version = VersionText(shell.ProgramVersion, shell.BuildText);
    printer.EndLine();
    printer.PrintLine(margin, QString(kFooterRuleWidth, QLatin1Char('-')));
    printer.PrintAt(margin, version);
    const int stampColumn = kFooterRuleWidth - static_cast<int>(stamp.size());
    printer.PrintAt(qMax(stampColumn, margin + static_cast<int>(version.size()) + 1), stamp);
    printer.EndLine();
}

bool AppendReportWithPageBreak(const QString& reportPath, const QString& targetPath)
{
    QByteArray report;
    QFile source(reportPath);
    if (source.open(QIODevice::ReadOnly))
        report = source.readAll();
    // Normalise the line ends: every appended line ends in CR LF.
    QStringList lines = DecodeText(report).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    lines << QStringLiteral("\f");
    return AppendTextLines(targetPath, lines);
}

void ShowReport(const Desktop& desktop, const MultiFileState& multiFile, int helpContext,
                const QString& path, const ReportPicture& picture)
{
    if (multiFile.MultiFileMode != 0 && !multiFile.MultiResultsPath.isEmpty() &&
        AppendReportWithPageBreak(path, multiFile.MultiResultsPath))
        return;
    ShowReportInViewer(desktop, helpContext, path, picture);
}

void ShowReportInViewer(const Desktop& desktop, int helpContext, const QString& path, const ReportPicture& picture)
{
    if (!desktop.reports)
        return;
    if (picture.IsSet())
        desktop.reports->ShowReportWithPicture(path, helpContext, picture);
    else
        desktop.reports->ShowReportViewer(path, helpContext);
}

} // namespace lumivia
