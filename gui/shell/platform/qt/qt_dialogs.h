#pragma once
// Message boxes, input box, file and font dialogs on Qt Widgets. Dialogs are parented
// to the active window so that they stay modal over the current form.
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/printing.h"

class QFileDialog;
class QFont;
class QMessageBox;
class QWidget;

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
    QString ResolveFontName(const QString& name) override;
};

// The font the font dialog starts on: the installed family serving the initial name.
QFont FontDialogStartFont(const FontChoice& initial);

// The pipe filter as Qt name filters: each caption as given, followed by the globs of its
// wildcard patterns (platform/wildcard.h), which the dialog hides.
QStringList ToQtNameFilters(const QString& pipeFilter);

// The width a window needs for its caption to show whole in the window frame.
// The window a message box stands over.
QWidget* MessageParent();

int CaptionFitWidth(const QFont& font, const QString& caption);

// Widens a message box so that its title is not cut by the window frame.
void KeepTitleVisible(QMessageBox& box);

// Title, filters, folder, preset name and options of a request on a Qt file dialog.
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

} // namespace lumivia
