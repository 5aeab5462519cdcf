#pragma once
// The desktop layer's messages for the command-line tools: texts go to standard output
// (information) or standard error (everything else), with no dialogs.
#include "platform/messages.h"

#include <QTextStream>

namespace lumivia {

class ConsoleMessages final : public MessageService {
public:
    ConsoleMessages(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}

    MessageAnswer ShowMessage(const QString& title, MessageIcon icon, MessageButtons buttons,
                              const QString& text) override;
    void Beep() override {}
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }

    // Messages other than information shown so far.
    int errors() const { return errors_; }

private:
    QTextStream& out_;
    QTextStream& err_;
    int errors_ = 0;
};

} // namespace lumivia
