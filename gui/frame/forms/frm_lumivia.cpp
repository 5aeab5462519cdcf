/*
 * Builds the main window, sizes it in twips and connects its menu items to the functions behind
 * them. Menu rules live in the MainMenu model: actions here change the model, its change handler
 * runs SyncMenus, and SyncMenus copies the result onto the Qt actions. Many items run a slot of
 * ChildForms, often inside Wrapped, which keeps the top menu off meanwhile. Dialogs and window
 * work on one AppState: OpenCancelled tells how a choice ended, and Shell.LuminaireReady decides
 * what EnableTopMenu may switch on afterwards. Both ways of closing pass through ShutDown once,
 * guarded by exiting_.
 */
#include "forms/frm_lumivia.h"

#include "file_helpers.h"
#include "forms/dialog_help.h"
#include "forms/form_style.h"
#include "forms/frm_options.h"
#include "forms/frm_welcome.h"
#include "forms/picture_sources.h"
#include "main_window_texts.h"
#include "report_text.h"
#include "shutdown.h"
#include "ui_frm_lumivia.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFileInfo>
#include <QFile>
#include <QCoreApplication>
#include <QMessageBox>

namespace lumivia {

namespace {

constexpr int kMinimumWidthTwips = 8400;
// The sum is banner top, banner height, picture height, gap below the picture and a spare 100, in
// all 7650 twips. At that height the picture starts at 7650 - 1500 - 3450 = 2700, just under the
// banner's end at 800 + 1800 = 2600. Change it together with LayoutPictures.
constexpr int kMinimumClientHeightTwips = 800 + 1800 + 3450 + 1500 + 100;

} // namespace

// State, menu and desktop are kept as references and must outlive the window; the slots are moved
// in and owned. The two callbacks set here are defaults that SetEndProgram and SetAboutBox
// replace.
FrmLumivia::FrmLumivia(AppState& state, MainMenu& menu, const Desktop& desktop,
                       ChildForms children, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::FrmLumivia>()), state_(state),
      menu_(menu), desktop_(desktop), children_(std::move(children)),
      endProgram_([] { QCoreApplication::exit(0); }),
      aboutBox_([this](const QString& title, const QString& text) {
          return StandardAboutBox(this, title, text);
      })
{
    ui_->setupUi(this);
    // Qt menus do not show the tool tips of their actions unless told to; without this the reason
    // SyncMenus gives for a disabled MnuMulti would stay unseen.
    ui_->MnuFFile->setToolTipsVisible(true);
    // F1 opens the help at the section of the window it is pressed in, in every window.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(new DialogHelpFilter(desktop_, state_.Shell, this));
    // 1. The window's size (twips) and colours.
    resize(TwipsX(kMainWindowWidthTwips), TwipsY(kMainWindowHeightTwips) - menuBar()->sizeHint().height());
    // No smaller than the banner's width, and tall enough that the flag and the picture,
    // which keep to the bottom edge, stay below the banner (800 + 1800 twips from the top).
    setMinimumSize(TwipsX(kMinimumWidthTwips), TwipsY(kMinimumClientHeightTwips) + menuBar()->sizeHint().height());
    ApplyColours(*this, state_.Shell.MainBackColour, state_.Shell.MainTextColour);
    QPalette palette = this->palette();
    // Disabled menu items must stay readable on the light grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    setPalette(palette);

    QFont bannerFont(QStringLiteral("Arial"), 12, QFont::Bold);
    ui_->Label7->setFont(bannerFont);
    ui_->Label7->setAutoFillBackground(true);
    ui_->Label7->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(255, 224, 192); border: 1px solid black; }"));
    QFont multiFont(QStringLiteral("Arial Narrow"), 12, QFont::Bold);
    ui_->Label13->setFont(multiFont);
    ui_->Label13->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    ui_->Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // These start hidden: ToggleMultiFileMode shows Label13, and ShowChosenLuminaire shows Frame1
    // once there is something to put in it.
    ui_->Label13->hide();
    ui_->Frame1->hide();
    ui_->Line1->hide();

    // Flag 0 stands here until ShowCountryFlag replaces it. That method takes its picture size
    // from the label, so the resize below also fixes the size of later flags.
    ui_->Picture2->setPixmap(BuiltInFlagPicture(0, TwipsX(2400), TwipsY(1520)));
    ui_->Picture2->resize(TwipsX(2400), TwipsY(1520));
    // PlaceAndDress asks for a picture of this label's size before LayoutPictures has run, so the
    // size must be right from here on.
    ui_->Picture1->resize(TwipsX(2655), TwipsY(3450));

    // The callback brings the window in line with the state, for a job with a luminaire or without
    // one. It captures this window, so it must not be called after the window is gone.
    jobMenu_ = new JobMenu(*ui_->MnuFFile, ui_->MnuExit, state_, desktop_, [this](bool luminaireReady) {
        HideBanner();
        ApplyCountry();
        if (luminaireReady) {
            ShowChosenLuminaire();
        } else {
            // Without a luminaire the menus go to the same state as after a cancelled File > Open,
            // and the flag is cleared to match.
            menu_.ApplySelectionCancelled(LibraryIndexMissing(), HelpFileMissing());
            state_.Shell.LuminaireReady = 0;
        }
        // Must come last: either branch above has just set LuminaireReady, to 1 in
        // ShowChosenLuminaire or to 0 here.
        menu_.EnableTopMenu(state_.Shell.LuminaireReady == 1);
    });

    // From here on a change in the model reaches the Qt actions by itself; the SyncMenus call
    // below picks up what the model held before the handler was set.
    menu_.SetChangedHandler([this] { SyncMenus(); });
    ConnectMenus();
    SyncMenus();
}

FrmLumivia::~FrmLumivia()
{
    // The model is only referenced and can live longer than the window; a handler left in place
    // would call SyncMenus on a destroyed object.
    menu_.SetChangedHandler(nullptr);
}

int FrmLumivia::TwipsX(int twips) const { return desktop_.screen->TwipsToPixelsX(twips); }
int FrmLumivia::TwipsY(int twips) const { return desktop_.screen->TwipsToPixelsY(twips); }

// The six top menus are QMenu objects, so their action comes from menuAction(). Other items are
// found by object name, which must therefore equal MenuItemName(item) in the form; a name that is
// not found gives null.
QAction* FrmLumivia::MenuAction(MenuItem item) const
{
    switch (item) {
    case MenuItem::MnuFFile: return ui_->MnuFFile->menuAction();
    case MenuItem::MnuLibrary: return ui_->MnuLibrary->menuAction();
    case MenuItem::MnuView: return ui_->MnuView->menuAction();
    case MenuItem::MnuSpace: return ui_->MnuSpace->menuAction();
    case MenuItem::MnuTools: return ui_->MnuTools->menuAction();
    case MenuItem::MnuHelp: return ui_->MnuHelp->menuAction();
    default: return findChild<QAction*>(MenuItemName(item));
    }
}

// Copies one way, from the model to the actions. An enabled or checked state set directly on an
// action is lost at the next run, so change the model instead.
void FrmLumivia::SyncMenus()
{
    for (int i = 0; i < kMenuItemCount; ++i) {
        const auto item = static_cast<MenuItem>(i);
        // Items without an action in the form are passed over.
        if (QAction* action = MenuAction(item)) {
            action->setEnabled(menu_.IsEnabled(item));
            // Qt flips the mark of a checkable action on the click itself, before the handler
            // runs; copying the model's value puts a refused switch back.
            if (action->isCheckable())
                action->setChecked(menu_.IsChecked(item));
        }
    }
    // Why File > Multi File Mode is off in New Zealand mode.
    ui_->MnuMulti->setToolTip(menu_.IsEnabled(MenuItem::MnuMulti)
                                  ? QString()
                                  : QStringLiteral("Multi File Mode not Avaiable in New Zealand Mode yet."));
}

void FrmLumivia::ConnectMenus()
{
    // Handlers are bound to this window as context, so Qt drops the connections when it is
    // destroyed. They read the slots in children_ when the item is triggered, not when it is
    // connected.
    auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    auto wrappedChild = [this](const std::function<void()>& child) {
        Wrapped([this, child] { RunChild(child); });
    };
    on(ui_->MnuOpen, [this] { Wrapped([this] { OpenITable(); }); });
    on(ui_->MnuImportPhotometry, [this] { Wrapped([this] { ImportPhotometry(); }); });
    on(ui_->MnuMulti, [this] { Wrapped([this] { ToggleMultiFileMode(); }); });
    on(ui_->MnuRoad, [wrappedChild, this] { wrappedChild(children_.Road); });
    on(ui_->MnuInsert, [this, wrappedChild] { wrappedChild(children_.InsertLum); });
    // Slots that need an argument are wrapped in a lambda only when they are filled. A lambda
    // around an empty slot would itself count as filled, so RunChild would call it instead of
    // showing the message, and the empty std::function would throw.
    on(ui_->MnuDelete, [this, wrappedChild] {
        wrappedChild(children_.ListLib ? std::function<void()>([this] { children_.ListLib(2); }) : nullptr);
    });
    on(ui_->MnuChange, [this, wrappedChild] {
        wrappedChild(children_.ListLib ? std::function<void()>([this] { children_.ListLib(3); }) : nullptr);
    });
    // Runs outside Wrapped, so the top menu stays as it is while the list is open. MnuListLib
    // opens the same list but hides the banner first.
    on(ui_->MnuList, [this] {
        RunChild(children_.ListLib ? std::function<void()>([this] { children_.ListLib(0); }) : nullptr);
    });
    on(ui_->MnuExtract, [this, wrappedChild] { wrappedChild(children_.ExtractLuminaire); });
    // One slot serves both directions: true for export, false for import.
    on(ui_->MnuExport, [this, wrappedChild] {
        wrappedChild(children_.ImportExport ? std::function<void()>([this] { children_.ImportExport(true); }) : nullptr);
    });
    on(ui_->MnuImport, [this, wrappedChild] {
        wrappedChild(children_.ImportExport ? std::function<void()>([this] { children_.ImportExport(false); }) : nullptr);
    });
    on(ui_->MnuExit, [this] { ExitProgram(); });

    on(ui_->MnuIAngle, [this, wrappedChild] {
        wrappedChild(children_.ShowITable ? std::function<void()>([this] { children_.ShowITable(u'Y'); }) : nullptr);
    });
    on(ui_->MnuIfile, [this, wrappedChild] {
        wrappedChild(children_.ShowITable ? std::function<void()>([this] { children_.ShowITable(u'N'); }) : nullptr);
    });
    on(ui_->MnuRtable, [this, wrappedChild] { wrappedChild(children_.DisplayRtable); });
    on(ui_->MnuLast, [this] { Wrapped([this] { ShowLastResults(); }); });
    on(ui_->MnuListLib, [this] {
        HideBanner();
        RunChild(children_.ListLib ? std::function<void()>([this] { children_.ListLib(0); }) : nullptr);
    });
    on(ui_->MnuLtps, [this] { Wrapped([this] { ShowLtpTable(); }); });
    on(ui_->MnuVelout, [this] { Wrapped([this] { ShowVeloutFile(); }); });
    on(ui_->MnuSpaceCalc, [this] { SpacingCalculation(); });
    on(ui_->MnuMaxSpacing, [this] { LargestCompliantSpacing(); });

    on(ui_->MnuCurve, [this] {
        HideBanner();
        RunChild(children_.Curve);
    });
    on(ui_->MnuComp, [this] { OptionsFromMenu(); });
    on(ui_->MnuManuf, [this] {
        HideBanner();
        RunChild(children_.Manufact);
    });
    on(ui_->MnuIndex, [this] { HelpContents(); });
    on(ui_->MnuTutorial, [this] { Wrapped([this] { ShowHelpDocument(HelpDocument::UserGuide); }); });
    on(ui_->MnuHistory, [this] { Wrapped([this] { ShowHelpDocument(HelpDocument::UpdateHistory); }); });
    on(ui_->MnuTerm, [this] { Wrapped([this] { ShowHelpDocument(HelpDocument::Terminology); }); });
    on(ui_->MnuAbout, [this] { Wrapped([this] { ShowAbout(); }); });
}

// --- start-up ------------------------------------------------------------------------

void FrmLumivia::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

// The picture is made for the size Picture1 already has, and the layout comes last, when picture
// and banner text are in place.
void FrmLumivia::PlaceAndDress(int leftTwips, int topTwips)
{
    move(TwipsX(leftTwips), TwipsY(topTwips));
    ui_->Picture1->setPixmap(MainPicture(state_.Shell.AppPath, ui_->Picture1->size()));
    ui_->Label7->setText(BannerText(state_.Shell));
    LayoutPictures();
}

void FrmLumivia::ShowWindow()
{
    show();
    // Lets the window be drawn now, without waiting for start-up to return to the event loop.
    QCoreApplication::processEvents();
}

void FrmLumivia::ShowWelcome()
{
    FrmWelcome welcome(state_.Shell, desktop_, this);
    welcome.exec();
}

void FrmLumivia::ShowOptions()
{
    FrmOptions options(state_.Shell, desktop_, this);
    // The dialog gets a copy of endProgram_, so SetEndProgram has to be called before the dialog
    // opens to have an effect on its Quit button.
    options.SetQuit(endProgram_);
    options.exec();
}

void FrmLumivia::ShowCountryFlag(int countryMode)
{
    ui_->Picture2->setPixmap(
        FlagPicture(state_.Shell.AppPath, countryMode, ui_->Picture2->width(), ui_->Picture2->height()));
}

// Runs the layout again because Qt knows the size of the window frame only after the window has
// been shown; places worked out earlier leave the frame out.
void FrmLumivia::FinishLayout()
{
    ui_->Label13->hide();
    LayoutPictures();
}

// --- layout --------------------------------------------------------------------------

void FrmLumivia::LayoutPictures()
{
    // Placements are given against the outer window; the children live in the client area.
    const int outerWidth = frameGeometry().width();
    const int outerHeight = frameGeometry().height();
    // Offset of the client area inside the outer window: menu bar and the like, plus the frame's
    // left and top edges. Subtracting it turns an outer position into a child's position. With a
    // frame of 8 by 31 pixels and a menu bar of 21 it is (8, 52); in a window 600 high, a flag 100
    // high with a gap of 100 below it gets y = 600 - 100 - 100 - 52 = 348.
    const QPoint clientOrigin = ui_->centralwidget->mapTo(this, QPoint(0, 0))
                              + (geometry().topLeft() - frameGeometry().topLeft());
    QLabel* flag = ui_->Picture2;
    flag->move(TwipsX(220), outerHeight - flag->height() - TwipsY(1500) - clientOrigin.y());
    QLabel* picture = ui_->Picture1;
    picture->resize(TwipsX(2655), TwipsY(3450));
    picture->move(outerWidth - picture->width() - TwipsX(350) - clientOrigin.x(),
                  outerHeight - picture->height() - TwipsY(1500) - clientOrigin.y());
    QLabel* banner = ui_->Label7;
    // The banner is 1200 twips narrower than the window, so centring leaves 600 on the left, and
    // the shift of 50 makes it 550 from the outer edge. Its top of 800 twips counts from the
    // client area, as in kMinimumClientHeightTwips.
    banner->resize(outerWidth - TwipsX(1200), TwipsY(1800));
    banner->move((outerWidth - banner->width()) / 2 - TwipsX(50) - clientOrigin.x(), TwipsY(800));
    // The luminaire panel keeps its place and grows with the window, so that a long file name
    // or description is not cut off; never narrower than its first size, never taller than
    // its contents need.
    const int panelWidth = std::max(TwipsX(9150), outerWidth - TwipsX(180) - TwipsX(300) - clientOrigin.x());
    const int panelHeight = std::max(TwipsY(1770), ui_->Frame1->sizeHint().height());
    // The 180 twips are the left margin and the 300 in the width the gap to the outer right edge.
    // ShowChosenLuminaire moves the panel to the same 180, so change both together.
    ui_->Frame1->setGeometry(TwipsX(180), TwipsY(45), panelWidth, panelHeight);
}

void FrmLumivia::resizeEvent(QResizeEvent* event)
{
    // Positions are absolute pixels, so each change of size has to work them out again.
    QMainWindow::resizeEvent(event);
    LayoutPictures();
}

// --- helpers -------------------------------------------------------------------------

void FrmLumivia::HideBanner()
{
    // The banner goes with the first menu action and does not come back.
    ui_->Label7->clear();
    ui_->Label7->hide();
}

// These three ask isHidden() rather than isVisible(), because isVisible() is also false for a
// shown label while the main window itself is not on screen.
bool FrmLumivia::BannerVisible() const { return !ui_->Label7->isHidden(); }
bool FrmLumivia::PanelVisible() const { return !ui_->Frame1->isHidden(); }
bool FrmLumivia::MultiFileLabelVisible() const { return !ui_->Label13->isHidden(); }

// Looks a label up by its object name. An unknown name gives an empty string, the same as a label
// without text.
QString FrmLumivia::PanelText(const char* valueName) const
{
    const auto* label = findChild<QLabel*>(QString::fromLatin1(valueName));
    return label ? label->text() : QString();
}

// The processEvents call before the action lets the disabled menu be drawn before a long action
// starts. LuminaireReady is read after the action, not before, because actions such as OpenITable
// and ToggleMultiFileMode change it.
void FrmLumivia::Wrapped(const std::function<void()>& action)
{
    HideBanner();
    menu_.DisableTopMenu();
    QCoreApplication::processEvents();
    action();
    menu_.EnableTopMenu(state_.Shell.LuminaireReady == 1);
    QCoreApplication::processEvents();
}

void FrmLumivia::RunChild(const std::function<void()>& child)
{
    if (child)
        child();
    else
        NotAvailable();
}

void FrmLumivia::NotAvailable()
{
    desktop_.messages->Inform(kApplicationTitle, MessageIcon::Information,
                              QStringLiteral("This function is not available in this build "
                                             "of Lumivia yet."));
}

// This and HelpFileMissing look at the disk on each call, so a file added or removed while the
// program runs counts at the next menu update.
bool FrmLumivia::LibraryIndexMissing() const
{
    return !FileExists(state_.Shell.LibraryIndexPath);
}

bool FrmLumivia::HelpFileMissing() const
{
    return !FileExists(state_.Shell.HelpFilePath);
}

void FrmLumivia::ShowReportFile(int helpContext, const QString& path, bool alwaysViewer)
{
    if (alwaysViewer)
        ShowReportInViewer(desktop_, helpContext, path);
    else
        ShowReport(desktop_, state_.MultiFile, helpContext, path);
}

// --- File ----------------------------------------------------------------------------

void FrmLumivia::FillPanel()
{
    // Only fills in the texts; making the panel visible is left to ShowChosenLuminaire.
    const LuminairePanelTexts texts = PanelTexts(state_);
    ui_->TxtITable->setText(texts.iTable);
    ui_->TxtFlux->setText(texts.flux);
    ui_->TxtDescription->setText(texts.description);
    ui_->TxtLampType->setText(texts.lampType);
    ui_->TxtStoresCode->setText(texts.storesCode);
    ui_->TxtUwlr->setText(texts.uwlr);
    ui_->TxtLightSource->setText(texts.lightSource);
}

// The panel and picture are hidden while the user chooses. In single mode the GetFile slot does
// the choosing, in multi-file mode MultiFiles followed by LumDesc. The slots report back through
// the state, and the end of the method turns OpenCancelled into either the cancelled menus or a
// filled panel.
void FrmLumivia::OpenITable()
{
    LuminaireState& lum = state_.Luminaire;
    MultiFileState& multi = state_.MultiFile;
    HideBanner();
    for (QWidget* w : {static_cast<QWidget*>(ui_->LblITableCaption), static_cast<QWidget*>(ui_->TxtITable),
                       static_cast<QWidget*>(ui_->LblFluxCaption), static_cast<QWidget*>(ui_->TxtFlux),
                       static_cast<QWidget*>(ui_->Frame1), static_cast<QWidget*>(ui_->Picture1)})
        w->hide();
    // Cleared before a dialog runs, so that a 1 read later comes from this choice and not from an
    // earlier one.
    lum.OpenCancelled = 0;
    if (multi.MultiFileMode == 0) {
        if (children_.GetFile) {
            children_.GetFile();
        } else {
            NotAvailable();
            // An empty slot counts as a cancelled choice, so that no luminaire is shown as chosen.
            lum.OpenCancelled = 1;
        }
    } else {
        if (children_.MultiFiles) {
            children_.MultiFiles();
        } else {
            NotAvailable();
            lum.OpenCancelled = 1;
        }
        // Giving up the set of files also leaves multi-file mode. ToggleMultiFileMode relies on
        // this: it finds the mode back at 0 and restores the earlier luminaire.
        if (lum.OpenCancelled == 1) {
            multi.MultiFileMode = 0;
            menu_.SetChecked(MenuItem::MnuMulti, false);
            ui_->Label13->hide();
        } else {
            // Cleared first for the same reason as OpenCancelled: the description dialog sets it
            // to 1 to report that the user went back.
            lum.LumDescBack = 0;
            RunChild(children_.LumDesc);
            if (!children_.LumDesc || lum.LumDescBack == 1)
                lum.OpenCancelled = 1;
            else if (children_.WriteMultiFileDescription)
                children_.WriteMultiFileDescription();
            menu_.ApplyMultiFileChosen();
        }
    }
    if (lum.OpenCancelled == 1) {
        menu_.ApplySelectionCancelled(LibraryIndexMissing(), HelpFileMissing());
        // Wrapped reads this flag after the action, so clearing it here keeps EnableTopMenu from
        // treating the earlier luminaire as ready.
        state_.Shell.LuminaireReady = 0;
    } else {
        ShowChosenLuminaire();
    }
    // Hidden at the start, the picture comes back however the choice ended.
    ui_->Picture1->show();
}

// The common end of File > Open, an import, an opened job and a restored luminaire.
// state_.Luminaire must be complete before the call, since the panel is filled from it. The
// captions and values are shown one by one because OpenITable hides them one by one.
void FrmLumivia::ShowChosenLuminaire()
{
    FillPanel();
    for (QWidget* w : {static_cast<QWidget*>(ui_->LblITableCaption), static_cast<QWidget*>(ui_->TxtITable),
                       static_cast<QWidget*>(ui_->LblFluxCaption), static_cast<QWidget*>(ui_->TxtFlux)})
        w->show();
    ui_->Frame1->move(TwipsX(180), ui_->Frame1->y());
    ui_->Frame1->show();
    menu_.ApplyLuminaireSelected(state_.MultiFile.MultiFileMode != 0);
    // This is what lets the closing EnableTopMenu in Wrapped switch on the items that need a
    // luminaire.
    state_.Shell.LuminaireReady = 1;
}

void FrmLumivia::ImportPhotometry()
{
    if (!children_.ImportPhotometry) {
        NotAvailable();
        return;
    }
    // Opening the new table is offered only where it can become the current luminaire.
    const bool offerOpen = static_cast<bool>(children_.OpenImportedLuminaire) && state_.MultiFile.MultiFileMode == 0;
    // An empty result means that nothing was imported. With offerOpen false the method ends here
    // even after an import, and the current luminaire is left alone.
    const std::optional<ImportedLuminaire> imported = children_.ImportPhotometry(offerOpen);
    if (!imported || !offerOpen)
        return;
    // Given up in the description, the luminaire shown before stays.
    state_.Luminaire.OpenCancelled = 0;
    // Reports giving up through OpenCancelled, which is why the flag is cleared just before. On a
    // 1 the panel, the menus and LuminaireReady are not touched.
    children_.OpenImportedLuminaire(imported->Path, imported->LampFluxKlm, imported->InputPowerW);
    if (state_.Luminaire.OpenCancelled == 1)
        return;
    HideBanner();
    ShowChosenLuminaire();
}

// Switches the mode on or off by its present value. Switching on saves the current luminaire, sets
// the mode and lets OpenITable ask for the files; switching off clears the set and brings the
// saved luminaire back.
void FrmLumivia::ToggleMultiFileMode()
{
    MultiFileState& multi = state_.MultiFile;
    if (multi.MultiFileMode != 0) {
        multi.MultiFileMode = 0;
        multi.MultiFileCount = 0;
        menu_.SetChecked(MenuItem::MnuMulti, false);
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::None,
                                  QStringLiteral("Exiting Multi File Mode"));
        ui_->Label13->hide();
        ui_->Frame1->hide();
        menu_.ApplyMultiFileOff(LibraryIndexMissing(), HelpFileMissing());
        // The multi-file set is gone: the luminaire shown before it comes back; without one,
        // a job needs a new choice, otherwise the closing EnableTopMenu would switch Spacing
        // Calculation on again.
        state_.Shell.LuminaireReady = 0;
        RestoreLuminaireBeforeMulti();
        return;
    }
    if (state_.Shell.CountryMode == 1) {
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("Multi File Mode not Avaiable in New Zealand Mode yet."));
        // The click has already set the mark in Qt, so a refusal has to take it off again.
        menu_.SetChecked(MenuItem::MnuMulti, false);
        return;
    }
    // Emptied first, so that a copy from an earlier round cannot come back when no luminaire is
    // ready now. The copy must be made before OpenITable, whose dialogs work on state_.Luminaire.
    luminaireBeforeMulti_.reset();
    if (state_.Shell.LuminaireReady == 1)
        luminaireBeforeMulti_ = state_.Luminaire;
    // Must be set before OpenITable, which picks the multi-file dialogs by it.
    multi.MultiFileMode = 1;
    menu_.SetChecked(MenuItem::MnuMulti, true);
    ui_->Label13->show();
    OpenITable();
    // A set of files given up: the luminaire before it is shown again.
    if (multi.MultiFileMode == 0)
        RestoreLuminaireBeforeMulti();
    // Engine reports kept by the previous multi-file run.
    DeleteFileIfExists(state_.Shell.AppPath + QStringLiteral("VELOUT-*."));
}

void FrmLumivia::ReopenLastJob()
{
    jobMenu_->ReopenLastJob();
}

void FrmLumivia::RestoreLuminaireBeforeMulti()
{
    // With nothing saved, the panel, the menus and LuminaireReady stay as the caller left them.
    if (!luminaireBeforeMulti_)
        return;
    state_.Luminaire = *luminaireBeforeMulti_;
    // The copy is used once; ShowChosenLuminaire then sets LuminaireReady back to 1.
    luminaireBeforeMulti_.reset();
    HideBanner();
    ShowChosenLuminaire();
}

void FrmLumivia::ExitProgram()
{
    // Set before close(), whose closeEvent would otherwise run ShutDown a second time.
    exiting_ = true;
    const QRect frame = frameGeometry();
    ShutDown(state_.Shell, CloseKind::FileExit, desktop_.screen->PixelsToTwipsX(frame.left()),
             desktop_.screen->PixelsToTwipsY(frame.top()),
             desktop_.screen->PixelsToTwipsY(frame.height()), isMinimized());
    close();
    EndWithEveryWindow();
}

void FrmLumivia::EndWithEveryWindow()
{
    // The help window is a window of its own: left open, it would keep the program (and
    // its single-instance lock) alive after the main window has gone.
    desktop_.help->CloseHelp();
    QCoreApplication::exit(0);
}

void FrmLumivia::closeEvent(QCloseEvent* event)
{
    // Skipped when ExitProgram has already done the work; the event is accepted either way.
    if (!exiting_) {
        exiting_ = true;
        const QRect frame = frameGeometry();
        // spontaneous() is true when the close comes from the window system, such as the title
        // bar's close button, and false when the program calls close() itself.
        const CloseKind kind = event->spontaneous() ? CloseKind::WindowClosed : CloseKind::Other;
        // A minimised window reports a height of 0 here instead of its frame's height.
        const int height = isMinimized() ? 0 : desktop_.screen->PixelsToTwipsY(frame.height());
        ShutDown(state_.Shell, kind, desktop_.screen->PixelsToTwipsX(frame.left()),
                 desktop_.screen->PixelsToTwipsY(frame.top()), height, isMinimized());
        EndWithEveryWindow();
    }
    event->accept();
}

// --- View ----------------------------------------------------------------------------

void FrmLumivia::ShowLastResults()
{
    ShowReportFile(82, state_.Shell.FileNames[kSpacingResultsFile], false);
}

void FrmLumivia::ShowLtpTable()
{
    // The same scratch file serves ShowVeloutFile, so each view overwrites the one before. If it
    // cannot be opened for writing, the method ends without showing a report.
    const QString& path = state_.Shell.FileNames[kViewerScratchFile];
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    WriteReportHeader(file, state_.Shell);
    WriteReportLines(file, LtpTableLines(state_.Shell));
    WriteReportFooter(file, state_.Shell, *desktop_.clock);
    // QFile buffers what is written; closing it puts the whole text on disk before the report is
    // opened by its path.
    file.close();
    ShowReportFile(32, path, false);
}

void FrmLumivia::ShowVeloutFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select VELOUT File to View");
    request.kind = FileKind::EngineReports;
    // Pairs of a label and its pattern, all parted by bars.
    request.filter = QStringLiteral("VELOUT Files (VELOUT-*.*)|VELOUT-*.*|All Files (*.*)|*.*");
    request.fileMustExist = true;
    request.hideReadOnly = true;
    request.keepCurrentDirectory = true;
    const auto chosen = desktop_.files->OpenFile(request);
    if (!chosen)
        return;
    const QString& path = state_.Shell.FileNames[kViewerScratchFile];
    // What is shown is a copy in the scratch file; if the copy fails, nothing is opened.
    if (!CopyVeloutForView(*chosen, path))
        return;
    // The picture is optional and is made from the chosen file, not from the copy. An empty slot
    // or an empty result both end as a blank ReportPicture, and the text is still shown.
    const std::optional<ReportPicture> map = children_.VeloutPicture ? children_.VeloutPicture(*chosen) : std::nullopt;
    ShowReportInViewer(desktop_, 32, path, map.value_or(ReportPicture()));
}

// --- Spacing Calculation, Tools ------------------------------------------------------

void FrmLumivia::SpacingCalculation()
{
    HideBanner();
    ui_->Picture1->hide();
    // Country mode 0 runs JobAust whether or not multi-file mode is on. In another mode,
    // multi-file mode gets the message and single mode runs JobNZ.
    if (state_.Shell.CountryMode == 0)
        RunChild(children_.JobAust);
    else if (state_.MultiFile.MultiFileMode != 0)
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("Multi File Mode not Avaiable in New Zealand Mode yet."));
    else
        RunChild(children_.JobNZ);
    ui_->Picture1->show();
}

void FrmLumivia::LargestCompliantSpacing()
{
    HideBanner();
    ui_->Picture1->hide();
    // Only the pairing of country mode 1 with multi-file mode is turned away; other combinations
    // go to the one MaxSpacing slot.
    if (state_.Shell.CountryMode == 1 && state_.MultiFile.MultiFileMode != 0)
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("Multi File Mode not Avaiable in New Zealand Mode yet."));
    else
        RunChild(children_.MaxSpacing);
    ui_->Picture1->show();
}

void FrmLumivia::OptionsFromMenu()
{
    // Checked before HideBanner, so a refused call leaves the window as it was.
    if (state_.MultiFile.MultiFileMode != 0) {
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("Cannot select Options... when in Multi File Mode."));
        return;
    }
    HideBanner();
    ShowOptions();
    // Runs after the dialog however it was closed, since ShowOptions does not pass its result on;
    // with an unchanged country it sets the same flag and menus again.
    ApplyCountry();
}

void FrmLumivia::ApplyCountry()
{
    // A mode other than 1 shows flag 0, while the menu model below receives the mode unchanged.
    ShowCountryFlag(state_.Shell.CountryMode == 1 ? 1 : 0);
    menu_.ApplyCountry(state_.Shell.CountryMode);
}

// --- Help ----------------------------------------------------------------------------

void FrmLumivia::HelpContents()
{
    HideBanner();
    desktop_.help->ShowHelp(state_.Shell.HelpFilePath, 99);
    QCoreApplication::processEvents();
}

void FrmLumivia::ShowHelpDocument(HelpDocument document)
{
    HideBanner();
    QString name;
    QString what;
    switch (document) {
    case HelpDocument::UserGuide:
        name = QStringLiteral("Lumivia-UserGuide.pdf");
        what = QStringLiteral("User Guide");
        break;
    case HelpDocument::UpdateHistory:
        name = QStringLiteral("Lumivia-UpdateHistory.pdf");
        what = QStringLiteral("Update History");
        break;
    case HelpDocument::Terminology:
        name = QStringLiteral("Road_Lighting_Terminology_AS-NZS1158.pdf");
        what = QStringLiteral("Terminology");
        break;
    }
    // The name is joined on without a separator, so AppPath has to end with one.
    ShowHelpDocumentFile(desktop_, state_.Shell.AppPath + name, what);
}

void FrmLumivia::ShowAbout()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The help opens only after the box has closed, and only when the box function returns true.
    if (aboutBox_(QStringLiteral("About V Category Lighting"), AboutText(state_.Shell, program)))
        desktop_.help->ShowHelp(state_.Shell.HelpFilePath, 33);
}

bool FrmLumivia::StandardAboutBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Help, parent);
    // Closing the box with OK, Escape or the title bar gives a value other than Help, and so
    // false.
    return box.exec() == QMessageBox::Help;
}

} // namespace lumivia
