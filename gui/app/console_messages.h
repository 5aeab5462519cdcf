#pragma once
// The desktop layer's messages for the command-line programs: texts go to standard output
// or standard error, with no dialogs. lumivia-tools and lumivia-calc differ only in what
// they answer a question nobody is there to answer, and where and how a message is printed.
#include "platform/messages.h"

#include <QTextStream>

namespace lumivia {

struct ConsoleStyle {
    QString program;               // the prefix of every line on standard error
    // true: a question takes the answer that changes nothing (No, Cancel), as a library
    // change must not go ahead unasked; false: it takes its first answer (Yes, Retry, Abort),
    // as a calculation goes on where the desktop program's user would press the default.
    bool answerNo = true;
    // true: information to standard output and the rest to standard error, each on one line;
    // false: everything to standard error as written.
    bool informationToOut = true;
};

inline ConsoleStyle ToolsConsole() { return {QStringLiteral("lumivia-tools"), true, true}; }
inline ConsoleStyle CalcConsole() { return {QStringLiteral("lumivia-calc"), false, false}; }

class ConsoleMessages final : public MessageService {
public:
    ConsoleMessages(QTextStream& out, QTextStream& err, ConsoleStyle style = ToolsConsole())
        : out_(out), err_(err), style_(std::move(style))
    {
    }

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
    ConsoleStyle style_;
    int errors_ = 0;
};

} // namespace lumivia
