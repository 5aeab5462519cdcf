#pragma once
// Shows a text report in the program's report viewer. The program installs its viewer
// form; the scripted desktop records the report instead.
#include "platform/printing.h"

#include <QString>

class QWidget;

namespace lumivia {

// A picture that belongs to a report: the viewer offers it beside the report and prints
// it after the report's last page.
struct ReportPicture {
    QString caption;  // the viewer's button ("&Chart...")
    PicturePaint paint;
    double aspect = 1.5;  // width to height
    std::function<void(QWidget* parent)> show;  // the picture's own window

    bool IsSet() const { return static_cast<bool>(paint); }
};

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report file modally; helpContext is the help section of the report.
    virtual void ShowReportViewer(const QString& reportPath, int helpContext) = 0;
    // The same with a picture that the report carries.
    virtual void ShowReportWithPicture(const QString& reportPath, int helpContext, const ReportPicture& picture)
    {
        (void)picture;
        ShowReportViewer(reportPath, helpContext);
    }
};

} // namespace lumivia
