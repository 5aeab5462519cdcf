#include "forms/frm_job_nz.h"

#include "ui_frm_job_nz.h"

namespace lumivia {

FrmJobNZ::FrmJobNZ(const Desktop& desktop, AppState& state, SpacingRun run, QWidget* mainWindow)
    : JobForm(desktop, state, JobCountry::NewZealand, std::move(run), mainWindow),
      ui_(std::make_unique<Ui::FrmJobNZ>())
{
    ui_->setupUi(this);
    Load();
}

FrmJobNZ::~FrmJobNZ() = default;

void FrmJobNZ::SetCaption(const QString& text)
{
    ui_->LabelProgress->setText(text);
}

void FrmJobNZ::SetVisible(bool visible)
{
    ui_->LabelProgress->setVisible(visible);
    ui_->ProgressBar->setVisible(visible);
}

} // namespace lumivia
