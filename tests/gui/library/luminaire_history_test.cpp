// The description history: 512-byte records, the 256-character record layout, the match
// on the path without letter case, the 128-character key, and damaged files.
#include "library_test_support.h"

#include "config_records.h"
#include "luminaire_history.h"

namespace lumivia {
namespace {

LuminaireState Described(const QString& path)
{
    LuminaireState lum;
    lum.CurrentITable = path;
    lum.LumDescription = QStringLiteral("ROADSTAR 150");
    lum.LampType = QStringLiteral("150W HPS");
    lum.StoresCode = QStringLiteral("ST-1");
    lum.LumFlux = 14.5f;
    lum.MaintFactor = 0.65f;
    lum.UpcastAngle = 5.0f;
    lum.LightSource = 2;
    lum.LumClassType = 0;
    lum.IPRating = 6;
    return lum;
}

TEST(LuminaireHistoryTest, RecordsAreByteExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumivia-LuminairesUsed.dat");
    QString problem;
    ASSERT_TRUE(UpdateHistory(path, Described("C:/Lum/Road.cie"), problem));
    const QByteArray bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 2 * 512);
    // Record 1: length 236, then " 2" and blanks.
    EXPECT_EQ(bytes.left(2), QByteArray("\xEC\x00", 2));
    EXPECT_EQ(bytes.mid(2, 236), " 2" + QByteArray(234, ' '));
    EXPECT_EQ(bytes.mid(238, 512 - 238), QByteArray(512 - 238, '\0'));
    // Record 2: length 256 and the fixed columns.
    const QByteArray record = bytes.mid(512);
    EXPECT_EQ(record.left(2), QByteArray("\x00\x01", 2));
    const QByteArray text = record.mid(2, 256);
    EXPECT_EQ(text.left(128), "C:/Lum/Road.cie" + QByteArray(128 - 15, ' '));
    EXPECT_EQ(text.mid(128, 40), "ROADSTAR 150" + QByteArray(28, ' '));
    EXPECT_EQ(text.mid(168, 40), "150W HPS" + QByteArray(32, ' '));
    EXPECT_EQ(text.mid(208, 10), "ST-1      ");
    EXPECT_EQ(text.mid(218, 18), " 14.5  .65   5    ");
    EXPECT_EQ(text.mid(236, 3), "206");
    EXPECT_EQ(text.mid(239), QByteArray(17, ' '));

    // The same path in another letter case overwrites its record; a new one goes last.
    LuminaireState again = Described("c:/lum/ROAD.cie");
    again.LightSource = -1;
    ASSERT_TRUE(UpdateHistory(path, again, problem));
    ASSERT_TRUE(UpdateHistory(path, Described("Other.cie"), problem));
    const HistoryFile history = ReadHistory(path);
    ASSERT_TRUE(history.problem.isEmpty());
    EXPECT_EQ(history.lastRecord, 3);
    ASSERT_EQ(history.records.size(), 2);
    EXPECT_TRUE(history.records[0].startsWith("c:/lum/ROAD.cie "));
    EXPECT_EQ(history.records[0].mid(236, 1), " ");  // no light source: a blank
    EXPECT_EQ(FindHistoryRecord(history, "OTHER.CIE"), 3);
    EXPECT_EQ(HistoryKeys(history), (QStringList{"Other.cie", "c:/lum/ROAD.cie"}));

    LuminaireState read;
    ApplyHistoryRecord(history.records[1], read);
    EXPECT_EQ(read.LumDescription, "ROADSTAR 150");
    EXPECT_EQ(read.StoresCode, "ST-1");
    EXPECT_FLOAT_EQ(read.LumFlux, 14.5f);
    EXPECT_FLOAT_EQ(read.MaintFactor, 0.65f);
    EXPECT_EQ(read.LightSource, 2);
    EXPECT_EQ(read.IPRating, 6);
}

TEST(LuminaireHistoryTest, AKeyLongerThan128IsStoredCutAndNeverMatchesAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("history.dat");
    const QString longPath = "/" + QString(140, 'a') + ".cie";
    QString problem;
    ASSERT_TRUE(UpdateHistory(path, Described(longPath), problem));
    ASSERT_TRUE(UpdateHistory(path, Described(longPath), problem));
    const HistoryFile history = ReadHistory(path);
    EXPECT_EQ(history.lastRecord, 3);
    EXPECT_EQ(FindHistoryRecord(history, longPath), 0);
    EXPECT_EQ(history.records[0].left(128), longPath.left(128));
}

TEST(LuminaireHistoryTest, DamagedFilesAreReportedAndNeverRewritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("history.dat");
    QString problem;
    ASSERT_TRUE(UpdateHistory(path, Described("a.cie"), problem));
    ASSERT_TRUE(UpdateHistory(path, Described("b.cie"), problem));
    // Cut inside record 3: the count claims more than the file holds.
    QFile file(path);
    ASSERT_TRUE(file.resize(2 * 512 + 100));
    const QByteArray cut = test::ReadBytes(path);
    EXPECT_FALSE(UpdateHistory(path, Described("c.cie"), problem));
    EXPECT_EQ(problem, "The luminaire description history '" + path +
                           "' is damaged (it ends before record 3 of 3); it has been left as it was.");
    EXPECT_EQ(test::ReadBytes(path), cut);

    // A first record without a count.
    ASSERT_TRUE(WriteTextRecord(path, 1, 512, QStringLiteral("garbage")));
    EXPECT_FALSE(ReadHistory(path).problem.isEmpty());

    // A failed write leaves the file as it was.
    QFile::remove(path);
    ASSERT_TRUE(UpdateHistory(path, Described("a.cie"), problem));
    const QByteArray before = test::ReadBytes(path);
    EXPECT_FALSE(UpdateHistory(path, Described("b.cie"), problem, WriteFault::RenameRefused));
    EXPECT_EQ(test::ReadBytes(path), before);
}

} // namespace
} // namespace lumivia
