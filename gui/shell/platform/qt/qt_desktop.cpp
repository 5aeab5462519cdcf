#include "platform/qt/qt_desktop.h"

namespace lumivia {

Desktop QtDesktop::desktop()
{
    Desktop d;
    d.messages = &messages_;
    d.files = &files_;
    d.printing = &printing_;
    d.fonts = &fonts_;
    d.help = &help_;
    d.documents = documentOverride_ ? documentOverride_ : &documents_;
    d.clock = &clock_;
    d.processes = &processes_;
    d.instance = &instance_;
    d.screen = &screen_;
    d.reports = reportViewer_;
    return d;
}

} // namespace lumivia
