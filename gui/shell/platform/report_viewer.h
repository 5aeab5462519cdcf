#pragma once
// Shows a text report in the program's report viewer. The program installs its viewer
// form; the scripted desktop records the report instead.
#include <QString>

namespace lumivia {

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the report file modally; helpContext is the help section of the report.
    virtual void ShowReportViewer(const QString& reportPath, int helpContext) = 0;
};

} // namespace lumivia
