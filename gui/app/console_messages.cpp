#include "console_messages.h"

namespace lumivia {

MessageAnswer ConsoleMessages::ShowMessage(const QString&, MessageIcon icon, MessageButtons buttons,
                                           const QString& text)
{
    const bool information = icon == MessageIcon::Information || icon == MessageIcon::None;
    if (!information)
        ++errors_;
    if (style_.informationToOut) {
        QString line = text;
        line.replace(u'\n', u' ');
        if (information)
            out_ << line.trimmed() << "\n";
        else
            err_ << style_.program << ": " << line.trimmed() << "\n";
    } else {
        err_ << style_.program << ": " << text << "\n";
        err_.flush();
    }
    if (style_.answerNo) {
        // Nobody answers a question here: the safe answer is the one that changes nothing.
        switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::RetryCancel: return MessageAnswer::Cancel;
        default: return MessageAnswer::Ok;
        }
    }
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
    case MessageButtons::RetryCancel: return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
    default: return MessageAnswer::Ok;
    }
}

} // namespace lumivia
