#include "itable_report.h"

#include "format_right.h"
#include "itable_check.h"
#include "luminaire_texts.h"
#include "message_catalogue.h"
#include "platform/desktop.h"
#include "report_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace lumivia {

namespace {

constexpr int kPlanesPerBlock = 14;
constexpr int kValuesPerLine = 17;
constexpr int kShortNameLimit = 50;
constexpr int kFirstNamePart = 49;

bool IsLibraryLuminaire(const LuminaireState& lum)
{
    return lum.CurrentITable.startsWith(u'#');
}

// The identification line(s); `lead` is put before "I-Table Filename: " of a short name.
QStringList IdentificationLines(const LuminaireState& lum, const QString& lead)
{
    if (IsLibraryLuminaire(lum))
        return {QStringLiteral("Luminaire Code No.: ") + lum.CurrentITable.mid(1)};
    const QString& name = lum.CurrentITable;
    if (name.size() < kShortNameLimit)
        return {lead + QStringLiteral("I-Table Filename: ") + name};
    return {QStringLiteral("  I-Table Filename: ") + name.left(kFirstNamePart),
            QString(22, u' ') + name.mid(kFirstNamePart)};
}

QString GammaText(float gamma)
{
    if (gamma == std::floor(gamma))
        return FormatRight(QStringLiteral("####0"), gamma);
    return FormatRight(QStringLiteral("##0.0"), gamma);
}

QStringList AngleTableLines(const IntensityTable& table, const LuminaireState& lum)
{
    const QString nine(9, u' ');
    QStringList lines = IdentificationLines(lum, QStringLiteral("  "));
    lines << nine + QStringLiteral("Luminaire: ") + lum.LumDescription
          << nine + QStringLiteral("Lamp Type: ") + lum.LampType
          << nine + QStringLiteral("Light Source: ") + LightSourceName(lum.LightSource)
          << nine + QStringLiteral("Symmetry: ") +
                 (table.SymmetryFlag == 1 ? QStringLiteral("YES (about 90-270 azimuth angle plane)")
                                          : QStringLiteral("NO"));

    std::vector<float> gammas;
    std::vector<float> planes;
    SetStandardAngles(gammas, planes, table.SymmetryFlag);
    const int planeCount = table.PlaneCount;
    for (int first = 1; first <= planeCount; first += kPlanesPerBlock) {
        const int last = std::min(first + kPlanesPerBlock - 1, planeCount);
        QString rule = QStringLiteral("-----+");
        QString heading = QStringLiteral(" C-> |");
        for (int p = first; p <= last; ++p) {
            rule += QStringLiteral("----+");
            heading += FormatRight(QStringLiteral("###0"), planes[p - 1]) + u' ';
        }
        lines << QStringLiteral(" ") << rule << heading << rule;
        for (int g = 1; g <= kGammaCount; ++g) {
            QString row = GammaText(gammas[g - 1]) + u'|';
            for (int p = first; p <= last; ++p)
                row += FormatRight(QStringLiteral("###0 "), table.At(g, p));
            lines << row;
        }
        lines << rule << QString(7, u' ') + QStringLiteral("Candelas per 1000 lamp lumens");
        if (last < planeCount)
            lines << QStringLiteral("\f") << QString() << QString();
        else
            lines << QStringLiteral(" ");
    }
    return lines;
}

QStringList FileLayoutLines(const IntensityTable& table, const LuminaireState& lum)
{
    QStringList lines = IdentificationLines(lum, QString());
    lines << QString();
    lines << FormatRight(QStringLiteral("###0"), lum.ITableLumNumber) +
                 FormatRight(QStringLiteral("###0"), table.SymmetryFlag) + QStringLiteral("   0") +
                 QString(8, u' ') + table.Description;
    QString line;
    int onLine = 0;
    for (int g = 1; g <= kGammaCount; ++g) {
        for (int p = 1; p <= table.PlaneCount; ++p) {
            line += FormatRight(QStringLiteral("###0"), table.At(g, p));
            if (++onLine == kValuesPerLine) {
                lines << line;
                line.clear();
                onLine = 0;
            }
        }
    }
    if (onLine > 0)
        lines << line;
    return lines;
}

} // namespace

QStringList ITableReportLines(QChar mode, const IntensityTable& table, const LuminaireState& lum)
{
    return mode.toUpper() == u'Y' ? AngleTableLines(table, lum) : FileLayoutLines(table, lum);
}

QString CurrentITablePath(const ShellState& shell, const LuminaireState& lum)
{
    if (IsLibraryLuminaire(lum))
        return shell.AppPath + lum.CurrentITable;
    if (QDir::isRelativePath(lum.CurrentITable))
        return shell.AppPath + lum.CurrentITable;
    return lum.CurrentITable;
}

Notices ShowITable(const Desktop& desktop, AppState& state, QChar mode,
                   const std::function<ReportPicture(const IntensityTable&)>& picture)
{
    ShellState& shell = state.Shell;
    LuminaireState& lum = state.Luminaire;
    const auto critical = [](const QString& text) {
        return Notice{.title = kApplicationTitle, .icon = MessageIcon::Critical, .text = text};
    };
    // The working copy goes to the system's temporary folder: a full or read-only
    // application folder must not pass for a bad table.
    const QString source = CurrentITablePath(shell, lum);
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return {critical(ITableNotCheckedText(source, QStringLiteral("no working copy can be made in the "
                                                                     "temporary folder ") +
                                                          QDir::tempPath() + QStringLiteral(" (") +
                                                          scratch.errorString() + u')'))};
    const QString copyPath = scratch.filePath(QStringLiteral("itable.tmp"));
    ITableConversion conversion = ConvertITable(source, copyPath);
    Notices notices = std::move(conversion.notices);
    if (!conversion.problem.isEmpty()) {
        notices.push_back(critical(ITableNotCheckedText(source, conversion.problem)));
        return notices;
    }
    const IntensityTableRead read =
        conversion.code == kITableValid ? ReadIntensityTable(copyPath, false) : IntensityTableRead{};
    // A value the reader cannot take is as much a format fault as a failed check.
    if (!read.Ok) {
        notices.push_back(ErrorNotice(kMsgNotCieFormat));
        return notices;
    }
    lum.ITableLumNumber = read.Table.LumNumber;

    const QString reportPath = shell.FileNames[kViewerScratchFile];
    QFile report(reportPath);
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {critical(QStringLiteral("Cannot write the report file '%1'.").arg(reportPath))};
    WriteReportHeader(report, shell);
    QStringList body{QString()};
    body << ITableReportLines(mode, read.Table, lum);
    WriteReportLines(report, body);
    WriteReportFooter(report, shell, *desktop.clock);
    report.close();
    ShowReport(desktop, state.MultiFile, mode.toUpper() == u'Y' ? kITableAnglesReport : kITableFileReport,
               reportPath, picture ? picture(read.Table) : ReportPicture());
    return {};
}

} // namespace lumivia
