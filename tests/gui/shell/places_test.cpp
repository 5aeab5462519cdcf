// The recent jobs, the folders remembered for each kind of file dialog, and the default
// names the save dialogs offer.
#include "places.h"

#include "app_state.h"
#include "platform/fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

struct PlacesFolder : ::testing::Test {
    QTemporaryDir dir;
    ShellState shell;
    FakeDesktop fake;
    RememberingFileDialogs dialogs{fake, shell};

    void SetUp() override { shell.AppPath = dir.path() + QDir::separator(); }
    QString Folder(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return QDir::toNativeSeparators(path);
    }
    FileDialogRequest Request(FileKind kind) const
    {
        FileDialogRequest request;
        request.kind = kind;
        return request;
    }
};

TEST_F(PlacesFolder, RecentJobsMostRecentFirstFiveAtMostOnceEach)
{
    Places places;
    for (const char* job : {"a.lvj", "b.lvj", "c.lvj", "d.lvj", "e.lvj", "f.lvj"})
        AddRecentJob(places, QString::fromLatin1(job));
    EXPECT_EQ(places.RecentJobs, QStringList({"f.lvj", "e.lvj", "d.lvj", "c.lvj", "b.lvj"}));
    // Opening one again brings it to the top without a second entry.
    AddRecentJob(places, QStringLiteral("c.lvj"));
    EXPECT_EQ(places.RecentJobs, QStringList({"c.lvj", "f.lvj", "e.lvj", "d.lvj", "b.lvj"}));
    RemoveRecentJob(places, QStringLiteral("e.lvj"));
    EXPECT_EQ(places.RecentJobs, QStringList({"c.lvj", "f.lvj", "d.lvj", "b.lvj"}));
}

// Paths with blanks and letters the code page lacks survive the settings file, which a
// hand-edited list longer than five or naming a job twice does not make longer.
TEST_F(PlacesFolder, SettingsFileKeepsPathsWithBlanksAndMacrons)
{
    Places places;
    const QString otaki = QStringLiteral("/home/ann/Ōtaki jobs/Main Road Ōtaki.lvj");
    places.RecentJobs = {otaki, QStringLiteral("/home/ann/b.lvj")};
    places.Folders[FileKind::Pictures] = QStringLiteral("/home/ann/Ōtaki pictures");
    places.Folders[FileKind::Jobs] = QStringLiteral("/home/ann/Ōtaki jobs");
    const QString path = PlacesPath(shell);
    ASSERT_TRUE(WritePlaces(path, places));
    const Places read = ReadPlaces(path);
    EXPECT_EQ(read.RecentJobs, places.RecentJobs);
    EXPECT_EQ(read.Folders, places.Folders);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RecentJob=1\r\nRecentJob=1\r\nRecentJob=2\r\nRecentJob=3\r\nRecentJob=4\r\nRecentJob=5\r\n"
               "RecentJob=6\r\nSomething else\r\n");
    file.close();
    EXPECT_EQ(ReadPlaces(path).RecentJobs, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(ReadPlaces(dir.filePath(QStringLiteral("none.cfg"))).RecentJobs.isEmpty());
}

// Each kind opens where a file of that kind was last chosen; another kind, a cancelled
// dialog, a folder the caller names and a folder that is gone are left alone.
TEST_F(PlacesFolder, EachKindOpensInTheFolderLastUsedForIt)
{
    const QString pictures = Folder(QStringLiteral("Ōtaki pictures"));
    const QString reports = Folder(QStringLiteral("reports"));
    fake.QueueFile(pictures + QStringLiteral("/Lum3 - polar curves.png"));
    ASSERT_TRUE(dialogs.SaveFile(Request(FileKind::Pictures)));
    EXPECT_TRUE(fake.dialogs()[0].request.initialFolder.isEmpty());

    fake.QueueFile(std::nullopt);  // cancelled: nothing remembered
    EXPECT_FALSE(dialogs.SaveFile(Request(FileKind::Reports)));
    fake.QueueFile(pictures + QStringLiteral("/again.png"));
    dialogs.SaveFile(Request(FileKind::Pictures));
    EXPECT_EQ(fake.dialogs()[1].request.initialFolder, QString());
    EXPECT_EQ(fake.dialogs()[2].request.initialFolder, pictures);

    fake.QueueFiles(QStringList{reports + QStringLiteral("/a.txt"), reports + QStringLiteral("/b.txt")});
    dialogs.OpenFiles(Request(FileKind::Reports));
    fake.QueueFile(reports + QStringLiteral("/c.txt"));
    dialogs.OpenFile(Request(FileKind::Reports));
    EXPECT_EQ(fake.dialogs()[4].request.initialFolder, reports);

    FileDialogRequest named = Request(FileKind::Pictures);
    named.initialFolder = reports;
    fake.QueueFile(std::nullopt);
    dialogs.OpenFile(named);
    EXPECT_EQ(fake.dialogs()[5].request.initialFolder, reports);

    fake.QueueFile(std::nullopt);
    dialogs.OpenFile(Request(FileKind::None));
    EXPECT_TRUE(fake.dialogs()[6].request.initialFolder.isEmpty());

    // Kept in the settings: a later program start finds them.
    const Places kept = ReadPlaces(PlacesPath(shell));
    EXPECT_EQ(kept.Folders.at(FileKind::Pictures), pictures);
    EXPECT_EQ(kept.Folders.at(FileKind::Reports), reports);
    EXPECT_EQ(kept.Folders.count(FileKind::None), 0u);

    ASSERT_TRUE(QDir(pictures).removeRecursively());
    fake.QueueFile(std::nullopt);
    dialogs.OpenFile(Request(FileKind::Pictures));
    EXPECT_TRUE(fake.dialogs()[7].request.initialFolder.isEmpty());
}

TEST(DefaultNames, MadeOfTheJobOrLuminaireAndWhatTheFileHolds)
{
    const struct {
        const char* name;
        const char* what;
        const char* suffix;
        QString expected;
    } cases[] = {
        {"MAIN ROAD NORTH", "results", ".pdf", QStringLiteral("MAIN ROAD NORTH - results.pdf")},
        {"  MAIN ROAD   NORTH      ", "results", ".pdf", QStringLiteral("MAIN ROAD NORTH - results.pdf")},
        {"Lum3", "polar curves", ".png", QStringLiteral("Lum3 - polar curves.png")},
        {"A/B: C*?", "results", ".txt", QStringLiteral("A-B- C-- - results.txt")},
        {"..hidden", "results", ".txt", QStringLiteral("hidden - results.txt")},
        {"", "results", ".pdf", QStringLiteral("results.pdf")},
        {"Ōtaki Road", "", ".lvj", QStringLiteral("Ōtaki Road.lvj")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultFileName(QString::fromUtf8(c.name), QString::fromUtf8(c.what), QString::fromUtf8(c.suffix)),
                  c.expected)
            << c.name;
    EXPECT_EQ(LuminaireFileTitle(QStringLiteral("Lum3.cie")), QStringLiteral("Lum3"));
    EXPECT_EQ(LuminaireFileTitle(QStringLiteral("/data/Ōtaki v2.1.cie")), QStringLiteral("Ōtaki v2.1"));
    EXPECT_EQ(LuminaireFileTitle(QStringLiteral("C:\\tables\\LUM7.CIE")), QStringLiteral("LUM7"));
    EXPECT_EQ(LuminaireFileTitle(QStringLiteral("#1234")), QStringLiteral("1234"));
}

} // namespace
} // namespace lumivia
