#pragma once
// Australian mode: the job form with a road surface list and the carriageway width, and a
// progress frame (caption above a bar) that shows while the calculation runs.
#include "forms/job_form.h"

#include <memory>

namespace Ui {
class FrmJobAust;
}

namespace lumivia {

class FrmJobAust : public JobForm {
public:
    // `run` performs the calculation after an accepted Calculate; `mainWindow` is the
    // window whose place and size the form takes (it may be null).
    FrmJobAust(const Desktop& desktop, AppState& state, SpacingRun run, QWidget* mainWindow = nullptr);
    ~FrmJobAust() override;

    void SetCaption(const QString& text) override;
    void SetVisible(bool visible) override;

private:
    std::unique_ptr<Ui::FrmJobAust> ui_;
};

} // namespace lumivia
