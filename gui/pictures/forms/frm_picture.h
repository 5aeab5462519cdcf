#pragma once
// The picture window: a picture drawn to the window's size, with Save Picture... (PNG, SVG
// or PDF) and Close.
#include "picture_file.h"

#include <QDialog>
#include <QWidget>

class QPushButton;

namespace lumivia {

// Paints a picture into its whole area, keeping the picture's shape.
class PictureView : public QWidget {
public:
    explicit PictureView(const Picture& picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
};

class FrmPicture : public QDialog {
public:
    FrmPicture(const Desktop& desktop, const Picture& picture, const QString& title, QWidget* parent = nullptr);

    PictureSaveResult SavePictureAs();
    QPushButton* saveButton() const { return save_; }

private:
    Desktop desktop_;
    Picture picture_;
    QPushButton* save_ = nullptr;
};

// The picture window's size: 1000 pixels across, less where the screen (`available`, its
// room for windows) has no room for it with its buttons; the picture keeps its shape.
QSize PictureWindowSize(double aspect, const QSize& available);

// Shows the picture window modally.
void ShowPictureWindow(const Desktop& desktop, const Picture& picture, const QString& title, QWidget* parent);

// The picture as a report's picture whose button opens the picture window.
ReportPicture ReportPictureWithWindow(const Desktop& desktop, const Picture& picture, const QString& caption,
                                      const QString& title);

} // namespace lumivia
