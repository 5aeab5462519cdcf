#pragma once
// Message boxes, input box, file and font dialogs on Qt Widgets. Dialogs are parented
// to the active window so that they stay modal over the current form.
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/printing.h"

namespace lumivia {

class QtMessageService final : public MessageService {
public:
    MessageAnswer ShowMessage(const QString& title, MessageIcon icon, MessageButtons buttons,
                              const QString& text) override;
    void Beep() override;
    std::optional<QString> InputBox(const QString& title, const QString& prompt,
                                    const QString& defaultText) override;
};

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QStringList> OpenFiles(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
};

class QtFontService final : public FontService {
public:
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    QStringList PrinterFontNames() override;
};

// The pipe filter as Qt name filters; "*.*" becomes "*" so that names without an
// extension are listed too, as on Windows.
QStringList ToQtNameFilters(const QString& pipeFilter);

} // namespace lumivia
