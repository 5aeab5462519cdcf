#include "common_helpers.h"
#include "file_helpers.h"
#include "platform/fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x\r\n");
}

QStringList Names(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

TEST(HelpersYearsAndAngles, FullYearWindows)
{
    const std::pair<int, int> cases[] = {{5, 2005},     {0, 2000},     {79, 2079}, {80, 1980},
                                         {95, 1995},    {99, 1999},    {100, 200}, {105, 205},
                                         {1905, 2005},  {1979, 2079},  {1980, 1980}, {2011, 2011}};
    for (const auto& [year, expected] : cases)
        EXPECT_EQ(FullYear(year), expected) << year;
}

TEST(HelpersYearsAndAngles, NormalizeAngleWraps)
{
    const std::pair<float, float> cases[] = {{-30.0f, 330.0f}, {720.0f, 0.0f}, {359.5f, 359.5f},
                                             {360.0f, 0.0f},   {-720.0f, 0.0f}, {0.0f, 0.0f},
                                             {-1.0e-8f, 0.0f}};
    for (auto [angle, expected] : cases) {
        float a = angle;
        NormalizeAngle(a);
        EXPECT_FLOAT_EQ(a, expected) << angle;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    float huge = 1.0e30f;
    NormalizeAngle(huge);  // must come back at all
    EXPECT_GE(huge, 0.0f);
    EXPECT_LT(huge, 360.0f);
}

TEST(HelpersHasComma, OnlyCommasAndTheWarningTheUserIsGiven)
{
    EXPECT_TRUE(HasComma("a,b"));
    EXPECT_FALSE(HasComma(""));
    EXPECT_FALSE(HasComma("Acme Lighting"));
    FakeDesktop fake;
    fake.Show(CommaNotice());
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.beeps(), 0);
    EXPECT_EQ(fake.messages()[0].title, "Lumivia");
    EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake.messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(fake.messages()[0].text,
              "A comma (',') is not allowed in the text field/s on the screen.  Please remove it "
              "and continue with the program.");
}

TEST(HelpersFiles, FileExistsOnlyForReadableFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    Touch(file);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(""));
}

TEST(HelpersFiles, DeleteByNameAndPatternNeverFails)
{
    QTemporaryDir dir;
    for (const char* name : {"#1234", "#1234.cie", "#5", "tf-p1.tmp", "tf-p22.tmp", "keep.dat"})
        Touch(dir.filePath(name));
    const QString readOnly = dir.filePath("readonly.txt");
    Touch(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);

    DeleteFileIfExists(dir.filePath("#????."));
    DeleteFileIfExists(dir.filePath("#?."));
    DeleteFileIfExists(dir.filePath("tf*.tmp"));
    DeleteFileIfExists(dir.filePath("nothing*.xyz"));
    DeleteFileIfExists(dir.filePath("missing.txt"));
    DeleteFileIfExists(readOnly);
    DeleteFileIfExists("");
    EXPECT_EQ(Names(dir), QStringList({"#1234.cie", "keep.dat"}));

    QFile open(dir.filePath("keep.dat"));
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    DeleteFileIfExists(dir.filePath("keep.dat"));
    EXPECT_FALSE(QFile::exists(dir.filePath("keep.dat")));
}

TEST(HelpersTempNames, StampDigitsDropThePoint)
{
    EXPECT_EQ(TempStampDigits(7.5), "75");
    EXPECT_EQ(TempStampDigits(0.5), "5");
    EXPECT_EQ(TempStampDigits(45296.53), "4529653");
    EXPECT_EQ(TempStampDigits(86399.999), "86400");  // seven significant digits of a single
    EXPECT_EQ(TempStampDigits(60.0), "60");
}

TEST(HelpersTempNames, NamesDifferFromTheLastAndFromExistingFiles)
{
    QTemporaryDir dir;
    FakeDesktop fake;
    fake.SetSecondsSinceMidnight(7.5);
    fake.SetClockStep(0.0);
    QString last;
    EXPECT_EQ(MakeTempFileName(fake, last, dir.path()), "tf-p75.tmp");
    EXPECT_EQ(last, "75");

    // Same clock tick: the routine spins until the reading changes.
    fake.SetClockStep(0.25);
    EXPECT_EQ(MakeTempFileName(fake, last, dir.path()), "tf-p775.tmp");

    // The next candidate exists already: it is skipped.
    fake.SetSecondsSinceMidnight(10.0);
    Touch(dir.filePath("tf-p10.tmp"));
    EXPECT_EQ(MakeTempFileName(fake, last, dir.path()), "tf-p1025.tmp");
}

TEST(HelpersDelay, WaitsTheRequestedTimeAlsoAcrossMidnight)
{
    FakeDesktop fake;
    fake.SetSecondsSinceMidnight(86399.0);
    fake.SetClockStep(0.5);
    Delay(fake, 2.0f);
    // Readings: start 86399, then 86399.5, 0, 0.5, 1.0 (elapsed 2.0) -> five reads.
    EXPECT_EQ(fake.clockReads(), 5);

    FakeDesktop instant;
    instant.SetClockStep(1.0);
    Delay(instant, 0.0f);
    EXPECT_EQ(instant.clockReads(), 2);
}

} // namespace
} // namespace lumivia
