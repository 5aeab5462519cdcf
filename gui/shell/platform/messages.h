#pragma once
// Message boxes, the system beep and the input box of the desktop layer.
#include <QString>
#include <optional>

namespace lumivia {

enum class MessageIcon { None, Critical, Question, Warning, Information };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The title every message box carries when its caller gives none.
inline const QString kApplicationTitle = QStringLiteral("Lumivia");

// A line break inside message texts.
inline const QString kLineBreak = QStringLiteral("\n");

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a modal message box and returns the button the user pressed.
    virtual MessageAnswer ShowMessage(const QString& title, MessageIcon icon,
                                      MessageButtons buttons, const QString& text) = 0;
    virtual void Beep() = 0;
    // Modal one-line input; nullopt when the user cancels.
    virtual std::optional<QString> InputBox(const QString& title, const QString& prompt,
                                            const QString& defaultText) = 0;

    // Convenience: an OK-only box.
    void Inform(const QString& title, MessageIcon icon, const QString& text)
    {
        ShowMessage(title, icon, MessageButtons::Ok, text);
    }
};

} // namespace lumivia
