#include "forms/job_form.h"

#include "forms/form_style.h"
#include "forms/frm_local_limits.h"
#include "forms/typed_length_validator.h"
#include "job_lists.h"
#include "local_limits.h"
#include "luminaire_texts.h"
#include "message_catalogue.h"
#include "rtable_block.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace lumivia {

namespace {

// The progress bar works in these many steps over whatever range the run gives it.
constexpr int kBarSteps = 10000;

// Placements of the buttons and the banner, in twips from the form's edges.
constexpr int kCalculateFromRight = 1500;
constexpr int kCalculateFromBottom = 1100;
constexpr int kCancelGap = 300;
constexpr int kBannerFromBottom = 700;
constexpr int kMarginTwips = 150;

} // namespace

JobForm::JobForm(const Desktop& desktop, AppState& state, JobCountry country, SpacingRun run,
                 QWidget* mainWindow)
    : QDialog(mainWindow), desktop_(desktop), state_(state), country_(country), run_(std::move(run)),
      mainWindow_(mainWindow)
{
}

JobForm::~JobForm() = default;

template <typename T>
T* JobForm::Widget(const char* name) const
{
    return findChild<T*>(QString::fromLatin1(name));
}

std::int16_t& JobForm::CalcStateOfForm()
{
    return country_ == JobCountry::Australia ? state_.Job.CalcState : state_.Job.CalcStateNZ;
}

namespace {

// Keeps a unit label at the right end of its line edit, whatever the edit's size.
class UnitSuffix final : public QObject {
public:
    UnitSuffix(QLineEdit& edit, QLabel& label) : QObject(&edit), edit_(edit), label_(label) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &edit_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Place();
        return QObject::eventFilter(watched, event);
    }

    void Place()
    {
        const QSize hint = label_.sizeHint();
        label_.setGeometry(edit_.width() - hint.width() - 5, (edit_.height() - hint.height()) / 2, hint.width(),
                           hint.height());
    }

private:
    QLineEdit& edit_;
    QLabel& label_;
};

} // namespace

void AddUnitSuffix(QLineEdit& edit, const QString& unit)
{
    auto* label = new QLabel(unit, &edit);
    label->setObjectName(edit.objectName() + QStringLiteral("Unit"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setForegroundRole(QPalette::PlaceholderText);
    edit.setTextMargins(0, 0, label->sizeHint().width() + 6, 0);
    auto* suffix = new UnitSuffix(edit, *label);
    edit.installEventFilter(suffix);
    suffix->Place();
}

void JobForm::Load()
{
    jobName_ = Widget<QLineEdit>("TextJobName");
    category_ = Widget<QComboBox>("ComboCategory");
    roadSurface_ = Widget<QComboBox>("ComboRoadSurface");
    arrangement_ = Widget<QComboBox>("ComboArrangement");
    mountingHeight_ = Widget<QLineEdit>("TextMountingHeight");
    spacing_ = Widget<QLineEdit>("TextSpacing");
    upto_ = Widget<QLineEdit>("TextUpto");
    increment_ = Widget<QLineEdit>("TextIncrement");
    carriagewayWidth_ = Widget<QLineEdit>("TextCarriagewayWidth");
    laneWidth_ = Widget<QLineEdit>("TextLaneWidth");
    lanes_ = Widget<QLineEdit>("TextLanes");
    totalWidth_ = Widget<QLabel>("LabelTotalWidth");
    medianWidth_ = Widget<QLineEdit>("TextMedianWidth");
    overhang1_ = Widget<QLineEdit>("TextOverhang1");
    overhang2_ = Widget<QLineEdit>("TextOverhang2");
    outreach1_ = Widget<QLineEdit>("TextOutreach1");
    outreach2_ = Widget<QLineEdit>("TextOutreach2");
    oneWay_ = Widget<QRadioButton>("OptionOneWay");
    twoWay_ = Widget<QRadioButton>("OptionTwoWay");
    localLimits_ = Widget<QPushButton>("CommandLocalLimits");
    localLimitsText_ = Widget<QLabel>("LabelLocalLimits");
    calculate_ = Widget<QPushButton>("CommandCalculate");
    cancel_ = Widget<QPushButton>("CommandCancel");
    bar_ = Widget<QProgressBar>("ProgressBar");

    // The unit of every length field, at the right end of its box.
    for (QLineEdit* length : {mountingHeight_, spacing_, upto_, increment_, carriagewayWidth_, laneWidth_, medianWidth_,
                              overhang1_, overhang2_})
        if (length)
            AddUnitSuffix(*length, QStringLiteral("m"));

    // 1. Placement over the main window, caption and colours.
    if (mainWindow_)
        setGeometry(mainWindow_->geometry());
    setWindowTitle(state_.Shell.MainTitle);
    ApplyFormColours(*this, state_.Shell);

    // 2. The luminaire summary and the lists (drop-down lists without typing).
    FillLuminaireSummary();
    category_->addItems(CategoryList());
    arrangement_->addItems(ArrangementList());
    if (roadSurface_)
        roadSurface_->addItems(RoadSurfaceList());
    for (QLineEdit* text : {jobName_, mountingHeight_, outreach1_, outreach2_}) {
        const int length = text == jobName_ ? 71 : text == mountingHeight_ ? 6 : 10;
        text->setValidator(new TypedLengthValidator(length, text));
    }

    // 3-11. The fields from the job globals; the enabling rules before the texts, as the
    // texts of the disabled fields are shown as they are stored.
    const JobFormFields fields = JobFieldsOnLoad(state_.Job, country_);
    category_->setCurrentIndex(ListPosition(CategoryList(), fields.Category));
    if (roadSurface_)
        roadSurface_->setCurrentIndex(ListPosition(RoadSurfaceList(), fields.RoadSurface));
    const int arrangement = ListPosition(ArrangementList(), fields.Arrangement);
    arrangement_->setCurrentIndex(arrangement);
    ApplyEnabling(arrangement + 1);
    ShowFields(fields);
    if (fields.OneWay)
        oneWay_->setChecked(true);
    if (fields.TwoWay)
        twoWay_->setChecked(true);
    UpdateTotalWidth();
    limits_ = fields.Limits;
    ShowLocalLimits();
    SetVisible(false);
    calculate_->setDefault(true);

    for (QLineEdit* text : findChildren<QLineEdit*>()) {
        text->installEventFilter(this);
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("88888888")));
    }
    connect(arrangement_, &QComboBox::activated, this, [this](int) { ApplyEnablingForListText(); });
    connect(localLimits_, &QPushButton::clicked, this, [this] { EditLocalLimits(); });
    connect(calculate_, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    // Room for every caption: hints wrap, and the form grows past the main window's size
    // only when its fields would not fit.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->objectName().endsWith(QStringLiteral("Hint")))
            label->setWordWrap(true);
    if (auto* grid = Widget<QGridLayout>("LayoutJob"))
        for (int column : {1, 3, 5})
            grid->setColumnStretch(column, 1);
    loaded_ = true;
    const QSize content = Widget<QWidget>("Content")->minimumSizeHint();
    const int margin = Twips(kMarginTwips, true);
    const QSize needed(content.width() + 2 * margin,
                       content.height() + 3 * margin + Widget<QLabel>("LabelDimensions")->sizeHint().height()
                           + Twips(kCalculateFromBottom, false));
    setMinimumSize(needed);
    resize(size().expandedTo(needed));
    PlaceControls();
}

void JobForm::FillLuminaireSummary()
{
    const LuminaireState& lum = state_.Luminaire;
    const LuminairePanelTexts panel = PanelTexts(state_);
    Widget<QLabel>("LabelITable")->setText(lum.CurrentITable);
    Widget<QLabel>("LabelFlux")->setText(panel.flux);
    Widget<QLabel>("LabelDescription")->setText(lum.LumDescription);
    Widget<QLabel>("LabelLampType")->setText(lum.LampType);
    Widget<QLabel>("LabelStoresCode")->setText(lum.StoresCode);
    Widget<QLabel>("LabelUwlr")->setText(QString::number(static_cast<double>(lum.UwlrPercent), 'f', 2));
    Widget<QLabel>("LabelLightSource")->setText(LightSourceName(lum.LightSource));
}

JobFormFields JobForm::Fields() const
{
    auto text = [](const QLineEdit* edit) { return edit ? edit->text() : QString(); };
    JobFormFields f;
    f.JobName = text(jobName_);
    f.Category = category_->currentText();
    f.RoadSurface = roadSurface_ ? roadSurface_->currentText() : QString();
    f.Arrangement = arrangement_->currentText();
    f.MountingHeight = text(mountingHeight_);
    f.Spacing = text(spacing_);
    f.Upto = text(upto_);
    f.Increment = text(increment_);
    f.CarriagewayWidth = text(carriagewayWidth_);
    f.LaneWidth = text(laneWidth_);
    f.Lanes = text(lanes_);
    f.MedianWidth = text(medianWidth_);
    f.Overhang1 = text(overhang1_);
    f.Overhang2 = text(overhang2_);
    f.Outreach1 = text(outreach1_);
    f.Outreach2 = text(outreach2_);
    f.OneWay = oneWay_->isChecked();
    f.TwoWay = twoWay_->isChecked();
    f.Limits = limits_;
    return f;
}

void JobForm::ShowFields(const JobFormFields& f)
{
    auto show = [](QLineEdit* edit, const QString& text) {
        if (edit)
            edit->setText(text);
    };
    show(jobName_, f.JobName);
    show(mountingHeight_, f.MountingHeight);
    show(spacing_, f.Spacing);
    show(upto_, f.Upto);
    show(increment_, f.Increment);
    show(carriagewayWidth_, f.CarriagewayWidth);
    show(laneWidth_, f.LaneWidth);
    show(lanes_, f.Lanes);
    show(medianWidth_, f.MedianWidth);
    show(overhang1_, f.Overhang1);
    show(overhang2_, f.Overhang2);
    show(outreach1_, f.Outreach1);
    show(outreach2_, f.Outreach2);
}

QWidget* JobForm::FieldWidget(JobField field) const
{
    switch (field) {
    case JobField::JobName: return jobName_;
    case JobField::Category: return category_;
    case JobField::RoadSurface: return roadSurface_;
    case JobField::Arrangement: return arrangement_;
    case JobField::MountingHeight: return mountingHeight_;
    case JobField::Spacing: return spacing_;
    case JobField::Upto: return upto_;
    case JobField::Increment: return increment_;
    case JobField::CarriagewayWidth: return carriagewayWidth_;
    case JobField::LaneWidth: return laneWidth_;
    case JobField::Lanes: return lanes_;
    case JobField::MedianWidth: return medianWidth_;
    case JobField::Overhang1: return overhang1_;
    case JobField::Overhang2: return overhang2_;
    case JobField::LocalLimits: return localLimits_;
    case JobField::None: break;
    }
    return nullptr;
}

void JobForm::ApplyEnabling(int arrangement)
{
    const JobEnabling enabling = EnablingFor(arrangement);
    auto apply = [this](bool on, QLineEdit* text, const char* label) {
        if (!on)
            text->clear();
        text->setEnabled(on);
        Widget<QLabel>(label)->setEnabled(on);
    };
    apply(enabling.SecondRow, overhang2_, "LabelOverhang2");
    apply(enabling.SecondRow, outreach2_, "LabelOutreach2");
    apply(enabling.Median, medianWidth_, "LabelMedian");
}

void JobForm::ApplyEnablingForListText()
{
    ApplyEnabling(ListPosition(ArrangementList(), arrangement_->currentText()) + 1);
}

void JobForm::SetInputsEnabled(bool enabled)
{
    for (QLineEdit* text : findChildren<QLineEdit*>())
        text->setEnabled(enabled);
    for (QComboBox* list : findChildren<QComboBox*>())
        list->setEnabled(enabled);
    for (QRadioButton* option : findChildren<QRadioButton*>())
        option->setEnabled(enabled);
    for (QLabel* label : findChildren<QLabel*>())
        if (enabled)
            label->setEnabled(true);
    localLimits_->setEnabled(enabled);
    calculate_->setEnabled(enabled);
    cancel_->setEnabled(true);
}

void JobForm::ShowLocalLimits()
{
    const QString limits = LocalLimitsHeading(limits_);
    localLimitsText_->setText(limits.isEmpty() ? QStringLiteral("None: the category's limits apply") : limits);
    localLimitsText_->setToolTip(localLimitsText_->text());
}

void JobForm::EditLocalLimits()
{
    const int category = ListPosition(CategoryList(), category_->currentText()) + 1;
    FrmLocalLimits form(desktop_, state_.Shell, limits_, category, country_ == JobCountry::NewZealand ? 1 : 0, this);
    if (childRun_)
        childRun_(form);
    else
        form.exec();
    if (form.result() != QDialog::Accepted)
        return;
    limits_ = form.Limits();
    ShowLocalLimits();
}

void JobForm::UpdateTotalWidth()
{
    if (totalWidth_)
        totalWidth_->setText(TotalCarriagewayWidthText(lanes_->text(), laneWidth_->text()));
}

bool JobForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* text = qobject_cast<QLineEdit*>(watched);
    if (text && event->type() == QEvent::FocusIn && !text->text().isEmpty()) {
        // After the field's own focus handling, which may place the cursor.
        QTimer::singleShot(0, text, [text] { text->selectAll(); });
    } else if (text && event->type() == QEvent::FocusOut) {
        text->setText(QStringLiteral(" ") + text->text().trimmed());
        if (text == laneWidth_ || text == lanes_)
            UpdateTotalWidth();
    }
    return QDialog::eventFilter(watched, event);
}

JobCheck JobForm::Calculate()
{
    JobFormFields fields = Fields();
    const JobCheck check = CheckJobFields(fields, state_.Job, country_, state_.Shell.LegacyEngine);
    ShowFields(fields);
    if (!check.Passed()) {
        desktop_.messages->Show(JobCheckNotice(check));
        if (QWidget* field = FieldWidget(check.Field)) {
            field->setFocus(Qt::OtherFocusReason);
            if (auto* text = qobject_cast<QLineEdit*>(field); text && !text->text().isEmpty())
                text->selectAll();
        }
        return check;
    }
    // Limits set under a milder category, kept when a stricter one was chosen.
    if (const QString looser = CheckJobLimits(fields, country_); !looser.isEmpty()) {
        desktop_.messages->Beep();
        desktop_.messages->ShowMessage(kErrorTitle, MessageIcon::Critical, MessageButtons::Ok, looser);
        localLimits_->setFocus(Qt::OtherFocusReason);
        return {16, JobField::LocalLimits};
    }

    StoreJobFields(fields, state_.Job, country_);
    if (!SaveJobInputs(state_))
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("The job inputs could not be saved to '")
                                      + state_.Shell.FileNames[kSavedInputsFile]
                                      + QStringLiteral("'; the calculation goes on with them."));

    SetInputsEnabled(false);
    std::int16_t& calcState = CalcStateOfForm();
    calcState = -1;
    ClearCancel();
    if (run_)
        run_(*this);
    calcState = 0;
    SetInputsEnabled(true);
    ApplyEnablingForListText();
    return check;
}

void JobForm::Cancel()
{
    std::int16_t& calcState = CalcStateOfForm();
    if (calcState != 0) {
        calcState = 1;
        RequestCancel();
    } else
        QDialog::reject();
}

void JobForm::reject()
{
    Cancel();
}

void JobForm::SetRange(double minimum, double maximum)
{
    barMinimum_ = minimum;
    barMaximum_ = maximum;
    bar_->setRange(0, kBarSteps);
}

void JobForm::SetStep(int step, int steps)
{
    // On the bar itself, so that the caption above or beside it stays as it is.
    bar_->setTextVisible(steps > 0);
    bar_->setFormat(steps > 0 ? QStringLiteral("spacing %1 of %2").arg(step).arg(steps) : QStringLiteral("%p%"));
}

void JobForm::SetValue(double value)
{
    const double span = barMaximum_ - barMinimum_;
    const double fraction = span > 0.0 ? (value - barMinimum_) / span : 0.0;
    bar_->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kBarSteps)));
}

void JobForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

int JobForm::Twips(int twips, bool horizontal) const
{
    if (!desktop_.screen)
        return twips / 15;
    return horizontal ? desktop_.screen->TwipsToPixelsX(twips) : desktop_.screen->TwipsToPixelsY(twips);
}

void JobForm::PlaceControls()
{
    if (!loaded_)
        return;
    const int margin = Twips(kMarginTwips, true);
    calculate_->move(width() - Twips(kCalculateFromRight, true), height() - Twips(kCalculateFromBottom, false));
    cancel_->move(calculate_->x() - Twips(kCancelGap, true) - cancel_->width(), calculate_->y());
    // Local limits... on the buttons' line, the limits it holds to its left: the fields keep
    // the room they have always had.
    localLimits_->resize(std::max(localLimits_->width(), localLimits_->sizeHint().width()), cancel_->height());
    localLimits_->move(cancel_->x() - Twips(kCancelGap, true) - localLimits_->width(), calculate_->y());
    localLimitsText_->setGeometry(margin, calculate_->y(), std::max(0, localLimits_->x() - 3 * margin / 2),
                                  cancel_->height());
    auto* banner = Widget<QLabel>("LabelMode");
    banner->adjustSize();
    banner->move(margin, height() - Twips(kBannerFromBottom, false));
    // The note stands at the right, just above the buttons.
    auto* note = Widget<QLabel>("LabelDimensions");
    note->adjustSize();
    note->move(width() - note->width() - margin, calculate_->y() - note->height() - margin / 2);
    Widget<QWidget>("Content")->setGeometry(margin, margin, width() - 2 * margin,
                                            note->y() - 3 * margin / 2);
}

} // namespace lumivia
