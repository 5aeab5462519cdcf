#include "uwlr.h"

#include "app_state.h"
#include "file_helpers.h"
#include "intensity_table.h"
#include "itable_check.h"
#include "platform/desktop.h"
#include "uwlr_cache.h"
#include "uwlr_geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lumivia {

namespace {

Reported<std::optional<float>> Fail(Notices notices, int error)
{
    notices.push_back({.title = kApplicationTitle, .icon = MessageIcon::None, .text = UwlrErrorText(error)});
    return {std::nullopt, std::move(notices)};
}

} // namespace

QString UwlrErrorText(int error)
{
    return QStringLiteral("Error %1 encountered during calculation of UWLR").arg(error);
}

Reported<std::optional<float>> ComputeUwlr(const QString& cachePrefix, const QString& iTablePath, float upcast)
{
    if (!FileExists(iTablePath))
        return Fail({}, kUwlrNoFile);
    if (!(upcast >= -180.0f && upcast <= 180.0f))
        return Fail({}, kUwlrBadUpcast);

    // Library luminaires (extracted as "#" and their code) are never cached. Others are
    // kept under their whole path and known by their content, so that two files of one
    // name in different folders, or a file rewritten within the same second, never share
    // a value.
    const bool cached = !UwlrCacheName(iTablePath).startsWith(u'#');
    const QString name = QFileInfo(iTablePath).absoluteFilePath();
    const FileStamp stamp = FileIdentity(iTablePath);
    const QString cachePath = cachePrefix + QStringLiteral("dat");
    if (cached && FileExists(cachePath)) {
        if (const auto hit = LookUpUwlrCache(cachePath, name, upcast, stamp))
            return {hit->Uwlr, {}};
    }

    // The checked copy of the table goes to the system's temporary folder: a full or
    // read-only application folder must not turn into a UWLR of 0.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        const Notice noScratch{
            .title = kApplicationTitle,
            .icon = MessageIcon::Critical,
            .text = QStringLiteral("The UWLR of ") + iTablePath +
                    QStringLiteral(" cannot be calculated: no scratch file can be made in the temporary folder ") +
                    QDir::tempPath() + QStringLiteral(" (") + scratch.errorString() + QStringLiteral(").")};
        return {std::nullopt, {noScratch}};
    }
    const QString copy = scratch.filePath(QStringLiteral("uwlr.cie"));
    ITableConversion conversion = ConvertITable(iTablePath, copy);
    if (conversion.code > 0)
        return Fail(std::move(conversion.notices), kUwlrBadTable);
    const IntensityTableRead read = ReadIntensityTable(copy, true);
    if (!read.Ok)
        return Fail(std::move(conversion.notices), kUwlrUnreadableValue);

    const UwlrFlux flux = IntegrateUwlr(read.Table, upcast);
    if (cached)
        AppendUwlrCache(cachePath, {name, upcast, stamp.DatePart, stamp.TimePart, flux.Percent, flux.Upward, flux.Total});
    return {flux.Percent, std::move(conversion.notices)};
}

std::optional<float> ComputeUwlr(const Desktop& desktop, ShellState& /*shell*/, const QString& cachePrefix,
                                 const QString& iTablePath, float upcast)
{
    const Reported<std::optional<float>> uwlr = ComputeUwlr(cachePrefix, iTablePath, upcast);
    desktop.messages->Show(uwlr.notices);
    return uwlr.result;
}

} // namespace lumivia
