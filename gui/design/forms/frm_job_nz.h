#pragma once
// New Zealand mode: the job form with lane width and lanes per carriageway (both NZ road
// surfaces are calculated), and a progress bar with a label to its left that shows while the
// calculation runs.
#include "forms/job_form.h"

#include <memory>

namespace Ui {
class FrmJobNZ;
}

namespace lumivia {

class FrmJobNZ : public JobForm {
public:
    // `run` performs the calculation after an accepted Calculate; `mainWindow` is the
    // window whose place and size the form takes (it may be null).
    FrmJobNZ(const Desktop& desktop, AppState& state, SpacingRun run, QWidget* mainWindow = nullptr);
    ~FrmJobNZ() override;

    void SetCaption(const QString& text) override;
    void SetVisible(bool visible) override;

private:
    std::unique_ptr<Ui::FrmJobNZ> ui_;
};

} // namespace lumivia
