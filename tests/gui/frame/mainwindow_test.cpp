// The main window after start-up: menus and their enabling rules, the banner, the luminaire
// panel, the LTP table, kept engine reports, help documents and the About box.
#include "startup_test_support.h"

#include "forms/dialog_help.h"
#include "forms/frm_lumivia.h"
#include "forms/frm_options.h"
#include "job_file.h"
#include "main_window_texts.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTest>
#include <QMenuBar>
#include <QTimer>

#include <tuple>

using namespace lumivia;
using namespace lumivia::testing;

namespace {

// --- the menu model's rules -------------------------------------------------------------

TEST(MainMenuRulesTest, TransitionsOfTheEnablingTable)
{
    // The model is tested without a window. The calls build on one another: each block starts from
    // the state the block before it left, so they cannot be reordered.
    MainMenu menu;
    menu.ApplyStartUpState(false, false);
    EXPECT_FALSE(menu.IsEnabled(MenuItem::MnuSpace));

    // The argument is false for a single luminaire and true in multi-file mode, as in the call
    // further down.
    menu.ApplyLuminaireSelected(false);
    for (MenuItem on : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuRtable, MenuItem::MnuLast,
                        MenuItem::MnuListLib, MenuItem::MnuLtps, MenuItem::MnuSpace})
        EXPECT_TRUE(menu.IsEnabled(on)) << MenuItemName(on).toStdString();

    // Cancelling turns off what needs a chosen luminaire, while the LTP table, which needs none,
    // stays on.
    menu.ApplySelectionCancelled(false, false);
    for (MenuItem off : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuSpace})
        EXPECT_FALSE(menu.IsEnabled(off)) << MenuItemName(off).toStdString();
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuLtps));

    // Same order as entering the mode: the item is ticked, the mode is applied, then the luminaire
    // counts as selected.
    menu.SetChecked(MenuItem::MnuMulti, true);
    menu.ApplyMultiFileChosen();
    menu.ApplyLuminaireSelected(true);
    for (MenuItem off : {MenuItem::MnuOpen, MenuItem::MnuLibrary, MenuItem::MnuIAngle, MenuItem::MnuIfile,
                         MenuItem::MnuRtable, MenuItem::MnuLast, MenuItem::MnuListLib, MenuItem::MnuLtps})
        EXPECT_FALSE(menu.IsEnabled(off)) << MenuItemName(off).toStdString();
    // Of the items that act on a luminaire, Spacing Calculation is the one left on, since it can
    // run over the whole set of files.
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuSpace));

    // Leaving the mode clears the tick and brings Open and Last back, but it does not simply turn
    // everything on: the items below have to stay off.
    menu.ApplyMultiFileOff(true, true);
    EXPECT_FALSE(menu.IsChecked(MenuItem::MnuMulti));
    for (MenuItem on : {MenuItem::MnuOpen, MenuItem::MnuExit, MenuItem::MnuView, MenuItem::MnuLast})
        EXPECT_TRUE(menu.IsEnabled(on)) << MenuItemName(on).toStdString();
    for (MenuItem off : {MenuItem::MnuLibrary, MenuItem::MnuListLib, MenuItem::MnuIAngle,
                         MenuItem::MnuIfile, MenuItem::MnuSpace, MenuItem::MnuHelp})
        EXPECT_FALSE(menu.IsEnabled(off)) << MenuItemName(off).toStdString();
}

TEST(MainMenuRulesTest, EnableTopMenuLeavesSpacingCalculationAloneWithoutALuminaire)
{
    MainMenu menu;
    // Turned on first, so that the check after DisableTopMenu proves a change and not just the
    // starting state.
    menu.SetEnabled(MenuItem::MnuSpace, true);
    menu.DisableTopMenu();
    for (MenuItem off : {MenuItem::MnuFFile, MenuItem::MnuView, MenuItem::MnuSpace, MenuItem::MnuTools,
                         MenuItem::MnuHelp})
        EXPECT_FALSE(menu.IsEnabled(off));
    // The argument says whether a luminaire is ready. With false the other top menus come back and
    // Spacing Calculation stays off; with true it comes back too.
    menu.EnableTopMenu(false);
    EXPECT_FALSE(menu.IsEnabled(MenuItem::MnuSpace));
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuHelp));
    menu.EnableTopMenu(true);
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuSpace));

    // Country 1 is New Zealand, where the VELOUT files are off; 0 has to turn them on again, so
    // the rule works both ways.
    menu.ApplyCountry(1);
    EXPECT_FALSE(menu.IsEnabled(MenuItem::MnuVelout));
    menu.ApplyCountry(0);
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuVelout));
}

TEST(MainWindowTextsTest, PanelTextsAndLightSourceNames)
{
    AppState state;
    state.Luminaire.LumFlux = 27.5f;
    state.Luminaire.MaintFactor = 0.75f;
    state.Luminaire.UpcastAngle = 0.5f;
    state.Luminaire.UwlrPercent = 1.234f;
    state.Luminaire.LightSource = 6;
    LuminairePanelTexts t = PanelTexts(state);
    // The two factors are formatted differently: the maintenance factor keeps its leading zero
    // (0.75), the upcast angle drops it (.5). The flux starts after one space.
    EXPECT_EQ(t.flux, QString::fromUtf8(" 27.5 Klms      Maintenance Factor:  0.75      Upcast Angle:  .5 \u00b0"));
    // UWLR is shown to two decimals, so 1.234 becomes 1.23.
    EXPECT_EQ(t.uwlr, "1.23");
    EXPECT_EQ(t.lightSource, "LED");
    // The table name is not set above, so this is the one a new AppState starts with.
    EXPECT_EQ(t.iTable, "Lum3.cie");
    // 0.7 has no exact float and is held as about 0.69999999; the panel has to show 0.7, and the
    // spaces in the searched text prove that no more digits follow.
    state.Luminaire.MaintFactor = 0.7f;
    EXPECT_TRUE(PanelTexts(state).flux.contains("Factor:  0.7      "));

    state.MultiFile.MultiFileMode = 1;
    state.MultiFile.MultiFileFolder = "/data/tables/";
    t = PanelTexts(state);
    EXPECT_EQ(t.iTable, "Various files from /data/tables/");
    EXPECT_EQ(t.uwlr, "n/a");
    EXPECT_TRUE(t.flux.startsWith(" each file's own      Maintenance Factor:  0.7 ")) << t.flux.toStdString();

    // The position in this list is the stored light source number, which also goes into the
    // saved-inputs file: moving a name would change the meaning of saved values.
    const char* names[] = {"MV", "MH", "HPS", "LPS", "T5", "CFL", "LED", "Other"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(LightSourceName(i), names[i]);
    // Numbers just outside 0 to 7 give an empty text, so a bad value from a file does no more than
    // leave the name blank.
    EXPECT_EQ(LightSourceName(-1), "");
    EXPECT_EQ(LightSourceName(8), "");
}

// --- the window ----------------------------------------------------------------------------

class MainWindowTest : public AppFolderTest {
protected:
    // Runs the real start-up against the fake desktop. Files a test wants start-up to see must be
    // written before this call. The ASSERT inside ends only this helper, not the test that called
    // it.
    void StartWindow(ChildForms children = {})
    {
        desktop_ = fake_.desktop();
        // The window keeps working on the fixture's state, menu model and desktop, so a test can
        // change state_ directly and see the effect in the window.
        window_ = std::make_unique<FrmLumivia>(state_, menu_, desktop_, std::move(children));
        StartUp startUp(state_, menu_, desktop_, *window_);
        ASSERT_EQ(startUp.Run(dir_.path()), StartUpOutcome::Running);
    }
    void TearDown() override
    {
        // The window goes first because it still refers to the state and desktop of the fixture,
        // which the base class then takes down.
        window_.reset();
        AppFolderTest::TearDown();
    }
    // Asks the window's action, not the menu model, so a model change that was not carried to the
    // window is caught.
    bool ActionEnabled(MenuItem item) const { return window_->MenuAction(item)->isEnabled(); }

    std::unique_ptr<FrmLumivia> window_;
};

TEST_F(MainWindowTest, StartUpLeavesBannerMenusAndPanelAsTheRulesSay)
{
    StartWindow();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->BannerVisible());
    EXPECT_FALSE(window_->PanelVisible());
    EXPECT_EQ(window_->windowTitle(), "CORVANE - V Category Lighting - AS/NZS 1158.1.1:2005");

    QStringList titles;
    for (QAction* a : window_->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Spacing Calculation", "&Tools", "&Help"}));

    // Every item of the tree exists, and the window mirrors the model.
    for (int i = 0; i < kMenuItemCount; ++i) {
        // The cast relies on the menu items being numbered from 0 without gaps up to
        // kMenuItemCount.
        const auto item = static_cast<MenuItem>(i);
        ASSERT_NE(window_->MenuAction(item), nullptr) << MenuItemName(item).toStdString();
        EXPECT_EQ(ActionEnabled(item), menu_.IsEnabled(item)) << MenuItemName(item).toStdString();
    }
    // No luminaire is chosen after start-up, so the items that need one are off, while last
    // results and VELOUT files can be viewed at once.
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuIAngle));
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuSpace));
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuLast));
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuVelout));
    EXPECT_TRUE(window_->MenuAction(MenuItem::MnuMulti)->isCheckable());

    // Separators stand before Exit and before About.
    auto before = [this](MenuItem menuItem, MenuItem item) {
        const QList<QAction*> actions = window_->MenuAction(menuItem)->menu()->actions();
        const int at = actions.indexOf(window_->MenuAction(item));
        // indexOf gives -1 for an item that is not in the menu and 0 for the first one; both are
        // refused here, which also keeps at - 1 inside the list.
        return at > 0 && actions[at - 1]->isSeparator();
    };
    EXPECT_TRUE(before(MenuItem::MnuFFile, MenuItem::MnuExit));
    EXPECT_TRUE(before(MenuItem::MnuHelp, MenuItem::MnuAbout));
}

TEST_F(MainWindowTest, MenuItemsCarryTheirCaptionsInOrder)
{
    StartWindow();
    // "-" stands for a separator.
    const struct {
        MenuItem menu;
        QStringList items;
    } menus[] = {
        {MenuItem::MnuFFile,
         {"&Open I-Table...", "&Import Photometry (IES/LDT)...", "&Multi File Mode", "&Luminaire Library",
          "EN 13201 &Road...", "-", "Open &Job...", "Save Job &As...", "-", "E&xit"}},
        {MenuItem::MnuLibrary,
         {"&Add Luminaire...", "&Delete Luminaire...", "&Change Luminaire Code Number...",
          "&List Luminaires...", "E&xtract Luminaire...", "&Export Lumivia Library...", "&Import Lumivia Library..."}},
        {MenuItem::MnuView,
         {"I-Table with &Angles", "I-Table as in &File/Library", "&R-Table...", "Last &Calculation Results",
          "&Luminaires in Library", "Light &Technical Parameter Table", "VELOUT Files"}},
        {MenuItem::MnuSpace, {"&Spacing Calculation...", "&Largest Compliant Spacing..."}},
        {MenuItem::MnuTools, {"&Curve Spacing Adjustment...", "&Options...", "&Manufacturer Names..."}},
        {MenuItem::MnuHelp, {"&Contents", "User &Guide", "&Update History", "T&erminology", "-", "&About"}},
    };
    // Hidden actions are left out, so the lists hold what a user sees. A submenu counts as one
    // entry under its own caption.
    for (const auto& m : menus) {
        QStringList texts;
        for (const QAction* action : window_->MenuAction(m.menu)->menu()->actions())
            if (action->isVisible())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_EQ(texts, m.items) << MenuItemName(m.menu).toStdString();
    }
    EXPECT_TRUE(window_->MenuAction(MenuItem::MnuLibrary)->menu() != nullptr);
}

// File > Save Job As writes the job to a file named after it, which heads the recent jobs;
// Open Job makes a job file the program's job, with its country and its luminaire shown as
// chosen; a recent job whose file is gone is taken off the list; the next start opens the
// last job again.
TEST_F(MainWindowTest, JobsAreSavedOpenedListedAndReopened)
{
    // The leading 7 is the luminaire number expected in ITableLumNumber once the side-street job
    // has been opened.
    WriteFile(app_ + "Lum3.cie", "   7 test table\r\n");
    StartWindow();
    JobMenu& jobs = window_->Jobs();
    EXPECT_TRUE(jobs.RecentActions().isEmpty());
    state_.Job.JobName = QStringLiteral("MAIN ROAD NORTH");
    state_.Job.JobOutreach1 = QStringLiteral("1.5 m");
    // The macron in the folder name takes the path beyond Latin-1, so saving, listing and reading
    // back are tried with such a name.
    ASSERT_TRUE(QDir().mkpath(app_ + QStringLiteral("Ōtaki jobs")));
    const QString mainRoad = QDir::toNativeSeparators(app_ + QStringLiteral("Ōtaki jobs/Main Road.lvj"));
    // The fake dialog answers from a queue, so the answer has to be queued before the action that
    // asks for it.
    fake_.QueueFile(mainRoad);
    jobs.SaveAction()->trigger();
    const FileDialogRequest& save = fake_.dialogs().back().request;
    EXPECT_EQ(save.title, QStringLiteral("Save Job As"));
    // The suggested file name comes from the job name, while the file itself gets the name chosen
    // in the dialog, Main Road.lvj.
    EXPECT_EQ(save.presetName, QStringLiteral("MAIN ROAD NORTH.lvj"));
    EXPECT_EQ(save.kind, FileKind::Jobs);
    const std::optional<JobFile> written = ReadJobFile(mainRoad);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Job.JobOutreach1, QStringLiteral("1.5 m"));
    ASSERT_EQ(jobs.RecentActions().size(), 1);
    // A recent entry shows its number, as the access key, and the bare file name; the whole path
    // is in the tooltip, checked further down.
    EXPECT_EQ(jobs.RecentActions()[0]->text(), QStringLiteral("&1 Main Road.lvj"));

    // A copy of the saved job with another name, country and luminaire, so that each of the three
    // can be seen to change when it is opened.
    JobFile side = *written;
    side.Job.JobName = QStringLiteral("SIDE STREET");
    side.Luminaire.CurrentITable = QStringLiteral("Lum3.cie");
    side.CountryMode = 1;
    const QString sidePath = QDir::toNativeSeparators(app_ + QStringLiteral("side street.lvj"));
    ASSERT_TRUE(WriteJobFile(sidePath, side));
    fake_.QueueFile(sidePath);
    jobs.OpenAction()->trigger();
    EXPECT_EQ(state_.Job.JobName, QStringLiteral("SIDE STREET"));
    EXPECT_EQ(state_.Shell.CountryMode, 1);
    // The 7 shows that the table was really found and read from the application folder, although
    // the job gives a bare file name.
    EXPECT_EQ(state_.Luminaire.ITableLumNumber, 7);
    EXPECT_TRUE(window_->PanelVisible());
    EXPECT_EQ(state_.Shell.LuminaireReady, 1);
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuSpace));
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuVelout));  // New Zealand
    ASSERT_EQ(jobs.RecentActions().size(), 2);
    // The job opened last moves to the top and the earlier one becomes the second entry.
    EXPECT_EQ(jobs.RecentActions()[0]->text(), QStringLiteral("&1 side street.lvj"));
    EXPECT_EQ(jobs.RecentActions()[1]->toolTip(), mainRoad);

    ASSERT_TRUE(QFile::remove(mainRoad));
    // The entry is still listed because nothing has looked for the file since it was removed;
    // choosing it finds the gap, takes the entry off and leaves the open job as it was.
    jobs.RecentActions()[1]->trigger();
    EXPECT_TRUE(fake_.messages().back().text.contains(QLatin1String("is not there any more"))) << fake_.messages().back().text.toStdString();
    EXPECT_EQ(jobs.RecentActions().size(), 1);
    EXPECT_EQ(state_.Job.JobName, QStringLiteral("SIDE STREET"));

    // The next start: the last job as its file now holds it, its luminaire chosen.
    side.Job.JobName = QStringLiteral("SIDE STREET 2");
    // The changed name tells a job read again from its file apart from one remembered from the
    // session before.
    ASSERT_TRUE(WriteJobFile(sidePath, side));
    // The window is destroyed before the state is replaced, and with both gone the last job cannot
    // come from either of them.
    window_.reset();
    state_ = AppState{};
    StartWindow();
    // Start-up alone does not bring the job back; that is the separate call that follows.
    EXPECT_FALSE(window_->PanelVisible());
    window_->ReopenLastJob();
    EXPECT_EQ(state_.Job.JobName, QStringLiteral("SIDE STREET 2"));
    EXPECT_TRUE(window_->PanelVisible());
    EXPECT_EQ(state_.Shell.LuminaireReady, 1);
}

// A job whose luminaire cannot be found is opened without a luminaire chosen, and says so.
TEST_F(MainWindowTest, AJobWithoutItsLuminaireAsksForOne)
{
    StartWindow();
    JobFile job = JobFileOf(state_);
    job.Luminaire.CurrentITable = QStringLiteral("gone.cie");
    const QString path = app_ + QStringLiteral("job.lvj");
    ASSERT_TRUE(WriteJobFile(path, job));
    // Opening still succeeds: the job's own values are taken over, and only the luminaire is left
    // to be chosen.
    ASSERT_TRUE(window_->Jobs().OpenJobFile(path));
    EXPECT_FALSE(window_->PanelVisible());
    // Not ready and no panel, so Spacing Calculation cannot run with a table that is not there.
    EXPECT_EQ(state_.Shell.LuminaireReady, 0);
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuSpace));
    EXPECT_EQ(fake_.messages().back().text,
              QStringLiteral("The job's luminaire 'gone.cie' cannot be found: choose it with File > Open I-Table..."));
}

TEST_F(MainWindowTest, LtpTableIsItsFortyTwoLinesBetweenHeaderAndFooter)
{
    StartWindow();
    window_->MenuAction(MenuItem::MnuLtps)->trigger();
    EXPECT_FALSE(window_->BannerVisible());
    ASSERT_EQ(fake_.shownReports().size(), 1u);
    const FakeShownReport& shown = fake_.shownReports()[0];
    EXPECT_EQ(shown.helpContext, 32);
    EXPECT_EQ(shown.path, state_.Shell.FileNames[kViewerScratchFile]);
    QStringList lines = QString::fromLatin1(shown.content).split("\r\n");
    // The text ends in a line break, so the split leaves one empty piece at the end. This line
    // checks for that break and removes the piece before the lines are counted.
    ASSERT_EQ(lines.takeLast(), "");
    // Three header lines, the 42 table lines and three footer lines, 48 in all.
    ASSERT_EQ(lines.size(), 3 + 42 + 3);
    EXPECT_EQ(lines[1], "@B" + QString(30, u' ') + "Acme Lighting");
    EXPECT_EQ(lines.mid(3, 42), LtpTableLines(state_.Shell));
    // Index 3 + n is table line n counted from 0: the table fills indexes 3 to 44, the footer 45
    // to 47.
    EXPECT_EQ(lines[3 + 1], "@B  Values of Light Technical Parameters for Category V Lighting (Table 2.2)");
    EXPECT_EQ(lines[3 + 2], "@B  " + QString(72, u'*'));
    EXPECT_EQ(lines[3 + 39], "@B  N.B.   Refer Table 2.1 of AS/NZS 1158.1.1:2005 for more specific");
    EXPECT_EQ(lines[3 + 41], " ");
    EXPECT_EQ(lines[46], QString(75, u'-'));
    // The menus are back after the wrapped action.
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuFFile));
}

TEST_F(MainWindowTest, KeptEngineReportIsShownWithoutBlankLinesAndPageMarks)
{
    StartWindow();
    // A small engine report with a page mark, the 1 in the first column, on a text line and on a
    // line of its own, and with two blank lines between.
    WriteFile(app_ + "VELOUT-a.cie65L", "1  LUMIVIA ROAD LIGHTING\r\n\r\n   \r\n  L AV  1.23\r\n1\r\n");
    fake_.QueueFile(app_ + "VELOUT-a.cie65L");
    window_->MenuAction(MenuItem::MnuVelout)->trigger();
    ASSERT_EQ(fake_.dialogs().size(), 1u);
    EXPECT_EQ(fake_.dialogs()[0].request.title, "Select VELOUT File to View");
    EXPECT_EQ(fake_.dialogs()[0].request.filter,
              "VELOUT Files (VELOUT-*.*)|VELOUT-*.*|All Files (*.*)|*.*");
    EXPECT_TRUE(fake_.dialogs()[0].request.fileMustExist);
    ASSERT_EQ(fake_.shownReports().size(), 1u);
    EXPECT_EQ(fake_.shownReports()[0].helpContext, 32);
    // A page mark becomes a line with one space, and the 1 itself is replaced by a space: "1
    // LUMIVIA" gives " " and then "   LUMIVIA". The lone 1 at the end gives two such lines in the
    // same way, and the blank lines of the report are dropped.
    EXPECT_EQ(fake_.shownReports()[0].content,
              " \r\n   LUMIVIA ROAD LIGHTING\r\n  L AV  1.23\r\n \r\n \r\n");

    // An empty report and a cancelled dialog show nothing.
    WriteFile(app_ + "VELOUT-empty", "");
    fake_.QueueFile(app_ + "VELOUT-empty");
    window_->ShowVeloutFile();
    fake_.QueueFile(std::nullopt);
    window_->ShowVeloutFile();
    // Still the one report from before, so neither call opened the viewer.
    EXPECT_EQ(fake_.shownReports().size(), 1u);
}

TEST_F(MainWindowTest, LastCalculationResultsShowsTheResultsFileWithItsContext)
{
    StartWindow();
    window_->MenuAction(MenuItem::MnuLast)->trigger();
    ASSERT_EQ(fake_.shownReports().size(), 1u);
    EXPECT_EQ(fake_.shownReports()[0].path, app_ + "Lumivia-SpacingResults.dat");
    // This report has a help section of its own, 82, where the LTP table and the VELOUT files use
    // 32.
    EXPECT_EQ(fake_.shownReports()[0].helpContext, 82);
}

TEST_F(MainWindowTest, HelpDocumentsAreShownOrNamedAsMissing)
{
    StartWindow();
    // None of the three documents is in the test folder, so each click has to end in a message and
    // not in a viewer.
    window_->MenuAction(MenuItem::MnuTutorial)->trigger();
    window_->MenuAction(MenuItem::MnuHistory)->trigger();
    window_->MenuAction(MenuItem::MnuTerm)->trigger();
    QStringList expected{
        "File: " + app_ + "Lumivia-UserGuide.pdf not found, cannot display the User Guide.",
        "File: " + app_ + "Lumivia-UpdateHistory.pdf not found, cannot display the Update History.",
        "File: " + app_ + "Road_Lighting_Terminology_AS-NZS1158.pdf not found, cannot display the Terminology."};
    // The message gives the whole path, so a user can see where the document was looked for.
    EXPECT_EQ(MessageTexts(), expected);
    for (const FakeMessage& m : fake_.messages()) {
        EXPECT_EQ(m.icon, MessageIcon::Warning);
        EXPECT_EQ(m.title, "Lumivia");
    }
    WriteFile(app_ + "Lumivia-UserGuide.pdf", "%PDF-1.4\n");
    // The file is looked for at each click, so a document added while the program runs opens
    // without a restart.
    window_->MenuAction(MenuItem::MnuTutorial)->trigger();
    EXPECT_TRUE(fake_.log().contains("document: " + app_ + "Lumivia-UserGuide.pdf"));
}

TEST_F(MainWindowTest, HelpContentsAndAboutOpenTheirHelpSections)
{
    StartWindow();
    window_->MenuAction(MenuItem::MnuIndex)->trigger();
    EXPECT_TRUE(fake_.log().contains("help: 99"));
    EXPECT_FALSE(window_->BannerVisible());

    QString title;
    QString text;
    // Takes the place of the modal About box, which would wait for a user. It records what would
    // be shown, and its return value says whether Help was pressed.
    window_->SetAboutBox([&](const QString& t, const QString& x) {
        title = t;
        text = x;
        return true;  // Help pressed
    });
    window_->MenuAction(MenuItem::MnuAbout)->trigger();
    EXPECT_EQ(title, "About V Category Lighting");
    // The program as it runs here (this test's own file), the reports' version, this build.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(text.startsWith("Corvane - V Category Lighting (" + program + ") - Version 5.04  (Built: 21/5/11)\n"
                                "This build: " + BuildLine() + "\n\n"
                                "Application Start Path: " + app_ + "\n\n"
                                "Any comments on this software should be directed to:\n\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(".exe"));
    // Version and date differ from build to build, so just their form is checked.
    EXPECT_TRUE(QRegularExpression("^Lumivia \\d+\\.\\d+\\.\\d+, built \\d{4}-\\d\\d-\\d\\d$").match(BuildLine()).hasMatch())
        << BuildLine().toStdString();
    // The true returned above, for Help, is what leads to section 33.
    EXPECT_TRUE(fake_.log().contains("help: 33"));
}

TEST_F(MainWindowTest, ChoosingAndCancellingALuminaireDrivesPanelAndMenus)
{
    // The callback refers to this variable, so one and the same child form can accept first and
    // cancel later.
    bool cancel = false;
    ChildForms children;
    children.GetFile = [&] {
        // The top menus are off while a wrapped action runs.
        EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuFFile));
        // A child form reports its outcome through the shared state: the window reads
        // OpenCancelled after the call to choose between the panel and the cancelled state.
        state_.Luminaire.OpenCancelled = cancel ? 1 : 0;
        state_.Luminaire.LumDescription = "Road lantern";
    };
    StartWindow(children);
    window_->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_TRUE(window_->PanelVisible());
    EXPECT_EQ(window_->PanelText("TxtDescription"), "Road lantern");
    EXPECT_EQ(window_->PanelText("TxtITable"), "Lum3.cie");
    EXPECT_EQ(state_.Shell.LuminaireReady, 1);
    for (MenuItem on : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuSpace, MenuItem::MnuFFile})
        EXPECT_TRUE(ActionEnabled(on)) << MenuItemName(on).toStdString();

    cancel = true;
    // Cancelling does not go back to the luminaire chosen before: the panel closes and the program
    // counts as having none.
    window_->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_FALSE(window_->PanelVisible());
    EXPECT_EQ(state_.Shell.LuminaireReady, 0);
    for (MenuItem off : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuSpace})
        EXPECT_FALSE(ActionEnabled(off)) << MenuItemName(off).toStdString();
    // The banner does not return, even with the panel closed.
    EXPECT_FALSE(window_->BannerVisible());
}

TEST_F(MainWindowTest, LaterFunctionsSayTheyAreNotAvailableAndMultiFileModeFallsBack)
{
    StartWindow();
    WriteFile(app_ + "VELOUT-x.cie", "kept");
    // StartWindow was given no child forms, so the window answers with its message where the
    // chooser would open.
    window_->MenuAction(MenuItem::MnuMulti)->trigger();
    // No chooser in this build: the selection counts as cancelled, the mode goes off again.
    EXPECT_EQ(state_.MultiFile.MultiFileMode, 0);
    EXPECT_FALSE(window_->MenuAction(MenuItem::MnuMulti)->isChecked());
    EXPECT_FALSE(window_->MultiFileLabelVisible());
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuSpace));
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].text, "This function is not available in this build of Lumivia yet.");
    EXPECT_TRUE(QFile::exists(app_ + "VELOUT-x.cie"));  // has an extension: not a kept report

    // Clears the first message, so that the six items below account for all six that are counted.
    fake_.ClearRecords();
    for (MenuItem item : {MenuItem::MnuInsert, MenuItem::MnuRtable, MenuItem::MnuCurve, MenuItem::MnuManuf,
                          MenuItem::MnuListLib, MenuItem::MnuImportPhotometry})
        window_->MenuAction(item)->trigger();
    EXPECT_EQ(fake_.messages().size(), 6u);
}

TEST_F(MainWindowTest, CurveItemRunsTheCurveToolWithTheMenusLeftAlone)
{
    int runs = 0;
    ChildForms children;
    children.Curve = [&] {
        ++runs;
        EXPECT_TRUE(menu_.IsEnabled(MenuItem::MnuFFile));  // no menu wrapping
        EXPECT_FALSE(window_->BannerVisible());
    };
    StartWindow(children);
    // Makes sure the banner was still there before the click, or the check inside the callback
    // would prove nothing.
    ASSERT_TRUE(window_->BannerVisible());
    window_->MenuAction(MenuItem::MnuCurve)->trigger();
    EXPECT_EQ(runs, 1);
    // With a form supplied the message about a function not being available must not appear.
    EXPECT_TRUE(fake_.messages().empty());
}

// The road form needs no luminaire chosen: it names its own I-table.
TEST_F(MainWindowTest, FileEnRoadOpensTheRoadFormBeforeAnyLuminaire)
{
    int runs = 0;
    ChildForms children;
    children.Road = [&] { ++runs; };
    StartWindow(children);
    // Enabled straight after start-up, when no luminaire has been chosen.
    ASSERT_TRUE(window_->MenuAction(MenuItem::MnuRoad)->isEnabled());
    window_->MenuAction(MenuItem::MnuRoad)->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(fake_.messages().empty());
}

TEST_F(MainWindowTest, ImportPhotometryWithoutAnOpenerDoesNotOfferOpening)
{
    std::vector<bool> offers;
    ChildForms children;
    children.ImportPhotometry = [&](bool offerOpen) -> std::optional<ImportedLuminaire> {
        EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuFFile));  // a wrapped action
        offers.push_back(offerOpen);
        // A table is handed back although no opener was set; the window has to cope with the
        // result and carry on.
        return ImportedLuminaire{QStringLiteral("/data/road.cie"), 2.07};
    };
    StartWindow(children);
    // No opener in this build: the import does not ask.
    window_->MenuAction(MenuItem::MnuImportPhotometry)->trigger();
    // One call, with the offer off: the user is not asked about opening something the program
    // could not open.
    ASSERT_EQ(offers, std::vector<bool>{false});
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuFFile));
    EXPECT_FALSE(window_->BannerVisible());
}

TEST_F(MainWindowTest, ImportPhotometryOpensTheAcceptedTableAsTheCurrentLuminaire)
{
    std::vector<bool> offers;
    std::vector<std::tuple<QString, double, double>> opened;
    ChildForms children;
    children.ImportPhotometry = [&](bool offerOpen) -> std::optional<ImportedLuminaire> {
        offers.push_back(offerOpen);
        return ImportedLuminaire{QStringLiteral("/data/road.cie"), 2.07, 29.5};
    };
    // Setting this opener is what turns the offer on. Path, flux and power are recorded to show
    // that they arrive unchanged and in this order.
    children.OpenImportedLuminaire = [&](const QString& path, double flux, double power) {
        opened.emplace_back(path, flux, power);
    };
    StartWindow(children);
    window_->MenuAction(MenuItem::MnuImportPhotometry)->trigger();
    EXPECT_EQ(offers.back(), true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::get<0>(opened[0]), "/data/road.cie");
    EXPECT_DOUBLE_EQ(std::get<1>(opened[0]), 2.07);
    EXPECT_DOUBLE_EQ(std::get<2>(opened[0]), 29.5);

    // In multi-file mode the luminaire comes from the multi-file description instead.
    state_.MultiFile.MultiFileMode = 1;
    // The same form accepts a table again, but now neither the offer nor the opening may happen:
    // the count of opened tables stays at 1.
    window_->MenuAction(MenuItem::MnuImportPhotometry)->trigger();
    EXPECT_EQ(offers.back(), false);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(fake_.messages().empty());
}

TEST_F(MainWindowTest, MultiFileModeBlocksOptionsAndNewZealandJobs)
{
    ChildForms children;
    // The mode starts when both steps are accepted: the choice of files here and the description
    // in the next callback.
    children.MultiFiles = [&] { state_.Luminaire.OpenCancelled = 0; };
    children.LumDesc = [&] { state_.Luminaire.LumDescBack = 0; };
    StartWindow(children);
    window_->MenuAction(MenuItem::MnuMulti)->trigger();
    EXPECT_EQ(state_.MultiFile.MultiFileMode, 1);
    EXPECT_TRUE(window_->MultiFileLabelVisible());
    EXPECT_EQ(window_->PanelText("TxtUwlr"), "n/a");
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuOpen));
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuLtps));
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuSpace));

    window_->OptionsFromMenu();
    // The country is set in the state directly, because the Options form that would change it is
    // refused in this mode.
    state_.Shell.CountryMode = 1;
    window_->SpacingCalculation();
    // Both refusals come as messages, in the order of the calls, and neither function starts.
    EXPECT_EQ(MessageTexts(), (QStringList{"Cannot select Options... when in Multi File Mode.",
                                           "Multi File Mode not Avaiable in New Zealand Mode yet."}));

    fake_.ClearRecords();
    // The same menu item works as a switch: clicked while the mode is on, it leaves it.
    window_->MenuAction(MenuItem::MnuMulti)->trigger();
    EXPECT_EQ(MessageTexts(), QStringList{"Exiting Multi File Mode"});
    EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(state_.MultiFile.MultiFileMode, 0);
    EXPECT_FALSE(window_->PanelVisible());
    EXPECT_TRUE(ActionEnabled(MenuItem::MnuOpen));
    // No luminaire is shown any more: Spacing Calculation stays off after the wrapped action.
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuSpace));
    // No luminaire had been chosen before the mode, so there is none to go back to; the test of
    // leaving the mode below covers the other case.
    EXPECT_EQ(state_.Shell.LuminaireReady, 0);
}

// Leaving multi-file mode (or giving up its set of files) shows the luminaire of before again,
// with the View items on as for any chosen luminaire.
// The luminaire panel grows with the window: a long description shows whole in a wide window.
TEST_F(MainWindowTest, TheLuminairePanelGrowsWithTheWindow)
{
    ChildForms children;
    children.GetFile = [&] {
        state_.Luminaire.OpenCancelled = 0;
        state_.Luminaire.LumDescription = "ROADSTAR 150 SEMI CUTOFF WITH GLASS BOWL";
        state_.Luminaire.CurrentITable = QStringLiteral("/a/long/folder/of/manufacturer/tables/ROADSTAR-150.cie");
    };
    StartWindow(children);
    window_->MenuAction(MenuItem::MnuOpen)->trigger();
    auto* panel = window_->findChild<QFrame*>("Frame1");
    ASSERT_NE(panel, nullptr);
    const int before = panel->width();
    window_->resize(window_->width() + 400, window_->height());
    // The new size reaches the layout through the event queue, so the widths are right only after
    // the events are processed.
    QCoreApplication::processEvents();
    // The window grew by 400; 350 leaves some play for the layout while still showing that the
    // panel takes nearly all of the gain.
    EXPECT_GE(panel->width(), before + 350);
    for (const char* name : {"TxtITable", "TxtDescription"}) {
        auto* label = window_->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        // A label at least as wide as its size hint shows its text uncut.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

TEST_F(MainWindowTest, LeavingMultiFileModeShowsTheLuminaireBeforeIt)
{
    // The MultiFiles callback reads this on each call, so the loop below can switch between
    // accepting and giving up.
    bool giveUpFiles = false;
    ChildForms children;
    children.GetFile = [&] {
        state_.Luminaire.OpenCancelled = 0;
        state_.Luminaire.LumDescription = "Road lantern";
    };
    children.MultiFiles = [&] { state_.Luminaire.OpenCancelled = giveUpFiles ? 1 : 0; };
    children.LumDesc = [&] {
        state_.Luminaire.LumDescBack = 0;
        // Overwrites the description of the chosen luminaire, which is why the window has to keep
        // the old one and put it back.
        state_.Luminaire.LumDescription = "A set of files";
    };
    StartWindow(children);
    window_->MenuAction(MenuItem::MnuOpen)->trigger();
    ASSERT_EQ(window_->PanelText("TxtDescription"), "Road lantern");
    // Two ways back to the luminaire: with false the mode is entered and then left by a second
    // click, with true the first click already ends in a cancelled choice. The second round starts
    // from what the first one restored.
    for (const bool giveUp : {false, true}) {
        giveUpFiles = giveUp;
        fake_.ClearRecords();
        window_->MenuAction(MenuItem::MnuMulti)->trigger();
        if (!giveUp) {
            ASSERT_EQ(state_.MultiFile.MultiFileMode, 1);
            EXPECT_EQ(window_->PanelText("TxtDescription"), "A set of files");
            window_->MenuAction(MenuItem::MnuMulti)->trigger();
        }
        EXPECT_EQ(state_.MultiFile.MultiFileMode, 0) << giveUp;
        EXPECT_TRUE(window_->PanelVisible()) << giveUp;
        EXPECT_EQ(window_->PanelText("TxtDescription"), "Road lantern") << giveUp;
        // The state is checked along with the panel: putting back just the shown text would leave
        // the description of the set in use for calculations.
        EXPECT_EQ(state_.Luminaire.LumDescription, "Road lantern") << giveUp;
        EXPECT_EQ(state_.Shell.LuminaireReady, 1) << giveUp;
        for (MenuItem on : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuRtable, MenuItem::MnuLtps,
                            MenuItem::MnuLast, MenuItem::MnuSpace, MenuItem::MnuOpen})
            EXPECT_TRUE(ActionEnabled(on)) << MenuItemName(on).toStdString() << giveUp;
    }
}

TEST_F(MainWindowTest, NewZealandChosenInOptionsDisablesVeloutFilesAtOnce)
{
    StartWindow();
    // Queued before the click because the modal form blocks the trigger call; the timer fires
    // inside the form's own event loop and saves from there.
    QTimer::singleShot(0, [] {
        auto* options = dynamic_cast<FrmOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        // Starts from the values the form already holds and changes the country alone, so that
        // Save meets no other difference.
        OptionsInput in = options->Input();
        in.country = 1;
        options->SetInput(in);
        options->Save();
    });
    window_->MenuAction(MenuItem::MnuComp)->trigger();
    EXPECT_EQ(state_.Shell.CountryMode, 1);
    // The menus follow as soon as the form is saved, without a restart.
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuVelout));
    // Multi-file mode is Australian only: off, with the reason as its tooltip.
    EXPECT_FALSE(ActionEnabled(MenuItem::MnuMulti));
    EXPECT_EQ(window_->MenuAction(MenuItem::MnuMulti)->toolTip(),
              "Multi File Mode not Avaiable in New Zealand Mode yet.");
    // The country is written as a number with a space on either side, and the line ends in CR LF.
    EXPECT_EQ(ReadFile(app_ + "Lumivia-Country.cfg"), " 1 \r\n");
}

TEST_F(MainWindowTest, FileExitSavesThePositionAndCleansUp)
{
    StartWindow();
    // A file name beginning with # is a table extracted for temporary use, which leaving the
    // program has to delete.
    WriteFile(app_ + "#1234", "extracted");
    window_->ExitProgram();
    EXPECT_FALSE(QFile::exists(app_ + "#1234"));
    // The position is one record of two fields in the user's settings. The count is checked, not
    // the values, since those depend on where the window system put the window.
    const QStringList fields = SplitFields(ReadConfigRecord(app_ + "Lumivia-user.cfg", 5));
    EXPECT_EQ(fields.size(), 2);
}

} // namespace

namespace {

// F1 in any window opens the help at that window's section: a form's field, the main window,
// a window without a section of its own (the contents); the report viewer answers it itself.
TEST_F(MainWindowTest, F1OpensTheHelpAtTheSectionOfItsWindow)
{
    StartWindow();
    // Presses F1 and returns the help sections opened by that one key press. A list, not a number,
    // tells no help, one and a double opening apart.
    const auto helpOnF1 = [&](QWidget* target) {
        const std::size_t before = fake_.dialogs().size();
        QTest::keyClick(target, Qt::Key_F1);
        std::vector<int> contexts;
        for (std::size_t i = before; i < fake_.dialogs().size(); ++i)
            if (fake_.dialogs()[i].kind == FakeDialog::Kind::Help)
                contexts.push_back(fake_.dialogs()[i].number);
        return contexts;
    };
    // The object name selects the section, so plain dialogs can stand in for the real forms. A
    // name without a section falls back to that of the main window, 4000.
    for (const auto& [name, context] : {std::pair{"FrmOptions", 4030}, std::pair{"FrmJobAust", 4010},
                                        std::pair{"FrmLumDesc", 4020}, std::pair{"FrmRoad", 4080},
                                        std::pair{"SomethingElse", 4000}}) {
        QDialog dialog(window_.get());
        dialog.setObjectName(QLatin1String(name));
        auto* field = new QLineEdit(&dialog);
        dialog.show();
        // Makes the new dialog the active window, so that the field can take the keyboard focus.
        QApplication::setActiveWindow(&dialog);
        field->setFocus();
        EXPECT_EQ(helpOnF1(field), std::vector<int>{context}) << name;
        EXPECT_EQ(fake_.dialogs().back().text, state_.Shell.HelpFilePath);
    }
    EXPECT_EQ(helpOnF1(window_.get()), std::vector<int>{4000});
    QDialog alone;  // no section and no window of the program's around it: the contents
    auto* field = new QLineEdit(&alone);
    alone.show();
    field->setFocus();
    EXPECT_EQ(helpOnF1(field), std::vector<int>{99});

    QDialog viewer(window_.get());
    viewer.setObjectName(QStringLiteral("FrmViewer"));
    auto* list = new QLineEdit(&viewer);
    viewer.show();
    list->setFocus();
    EXPECT_TRUE(helpOnF1(list).empty());
}

TEST(HelpDocumentTest, HasASectionForEveryHelpContextInUse)
{
    // The build supplies the source folder as a text, so the help file is read from the source
    // tree and not from a test folder.
    const QString path = QStringLiteral(LUMIVIA_SOURCE_DIR "/gui/shell/appfiles/Lumivia-Help.html");
    const QString html = QString::fromUtf8(ReadFile(path));
    // Stops here if the file could not be read, which would otherwise show as twenty missing
    // sections.
    ASSERT_FALSE(html.isEmpty()) << path.toStdString();
    // This list is kept by hand: a section number newly used in the program has to be added here
    // to be checked.
    for (int context : {29, 30, 32, 33, 82, 97, 99, 382, 3100, 9999, 4000, 4010, 4011, 4020, 4030, 4040, 4050, 4060, 4070, 4080})
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(HelpAnchorName(context)))) << context;
}

} // namespace
