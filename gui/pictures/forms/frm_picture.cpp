#include "forms/frm_picture.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivia {

PictureView::PictureView(const Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setObjectName(QStringLiteral("picPicture"));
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
    resize(1000, qRound(1000 / picture_.aspect) + 60);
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
    form.exec();
}

ReportPicture ReportPictureWithWindow(const Desktop& desktop, const Picture& picture, const QString& caption,
                                      const QString& title)
{
    return AsReportPicture(picture, caption, [desktop, picture, title](QWidget* parent) {
        ShowPictureWindow(desktop, picture, title, parent);
    });
}

} // namespace lumivia
