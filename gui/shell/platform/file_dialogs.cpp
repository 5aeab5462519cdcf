/*
 * Builds the save request, passes it to whichever dialog service the caller supplies, and tidies
 * the name that comes back.
 */
#include "platform/file_dialogs.h"

#include <QFileInfo>

namespace lumivia {

std::optional<QString> AskSaveName(FileDialogs& files, const QString& title, const QString& presetName,
                                   const QString& filter, const QString& defaultSuffix, FileKind kind)
{
    FileDialogRequest request;
    request.title = title;
    request.kind = kind;
    request.presetName = presetName;
    request.filter = filter;
    request.overwritePrompt = true;
    request.keepCurrentDirectory = true;
    const std::optional<QString> chosen = files.SaveFile(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return std::nullopt;
    QString name = chosen->trimmed();
    // Any existing suffix is kept: "results" becomes "results.pdf", but "plan 1.2" already counts
    // as having suffix "2".
    if (!defaultSuffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += defaultSuffix;
    return name;
}

} // namespace lumivia
