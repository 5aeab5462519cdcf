#pragma once
// Spacing Calculation > Largest Compliant Spacing...: the search for the current job over
// the current luminaire, or over every luminaire of multi-file mode (ranked), with its
// progress and Cancel; the answer is shown as a report in the viewer.
#include "app_state.h"
#include "platform/desktop.h"
#include "run_progress.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class FrmMaxSpacing;
}

namespace lumivia {

// The viewer's help context of the search's report.
inline constexpr int kMaxSpacingHelpContext = 3200;

// The search's progress window: what is searched, the engine runs so far and Cancel.
class FrmMaxSpacing : public QDialog, public RunProgress {
    Q_OBJECT
public:
    explicit FrmMaxSpacing(const QString& searched, QWidget* parent = nullptr);
    ~FrmMaxSpacing() override;

    // Engine runs made, of at most `most`.
    void SetProgress(int done, int most);
    bool Cancelled() const { return CancelRequested(); }
    void Cancel();

    // --- RunProgress: the range's end is the most engine runs, the value those made -------
    void SetCaption(const QString&) override {}
    void SetRange(double, double maximum) override { most_ = static_cast<int>(maximum); }
    void SetValue(double value) override { SetProgress(static_cast<int>(value), most_); }
    void SetVisible(bool) override {}

protected:
    void reject() override;

private:
    std::unique_ptr<Ui::FrmMaxSpacing> ui_;
    int most_ = 0;
};

// The whole command. The job is the one the job form would calculate: a job its form would
// refuse is not searched (its reason is shown). An engine that hangs ends the program
// through `endProgram` after the time-out message. `parallel`: engines at once.
void RunLargestCompliantSpacing(const Desktop& desktop, AppState& state, QWidget* parent,
                                const std::function<void()>& endProgram, int parallel);

} // namespace lumivia
