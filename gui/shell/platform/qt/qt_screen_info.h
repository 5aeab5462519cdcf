#pragma once
// The screens, from the graphical application.
#include "platform/screen_info.h"

namespace lumivia {

class QtScreenInfo final : public ScreenInfo {
public:
    QRect WorkArea() override;
    QList<QRect> ScreenAreas() override;
    double LogicalDpiX() override;
    double LogicalDpiY() override;
};

} // namespace lumivia
