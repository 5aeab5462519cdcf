#pragma once
// The desktop services the program uses, passed around as one context object.
// Every pointer is owned elsewhere (QtDesktop in the program, FakeDesktop in tests).
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/help_and_documents.h"
#include "platform/instance_lock.h"
#include "platform/messages.h"
#include "platform/printing.h"
#include "platform/report_viewer.h"
#include "platform/process_runner.h"
#include "platform/screen_info.h"

namespace lumivia {

struct Desktop {
    MessageService* messages = nullptr;
    FileDialogs* files = nullptr;
    PrintService* printing = nullptr;
    FontService* fonts = nullptr;
    HelpViewer* help = nullptr;
    DocumentView* documents = nullptr;
    Clock* clock = nullptr;
    ProcessRunner* processes = nullptr;
    InstanceLock* instance = nullptr;
    ScreenInfo* screen = nullptr;
    ReportViewer* reports = nullptr;  // the report viewer form (installed by the program)
};

} // namespace lumivia
