#pragma once
// Progress and cancel of a long operation (a spacing run, a search, a library transfer) as one
// object, passed down to it. The Australian job form shows a progress frame (caption above a
// bar), the New Zealand form a bar with a label to its left, the search its own window; the
// command line writes to the terminal. The operation drives them through this interface and asks it
// whether Cancel was pressed, so that the same operation serves the forms, the command line
// and the tests.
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
    // Which spacing of how many runs now ("spacing 3 of 10" on the bar); 0 of 0 clears it.
    virtual void SetStep(int step, int steps) { (void)step; (void)steps; }

    // Cancel: the operation stops at its next point that leaves its results whole (after the
    // spacing in progress; no further engine job starts).
    void RequestCancel() { cancelRequested_ = true; }
    bool CancelRequested() const { return cancelRequested_; }
    // A new operation starts without the last one's request.
    void ClearCancel() { cancelRequested_ = false; }

private:
    bool cancelRequested_ = false;
};

} // namespace lumivia
