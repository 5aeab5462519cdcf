#include "forms/frm_lum_desc.h"

#include "forms/field_width.h"
#include "forms/frm_maint_factor.h"
#include "forms/frm_picture.h"
#include "itable_check.h"
#include "itable_report.h"
#include "places.h"
#include "polar_diagram.h"
#include "shown_numbers.h"
#include "ui_frm_lum_desc.h"

#include <QButtonGroup>
#include <QCoreApplication>

namespace lumivia {

namespace {

QString Shown(const QString& text)
{
    return QStringLiteral(" ") + text;
}

} // namespace

FrmLumDesc::FrmLumDesc(const LibraryContext& context, QWidget* parent)
    : QDialog(parent ? parent : context.MainWindow()), ui_(std::make_unique<Ui::FrmLumDesc>()), context_(context)
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    PlaceLibraryDialog(*this, context_, 70, 2300);
    if (QWidget* main = context_.MainWindow())
        resize(main->frameGeometry().width() - context_.Twips(140, false),
               std::max(main->frameGeometry().height() - context_.Twips(2400, true), minimumSizeHint().height()));
    // The rating's limit appears beside the options: it may wrap, but never widens the
    // borderless form (a window manager may then put it back at the screen's corner).
    ui_->Label10->setWordWrap(true);
    ui_->Label10->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ipGroup_ = new QButtonGroup(this);
    ipGroup_->addButton(ui_->Option1, 5);
    ipGroup_->addButton(ui_->Option2, 6);
    sourceGroup_ = new QButtonGroup(this);
    const QList<QRadioButton*> sources{ui_->Option3, ui_->Option4, ui_->Option5, ui_->Option6,
                                       ui_->Option7, ui_->Option8, ui_->Option9, ui_->Option10};
    for (int i = 0; i < sources.size(); ++i)
        sourceGroup_->addButton(sources[i], i);
    SelectTextOnEntry(*this, {ui_->Text1, ui_->Text2, ui_->Text3, ui_->Text4, ui_->Text5, ui_->Text6, ui_->Text7});
    HoldValueAfterBlank(*ui_->Text1, 40);
    HoldValueAfterBlank(*ui_->Text2, 40);
    HoldValueAfterBlank(*ui_->Text3, 10);
    for (QLineEdit* number : {ui_->Text4, ui_->Text5, ui_->Text6, ui_->Text7})
        HoldValueAfterBlank(*number, kNumberWidth);
    ui_->Command3->setDefault(true);

    connect(ipGroup_, &QButtonGroup::idClicked, this, &FrmLumDesc::ChooseIp);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmLumDesc::Mf);
    connect(ui_->cmdPolar, &QPushButton::clicked, this, &FrmLumDesc::PolarCurves);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmLumDesc::Back);
    connect(ui_->Command3, &QPushButton::clicked, this, &FrmLumDesc::Ok);

    AppState& state = *context_.state;
    const LumDescLoad load = LoadLumDesc(state);
    if (state.MultiFile.MultiFileMode != 0)
        state.Luminaire.CurrentITable.clear();
    ui_->Label2->setText(load.header);
    ui_->Label1->setVisible(!load.library);
    ui_->Label2->setVisible(!load.library);
    // A library luminaire's texts come from the library.
    const bool fixedTexts = load.library && state.MultiFile.MultiFileMode == 0;
    for (QWidget* w : {static_cast<QWidget*>(ui_->Text1), static_cast<QWidget*>(ui_->Text2),
                       static_cast<QWidget*>(ui_->Label3), static_cast<QWidget*>(ui_->Label4)})
        w->setEnabled(!fixedTexts);
    ShowValues(load.values, load.fluxKnown);
    // A set of files: each file brings its own flux and power to the run.
    for (QWidget* w : {static_cast<QWidget*>(ui_->Text4), static_cast<QWidget*>(ui_->Label6),
                       static_cast<QWidget*>(ui_->Text7), static_cast<QWidget*>(ui_->Label11)})
        w->setEnabled(!load.perFileFigures);
    if (load.perFileFigures) {
        ui_->Text4->clear();
        ui_->Text7->clear();
    }
    // A set of files in multi-file mode has no single table to draw.
    ui_->cmdPolar->setVisible(state.MultiFile.MultiFileMode == 0);
    iTablePath_ = CurrentITablePath(state.Shell, load.values);
    if (!load.problem.isEmpty())
        context_.desktop.messages->Inform(kApplicationTitle, MessageIcon::Warning, load.problem);
}

FrmLumDesc::~FrmLumDesc() = default;

void FrmLumDesc::PolarCurves()
{
    const PolarDiagramRead read = ReadPolarDiagram(iTablePath_);
    context_.desktop.messages->Show(read.Messages);
    if (!read.Ok) {
        context_.desktop.messages->Show(ITableFailureNotice(kITableBadLayout));
        return;
    }
    FrmPicture picture(context_.desktop, NamedFor(PolarPicture(read.Diagram), LuminaireFileTitle(iTablePath_)),
                       QStringLiteral("Polar Curves - ") + read.Diagram.description, this);
    context_.Run(picture);
}

void FrmLumDesc::ShowValues(const LuminaireState& values, bool fluxKnown)
{
    ui_->Text1->setText(Shown(values.LumDescription));
    ui_->Text2->setText(Shown(values.LampType));
    ui_->Text3->setText(Shown(values.StoresCode));
    ui_->Text4->setText(fluxKnown ? ShownNumber(values.LumFlux) : QString());
    ui_->Text5->setText(ShownNumber(values.MaintFactor));
    ui_->Text6->setText(ShownNumber(values.UpcastAngle));
    ui_->Text7->setText(values.InputPower > 0.0f ? ShownNumber(values.InputPower) : QString());
    maintFactor_ = values.MaintFactor;
    ChooseIp(values.IPRating);
    ChooseLightSource(values.LightSource);
}

QLineEdit* FrmLumDesc::Field(LumDescField field) const
{
    switch (field) {
    case LumDescField::Description: return ui_->Text1;
    case LumDescField::LampType: return ui_->Text2;
    case LumDescField::StoresCode: return ui_->Text3;
    case LumDescField::Flux: return ui_->Text4;
    case LumDescField::MaintFactor: return ui_->Text5;
    case LumDescField::Upcast: return ui_->Text6;
    case LumDescField::InputPower: return ui_->Text7;
    case LumDescField::None: break;
    }
    return nullptr;
}

void FrmLumDesc::ChooseIp(int rating)
{
    // The option sets the global rating at once (the calculator reads it).
    const bool chosen = rating == 5 || rating == 6;
    ipGroup_->setExclusive(false);
    ui_->Option1->setChecked(rating == 5);
    ui_->Option2->setChecked(rating == 6);
    ipGroup_->setExclusive(true);
    context_.state->Luminaire.IPRating = static_cast<std::int16_t>(chosen ? rating : 0);
    ui_->Label10->setText(IpLimitText(rating));
}

void FrmLumDesc::ChooseLightSource(int index)
{
    sourceGroup_->setExclusive(false);
    for (QAbstractButton* button : sourceGroup_->buttons())
        button->setChecked(sourceGroup_->id(button) == index);
    sourceGroup_->setExclusive(true);
}

int FrmLumDesc::ChosenLightSource() const
{
    return sourceGroup_->checkedId();
}

QString FrmLumDesc::HeaderText() const { return ui_->Label2->text(); }
bool FrmLumDesc::HeaderVisible() const { return !ui_->Label2->isHidden(); }
QString FrmLumDesc::IpLimitLabel() const { return ui_->Label10->text(); }
QString FrmLumDesc::StatusText() const { return ui_->Label9->text(); }

void FrmLumDesc::SetButtonsEnabled(bool enabled)
{
    ui_->Command2->setEnabled(enabled);
    ui_->Command3->setEnabled(enabled);
}

void FrmLumDesc::Mf()
{
    SetButtonsEnabled(false);
    LuminaireState& lum = context_.state->Luminaire;
    FrmMaintFactor calculator(context_, maintFactor_, lum.IPRating, this);
    context_.Run(calculator);
    // The stored factor replaces a value typed but not confirmed.
    ui_->Text5->setText(NumberInWidth(maintFactor_, kNumberWidth + 1, true));
    ChooseIp(lum.IPRating);
    SetButtonsEnabled(true);
}

void FrmLumDesc::Back()
{
    context_.state->Luminaire.LumDescBack = 1;
    reject();
}

LumDescInput FrmLumDesc::Input() const
{
    LumDescInput input;
    input.description = ui_->Text1->text();
    input.lampType = ui_->Text2->text();
    input.storesCode = ui_->Text3->text();
    input.flux = ui_->Text4->text();
    input.maintFactor = ui_->Text5->text();
    input.upcast = ui_->Text6->text();
    input.inputPower = ui_->Text7->text();
    input.ipRating = ipGroup_->checkedId() > 0 ? ipGroup_->checkedId() : 0;
    input.lightSource = sourceGroup_->checkedId();
    return input;
}

void FrmLumDesc::Select(LumDescField field)
{
    selected_ = field;
    if (QLineEdit* edit = Field(field)) {
        edit->setFocus();
        edit->selectAll();
    }
}

bool FrmLumDesc::Ok()
{
    const Reported<LumDescField> confirmed = ConfirmLumDesc(*context_.state, Input(), [this](const QString& text) {
        ui_->Label9->setText(text);
        // Let the status line show before the calculation.
        if (!text.isEmpty())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    context_.desktop.messages->Show(confirmed.notices);
    const LumDescField failed = confirmed.result;
    if (failed != LumDescField::None) {
        Select(failed);
        return false;
    }
    setEnabled(false);
    accept();
    return true;
}

void OpenLumDesc(const LibraryContext& context)
{
    FrmLumDesc form(context);
    context.Run(form);
    // Closed without OK (Escape) is the same as Back.
    if (form.result() != QDialog::Accepted)
        context.state->Luminaire.LumDescBack = 1;
}

} // namespace lumivia
