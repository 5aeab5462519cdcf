#include "platform/qt/qt_dialogs.h"

#include "platform/wildcard.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QPrinterInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace lumivia {

namespace {

QMessageBox::Icon ToQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

MessageAnswer FromQt(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Closed by the window frame or Escape: what the box's cancel choice would be.
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore: return MessageAnswer::Abort;
    default: return MessageAnswer::Cancel;
    }
}

QFileDialog::Options DialogOptions(const FileDialogRequest& request)
{
    QFileDialog::Options options = QFileDialog::HideNameFilterDetails | QFileDialog::DontUseNativeDialog;
    if (!request.overwritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    return options;
}

} // namespace

QWidget* MessageParent()
{
    // Over the form that asks: the modal dialog in front, else the active window, else the
    // program's visible window; never the screen's corner for want of a parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && !window->windowFlags().testFlag(Qt::ToolTip))
            return window;
    return nullptr;
}

int CaptionFitWidth(const QFont& font, const QString& caption)
{
    // The frame's title font is a little larger than the dialog's; the frame's buttons and
    // icon take about 140 pixels beside the title.
    return QFontMetrics(font).horizontalAdvance(caption) * 5 / 4 + 140;
}

void KeepTitleVisible(QMessageBox& box)
{
    // A message box is as wide as its text; a short text would cut its title in the
    // window frame. Room for the title and the frame's buttons keeps it whole.
    const int titleWidth = CaptionFitWidth(box.font(), box.windowTitle());
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setOptions(DialogOptions(request));
    dialog.setNameFilters(ToQtNameFilters(request.filter));
    dialog.setDirectory(request.initialFolder.isEmpty() ? QDir::currentPath() : request.initialFolder);
    if (!request.presetName.isEmpty())
        dialog.selectFile(request.presetName);
}

QStringList ToQtNameFilters(const QString& pipeFilter)
{
    // Qt takes a filter's globs from the last bracketed part of its text and, with the
    // details hidden, shows the text before it: the caption is shown as given ("All Files
    // (*.*)") while the globs list the names the Windows rules match.
    QStringList filters;
    for (const FileFilter& filter : ParseFileFilter(pipeFilter)) {
        QStringList globs;
        for (const QString& pattern : filter.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            for (const QString& glob : WildcardToGlobs(pattern))
                if (!globs.contains(glob))
                    globs.append(glob);
        if (globs.isEmpty())
            globs.append(QStringLiteral("[]"));  // nothing can match
        filters.append(filter.caption.trimmed() + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    if (filters.isEmpty())
        filters.append(QStringLiteral("All Files (*)"));
    return filters;
}

MessageAnswer QtMessageService::ShowMessage(const QString& title, MessageIcon icon,
                                            MessageButtons buttons, const QString& text)
{
    QMessageBox box(ToQt(icon), title.isEmpty() ? kApplicationTitle : title, text, ToQt(buttons), MessageParent());
    KeepTitleVisible(box);
    return FromQt(box.exec(), buttons);
}

void QtMessageService::Beep()
{
    QApplication::beep();
}

std::optional<QString> QtMessageService::InputBox(const QString& title, const QString& prompt,
                                                  const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(MessageParent(),
                                               title.isEmpty() ? kApplicationTitle : title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtFileDialogs::OpenFile(const FileDialogRequest& request)
{
    QFileDialog dialog(MessageParent());
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QStringList> QtFileDialogs::OpenFiles(const FileDialogRequest& request)
{
    QFileDialog dialog(MessageParent());
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

std::optional<QString> QtFileDialogs::SaveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(MessageParent());
    PrepareFileDialog(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

QFont FontDialogStartFont(const FontChoice& initial)
{
    // The dialog lists installed families only: start it on the family that serves the
    // current name, not on the toolkit's default.
    const QString served = QtFontService().ResolveFontName(initial.family);
    QFont start(served.isEmpty() ? initial.family : served, initial.pointSize > 0 ? initial.pointSize : 10);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    return start;
}

std::optional<FontChoice> QtFontService::ChooseFont(const FontChoice& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, FontDialogStartFont(initial), MessageParent());
    if (!ok)
        return std::nullopt;
    return FontChoice{font.family(), font.pointSize(), font.bold(), font.italic()};
}

QStringList QtFontService::PrinterFontNames()
{
    // Printing goes through the same font system as the screen here; without a printer
    // there is no printer's list to hold a name against.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    return QFontDatabase::families();
}

QString QtFontService::ResolveFontName(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    // The font system's match for the name, through its aliases and substitutes; the
    // match for a name nobody knows is its default, which serves no name in particular.
    const QString served = QFontInfo(QFont(wanted)).family();
    const QString fallback = QFontInfo(QFont(QStringLiteral("Lumivia Unknown Font Family"))).family();
    if (served.isEmpty() || served.compare(fallback, Qt::CaseInsensitive) == 0)
        return {};
    return served;
}

} // namespace lumivia
