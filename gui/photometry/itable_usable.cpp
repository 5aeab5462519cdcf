#include "itable_usable.h"

#include "intensity_table.h"
#include "itable_check.h"
#include "platform/messages.h"

#include <QDir>
#include <QTemporaryDir>

namespace lumivia {

namespace {

// Keeps the first message the layout check would have shown, as the reason.
class FirstMessage final : public MessageService {
public:
    MessageAnswer ShowMessage(const QString&, MessageIcon, MessageButtons, const QString& text) override
    {
        if (first.isEmpty())
            first = text;
        return MessageAnswer::Ok;
    }
    void Beep() override {}
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString first;
};

} // namespace

QString ITableProblem(const QString& path)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/lumivia-check-XXXXXX"));
    if (!scratch.isValid())
        return QStringLiteral("no scratch folder for its working copy in '") + QDir::tempPath() +
               QStringLiteral("': ") + scratch.errorString();
    const QString copy = scratch.filePath(QStringLiteral("itable.sep"));
    FirstMessage messages;
    const int code = ConvertITable(messages, path, copy);
    if (code != kITableValid) {
        QString text = ITableFailureText(code);
        if (!messages.first.isEmpty())
            text += QStringLiteral(" (") + messages.first.simplified() + u')';
        return text;
    }
    const IntensityTableRead read = ReadIntensityTable(copy, false);
    return read.Ok ? QString() : read.Error;
}

} // namespace lumivia
