/*
 * Shows a picture in a modal dialog that can be resized and can save the picture. PictureView
 * hands its whole area to the picture's own paint function at each repaint, so the drawing follows
 * the window size. FrmPicture puts that view above the two buttons and takes its first size from
 * PictureWindowSize. ReportPictureWithWindow defers all this until a report's button is pressed.
 */
#include "forms/frm_picture.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lumivia {

PictureView::PictureView(const Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setObjectName(QStringLiteral("picPicture"));
    // The height follows from the picture's shape: an aspect of 1.4 gives 320 by 229.
    setMinimumSize(320, qRound(320 / picture_.aspect));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize PictureView::sizeHint() const
{
    return QSize(1000, qRound(1000 / picture_.aspect));
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A picture without a paint function leaves the white ground.
    if (picture_.paint)
        picture_.paint(painter, QRectF(rect()));
}

FrmPicture::FrmPicture(const Desktop& desktop, const Picture& picture, const QString& title, QWidget* parent)
    : QDialog(parent), desktop_(desktop), picture_(picture)
{
    setObjectName(QStringLiteral("FrmPicture"));
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new PictureView(picture_, this), 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    save_ = new QPushButton(QStringLiteral("&Save Picture..."), this);
    save_->setObjectName(QStringLiteral("cmdSavePicture"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &FrmPicture::SavePictureAs);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Without a screen the empty QSize is invalid, and PictureWindowSize then applies no upper
    // bound.
    resize(PictureWindowSize(picture_.aspect, screen() ? screen()->availableGeometry().size() : QSize()));
}

// Fits the width first, then the height; each step only shrinks, so the second cannot undo the
// first. With aspect 1.4 and 1366 by 768 available, 1000 by 714 is too tall for the 648 left,
// giving 907 by 648 and a window of 907 by 708.
QSize PictureWindowSize(double aspect, const QSize& available)
{
    constexpr int kButtons = 60;  // the button row and the margins
    int width = 1000;
    int height = qRound(width / aspect);
    if (available.isValid()) {
        // Room for the window's frame: the picture and its buttons stay on the screen.
        const int most = available.width() - 40;
        const int tallest = available.height() - 60 - kButtons;
        if (width > most) {
            width = most;
            height = qRound(width / aspect);
        }
        if (height > tallest) {
            height = tallest;
            width = qRound(height * aspect);
        }
    }
    return {width, height + kButtons};
}

PictureSaveResult FrmPicture::SavePictureAs()
{
    const Reported<PictureSaveResult> saved = SavePictureFromUser(desktop_, picture_);
    desktop_.messages->Show(saved.notices);
    return saved.result;
}

void ShowPictureWindow(const Desktop& desktop, const Picture& picture, const QString& title, QWidget* parent)
{
    FrmPicture form(desktop, picture, title, parent);
    // Blocks until the dialog is closed, so the form can live on the stack.
    form.exec();
}

ReportPicture ReportPictureWithWindow(const Desktop& desktop, const Picture& picture, const QString& caption,
                                      const QString& title)
{
    // The function holds copies because it runs later, when the arguments of this call may be
    // gone.
    return AsReportPicture(picture, caption, [desktop, picture, title](QWidget* parent) {
        ShowPictureWindow(desktop, picture, title, parent);
    });
}

} // namespace lumivia
