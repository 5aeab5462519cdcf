#include "forms/frm_road.h"

#include "ui_frm_road.h"

#include "charts/road_pictures.h"
#include "forms/form_style.h"
#include "forms/frm_picture.h"
#include "report_text.h"
#include "text_file.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <thread>

namespace lumivia {

namespace en = engine::en13201;

namespace {

const QString kTitle = QStringLiteral("EN 13201 Road");
const QString kRoadFilter = QStringLiteral("Road files (*.road)|*.road|All files (*.*)|*.*");
const QString kITableFilter =
    QStringLiteral("I-tables and photometric files (*.cie;*.ies;*.ldt)|*.cie;*.ies;*.ldt|All files (*.*)|*.*");

int Jobs()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The wait cursor while a run works in this thread.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

FrmRoad::FrmRoad(const Desktop& desktop, const ShellState& shell, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmRoad>()), desktop_(desktop), appPath_(shell.AppPath)
{
    ui_->setupUi(this);
    ApplyFormColours(*this, shell);
    ui_->CboClass->addItems(RoadClassNames());
    ui_->CboSurface->addItems(RoadSurfaceNames());
    ui_->CboArrangement->addItems(RoadArrangementNames());
    ui_->CommandMap->setEnabled(false);
    ui_->CommandCalculate->setDefault(true);
    ShowFields(FieldsOfRoad(RememberedRoad(appPath_)));

    connect(ui_->CommandOpen, &QPushButton::clicked, this, [this] { OpenRoad(); });
    connect(ui_->CommandSave, &QPushButton::clicked, this, [this] { SaveRoadAs(); });
    connect(ui_->CommandBrowse, &QPushButton::clicked, this, [this] { BrowseITable(); });
    connect(ui_->CommandCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(ui_->CommandMaxSpacing, &QPushButton::clicked, this, [this] { LargestCompliantSpacing(); });
    connect(ui_->CommandMap, &QPushButton::clicked, this, [this] { ShowLuminanceMap(); });
    connect(ui_->CommandClose, &QPushButton::clicked, this, &QDialog::reject);
}

FrmRoad::~FrmRoad() = default;

QWidget* FrmRoad::FieldWidget(RoadField field) const
{
    switch (field) {
    case RoadField::Class: return ui_->CboClass;
    case RoadField::Lanes: return ui_->TextLanes;
    case RoadField::LaneWidth: return ui_->TextLaneWidth;
    case RoadField::Verge: return ui_->TextVerge;
    case RoadField::Surface: return ui_->CboSurface;
    case RoadField::Arrangement: return ui_->CboArrangement;
    case RoadField::Spacing: return ui_->TextSpacing;
    case RoadField::Upto: return ui_->TextUpto;
    case RoadField::Increment: return ui_->TextIncrement;
    case RoadField::Height: return ui_->TextHeight;
    case RoadField::Overhang: return ui_->TextOverhang;
    case RoadField::Tilt: return ui_->TextTilt;
    case RoadField::ITable: return ui_->TextITable;
    case RoadField::Flux: return ui_->TextFlux;
    case RoadField::MaintenanceFactor: return ui_->TextMaintenanceFactor;
    case RoadField::Count: break;
    }
    return nullptr;
}

RoadFieldTexts FrmRoad::Fields() const
{
    RoadFieldTexts fields;
    for (int i = 0; i < kRoadFieldCount; ++i) {
        const auto field = static_cast<RoadField>(i);
        QWidget* widget = FieldWidget(field);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            fields[field] = edit->text();
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            fields[field] = box->currentText();
    }
    return fields;
}

void FrmRoad::ShowFields(const RoadFieldTexts& fields)
{
    for (int i = 0; i < kRoadFieldCount; ++i) {
        const auto field = static_cast<RoadField>(i);
        QWidget* widget = FieldWidget(field);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(fields[field]);
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            box->setCurrentIndex(std::max(0, box->findText(fields[field])));
    }
}

void FrmRoad::Problem(const QString& text)
{
    desktop_.messages->ShowMessage(kTitle, MessageIcon::Critical, MessageButtons::Ok, text);
}

std::optional<en::Road> FrmRoad::CheckedRoad()
{
    const RoadFieldsCheck check = CheckRoadFields(Fields());
    if (!check.Passed) {
        desktop_.messages->Beep();
        Problem(check.Problem);
        QWidget* widget = FieldWidget(check.Field);
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        return std::nullopt;
    }
    return check.Road;
}

void FrmRoad::OpenRoad()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open Road");
    request.filter = kRoadFilter;
    request.fileMustExist = true;
    const std::optional<QString> path = desktop_.files->OpenFile(request);
    if (!path)
        return;
    const RoadFileRead read = ReadRoadFile(*path, appPath_);
    if (!read.Ok) {
        Problem(read.Error);
        return;
    }
    ShowFields(FieldsOfRoad(read.Road));
}

void FrmRoad::SaveRoadAs()
{
    const std::optional<en::Road> road = CheckedRoad();
    if (!road)
        return;
    const std::optional<QString> path =
        AskSaveName(*desktop_.files, QStringLiteral("Save Road As"), QStringLiteral("road.road"), kRoadFilter,
                    QStringLiteral(".road"));
    if (!path)
        return;
    if (const QString problem = WriteRoadFile(*path, *road, appPath_); !problem.isEmpty())
        Problem(problem);
}

void FrmRoad::BrowseITable()
{
    FileDialogRequest request;
    request.title = QStringLiteral("I-Table");
    request.filter = kITableFilter;
    request.fileMustExist = true;
    const std::optional<QString> path = desktop_.files->OpenFile(request);
    if (path)
        ui_->TextITable->setText(ShownITable(*path, appPath_, appPath_));
}

void FrmRoad::ShowRun(const QStringList& report, const RoadInputs& inputs, const std::vector<en::SpacingFigures>& figures)
{
    inputs_ = inputs;
    figures_ = figures;
    ui_->CboMapSpacing->clear();
    ui_->CboMapSpacing->addItems(MapSpacings());
    ui_->CboMapSpacing->setEnabled(ui_->CboMapSpacing->count() > 0);
    ui_->CommandMap->setEnabled(ui_->CboMapSpacing->count() > 0);

    const QString path = appPath_ + kRoadReportName;
    if (!WriteTextLines(path, report)) {
        Problem(QStringLiteral("The report '%1' cannot be written.").arg(path));
        return;
    }
    const en::Road& road = inputs.Road;
    const ReportPicture chart = ReportPictureWithWindow(
        desktop_, ResultsChartPicture(RoadChartData(road, figures)), QStringLiteral("C&hart..."),
        QStringLiteral("Spacing Results Chart - EN 13201 ") + QString::fromStdString(en::ClassName(road.Class)));
    ShowReportInViewer(desktop_, kRoadHelpContext, path, chart);
}

void FrmRoad::Calculate()
{
    const std::optional<en::Road> road = CheckedRoad();
    if (!road)
        return;
    RoadCalculation run;
    {
        WaitCursor wait;
        run = CalculateRoad(*road, appPath_, Jobs());
    }
    if (!run.Ok) {
        Problem(run.Error);
        return;
    }
    ShowRun(run.Report, run.Inputs, run.Figures);
}

void FrmRoad::LargestCompliantSpacing()
{
    const std::optional<en::Road> road = CheckedRoad();
    if (!road)
        return;
    RoadSearch run;
    {
        WaitCursor wait;
        run = SearchRoad(*road, appPath_, Jobs());
    }
    if (!run.Ok) {
        Problem(run.Error);
        return;
    }
    ShowRun(run.Report, run.Inputs, run.Figures);
}

QStringList FrmRoad::MapSpacings() const
{
    QStringList spacings;
    if (inputs_.Road.Class.Family == en::ClassFamily::M)
        for (const en::SpacingFigures& f : figures_)
            spacings << QString::number(f.Spacing, 'f', 1);
    return spacings;
}

void FrmRoad::ShowLuminanceMap()
{
    const int chosen = ui_->CboMapSpacing->currentIndex();
    if (chosen < 0 || chosen >= static_cast<int>(figures_.size()) || MapSpacings().isEmpty())
        return;
    const LuminanceMap map = RoadLuminanceMap(inputs_, figures_[static_cast<std::size_t>(chosen)]);
    ShowPictureWindow(desktop_, LuminanceMapPicture(map), QStringLiteral("Luminance Map - ") + map.title, this);
}

void FrmRoad::done(int result)
{
    // The road of usable fields is kept for the next time; a road with a faulty field is
    // not, and the last good one stays.
    const RoadFieldsCheck check = CheckRoadFields(Fields());
    if (check.Passed)
        WriteRoadFile(appPath_ + kRememberedRoadName, check.Road, appPath_);
    QDialog::done(result);
}

void ShowRoadForm(const Desktop& desktop, const ShellState& shell, QWidget* parent)
{
    FrmRoad form(desktop, shell, parent);
    form.exec();
}

} // namespace lumivia
