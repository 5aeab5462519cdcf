#pragma once
// The report viewer window: the report in a fixed-pitch list, the page estimate, and
// Print, Close and Save As, with Export PDF and the text printout to a file beside them.
// The work behind the buttons lives in viewer_logic.
#include "app_state.h"
#include "platform/desktop.h"
#include "viewer_logic.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

namespace Ui {
class FrmViewer;
}

namespace lumivia {

class FrmViewer : public QDialog {
public:
    // mainWindow places the viewer (it may be null).
    FrmViewer(const Desktop& desktop, const ViewerSettings& settings, QWidget* mainWindow = nullptr);
    ~FrmViewer() override;

    int pageCount() const { return pageCount_; }
    QStringList displayedLines() const;
    QString pageEstimateText() const;
    bool buttonsEnabled() const;

    // The buttons' actions, callable from tests without a click.
    ViewerActionResult Print();
    ViewerActionResult SaveAs();
    ViewerActionResult ExportPdf();
    ViewerActionResult PrintToTextFile();
    // The picture button, present when the report carries a picture.
    QPushButton* pictureButton() const { return pictureButton_; }
    void ShowPicture();
    void CloseViewer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceRelativeTo(QWidget* mainWindow);
    void LayOut();
    void SetButtonsEnabled(bool enabled);
    void ShowHelp();
    int TwipsX(int twips) const;
    int TwipsY(int twips) const;

    std::unique_ptr<Ui::FrmViewer> ui_;
    Desktop desktop_;
    ViewerSettings settings_;
    int pageCount_ = 1;
    QPushButton* pictureButton_ = nullptr;
};

// The report viewer service of the program: builds a fresh FrmViewer for every report.
class FormReportViewer final : public ReportViewer {
public:
    explicit FormReportViewer(const ShellState& shell) : shell_(shell) {}
    void SetDesktop(const Desktop& desktop) { desktop_ = desktop; }
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    // The name the save dialogs offer for a report of a help context, without extension.
    void SetDefaultNames(std::function<QString(int helpContext)> names) { names_ = std::move(names); }
    void ShowReportViewer(const QString& reportPath, int helpContext) override;
    void ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture) override;

private:
    const ShellState& shell_;
    Desktop desktop_;
    QPointer<QWidget> mainWindow_;
    std::function<QString(int)> names_;
};

} // namespace lumivia
