#include "console_messages.h"

namespace lumivia {

MessageAnswer ConsoleMessages::ShowMessage(const QString&, MessageIcon icon, MessageButtons buttons,
                                           const QString& text)
{
    QString line = text;
    line.replace(u'\n', u' ');
    if (icon == MessageIcon::Information || icon == MessageIcon::None) {
        out_ << line.trimmed() << "\n";
    } else {
        ++errors_;
        err_ << "lumivia-tools: " << line.trimmed() << "\n";
    }
    // Nobody answers a question here: the safe answer is the one that changes nothing.
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::RetryCancel: return MessageAnswer::Cancel;
    default: return MessageAnswer::Ok;
    }
}

} // namespace lumivia
