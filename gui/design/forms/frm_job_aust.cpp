#include "forms/frm_job_aust.h"

#include "ui_frm_job_aust.h"

namespace lumivia {

FrmJobAust::FrmJobAust(const Desktop& desktop, AppState& state, SpacingRun run, QWidget* mainWindow)
    : JobForm(desktop, state, JobCountry::Australia, std::move(run), mainWindow),
      ui_(std::make_unique<Ui::FrmJobAust>())
{
    ui_->setupUi(this);
    Load();
}

FrmJobAust::~FrmJobAust() = default;

void FrmJobAust::SetCaption(const QString& text)
{
    ui_->FrameProgress->setTitle(text);
}

void FrmJobAust::SetVisible(bool visible)
{
    ui_->FrameProgress->setVisible(visible);
}

} // namespace lumivia
