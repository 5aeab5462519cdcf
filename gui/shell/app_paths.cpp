/*
 * Derives the program's file paths from the folder that holds the executable. MakeAppPath turns
 * that folder into a prefix ending in a separator; it has to be stored in AppPath before
 * SetApplicationPaths runs, because the file names are appended to it directly. ReadCompanyName
 * stands apart and works from the path it is given.
 */
#include "app_paths.h"

#include "config_records.h"
#include "file_helpers.h"

#include <QDir>

namespace lumivia {

QString MakeAppPath(const QString& executableFolder, const QString& networkSharePrefix)
{
    const QString separator = QDir::separator();
    // A root folder already ends in a separator: "/" becomes "//" and loses one again, while
    // "/opt/app" becomes "/opt/app/".
    QString path = (QDir::toNativeSeparators(executableFolder) + separator).trimmed();
    if (path.endsWith(separator + separator))
        path.chop(1);
    if (!networkSharePrefix.isEmpty()) {
        // The match ignores case, and whatever comes before it is dropped. The prefix is taken
        // without a closing separator: with //srv/apps, the path //SRV/Apps/lum/ becomes Y:/lum/.
        const int at = path.toUpper().indexOf(networkSharePrefix.toUpper());
        if (at >= 0)
            path = QStringLiteral("Y:") + path.mid(at + networkSharePrefix.size());
    }
    return path;
}

void SetApplicationPaths(ShellState& s, Clock& clock)
{
    const QString& app = s.AppPath;
    s.HelpFilePath = app + QStringLiteral("Lumivia-Help.html");
    s.DegPerRad = 57.29577951f;
    s.LengthUnit = QStringLiteral("m");
    s.GlareColourFactor = 0.0f;
    s.GlareFlashedArea = 0.1f;
    s.UwlrFilePrefix = app + QStringLiteral("Lumivia-Uwlr104.");

    // Empties the unused slots too, so that a repeated call leaves no old name behind.
    s.FileNames.fill(QString());
    s.FileNames[kWorkFile] = app + MakeTempFileName(clock, s.LastTempStamp, app);
    s.FileNames[kCompanyFile] = app + QStringLiteral("Lumivia.cfg");
    s.FileNames[kSavedInputsFile] = app + QStringLiteral("Lumivia-Inputs.dat");
    s.FileNames[kSpacingResultsFile] = app + QStringLiteral("Lumivia-SpacingResults.dat");
    s.FileNames[kUserFile] = app + QStringLiteral("Lumivia-user.cfg");
    s.FileNames[kLuminairesUsedFile] = app + QStringLiteral("Lumivia-LuminairesUsed.dat");
    // Made after the work file's name with the same LastTempStamp, which carries the last name's
    // digits from one call to the next.
    s.FileNames[kViewerScratchFile] = app + MakeTempFileName(clock, s.LastTempStamp, app);
    s.FileNames[kSkipStartupFile] = app + QStringLiteral("Lumivia-SkipStartup.txt");
    s.FileNames[kMultiFileModeFile] = app + QStringLiteral("Lumivia-MultiFileMode.dat");
    s.FileNames[kOutputSettingsFile] = app + QStringLiteral("Lumivia-Output.cfg");
    s.FileNames[kCountryFile] = app + QStringLiteral("Lumivia-Country.cfg");
    s.FileNames[kRTableDisplayFile] = app + QStringLiteral("Rtable_Display.tmp");

    s.OutreachPath = app + QStringLiteral("Lumivia-Outreach.dat");
    s.EngineInputPath = app + QStringLiteral("VELDAT");
    s.LibraryIndexPath = app + QStringLiteral("SLINDEX.DAT");
    s.LibraryPhotometryPath = app + QStringLiteral("SLPHOTOM.DAT");
    s.EngineOutputPath = app + QStringLiteral("VELOUT");
    s.EnginePath = app + QStringLiteral("travlum");
    // Reset along with EnginePath, so that the flag and the path agree on a repeated call.
    s.LegacyEngine = 0;
    // The older engine is preferred whenever it is present.
    if (FileExists(app + QStringLiteral("travlum36"))) {
        s.EnginePath = app + QStringLiteral("travlum36");
        s.LegacyEngine = 1;
    }
    s.RTablePath = app + QStringLiteral("RTables2005.DAT");
    s.CurveReportPath = app + QStringLiteral("CURVE.TMP");
    s.ManufacturersPath = app + QStringLiteral("Lumivia-Manufacturers.cfg");
}

QString ReadCompanyName(const QString& settingsPath)
{
    if (!FileExists(settingsPath))
        return QString();
    // A record that splits into several fields gives no name at all, not its first field.
    const QStringList fields = SplitFields(ReadConfigRecord(settingsPath, 1));
    return fields.size() == 1 ? fields.first().trimmed() : QString();
}

} // namespace lumivia
