#include "uwlr.h"

#include "app_state.h"
#include "file_helpers.h"
#include "intensity_table.h"
#include "itable_check.h"
#include "platform/desktop.h"
#include "uwlr_cache.h"
#include "uwlr_geometry.h"

#include <QFile>

namespace lumivia {

namespace {

// Removes the scratch copy on every way out, errors included.
class ScratchFile {
public:
    explicit ScratchFile(QString path) : path_(std::move(path)) {}
    ~ScratchFile() { DeleteFileIfExists(path_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const QString& path() const { return path_; }

private:
    QString path_;
};

std::optional<float> Fail(MessageService& messages, int error)
{
    messages.Inform(kApplicationTitle, MessageIcon::None, UwlrErrorText(error));
    return std::nullopt;
}

} // namespace

QString UwlrErrorText(int error)
{
    return QStringLiteral("Error %1 encountered during calculation of UWLR").arg(error);
}

std::optional<float> ComputeUwlr(const Desktop& desktop, ShellState& shell, const QString& cachePrefix,
                                 const QString& iTablePath, float upcast)
{
    MessageService& messages = *desktop.messages;
    if (!FileExists(iTablePath))
        return Fail(messages, kUwlrNoFile);
    if (!(upcast >= -180.0f && upcast <= 180.0f))
        return Fail(messages, kUwlrBadUpcast);

    const QString name = UwlrCacheName(iTablePath);
    const bool cached = !name.startsWith(u'#');
    const FileStamp stamp = FileTimeStamp(iTablePath);
    const QString cachePath = cachePrefix + QStringLiteral("dat");
    if (cached && FileExists(cachePath)) {
        if (const auto hit = LookUpUwlrCache(cachePath, name, upcast, stamp))
            return hit->Uwlr;
    }

    const ScratchFile copy(shell.AppPath + MakeTempFileName(*desktop.clock, shell.LastTempStamp, shell.AppPath));
    if (ConvertITable(messages, iTablePath, copy.path()) > 0)
        return Fail(messages, kUwlrBadTable);
    const IntensityTableRead read = ReadIntensityTable(copy.path(), true);
    if (!read.Ok)
        return Fail(messages, kUwlrUnreadableValue);

    const UwlrFlux flux = IntegrateUwlr(read.Table, upcast);
    if (cached)
        AppendUwlrCache(cachePath, {name, upcast, stamp.DatePart, stamp.TimePart, flux.Percent, flux.Upward, flux.Total});
    return flux.Percent;
}

} // namespace lumivia
