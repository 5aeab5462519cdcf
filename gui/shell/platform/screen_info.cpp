#include "platform/screen_info.h"

#include <algorithm>
#include <limits>

namespace lumivia {

namespace {

// Enough of the title bar to grab the window with the mouse.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 20;

long long DistanceSquared(const QRect& a, const QRect& b)
{
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

int Clamp(int value, int low, int high)
{
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

QPoint KeepOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame.topLeft();
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::min(kGrabHeight, frame.height()));
    for (const QRect& screen : screens) {
        const QRect seen = titleBar.intersected(screen);
        if (seen.width() >= std::min(kGrabWidth, frame.width()) && seen.height() >= titleBar.height())
            return frame.topLeft();
    }
    const QRect* nearest = &screens.front();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        const long long d = DistanceSquared(frame, screen);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    return {Clamp(frame.left(), nearest->left(), nearest->right() + 1 - frame.width()),
            Clamp(frame.top(), nearest->top(), nearest->bottom() + 1 - frame.height())};
}

} // namespace lumivia
