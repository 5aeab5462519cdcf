#pragma once
// What the Australian and New Zealand job forms share: loading from the job globals, the
// enabling rules, the focus behaviour of the text fields, the job's local limits (Local
// limits...), Calculate (validate, store, save, run) and Cancel. Each form supplies its own
// widgets (by their object names) and its own progress elements.
#include "app_state.h"
#include "job_check.h"
#include "platform/desktop.h"
#include "run_progress.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace lumivia {

// Runs one calculation of the stored job, driving the form's progress elements. It
// processes window events while it waits, which is how Cancel reaches it.
using SpacingRun = std::function<void(RunProgress&)>;

// Shows a modal child form; empty: exec(). Tests put a runner that fills the form in.
using ChildFormRunner = std::function<void(QDialog&)>;

// A unit ("m") shown at the right end of a number field, inside its box, where typing never
// reaches it.
void AddUnitSuffix(QLineEdit& edit, const QString& unit);

class JobForm : public QDialog, public RunProgress {
public:
    ~JobForm() override;

    // Calculate: validates, and when every check passes stores the job, saves it and runs
    // the calculation. Returns the check's outcome.
    JobCheck Calculate();
    // Cancel: while a calculation runs, asks it to stop after the spacing in progress;
    // otherwise closes the form.
    void Cancel();
    // Escape and the window's close button act as Cancel.
    void reject() override;

    // Local limits...: the limits form over the limits the form holds, judged against the
    // category the form shows; OK there replaces them (stored and saved on Calculate).
    void EditLocalLimits();
    void SetChildFormRunner(ChildFormRunner run) { childRun_ = std::move(run); }

    // The fields as the validation sees them, and the widget of a field (null when the
    // form has no such field).
    JobFormFields Fields() const;
    QWidget* FieldWidget(JobField field) const;

    // --- RunProgress (range and value; caption and visibility are each form's own) -----
    void SetRange(double minimum, double maximum) override;
    void SetValue(double value) override;
    void SetStep(int step, int steps) override;

protected:
    JobForm(const Desktop& desktop, AppState& state, JobCountry country, SpacingRun run,
            QWidget* mainWindow);
    // Called by each form once its widgets exist.
    void Load();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QProgressBar* progressBar() const { return bar_; }

private:
    template <typename T>
    T* Widget(const char* name) const;
    void FillLuminaireSummary();
    void ShowFields(const JobFormFields& fields);
    void ApplyEnabling(int arrangement);
    void ApplyEnablingForListText();
    void SetInputsEnabled(bool enabled);
    void UpdateTotalWidth();
    void ShowLocalLimits();
    void PlaceControls();
    int Twips(int twips, bool horizontal) const;
    std::int16_t& CalcStateOfForm();

    Desktop desktop_;
    AppState& state_;
    JobCountry country_;
    SpacingRun run_;
    QWidget* mainWindow_;
    ChildFormRunner childRun_;
    LocalLimits limits_;
    bool loaded_ = false;

    QLineEdit* jobName_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* roadSurface_ = nullptr;
    QComboBox* arrangement_ = nullptr;
    QLineEdit* mountingHeight_ = nullptr;
    QLineEdit* spacing_ = nullptr;
    QLineEdit* upto_ = nullptr;
    QLineEdit* increment_ = nullptr;
    QLineEdit* carriagewayWidth_ = nullptr;
    QLineEdit* laneWidth_ = nullptr;
    QLineEdit* lanes_ = nullptr;
    QLabel* totalWidth_ = nullptr;
    QLineEdit* medianWidth_ = nullptr;
    QLineEdit* overhang1_ = nullptr;
    QLineEdit* overhang2_ = nullptr;
    QLineEdit* outreach1_ = nullptr;
    QLineEdit* outreach2_ = nullptr;
    QRadioButton* oneWay_ = nullptr;
    QRadioButton* twoWay_ = nullptr;
    QPushButton* localLimits_ = nullptr;
    QLabel* localLimitsText_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    double barMinimum_ = 0.0;
    double barMaximum_ = 1.0;
};

} // namespace lumivia
