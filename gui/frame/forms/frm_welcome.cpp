/*
 * Builds the modal-style welcome dialog and carries out its two buttons. The constructor fills in
 * the text, fixes the size, centres the form over the main window and wires the widgets to the
 * public methods, so a click and a direct call do the same work. The form keeps a reference to the
 * shell state, which must outlive it, but its own copy of the desktop services.
 */
#include "forms/frm_welcome.h"

#include "file_helpers.h"
#include "text_file.h"
#include "ui_frm_welcome.h"

namespace lumivia {

void ShowHelpDocumentFile(const Desktop& desktop, const QString& path, const QString& what)
{
    // Testing for the file first lets the user be told whether it is absent or present but not
    // openable.
    if (!FileExists(path)) {
        desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                 QStringLiteral("File: ") + path
                                     + QStringLiteral(" not found, cannot display the ") + what
                                     + QStringLiteral("."));
        return;
    }
    if (!desktop.documents->ShowDocument(path))
        desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                 QStringLiteral("File: ") + path
                                     + QStringLiteral(" could not be opened, cannot display the ")
                                     + what + QStringLiteral("."));
}

FrmWelcome::FrmWelcome(const ShellState& shell, const Desktop& desktop, QWidget* mainWindow)
    : QDialog(mainWindow), ui_(std::make_unique<Ui::FrmWelcome>()), shell_(shell), desktop_(desktop)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    ui_->Label1->setText(QStringLiteral(
        "\nThank you for choosing from the 'Corvane' range of software for your road lighting "
        "design needs.\n\nThe V Category Lighting software should be used as a design aid in "
        "conjunction with all the recommendations contained in the Public Lighting Code AS/NZS "
        "1158.1.1 and AS/NZS 1158.2.\n\nFor brief details on operating this software click on "
        "the 'User Guide...' button below.  This user guide give you a brief appreciation of "
        "what the software you have purchased can accomplish."));
    // The size must be settled before centring, because the move uses it: a 300 by 200 form over a
    // centre of (500, 400) goes to (350, 300).
    adjustSize();
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    // Ticking the box moves the focus to Continue; clearing it leaves the focus alone.
    // SetDontShowAgain triggers this too when it changes the box.
    connect(ui_->Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            ui_->CmdContinue->setFocus();
    });
    connect(ui_->CmdUserGuide, &QPushButton::clicked, this, &FrmWelcome::UserGuide);
    connect(ui_->CmdContinue, &QPushButton::clicked, this, &FrmWelcome::Continue);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
FrmWelcome::~FrmWelcome() = default;

QString FrmWelcome::Text() const { return ui_->Label1->text(); }

void FrmWelcome::SetDontShowAgain(bool on) { ui_->Check1->setChecked(on); }

void FrmWelcome::UserGuide()
{
    ShowHelpDocumentFile(desktop_, shell_.AppPath + QStringLiteral("Lumivia-UserGuide.pdf"),
                         QStringLiteral("User Guide"));
}

void FrmWelcome::Continue()
{
    // An unticked box neither writes the skip file nor removes one that exists.
    if (ui_->Check1->isChecked())
        WriteTextLines(shell_.FileNames[kSkipStartupFile],
                       {QStringLiteral("Skip startup screen for the Lumivia software")});
    accept();
}

} // namespace lumivia
