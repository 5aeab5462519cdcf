// The program as a new user meets it: a fresh application folder on a machine without
// the default printer font, help beside the dialogs, the end of the program with every
// window, and a window that stays where it can be seen.
#include "startup_test_support.h"

#include "forms/frm_lumivia.h"
#include "forms/frm_options.h"
#include "forms/frm_welcome.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_help_documents.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace lumivia;
using namespace lumivia::testing;

namespace {

class FirstStartTest : public AppFolderTest {
protected:
    void TearDown() override
    {
        window_.reset();
        AppFolderTest::TearDown();
    }

    void MakeWindow()
    {
        window_ = std::make_unique<FrmLumivia>(state_, menu_, desktop_, ChildForms{});
    }

    std::unique_ptr<FrmLumivia> window_;
};

// A new user: the welcome form is continued, the company-name prompt answered, a company
// name typed into the Options form and Save pressed, everything else left as it comes.
TEST_F(FirstStartTest, DefaultSettingsPassTheirChecksAndTheMainWindowIsReached)
{
    if (QFontDatabase::families().contains(QStringLiteral("Courier New"), Qt::CaseInsensitive))
        std::cout << "[ note ] this machine has Courier New installed; the name resolves directly\n";
    // The folder as the build stages it: library backups, no settings, no markers.
    for (const char* name : {"SLINDEX.DAT", "SLPHOTOM.DAT", "Lumivia.cfg", "Lumivia-SkipStartup.txt"})
        QFile::remove(app_ + name);
    WriteFile(app_ + "SLINDEX.DA_", "");
    WriteFile(app_ + "SLPHOTOM.DA_", "");

    desktop_ = fake_.desktop();
    QtFontService fonts;  // the real font system, without a printer when none is installed
    desktop_.fonts = &fonts;
    MakeWindow();

    QStringList done;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* welcome = dynamic_cast<FrmWelcome*>(modal)) {
            done << "welcome";
            QTest::mouseClick(welcome->findChild<QPushButton*>("CmdContinue"), Qt::LeftButton);
        } else if (auto* options = dynamic_cast<FrmOptions*>(modal)) {
            done << "options";
            auto* company = options->findChild<QLineEdit*>("TxtCompany");
            company->setFocus();
            QTest::keyClicks(company, "Acme Lighting");
            QTest::mouseClick(options->findChild<QPushButton*>("CmdSave"), Qt::LeftButton);
        }
    });
    user.start();
    StartUp startUp(state_, menu_, desktop_, *window_);
    const StartUpOutcome outcome = startUp.Run(dir_.path());
    user.stop();

    ASSERT_EQ(outcome, StartUpOutcome::Running);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(done, (QStringList{"welcome", "options"}));
    EXPECT_EQ(MessageTexts(), QStringList({"Your Company Name has not been entered into this software.\n\n"
                                           "After clicking 'Ok' please enter your Company Name into the "
                                           "field shown on the screen."}));
    EXPECT_EQ(state_.Shell.CompanyName, "Acme Lighting");
    EXPECT_EQ(state_.Shell.PrintFontName, "Courier New");
    EXPECT_EQ(ReadFile(app_ + "Lumivia-Output.cfg"), "Margin=0\r\nFontName=Courier New\r\nFontSize=10\r\nFontBold=0\r\n");
}

TEST(FontSystemTest, DefaultFontResolvesAndTheFontDialogStartsOnIt)
{
    QtFontService fonts;
    const QString served = fonts.ResolveFontName(QStringLiteral("Courier New"));
    ASSERT_FALSE(served.isEmpty());
    EXPECT_TRUE(QFontDatabase::families().contains(served));
    EXPECT_EQ(fonts.ResolveFontName(QStringLiteral("  courier NEW ")), served);
    EXPECT_TRUE(fonts.ResolveFontName(QStringLiteral("Qwzx Nonesuch Grotesk")).isEmpty());
    const QString installed = QFontDatabase::families().constFirst();
    EXPECT_EQ(fonts.ResolveFontName(installed.toUpper()), installed);

    const QFont start = FontDialogStartFont(FontChoice{QStringLiteral("Courier New"), 12});
    EXPECT_EQ(start.family(), served);
    EXPECT_EQ(start.pointSize(), 12);
}

// Counts mouse presses that reach a widget.
struct PressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// A click as the window system delivers it: into the window, where the modal machinery
// drops it when the window is blocked.
void ClickInWindow(QWidget* target)
{
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
}

// Help opened from a modal dialog (F1 in the report viewer) takes clicks while the dialog
// is open, and the dialog stays usable beside it.
TEST(HelpWindowTest, IsNotBlockedByAModalDialog)
{
    QTemporaryDir dir;
    const QString helpFile = dir.filePath("Lumivia-Help.html");
    WriteFile(helpFile, "<html><body><h2 id=\"ctx-32\">Reports</h2><p>Text</p></body></html>");
    QtHelpViewer help;
    QDialog dialog;
    auto* close = new QPushButton("Close", &dialog);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    PressCounter helpPresses;
    QTimer::singleShot(0, &dialog, [&] {
        help.ShowHelp(helpFile, 32);
        ASSERT_NE(help.Window(), nullptr);
        QTest::qWait(20);
        auto* browser = help.Window()->findChild<QTextBrowser*>();
        browser->viewport()->installEventFilter(&helpPresses);
        ClickInWindow(browser->viewport());
        ClickInWindow(close);
    });
    QTimer::singleShot(3000, &dialog, [&] { dialog.reject(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(helpPresses.presses, 1);
    help.CloseHelp();
}

TEST_F(FirstStartTest, ClosingTheMainWindowEndsTheProgramWithTheHelpWindow)
{
    QtHelpViewer help;
    desktop_ = fake_.desktop();
    desktop_.help = &help;
    MakeWindow();
    StartUp startUp(state_, menu_, desktop_, *window_);
    ASSERT_EQ(startUp.Run(dir_.path()), StartUpOutcome::Running);
    help.ShowHelp(app_ + "Lumivia-Help.html", 99);
    ASSERT_TRUE(help.Window()->isVisible());

    QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);  // the event loop ends: the program would end here
    safety.stop();
    EXPECT_TRUE(help.Window() == nullptr || !help.Window()->isVisible());
    EXPECT_FALSE(QFile::exists(state_.Shell.FileNames[kWorkFile]));
}

TEST_F(FirstStartTest, AtItsSmallestTheFlagAndPictureStayBelowTheBanner)
{
    desktop_ = fake_.desktop();
    MakeWindow();
    StartUp startUp(state_, menu_, desktop_, *window_);
    ASSERT_EQ(startUp.Run(dir_.path()), StartUpOutcome::Running);
    window_->resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(window_->width(), window_->minimumWidth());
    const auto geometry = [this](const char* name) {
        QWidget* w = window_->findChild<QWidget*>(name);
        return QRect(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
    };
    const QRect banner = geometry("Label7");
    const QRect picture = geometry("Picture1");
    const QRect flag = geometry("Picture2");
    EXPECT_FALSE(banner.intersects(picture));
    EXPECT_FALSE(banner.intersects(flag));
    EXPECT_FALSE(flag.intersects(picture));
    EXPECT_GE(banner.left(), 0);
    EXPECT_LE(banner.right(), window_->width());
}

} // namespace
