#pragma once
// What a spacing run shows while it works. The Australian job form shows a progress frame
// (caption above a bar), the New Zealand form a bar with a label to its left; both are
// hidden while no calculation runs. The run drives them through this interface, so that the
// same run serves the forms, the command line and the tests.
#include <QString>

namespace lumivia {

class RunProgress {
public:
    virtual ~RunProgress() = default;
    // The progress frame's caption (Australia) or the label beside the bar (New Zealand).
    virtual void SetCaption(const QString& text) = 0;
    virtual void SetRange(double minimum, double maximum) = 0;
    virtual void SetValue(double value) = 0;
    // Shows or hides the progress elements (frame or bar and label).
    virtual void SetVisible(bool visible) = 0;
};

} // namespace lumivia
