// Start-up against temporary application folders, with the scripted desktop.
#include "startup_test_support.h"

#include "library_index.h"
#include "saved_inputs.h"
#include "settings_files.h"
#include "text_fields.h"
#include "text_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using namespace lumivia;
using namespace lumivia::testing;

namespace {

// Closes the list of missing files. Tests compare the whole message list, so it must come last and
// just once.
const QString kMissingFilesEnd = QStringLiteral("PROGRAM TERMINATED DUE TO PREVIOUS ERROR/S");

// Tests change the application folder or the scripted desktop first, then call RunStartUp and
// inspect what it left behind: state_, menu_, the recorded window_.calls, the messages in fake_
// and, for a run that ended early, endReason_. Changes made after RunStartUp have no effect on
// that run.
class StartUpTest : public AppFolderTest {};

TEST_F(StartUpTest, CompleteFolderStartsWithPathsMenusAndWindowInOrder)
{
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_TRUE(fake_.messages().empty());
    // The whole list is compared, so an extra step such as "welcome", "options" or a flag fails
    // here too. The welcome stays away because the folder of the fixture holds the skip marker.
    EXPECT_EQ(window_.calls,
              (QStringList{"caption: CORVANE - V Category Lighting - AS/NZS 1158.1.1:2005", "place",
                           "show", "finish"}));

    const ShellState& s = state_.Shell;
    EXPECT_EQ(s.AppPath, app_);
    // QFileInfo compares the canonical files, so a temporary folder reached through a symbolic
    // link still counts as the same folder. A comparison of the path strings would fail there.
    EXPECT_TRUE(QFileInfo(QDir::currentPath()) == QFileInfo(dir_.path()));
    EXPECT_EQ(s.EnginePath, app_ + "travlum");
    EXPECT_EQ(s.LegacyEngine, 0);
    EXPECT_EQ(s.HelpFilePath, app_ + "Lumivia-Help.html");
    EXPECT_EQ(s.FileNames[kCompanyFile], app_ + "Lumivia.cfg");
    EXPECT_EQ(s.FileNames[kCountryFile], app_ + "Lumivia-Country.cfg");
    EXPECT_EQ(s.UwlrFilePrefix, app_ + "Lumivia-Uwlr104.");
    // Two distinct scratch names, not yet created.
    EXPECT_TRUE(s.FileNames[kWorkFile].startsWith(app_ + "tf-p"));
    EXPECT_TRUE(s.FileNames[kViewerScratchFile].endsWith(".tmp"));
    EXPECT_NE(s.FileNames[kWorkFile], s.FileNames[kViewerScratchFile]);
    EXPECT_FALSE(QFile::exists(s.FileNames[kWorkFile]));
    EXPECT_TRUE(s.FileNames[2].isEmpty());
    // This is the fixed name start-up uses to probe write access, and the probe must be gone after
    // a good run.
    EXPECT_FALSE(QFile::exists(app_ + "00000000.tmp"));

    EXPECT_EQ(s.CompanyName, "Acme Lighting");
    EXPECT_EQ(s.ManufacturerNames[1], "Manufacturer #1");
    // The two trailing spaces belong to the expected text. Slot 9 holds this name even when the
    // manufacturers file has a ninth line.
    EXPECT_EQ(s.ManufacturerNames[9], "Miscellaneous  ");
    EXPECT_EQ(state_.Library.LibraryCount, 1);
    // This is the end of the record range in the last index line, not a count of luminaires.
    EXPECT_EQ(state_.Library.LastPhotomRecord, 36);
    // No saved inputs: the defaults.
    EXPECT_EQ(state_.Luminaire.CurrentITable, "Lum3.cie");
    EXPECT_EQ(state_.Job.JobName, "DEFAULT VALUES");
    EXPECT_FLOAT_EQ(state_.Job.JobSpacingFrom, 65.0f);

    for (MenuItem off : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuSpace})
        EXPECT_FALSE(menu_.IsEnabled(off)) << MenuItemName(off).toStdString();
    for (MenuItem on : {MenuItem::MnuLast, MenuItem::MnuVelout, MenuItem::MnuLibrary,
                        MenuItem::MnuListLib, MenuItem::MnuHelp, MenuItem::MnuFFile,
                        MenuItem::MnuView, MenuItem::MnuTools})
        EXPECT_TRUE(menu_.IsEnabled(on)) << MenuItemName(on).toStdString();
}

TEST_F(StartUpTest, AnotherInstanceEndsBeforeTouchingTheFolder)
{
    fake_.SetInstanceLockFree(false);
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
    EXPECT_EQ(endReason_, StartUpEnd::AnotherInstance);
    ASSERT_EQ(fake_.messages().size(), 1u);
    const FakeMessage& m = fake_.messages()[0];
    EXPECT_EQ(m.title, "V Category Lighting");
    EXPECT_EQ(m.icon, MessageIcon::Critical);
    EXPECT_EQ(m.text, "Another session of the Corvane - V Category Lighting (Lumivia)program is "
                      "already running on this PC.\n\nCannot start another copy on this PC.");
    // Not even the caption was set, so the instance check comes before the first window call.
    EXPECT_TRUE(window_.calls.isEmpty());
}

TEST_F(StartUpTest, UnwritableFolderEndsAfterTheAccessMessageOnly)
{
    // A folder squatting on the probe's name makes the write test fail, even for root.
    ASSERT_TRUE(QDir(app_).mkdir("00000000.tmp"));
    // With the index gone and backups at hand, a start-up that went on would restore the index,
    // and it would also delete Zepharc.exe. Both are traps that show whether anything ran after
    // the failed write check.
    QFile::remove(app_ + "SLINDEX.DAT");
    WriteFile(app_ + "SLINDEX.DA_", "");
    WriteFile(app_ + "SLPHOTOM.DA_", "");
    WriteFile(app_ + "Zepharc.exe", "x");

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
    EXPECT_EQ(endReason_, StartUpEnd::FolderNotWritable);
    ASSERT_EQ(fake_.messages().size(), 1u);
    const FakeMessage& m = fake_.messages()[0];
    EXPECT_EQ(m.title, "V Category Lighting");
    EXPECT_EQ(m.icon, MessageIcon::Warning);
    EXPECT_EQ(m.text,
              "In order for the V Category software to fully function Read/Write access is "
              "required to the Application folder:\n\n    " + app_ +
              "\n\nA check has been made and access has been denied.\n\nPlease contact your IT "
              "support area to enable full Read/Write access to this folder, program will now "
              "terminate.");
    // Nothing else was touched.
    EXPECT_FALSE(QFile::exists(app_ + "SLINDEX.DAT"));
    // A successful start removes this program, as the sibling settings test shows, so its survival
    // proves that the clean-up was not reached.
    EXPECT_TRUE(QFile::exists(app_ + "Zepharc.exe"));
    EXPECT_TRUE(window_.calls.isEmpty());
}

TEST_F(StartUpTest, TheWriteProbeNeverFollowsALinkPlantedInItsPlace)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/precious.txt";
    WriteFile(target, "keep me");
    // Opening the probe name for writing in the ordinary way would go through the link and
    // overwrite the target.
    ASSERT_TRUE(QFile::link(target, app_ + "00000000.tmp"));

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(ReadFile(target), "keep me");
    // The link itself has to be gone, while the text behind it is unchanged.
    EXPECT_FALSE(QFileInfo(app_ + "00000000.tmp").isSymLink());
}

TEST_F(StartUpTest, ScratchFilesOfAKilledRunAreRemovedButNotThoseOfARunAtWork)
{
    // File ages are judged against the scripted clock, so the times below are set relative to it
    // and not to the real time.
    const QDateTime now = fake_.desktop().clock->Now();
    // An ASSERT needs a function returning void, and a failure leaves only this lambda, not the
    // test.
    const auto touch = [](const QString& path, const QDateTime& when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    WriteFile(app_ + "tf-p123.tmp", "left by a killed run");
    // An hour older than the clock of the run: counted as left behind and deleted.
    touch(app_ + "tf-p123.tmp", now.addSecs(-3600));
    WriteFile(app_ + "tf-p456.tmp", "a run at work");
    // A minute later than the clock of the run: counted as belonging to a program still at work
    // and kept.
    touch(app_ + "tf-p456.tmp", now.addSecs(60));
    QTemporaryDir elsewhere;
    WriteFile(elsewhere.path() + "/precious.txt", "keep me");
    // The link has a scratch file's name, so start-up removes it, but the removal must take the
    // link and leave the file it points to.
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/precious.txt", app_ + "tf-p789.tmp"));

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_FALSE(QFile::exists(app_ + "tf-p123.tmp"));
    EXPECT_TRUE(QFile::exists(app_ + "tf-p456.tmp"));
    EXPECT_FALSE(QFileInfo(app_ + "tf-p789.tmp").isSymLink());
    EXPECT_EQ(ReadFile(elsewhere.path() + "/precious.txt"), "keep me");
    // A new scratch name never falls on anything already there.
    EXPECT_NE(state_.Shell.FileNames[kWorkFile], app_ + "tf-p456.tmp");
}

TEST_F(StartUpTest, MissingIndexIsRestoredTogetherWithThePhotometryFromTheBackups)
{
    // Only the index is removed. The photometry is expected to be replaced all the same, because
    // the restore handles the two files as a pair.
    QFile::remove(app_ + "SLINDEX.DAT");
    WriteFile(app_ + "SLINDEX.DA_", IndexLine(2001, 1, 72) + IndexLine(2002, 73, 108));
    WriteFile(app_ + "SLPHOTOM.DA_", "backup photometry");

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_TRUE(fake_.messages().empty());
    EXPECT_EQ(ReadFile(app_ + "SLINDEX.DAT"), ReadFile(app_ + "SLINDEX.DA_"));
    // Index lines give record ranges inside the photometry file, so an index from the backup
    // beside photometry of another date could point at the wrong records.
    EXPECT_EQ(ReadFile(app_ + "SLPHOTOM.DAT"), "backup photometry");
    EXPECT_EQ(state_.Library.LibraryCount, 2);
    // The second line covers records 73 to 108, and its end becomes the last record in use.
    EXPECT_EQ(state_.Library.LastPhotomRecord, 108);
}

TEST_F(StartUpTest, AnUnreadableLibraryStopsStartUpAndIsNeverReplacedByTheDefaults)
{
    // Ways a present index cannot be read, even by a privileged user: a folder in its place,
    // a symbolic link that loops.
    const std::function<void()> damages[] = {
        [&] { QFile::remove(app_ + "SLINDEX.DAT"); ASSERT_TRUE(QDir(app_).mkdir("SLINDEX.DAT")); },
        [&] { QFile::remove(app_ + "SLINDEX.DAT"); ASSERT_TRUE(QFile::link(app_ + "SLINDEX.DAT", app_ + "SLINDEX.DAT")); },
    };
    // Both rounds share one folder and one scripted desktop, so each round must undo what would
    // mislead the next.
    for (const auto& damage : damages) {
        damage();
        // Usable backups are supplied on purpose: start-up could restore from them, and must not,
        // because the index is present though unreadable.
        WriteFile(app_ + "SLINDEX.DA_", IndexLine(2001, 1, 72));
        WriteFile(app_ + "SLPHOTOM.DA_", "backup photometry");
        // Read before the run, to prove afterwards that the photometry was not overwritten from
        // its backup.
        const QByteArray photometry = ReadFile(app_ + "SLPHOTOM.DAT");

        ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
        EXPECT_EQ(endReason_, StartUpEnd::MissingFiles);
        ASSERT_FALSE(fake_.messages().empty());
        EXPECT_TRUE(fake_.messages()[0].text.contains(app_ + "SLINDEX.DAT")) << fake_.messages()[0].text.toStdString();
        EXPECT_TRUE(fake_.messages()[0].text.contains("cannot be read")) << fake_.messages()[0].text.toStdString();
        // The user's library is left exactly as it was.
        EXPECT_EQ(ReadFile(app_ + "SLPHOTOM.DAT"), photometry);
        // The obstacle itself must still be in place, since start-up may neither remove it nor put
        // a file there.
        EXPECT_TRUE(QFileInfo(app_ + "SLINDEX.DAT").isDir() || QFileInfo(app_ + "SLINDEX.DAT").isSymLink());
        // Without this, messages()[0] in the second round would still be the message of the first.
        fake_.ClearRecords();
        // Frees the name so that the second round can create its link there. After the second
        // round the name is a link, and rmdir leaves it alone.
        QDir(app_).rmdir("SLINDEX.DAT");
    }
}

TEST_F(StartUpTest, PresentLibraryIsNotReplacedByTheBackups)
{
    // An empty index loads as zero entries, so a count of 1 below proves that the existing library
    // was read and not this backup.
    WriteFile(app_ + "SLINDEX.DA_", "");
    WriteFile(app_ + "SLPHOTOM.DA_", "");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Library.LibraryCount, 1);
}

TEST_F(StartUpTest, EachMissingMandatoryFileIsNamedThenTheProgramEnds)
{
    // No backups are written in this test, so the index cannot be restored and counts as missing.
    QFile::remove(app_ + "SLINDEX.DAT");
    QFile::remove(app_ + "travlum");
    QFile::remove(app_ + "Lumivia-Help.html");

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
    EXPECT_EQ(endReason_, StartUpEnd::MissingFiles);
    // Start-up does not stop at the first missing file: it names all three in a fixed order and
    // only then gives the closing message.
    EXPECT_EQ(MessageTexts(), (QStringList{"Cannot find file '" + app_ + "SLINDEX.DAT'",
                                           "Cannot find file '" + app_ + "travlum'",
                                           "Cannot find file '" + app_ + "Lumivia-Help.html'",
                                           kMissingFilesEnd}));
    for (const FakeMessage& m : fake_.messages()) {
        EXPECT_EQ(m.title, "V Category Lighting - Data Validation");
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
    // One beep per message: three missing files and the closing line.
    EXPECT_EQ(fake_.beeps(), 4);
    // The window was shown briefly; the library and help menus were disabled.
    EXPECT_TRUE(window_.calls.contains("show"));
    // "show" without "finish" marks a start-up that ended after the window had appeared.
    EXPECT_FALSE(window_.calls.contains("finish"));
    EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuLibrary));
    EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuListLib));
    EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuHelp));
}

TEST_F(StartUpTest, MissingEngineAloneEndsTheProgram)
{
    QFile::remove(app_ + "travlum");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
    // One missing mandatory file is enough to end the program, and the closing message is the same
    // as for several.
    EXPECT_EQ(MessageTexts(),
              (QStringList{"Cannot find file '" + app_ + "travlum'", kMissingFilesEnd}));
}

TEST_F(StartUpTest, LegacyEngineIsPreferredAndAnnouncedAtTheEnd)
{
    // The ordinary engine is still in the folder, so this tests which of the two is chosen and not
    // a fallback for a missing one.
    WriteFile(app_ + "travlum36", "#!/bin/sh\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Shell.EnginePath, app_ + "travlum36");
    EXPECT_EQ(state_.Shell.LegacyEngine, 1);
    // The only message of the run is information, so the legacy engine does not stop the start.
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].title, "V Category Lighting");
    EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(fake_.messages()[0].text,
              "This Version of the V Category software will allow carriageway widths of upto 36 metres.");
}

// One size of library: index lines written, entries expected in memory, and whether the two
// messages about the limit appear.
struct LibrarySizeCase {
    int lines;
    int loaded;
    bool messages;
};

class StartUpLibrarySize : public AppFolderTest,
                           public ::testing::WithParamInterface<LibrarySizeCase> {};

TEST_P(StartUpLibrarySize, AtMost300EntriesAreLoaded)
{
    const LibrarySizeCase c = GetParam();
    QByteArray index;
    for (int i = 1; i <= c.lines; ++i)
        index += IndexLine(1000 + i, (i - 1) * 36 + 1, i * 36);
    WriteFile(app_ + "SLINDEX.DAT", index);

    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Library.LibraryCount, c.loaded);
    // The records of lines past the limit still count: a luminaire added next must not be
    // written over them.
    EXPECT_EQ(state_.Library.LastPhotomRecord, c.lines * 36);
    if (c.messages) {
        // The number is 301 for 320 lines as well: it names the first entry past the limit, not
        // the size of the file.
        EXPECT_EQ(MessageTexts(), (QStringList{"Maximum no. of luminaires (301) exceeded",
                                               "FIRST 300 ONLY USED"}));
    } else {
        EXPECT_TRUE(fake_.messages().empty());
    }
}

// Tests an empty index, one exactly full, one line too many, and well past the limit. An empty
// index is a valid library and gives no message.
INSTANTIATE_TEST_SUITE_P(Lines, StartUpLibrarySize,
                         ::testing::Values(LibrarySizeCase{0, 0, false},
                                           LibrarySizeCase{300, 300, false},
                                           LibrarySizeCase{301, 300, true},
                                           LibrarySizeCase{320, 300, true}));

TEST(LibraryIndexTest, LinesAreReadWithDescriptionsCutAndDamagedLinesLeftOut)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/SLINDEX.DAT";
    // The sample mixes line endings and has a 45-character description, a line that is no record,
    // a blank line, and an entry with a negative code and a comma inside its quotes.
    WriteFile(path, "1001,1,0,\"" + QByteArray(45, 'D') + "\",0.1,1,36\r\n"
                    "garbage line\r\n"
                    "\r\n"
                    "-1002,0,0,\"Deleted, with comma\",.1,37,108\n");
    LibraryState library;
    const LibraryIndexLoad load = LoadLibraryIndex(path, library);
    EXPECT_TRUE(load.read);
    EXPECT_FALSE(load.overflow);
    // Only "garbage line" counts as damaged; the blank line is passed over without being counted.
    EXPECT_EQ(load.damagedLines, 1);
    // Must be fatal, since the entries are indexed below.
    ASSERT_EQ(library.LibraryCount, 2);
    EXPECT_EQ(library.LibraryEntries[0].Description, QString(40, u'D'));
    // An entry with a negative code still takes a place in the list, and its records, up to 108,
    // still count towards the last one in use.
    EXPECT_EQ(library.LibraryEntries[1].Code, -1002);
    EXPECT_EQ(library.LibraryEntries[1].Description, "Deleted, with comma");
    EXPECT_EQ(library.LibraryEntries[1].Symmetry, 0);
    EXPECT_EQ(library.LastPhotomRecord, 108);
}

TEST_F(StartUpTest, SavedWindowPositionIsUsedWhenItHasTwoFields)
{
    ASSERT_TRUE(WriteConfigRecord(app_ + "Lumivia-user.cfg", 5, " 1500, 2250"));
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(window_.leftTwips, 1500);
    EXPECT_EQ(window_.topTwips, 2250);
}

// Two screens side by side (96 dpi: 15 twips a pixel); the window is 9500 x 8500 twips,
// 633 x 567 pixels.
TEST_F(StartUpTest, PositionOffEveryScreenIsBroughtOntoTheNearestOne)
{
    // In twips the first screen spans 0 to 28800 across and 0 to 15600 down, the second 28800 to
    // 48000 across and 0 to 15360 down.
    fake_.SetScreenAreas({QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)});
    struct Case {
        const char* record;
        int left;
        int top;
    };
    // A pulled-back window is fitted in whole pixels, so it counts as 633 * 15 = 9495 by 567 * 15
    // = 8505 twips. Record 47000 would run past the right edge at 48000 and becomes (3200 - 633) *
    // 15 = 38505; 40000 down becomes 15600 - 8505 = 7095. In the last case the top left corner is
    // at pixel 1866, 1013, still on the first screen, so the window moves to 19305, 7095.
    const Case cases[] = {
        {" 1500, 2250", 1500, 2250},        // on the first screen: kept
        {" 31500, 1500", 31500, 1500},      // on the second screen: kept
        {" 47000, 1500", (3200 - 633) * 15, 1500},  // right of the second: pulled back, whole
        {"-20000, 3000", 0, 3000},          // a screen once left of the first
        {" 3000, 40000", 3000, 15600 - 8505},  // below every screen
        {" 600, -900", 600, 0},             // title bar above the top edge
        {" 28000, 15200", (1920 - 633) * 15, 15600 - 8505},  // a corner shows: onto the primary
    };
    for (const Case& c : cases) {
        // Only this record changes between rounds. Every start reads it anew, so the rounds do not
        // depend on each other.
        ASSERT_TRUE(WriteConfigRecord(app_ + "Lumivia-user.cfg", 5, c.record));
        ASSERT_EQ(RunStartUp(), StartUpOutcome::Running) << c.record;
        EXPECT_EQ(window_.leftTwips, c.left) << c.record;
        EXPECT_EQ(window_.topTwips, c.top) << c.record;
    }
}

TEST_F(StartUpTest, WindowIsCentredInTheWorkAreaWithoutAUsablePosition)
{
    // Incomplete, or damaged into numbers far beyond any screen.
    for (const char* record : {"1500", " 1E+30, 2250", " 1500,-5E+12"}) {
        // The record is used whole or not at all: in " 1500,-5E+12" the good left value is dropped
        // with the bad top. Numbers this large do not fit an int, so they have to be refused
        // before they are converted.
        ASSERT_TRUE(WriteConfigRecord(app_ + "Lumivia-user.cfg", 5, record));
        fake_.SetWorkArea(QRect(0, 0, 1920, 1040));  // 28800 x 15600 twips at 96 dpi
        ASSERT_EQ(RunStartUp(), StartUpOutcome::Running) << record;
        // Centring uses the window size in twips without rounding to pixels: (28800 - 9500) / 2 =
        // 9650, and 3550 from the top.
        EXPECT_EQ(window_.leftTwips, (28800 - 9500) / 2) << record;
        EXPECT_EQ(window_.topTwips, (15600 - 8500) / 2) << record;
    }
}

TEST_F(StartUpTest, SmallWorkAreaPlacesTheWindowAtZero)
{
    // 400 x 300 pixels are 6000 x 4500 twips, less than the window. Plain centring would give
    // -1750 and -2000, so the result is held at 0 to keep the title bar reachable.
    fake_.SetWorkArea(QRect(0, 0, 400, 300));
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(window_.leftTwips, 0);
    EXPECT_EQ(window_.topTwips, 0);
}

TEST_F(StartUpTest, WelcomeIsShownUnlessTheSkipMarkerExists)
{
    QFile::remove(app_ + "Lumivia-SkipStartup.txt");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    // The welcome comes directly after the window is shown. If it were missing, indexOf would give
    // -1, which cannot equal the other side, as that is at least 0.
    EXPECT_EQ(window_.calls.indexOf("welcome"), window_.calls.indexOf("show") + 1);
}

TEST_F(StartUpTest, CompanyNameWithACommaIsNoNameAndTheOptionsMustSupplyOne)
{
    // The name holds a comma, which makes start-up treat it as not given at all; it is not cut at
    // the comma.
    ASSERT_TRUE(WriteConfigRecord(app_ + "Lumivia.cfg", 1, "Acme, Lighting"));
    // Plays the user typing a name into the options window. Start-up looks at CompanyName again
    // after the options close, so setting the state is enough to let it go on.
    window_.onOptions = [this] { state_.Shell.CompanyName = "Acme Lighting"; };
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    ASSERT_FALSE(fake_.messages().empty());
    EXPECT_EQ(fake_.messages()[0].title, "Lumivia");
    EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake_.messages()[0].text,
              "Your Company Name has not been entered into this software.\n\nAfter clicking "
              "'Ok' please enter your Company Name into the field shown on the screen.");
    EXPECT_TRUE(window_.calls.contains("options"));
}

TEST_F(StartUpTest, NoCompanyNameAfterTheOptionsEndsTheProgram)
{
    // No onOptions handler is set, so the options open and close with the name still empty, and
    // start-up ends instead of asking again.
    QFile::remove(app_ + "Lumivia.cfg");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Ended);
    EXPECT_EQ(endReason_, StartUpEnd::NoCompanyName);
    EXPECT_TRUE(window_.calls.contains("options"));
}

TEST_F(StartUpTest, SiblingProductSettingsAreTakenOver)
{
    // The sibling's settings are needed only because the program has no settings file of its own
    // here.
    QFile::remove(app_ + "Lumivia.cfg");
    ASSERT_TRUE(WriteConfigRecord(app_ + "Quaytel.cfg", 1, "Sibling Co"));
    WriteFile(app_ + "Zepharc.exe", "old archive program");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Shell.CompanyName, "Sibling Co");
    // The name was not just read for this run: the program now has its own settings file.
    EXPECT_TRUE(QFile::exists(app_ + "Lumivia.cfg"));
    EXPECT_FALSE(QFile::exists(app_ + "Zepharc.exe"));
}

TEST_F(StartUpTest, OlderLuminaireHistoryIsConvertedTo512ByteRecords)
{
    // Writes three old records of 472 bytes, the first holding " 2" and the others "entry 2" and
    // "entry 3".
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(WriteTextRecord(app_ + "LuminaireDescriptions.dat", n, 472,
                                    n == 1 ? QStringLiteral(" 2") : QStringLiteral("entry %1").arg(n)));
    WriteFile(app_ + "UWLR104.dat", "old");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    const QString history = app_ + "Lumivia-LuminairesUsed.dat";
    // Two records of 512 bytes, 1024 in all, though the old file had three: "entry 3" is not
    // carried over, in line with the 2 held in the first record.
    EXPECT_EQ(QFileInfo(history).size(), 2 * 512);
    // Each converted text comes back with twenty trailing spaces that were not in the text written
    // above.
    EXPECT_EQ(ReadTextRecord(history, 1, 512), " 2" + QString(20, u' '));
    EXPECT_EQ(ReadTextRecord(history, 2, 512), "entry 2" + QString(20, u' '));
    // The two older files are treated differently: this one is deleted, while the converted
    // history file stays in place.
    EXPECT_FALSE(QFile::exists(app_ + "UWLR104.dat"));
    EXPECT_TRUE(QFile::exists(app_ + "LuminaireDescriptions.dat"));
}

TEST_F(StartUpTest, ManufacturerNamesComeFromTheDefaultCopyWhenMissing)
{
    // Only the default copy, ending in .cf_, is written. Start-up has to create the .cfg from it
    // before reading the names.
    WriteFile(app_ + "Lumivia-Manufacturers.cf_", "  Alpha  \r\nBeta\r\n\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ\r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_TRUE(QFile::exists(app_ + "Lumivia-Manufacturers.cfg"));
    EXPECT_EQ(state_.Shell.ManufacturerNames[1], "Alpha");
    // The blank third line keeps its place as an empty name. Were it skipped, "D" would move up to
    // slot 3 and every later name would be one off.
    EXPECT_EQ(state_.Shell.ManufacturerNames[3], "");
    EXPECT_EQ(state_.Shell.ManufacturerNames[8], "H");
    EXPECT_EQ(state_.Shell.ManufacturerNames[9], "Miscellaneous  ");
}

TEST_F(StartUpTest, OutputSettingsKeysAreCaseFreeAndValuesTrimmed)
{
    // Keys come in three different spellings, one value has spaces around it, and "Junk" has no
    // equals sign and must be passed over without upsetting the other lines.
    WriteFile(app_ + "Lumivia-Output.cfg", "margin=5\r\nFontName=  Arial  \r\nFONTSIZE=12.5\r\nFontBold=1\r\nJunk\r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Shell.LeftMargin, 5);
    EXPECT_EQ(state_.Shell.PrintFontName, "Arial");
    EXPECT_EQ(state_.Shell.PrintFontSize, 12);  // halves to even
    EXPECT_EQ(state_.Shell.AnnualBurningHours, kDefaultBurningHours);  // none given
}

// The burning hours of the rankings' energy: read when the file gives a number of hours a year
// can hold, and written back only when they are not the usual ones, so that everyone else's
// file stays as it was.
TEST(SettingsFilesTest, BurningHoursAreReadAndWrittenOnlyWhenGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumivia-Output.cfg");
    // Accepted values lie above 0 and within the hours of a year, 365 * 24 = 8760, so 9000 is
    // refused. Refused numbers and plain text both leave the default.
    for (const auto& [line, hours] : {std::pair{"BurningHours=3650", 3650.0}, {"burninghours= 4380.5 ", 4380.5},
                                      {"BurningHours=0", kDefaultBurningHours},
                                      {"BurningHours=9000", kDefaultBurningHours},
                                      {"BurningHours=lots", kDefaultBurningHours}}) {
        ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("Margin=0"), QLatin1String(line)}));
        // A new state each round, so an accepted value from the round before cannot pass for the
        // default.
        ShellState shell;
        ReadOutputSettings(path, shell);
        EXPECT_EQ(shell.AnnualBurningHours, hours) << line;
    }
    ShellState shell;
    // The state still holds the default hours here, so no line about them may appear in the file.
    ASSERT_TRUE(WriteOutputSettings(path, shell));
    EXPECT_EQ(ReadTextLines(path).value_or(QStringList()).filter("Burning"), QStringList());
    shell.AnnualBurningHours = 3650;
    ASSERT_TRUE(WriteOutputSettings(path, shell));
    // Any value other than the default is added after the other settings, as the last line.
    EXPECT_EQ(ReadTextLines(path).value_or(QStringList()).last(), "BurningHours=3650");
}

TEST_F(StartUpTest, NewZealandCountryShowsItsFlagAndDisablesVeloutFiles)
{
    // Spaces around the digit are allowed.
    WriteFile(app_ + "Lumivia-Country.cfg", " 1 \r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    EXPECT_EQ(state_.Shell.CountryMode, 1);
    EXPECT_TRUE(window_.calls.contains("flag 1"));
    // This menu item is enabled after an ordinary start, so it is the country that turns it off.
    EXPECT_FALSE(menu_.IsEnabled(MenuItem::MnuVelout));
}

TEST_F(StartUpTest, SavedInputsAndOutreachTextsAreRead)
{
    // The three lines hold the luminaire, the job and the carriageway. Fields are told apart by
    // position alone, numbers may lack the leading zero as in .8, and backslashes inside quotes
    // are plain characters.
    WriteFile(app_ + "Lumivia-Inputs.dat",
              "\"C:\\lum\\a.cie\",\"Road lantern\",\"250W HPS\",\"S-1\",33,.8,10,2,0,6,1.25\r\n"
              "\"Main Street\",3,4,8,10,30,40,5\r\n"
              "12,2,1.5,1.5,1,3.5,4\r\n");
    // The two outreach texts have a file of their own, one text per line, and are not part of the
    // saved inputs.
    WriteFile(app_ + "Lumivia-Outreach.dat", "1.5 m\r\n2 m\r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    const LuminaireState& l = state_.Luminaire;
    EXPECT_EQ(l.CurrentITable, "C:\\lum\\a.cie");
    EXPECT_EQ(l.StoresCode, "S-1");
    EXPECT_FLOAT_EQ(l.MaintFactor, 0.8f);
    EXPECT_EQ(l.LightSource, 2);
    EXPECT_EQ(l.IPRating, 6);
    EXPECT_FLOAT_EQ(l.UwlrPercent, 1.25f);
    const JobState& j = state_.Job;
    EXPECT_EQ(j.JobName, "Main Street");
    EXPECT_EQ(j.JobCategory, 3);
    EXPECT_FLOAT_EQ(j.JobArrangement, 8.0f);
    EXPECT_FLOAT_EQ(j.JobSpacingStep, 5.0f);
    EXPECT_FLOAT_EQ(j.JobCarriagewayWidth, 12.0f);
    EXPECT_EQ(j.JobTrafficFlow, 1);
    EXPECT_EQ(j.JobLanes, 4);
    EXPECT_EQ(j.JobOutreach1, "1.5 m");
    EXPECT_EQ(j.JobOutreach2, "2 m");
    // Three lines: a job without local limits.
    EXPECT_FALSE(j.JobLocalLimits.Any());
}

TEST_F(StartUpTest, SavedLocalLimitsAreReadWithTheJob)
{
    // The optional fourth line starts with the word LIMITS, followed by one quoted condition per
    // limit: "Ul>=0.6" sets Ul to 0.6 and "TI<=12" sets TI to 12.
    WriteFile(app_ + "Lumivia-Inputs.dat",
              "\"a.cie\",\"Road lantern\",\"250W HPS\",\"S-1\",33,.8,10,2,0,6,1.25\r\n"
              "\"Main Street\",3,4,8,10,30,40,5\r\n"
              "12,2,1.5,1.5,1,3.5,4\r\n"
              "\"LIMITS\",\"Ul>=0.6\",\"TI<=12\"\r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    LocalLimits expected;
    expected.Ul = 0.6f;
    expected.TI = 12.0f;
    // The whole structure is compared, so a limit set by mistake fails the test as well as one
    // left out.
    EXPECT_EQ(state_.Job.JobLocalLimits, expected);
    EXPECT_EQ(state_.Job.JobName, "Main Street");
}

// A saved job holding a value its field cannot hold is not loaded into the forms: start-up
// names the field and the value once and starts with the defaults. A good file says nothing.
struct SavedInputsCase {
    QByteArray line1;
    QByteArray line2;
    QByteArray line3;
    const char* named;  // empty: the file is good
};

// The test framework finds this function by its name and signature and uses it to print the
// parameter, so a failure shows the field concerned and not the raw file lines.
void PrintTo(const SavedInputsCase& c, std::ostream* os)
{
    *os << (*c.named ? c.named : "a good file");
}

class SavedInputsStartUpTest : public AppFolderTest, public ::testing::WithParamInterface<SavedInputsCase> {};

// Three good lines. Each faulty case below replaces just one of them, so the field named in the
// message can only come from that line.
const QByteArray kLine1 = "\"C:\\lum\\a.cie\",\"Road lantern\",\"250W HPS\",\"S-1\",33,.8,10,2,0,6,1.25\r\n";
const QByteArray kLine2 = "\"Main Street\",3,4,8,10,30,40,5\r\n";
const QByteArray kLine3 = "12,2,1.5,1.5,1,3.5,4\r\n";

TEST_P(SavedInputsStartUpTest, ValueOutsideItsFieldFallsBackToTheDefaultsWithAMessage)
{
    const SavedInputsCase& c = GetParam();
    WriteFile(app_ + "Lumivia-Inputs.dat", c.line1 + c.line2 + c.line3);
    WriteFile(app_ + "Lumivia-Outreach.dat", "1.5 m\r\n2 m\r\n");
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running);
    // The outreach texts are read from their own file and stay, even when the saved job is
    // refused.
    EXPECT_EQ(state_.Job.JobOutreach1, "1.5 m");
    // QByteArray compares the characters; comparing the char pointers with a literal would not be
    // reliable.
    if (QByteArray(c.named).isEmpty()) {
        EXPECT_TRUE(fake_.messages().empty()) << MessageTexts().join(u'\n').toStdString();
        EXPECT_EQ(state_.Job.JobName, "Main Street");
        return;
    }
    // Exactly one message, however the value was wrong, and start-up still runs to the end.
    ASSERT_EQ(fake_.messages().size(), 1u) << c.named;
    const FakeMessage& m = fake_.messages()[0];
    EXPECT_EQ(m.title, "V Category Lighting");
    EXPECT_EQ(m.icon, MessageIcon::Warning);
    EXPECT_EQ(m.text, "The job saved in '" + app_ + "Lumivia-Inputs.dat' cannot be used (" + c.named +
                          ").\n\nThe default job and luminaire are used instead.");
    // Luminaire and job fall back together: a bad lane count also discards a good luminaire, so
    // the two always come from the same source.
    EXPECT_EQ(state_.Luminaire.CurrentITable, "Lum3.cie");
    EXPECT_FLOAT_EQ(state_.Luminaire.MaintFactor, 0.7f);
    EXPECT_EQ(state_.Job.JobName, "DEFAULT VALUES");
    EXPECT_EQ(state_.Job.JobCategory, 5);
}

// The message repeats the value as it stood in the file, including a fraction in a whole-number
// field (3.5) and plain text (abc). The first case is the unchanged good file.
INSTANTIATE_TEST_SUITE_P(
    StartUp, SavedInputsStartUpTest,
    ::testing::Values(
        SavedInputsCase{kLine1, kLine2, kLine3, ""},
        SavedInputsCase{"\"a.cie\",\"d\",\"l\",\"s\",33,5,10,2,0,6,1.25\r\n", kLine2, kLine3, "Maintenance Factor: 5"},
        SavedInputsCase{"\"a.cie\",\"d\",\"l\",\"s\",-6.85,.8,10,2,0,6,1.25\r\n", kLine2, kLine3, "Initial Lamp Flux: -6.85"},
        SavedInputsCase{kLine1, "\"Main Street\",99,4,8,10,30,40,5\r\n", kLine3, "Lighting Category: 99"},
        SavedInputsCase{kLine1, "\"Main Street\",3,-3,8,10,30,40,5\r\n", kLine3, "Road Surface: -3"},
        SavedInputsCase{kLine1, "\"Main Street\",3,4,2.5,10,30,40,5\r\n", kLine3, "Arrangement No.: 2.5"},
        SavedInputsCase{kLine1, kLine2, "12,2,1.5,1.5,1,3.5,-2\r\n", "Lanes per Carriageway: -2"},
        // A whole number given as a fraction is refused, not rounded to 4.
        SavedInputsCase{kLine1, kLine2, "12,2,1.5,1.5,1,3.5,3.5\r\n", "Lanes per Carriageway: 3.5"},
        SavedInputsCase{kLine1, kLine2, "12,2,1.5,1.5,1,3.5,abc\r\n", "Lanes per Carriageway: abc"}));

// Each limit of a saved value: the edge itself is kept, the first value past it is named.
TEST(SettingsFilesTest, SavedValuesAreKeptUpToTheEdgesOfTheirFields)
{
    // The defaults must pass this check themselves, because they are what start-up falls back on.
    EXPECT_EQ(OutOfRangeSavedValue(LuminaireState{}, JobState{}), "");  // the start-up defaults
    using Set = std::function<void(LuminaireState&, JobState&)>;
    // Each entry changes one field and gives the expected answer, empty when the value is kept.
    // Not every rule is a plain range: the flux must be above 0 and finite, -1 is a valid light
    // source, a protection rating of 4 is refused while 6 is kept, and the road surface is a float
    // that must hold a whole number, so 14 passes and 3.25 does not.
    const std::pair<Set, const char*> edges[] = {
        {[](LuminaireState& l, JobState&) { l.LumFlux = 0.001f; }, ""},
        {[](LuminaireState& l, JobState&) { l.LumFlux = 0.0f; }, "Initial Lamp Flux: 0"},
        {[](LuminaireState& l, JobState&) { l.LumFlux = std::numeric_limits<float>::infinity(); }, "Initial Lamp Flux: inf"},
        {[](LuminaireState& l, JobState&) { l.MaintFactor = 1.0f; }, ""},
        {[](LuminaireState& l, JobState&) { l.MaintFactor = 1.01f; }, "Maintenance Factor: 1.01"},
        {[](LuminaireState& l, JobState&) { l.MaintFactor = -0.5f; }, "Maintenance Factor: -0.5"},
        {[](LuminaireState& l, JobState&) { l.UpcastAngle = 0.0f; }, ""},
        {[](LuminaireState& l, JobState&) { l.UpcastAngle = 45.0f; }, ""},
        {[](LuminaireState& l, JobState&) { l.UpcastAngle = 45.5f; }, "Upcast Angle: 45.5"},
        {[](LuminaireState& l, JobState&) { l.UpcastAngle = -1.0f; }, "Upcast Angle: -1"},
        {[](LuminaireState& l, JobState&) { l.LightSource = -1; }, ""},
        {[](LuminaireState& l, JobState&) { l.LightSource = 7; }, ""},
        {[](LuminaireState& l, JobState&) { l.LightSource = -2; }, "Light Source: -2"},
        {[](LuminaireState& l, JobState&) { l.LumClassType = 9; }, ""},
        {[](LuminaireState& l, JobState&) { l.LumClassType = 10; }, "Classification Type: 10"},
        {[](LuminaireState& l, JobState&) { l.IPRating = 6; }, ""},
        {[](LuminaireState& l, JobState&) { l.IPRating = 4; }, "Ingress Protection Rating: 4"},
        {[](LuminaireState& l, JobState&) { l.UwlrPercent = 100.0f; }, ""},
        {[](LuminaireState& l, JobState&) { l.UwlrPercent = 100.5f; }, "UWLR: 100.5"},
        {[](LuminaireState& l, JobState&) { l.InputPower = 99999.0f; }, ""},
        {[](LuminaireState& l, JobState&) { l.InputPower = 100001.0f; }, "Input Power: 100001"},
        {[](LuminaireState& l, JobState&) { l.InputPower = -1.0f; }, "Input Power: -1"},
        {[](LuminaireState&, JobState& j) { j.JobCategory = 1; }, ""},
        {[](LuminaireState&, JobState& j) { j.JobCategory = 6; }, "Lighting Category: 6"},
        {[](LuminaireState&, JobState& j) { j.JobRTable = 0.0f; }, ""},
        {[](LuminaireState&, JobState& j) { j.JobRTable = 14.0f; }, ""},
        {[](LuminaireState&, JobState& j) { j.JobRTable = 15.0f; }, "Road Surface: 15"},
        {[](LuminaireState&, JobState& j) { j.JobRTable = 3.25f; }, "Road Surface: 3.25"},
        {[](LuminaireState&, JobState& j) { j.JobArrangement = 9.0f; }, ""},
        {[](LuminaireState&, JobState& j) { j.JobArrangement = 0.0f; }, "Arrangement No.: 0"},
        {[](LuminaireState&, JobState& j) { j.JobLanes = 10; }, ""},
        {[](LuminaireState&, JobState& j) { j.JobLanes = 11; }, "Lanes per Carriageway: 11"},
        {[](LuminaireState&, JobState& j) { j.JobTrafficFlow = 0; }, ""},  // none chosen: the form asks
        {[](LuminaireState&, JobState& j) { j.JobTrafficFlow = -1; }, "Carriageway Traffic Flow: -1"},
    };
    for (const auto& [set, named] : edges) {
        // Starting from the defaults, which are all in range, leaves the changed field as the only
        // one that can be named.
        LuminaireState lum;
        JobState job;
        set(lum, job);
        EXPECT_EQ(OutOfRangeSavedValue(lum, job), QString::fromLatin1(named)) << named;
    }
}

TEST(SettingsFilesTest, MalformedCountryAndSavedInputsFallBackToTheDefaults)
{
    QTemporaryDir dir;
    const QString country = dir.path() + "/Lumivia-Country.cfg";
    // Text, an unknown number and an empty file all give mode 0, with no separate sign of failure.
    for (const QByteArray& text : {QByteArray("NZ\r\n"), QByteArray(" 7 \r\n"), QByteArray("")}) {
        WriteFile(country, text);
        EXPECT_EQ(ReadCountryMode(country), 0) << text.constData();
    }
    const QString inputs = dir.path() + "/Lumivia-Inputs.dat";
    // Lines two and three are good, so each refusal below is due to the first line alone.
    const QByteArray good2 = "\"Job\",3,4,8,10,30,40,5\r\n12,2,1.5,1.5,1,3.5,4\r\n";
    for (const QByteArray& line1 :
         {QByteArray("\"a.cie\",\"d\",\"l\",\"s\",abc,.8,10,2,0,6,1.25\r\n"),   // text in a number
          QByteArray("\"a.cie\",\"d\",\"l\",\"s\",33,.8\r\n"),                   // fields missing
          QByteArray("\"a.cie,\"d\r\n")}) {                                      // open quote
        WriteFile(inputs, line1 + good2);
        LuminaireState lum;
        // Set to something else beforehand, to prove that a failed read puts the defaults back and
        // does not merely leave the luminaire untouched.
        lum.CurrentITable = "changed";
        JobState job;
        job.JobOutreach1 = "kept";
        EXPECT_FALSE(ReadSavedInputs(inputs, lum, job));
        EXPECT_EQ(lum.CurrentITable, "Lum3.cie");
        EXPECT_EQ(job.JobName, "DEFAULT VALUES");
        // The reset leaves this field alone, since its text does not come from the saved inputs.
        // Clearing the whole job would lose it.
        EXPECT_EQ(job.JobOutreach1, "kept");
    }
}

TEST(AppPathTest, OneTrailingSeparatorAndTheShareMapping)
{
    EXPECT_EQ(MakeAppPath("/opt/lumivia", QString()), "/opt/lumivia/");
    // The root already ends in a separator, so none is added.
    EXPECT_EQ(MakeAppPath("/", QString()), "/");
    // The share is matched without regard to case, so /mnt/Share fits /mnt/share. The matching
    // part becomes Y: and the rest of the path follows unchanged.
    EXPECT_EQ(MakeAppPath("/mnt/Share/apps/lumivia", "/mnt/share"), "Y:/apps/lumivia/");
    // A folder outside the share keeps its own path even though a share is given.
    EXPECT_EQ(MakeAppPath("/opt/lumivia", "/mnt/share"), "/opt/lumivia/");
}

} // namespace

namespace {

TEST(TextFieldsTest, LeadingNumberRule)
{
    // Reading stops at the first character that cannot continue the number, and no number at all
    // gives 0. Spaces are skipped even between digits, so " 3 0" is 30. An exponent counts only
    // with digits after it: "1e2x" is 100 but "2e" is 2.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {" 7.5 m", 7.5}, {"abc", 0}, {"", 0}, {"-1", -1}, {" 3 0", 30},
        {".5", 0.5}, {"1e2x", 100}, {"2e", 2}, {"+4", 4}, {"-", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST(TextFieldsTest, QuotedFieldsKeepCommasInsideQuotes)
{
    // Spaces around an unquoted field are dropped, and a pair of quotes with nothing inside is an
    // empty field that keeps its place.
    EXPECT_EQ(*ParseQuotedFields("\"a, b\",  12 ,\"\",.7"), (QStringList{"a, b", "12", "", ".7"}));
    // An empty line is one empty field, not an empty list, and a comma at the end likewise adds
    // one more empty field.
    EXPECT_EQ(*ParseQuotedFields(""), QStringList{""});
    EXPECT_EQ(*ParseQuotedFields("1,"), (QStringList{"1", ""}));
    // A quote that is never closed makes the whole line invalid, so the caller gets no value
    // instead of a partial list.
    EXPECT_FALSE(ParseQuotedFields("\"open, 1").has_value());
}

} // namespace
