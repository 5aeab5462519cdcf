#pragma once
// Message boxes, the system beep and the input box of the desktop layer.
#include <QString>
#include <optional>
#include <vector>

namespace lumivia {

enum class MessageIcon { None, Critical, Question, Warning, Information };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The title every message box carries when its caller gives none.
inline const QString kApplicationTitle = QStringLiteral("Lumivia");

// A line break inside message texts.
inline const QString kLineBreak = QStringLiteral("\n");

// A message that logic hands back for its caller (a form, the frame or a command) to show:
// an OK-only box, after the system beep when `beep` is set.
struct Notice {
    QString title = kApplicationTitle;
    MessageIcon icon = MessageIcon::None;
    QString text;
    bool beep = false;
};

// The messages of one step, in the order they are to be shown.
using Notices = std::vector<Notice>;

// What a step came to, and the messages it leaves for its caller to show.
template <typename Result>
struct Reported {
    Result result{};
    Notices notices;
};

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

    // Shows a notice, or several in their order.
    void Show(const Notice& notice)
    {
        if (notice.beep)
            Beep();
        ShowMessage(notice.title, notice.icon, MessageButtons::Ok, notice.text);
    }
    void Show(const Notices& notices)
    {
        for (const Notice& notice : notices)
            Show(notice);
    }
};

} // namespace lumivia
