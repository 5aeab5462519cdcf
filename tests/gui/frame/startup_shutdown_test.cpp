// The orderly end: scratch files removed, window position saved only when it should be.
#include "startup_test_support.h"

#include "shutdown.h"

using namespace lumivia;
using namespace lumivia::testing;

namespace {

// Each test starts from a completed start-up in its own application folder, so the shell state
// already holds the names ShutDown works with. SetUp then plants files whose names fall just
// inside and just outside what ShutDown deletes, and Position reads back record 5 of the user
// settings.
class ShutDownTest : public AppFolderTest {
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        // A fatal failure here makes the framework skip the test body, which would otherwise work
        // with empty file names.
        ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
        for (const char* name : {"#1234", "#7", "#1234.cie", "#12", "tf-p4321.tmp", "tf-other.tmp",
                                 "keep.tmp", "VELOUT"})
            WriteFile(app_ + name, "x");
        // Start-up only reserves these two names, so the files must be created here or the later
        // absence checks would pass for nothing.
        WriteFile(state_.Shell.FileNames[kWorkFile], "job scratch");
        WriteFile(state_.Shell.FileNames[kViewerScratchFile], "report scratch");
    }
    QString Position() { return ReadConfigRecord(app_ + "Lumivia-user.cfg", 5); }
};

TEST_F(ShutDownTest, ScratchFilesAndExtractedITablesAreDeleted)
{
    ShutDown(state_.Shell, CloseKind::Other, 100, 200, 8500, false);
    // tf-other.tmp goes although the state never named it, so deletion works by name pattern,
    // while keep.tmp shows that not every .tmp file matches.
    for (const char* gone : {"#1234", "#7", "tf-p4321.tmp", "tf-other.tmp"})
        EXPECT_FALSE(QFile::exists(app_ + gone)) << gone;
    EXPECT_FALSE(QFile::exists(state_.Shell.FileNames[kWorkFile]));
    EXPECT_FALSE(QFile::exists(state_.Shell.FileNames[kViewerScratchFile]));
    for (const char* kept : {"#1234.cie", "#12", "keep.tmp", "VELOUT", "SLINDEX.DAT"})
        EXPECT_TRUE(QFile::exists(app_ + kept)) << kept;
    // Height 8500 and a window not minimised would do for a FileExit, so the close kind alone
    // prevents saving here.
    EXPECT_TRUE(Position().isEmpty());
}

struct PositionCase {
    CloseKind kind;
    int heightTwips;
    bool minimised;
    bool saved;
};

class ShutDownPosition : public ShutDownTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ShutDownPosition, IsSavedAsRecordFiveByTheRules)
{
    const PositionCase c = GetParam();
    ShutDown(state_.Shell, c.kind, 1500, -30, c.heightTwips, c.minimised);
    // A negative number puts its minus where a positive one has a space, hence "1500,-30" here but
    // "1500, 2250" for a positive top.
    EXPECT_EQ(Position(), c.saved ? QStringLiteral("1500,-30") : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShutDownPosition,
    ::testing::Values(PositionCase{CloseKind::FileExit, 8500, false, true},
                      PositionCase{CloseKind::FileExit, 8500, true, false},
                      PositionCase{CloseKind::WindowClosed, 1000, false, true},
                      PositionCase{CloseKind::WindowClosed, 999, false, false},
                      PositionCase{CloseKind::Other, 8500, false, false}));

TEST_F(ShutDownTest, SavedPositionIsWhereTheNextStartPutsTheWindow)
{
    ShutDown(state_.Shell, CloseKind::FileExit, 1500, 2250, 8500, false);
    EXPECT_EQ(Position(), "1500, 2250");
    // State, menu and window are all new, so the position can only come from the file on disk.
    AppState next;
    MainMenu menu;
    RecordingWindow window;
    FakeDesktop fake;
    fake.SetClockStep(0.25);
    const Desktop desktop = fake.desktop();
    StartUp startUp(next, menu, desktop, window);
    ASSERT_EQ(startUp.Run(dir_.path()), StartUpOutcome::Running);
    EXPECT_EQ(window.leftTwips, 1500);
    EXPECT_EQ(window.topTwips, 2250);
}

} // namespace
