#include "itable_usable.h"

#include "intensity_table.h"
#include "itable_check.h"

#include <QDir>
#include <QTemporaryDir>

namespace lumivia {

QString ITableProblem(const QString& path)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/lumivia-check-XXXXXX"));
    if (!scratch.isValid())
        return QStringLiteral("no scratch folder for its working copy in '") + QDir::tempPath() +
               QStringLiteral("': ") + scratch.errorString();
    const QString copy = scratch.filePath(QStringLiteral("itable.sep"));
    const ITableConversion conversion = ConvertITable(path, copy);
    if (conversion.code != kITableValid) {
        // The first message the check would have shown is the reason.
        QString text = ITableFailureText(conversion.code);
        if (!conversion.notices.empty())
            text += QStringLiteral(" (") + conversion.notices.front().text.simplified() + u')';
        return text;
    }
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    return read.Ok ? QString() : read.Error;
}

} // namespace lumivia
