#include "forms/frm_max_spacing.h"

#include "ui_frm_max_spacing.h"

#include "charts/ranking_chart_data.h"
#include "engine_runner.h"
#include "forms/frm_picture.h"
#include "job_fields.h"
#include "max_spacing_run.h"
#include "message_catalogue.h"
#include "report_text.h"
#include "saved_job_check.h"
#include "text_file.h"

#include <QPushButton>

namespace lumivia {

namespace {

const QString kReportName = QStringLiteral("Lumivia-MaxSpacing.dat");

QString Searched(const AppState& state, std::size_t luminaires)
{
    const QString job = state.Job.JobName.trimmed();
    const QString what = luminaires == 1 ? QStringLiteral("the luminaire ") + state.Luminaire.CurrentITable
                                         : QString::number(luminaires) + QStringLiteral(" luminaires");
    return QStringLiteral("Job ") + (job.isEmpty() ? QStringLiteral("(no name)") : job) +
           QStringLiteral(", category V") + QString::number(state.Job.JobCategory) + QStringLiteral(": ") + what;
}

} // namespace

FrmMaxSpacing::FrmMaxSpacing(const QString& searched, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmMaxSpacing>())
{
    ui_->setupUi(this);
    ui_->LblJob->setText(searched);
    connect(ui_->CommandCancel, &QPushButton::clicked, this, &FrmMaxSpacing::Cancel);
}

FrmMaxSpacing::~FrmMaxSpacing() = default;

void FrmMaxSpacing::SetProgress(int done, int most)
{
    ui_->ProgressSearch->setRange(0, std::max(1, most));
    ui_->ProgressSearch->setValue(std::min(done, std::max(1, most)));
    ui_->LblProgress->setText(QStringLiteral("Engine runs: ") + QString::number(done) +
                              QStringLiteral(" (at most ") + QString::number(most) + u')');
}

void FrmMaxSpacing::Cancel()
{
    RequestCancel();
    ui_->CommandCancel->setEnabled(false);
    ui_->LblProgress->setText(QStringLiteral("Cancelling: the running engines finish..."));
}

void FrmMaxSpacing::reject()
{
    // Escape and the close button ask the search to stop; the window goes when it has.
    Cancel();
}

void RunLargestCompliantSpacing(const Desktop& desktop, AppState& state, QWidget* parent,
                                const std::function<void()>& endProgram, int parallel)
{
    MessageService& messages = *desktop.messages;
    const JobCountry country = state.Shell.CountryMode == 1 ? JobCountry::NewZealand : JobCountry::Australia;
    const SavedJobCheck checked = CheckSavedJob(state.Luminaire, state.Job, country, state.Shell.LegacyEngine);
    if (!checked.Check.Passed()) {
        messages.Inform(kApplicationTitle, MessageIcon::Warning,
                        QStringLiteral("The current job cannot be searched: ") + SavedJobRefusal(checked) +
                            kLineBreak + kLineBreak +
                            QStringLiteral("Open Spacing Calculation... and correct the job first."));
        return;
    }
    // The search works on the job as Calculate would store it; the globals stay as they are.
    AppState search = state;
    search.Job = checked.Job;
    QString problem;
    // The I-tables of IES and EULUMDAT files of a multi-file set, for as long as the search runs.
    ConvertedTables tables;
    const std::vector<LuminaireToSearch> luminaires = SelectedLuminaires(search, desktop, tables, problem);
    state.Shell.LastTempStamp = search.Shell.LastTempStamp;
    if (!problem.isEmpty()) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical, QStringLiteral("The search cannot run: ") + problem);
        return;
    }

    FrmMaxSpacing progress(Searched(search, luminaires.size()), parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    // The search's many short jobs run the engine's code in this process.
    EngineChoice engines;
    engines.parallel = parallel;
    engines.enginePath = search.Shell.EnginePath;
    const MaxSpacingOutcome outcome = RunMaxSpacingSearch(search, luminaires, engines, &progress);
    progress.hide();

    switch (outcome.End) {
    case MaxSpacingEnd::Done:
        break;
    case MaxSpacingEnd::Cancelled:
        return;
    case MaxSpacingEnd::Refused:
        messages.Inform(kApplicationTitle, MessageIcon::Critical,
                        QStringLiteral("The search cannot run: ") + outcome.Problem);
        return;
    case MaxSpacingEnd::Failed:
        messages.Inform(kApplicationTitle, MessageIcon::Critical,
                        QStringLiteral("The search stopped: ") + outcome.Problem);
        return;
    case MaxSpacingEnd::TimedOut:
        ShowEngineTimeOut(desktop, state.Shell, kTimedOutCode, SupportContact(state.Shell.AppPath));
        if (endProgram)
            endProgram();
        return;
    }
    const QString report = state.Shell.AppPath + kReportName;
    if (!WriteTextLines(report, MaxSpacingReportLines(search, outcome.Answers, outcome.Range, desktop.clock->Now()))) {
        ShowError(messages, kMsgFileNotFoundCannotContinue, 0, report);
        return;
    }
    // A ranking carries its chart: printed after the report, shown and saved from its window.
    ReportPicture chart;
    if (outcome.Answers.size() > 1) {
        const RankingChartData data =
            MakeRankingChartData(outcome.Answers, search, PreferredRankingQuantity(outcome.Answers));
        const QString job = search.Job.JobName.trimmed();
        chart = ReportPictureWithWindow(desktop, NamedFor(RankingChartPicture(data), job), QStringLiteral("C&hart..."),
                                        QStringLiteral("Ranking Chart") + (job.isEmpty() ? QString() : QStringLiteral(" - ") + job));
    }
    ShowReportInViewer(desktop, kMaxSpacingHelpContext, report, chart);
}

} // namespace lumivia
