#pragma once
// The real desktop: owns the Qt implementation of every service.
#include "platform/desktop.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_help_documents.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_screen_info.h"
#include "platform/qt/qt_system.h"

namespace lumivia {

class QtDesktop {
public:
    QtDesktop() = default;
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    // Every service, with the document view replaceable by the program's own form.
    Desktop desktop();
    void SetDocumentView(DocumentView* view) { documentOverride_ = view; }
    // The report viewer form lives above this layer; the program installs it here.
    void SetReportViewer(ReportViewer* viewer) { reportViewer_ = viewer; }

private:
    QtMessageService messages_;
    QtFileDialogs files_;
    QtPrintService printing_;
    QtFontService fonts_;
    QtHelpViewer help_;
    QtDocumentView documents_;
    SystemClock clock_;
    QtProcessRunner processes_{clock_};
    QtInstanceLock instance_;
    QtScreenInfo screen_;
    DocumentView* documentOverride_ = nullptr;
    ReportViewer* reportViewer_ = nullptr;
};

} // namespace lumivia
