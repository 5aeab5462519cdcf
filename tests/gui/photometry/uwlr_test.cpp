// Upward waste light ratio: compass helpers, the integration on constructed tables, the
// cache and the errors.
#include "photometry_test_support.h"
#include "uwlr.h"
#include "uwlr_cache.h"
#include "uwlr_geometry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace lumivia {
namespace {

using test::LibraryTable;
using test::ReadLines;
using test::TempApp;
using test::WriteLines;

// Bearings run clockwise from the positive Y axis: 0 points along +Y and 90 along +X. PointAt
// turns a bearing and a distance into X and Y, and BearingOf goes back the other way.
TEST(UwlrGeometryTest, CompassHelpers)
{
    const PlanePoint east = PointAt(90.0f, 10.0f);
    EXPECT_NEAR(east.X, 10.0f, 1e-5f);
    EXPECT_NEAR(east.Y, 0.0f, 1e-5f);
    const PlanePoint west = PointAt(-90.0f, 10.0f);  // normalised to 270
    EXPECT_NEAR(west.X, -10.0f, 1e-5f);
    // At distance 0 the bearing no longer matters, so both coordinates must be exactly 0 and not
    // just close to it.
    const PlanePoint origin = PointAt(123.0f, 0.0f);
    EXPECT_EQ(origin.X, 0.0f);
    EXPECT_EQ(origin.Y, 0.0f);

    struct Case {
        float x, y, bearing;
    };
    // One diagonal per quadrant shows that the signs of x and y pick the quadrant: (1, -1) gives
    // 135 and (-1, 1) gives 315. The four axis points add the cases where one coordinate is 0 and
    // a plain quotient could divide by zero.
    for (const Case& c : std::vector<Case>{{1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315},
                                           {0, 5, 0}, {0, -5, 180}, {3, 0, 90}, {-3, 0, 270}}) {
        const Bearing b = BearingOf(c.x, c.y);
        EXPECT_NEAR(b.Angle, c.bearing, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(b.Distance, std::hypot(c.x, c.y), 1e-5f);
    }
    // The mathematical angle is 90 minus the bearing, brought back into 0 to 360: a bearing of 180
    // gives -90, which becomes 270.
    EXPECT_EQ(BearingToMath(0.0f), 90.0f);
    EXPECT_EQ(BearingToMath(90.0f), 0.0f);
    EXPECT_EQ(BearingToMath(180.0f), 270.0f);
    // 5 lies halfway between 0 and 10, so the result lies halfway between 0 and 100.
    EXPECT_EQ(Interpolate(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
}

TEST(UwlrGeometryTest, LookupWrapsBetweenPlanes52And1And13And14)
{
    // The planes are stored starting at C 270, so C 0 sits at index 13 in the middle of a row and
    // the last index, 51, is next to index 0. Every gamma row gets the same four values, which
    // leaves the plane as the only thing that affects the lookups.
    IntensityTable table;
    for (auto& row : table.Values) {
        row.fill(0);
        row[51] = 100;  // plane 52, 255 degrees
        row[0] = 200;   // plane 1, 270 degrees
        row[12] = 40;   // plane 13, 355 degrees
        row[13] = 80;   // plane 14, 0 degrees
    }
    // 262.5 is halfway between 255 (last index) and 270 (first index): (100 + 200) / 2 = 150.
    // 357.5 is halfway between 355 and 360, which is plane 14 at 0 degrees: (40 + 80) / 2 = 60.
    EXPECT_FLOAT_EQ(IntensityAt(table, 262.5f, 20.0f), 150.0f);
    EXPECT_FLOAT_EQ(IntensityAt(table, 357.5f, 20.0f), 60.0f);
    EXPECT_FLOAT_EQ(IntensityAt(table, 360.0f, 20.0f), 80.0f);  // C 360 is C 0
}

TEST(UwlrGeometryTest, UntiltedDirectionsKeepTheirAzimuth)
{
    // Neither 0 nor 180 is among the gamma angles, because straight down and straight up have no
    // defined azimuth to compare.
    for (float l : {10.0f, 45.0f, 80.0f, 90.0f, 100.0f, 170.0f}) {
        for (float phi : {0.0f, 30.0f, 90.0f, 200.0f, 350.0f}) {
            const CGamma d = LuminaireDirection(l, phi, 0.0f);
            EXPECT_NEAR(d.Gamma, l, 1e-3f) << l << " " << phi;
            // The difference is taken the short way round the circle: a C of 359.9995 for a phi of
            // 0 differs by 0.0005 and not by 359.9995.
            const float dc = std::fabs(d.C - phi);
            EXPECT_LT(std::min(dc, 360.0f - dc), 1e-3f) << l << " " << phi;
        }
    }
}

// The callback receives row and plane indices, not angles; callers look the angles up in the
// standard angle lists. Its result must fit in 16 bits, as it is narrowed without a check.
IntensityTable TableFrom(const std::function<int(int, int)>& value)
{
    IntensityTable table;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < kFullPlaneCount; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(value(g, p));
    return table;
}

TEST(UwlrIntegrationTest, ConstructedTables)
{
    const std::vector<float> gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);
    // The row at 90 degrees is dark as well. Were it lit, interpolating towards the next row would
    // leave some light just above the horizontal and the share would not be exactly 0.
    const IntensityTable downOnly = TableFrom([&](int g, int) { return gammas[g] >= 90.0f ? 0 : 300; });
    EXPECT_EQ(IntegrateUwlr(downOnly, 0.0f).Percent, 0.0f);

    const UwlrFlux even = IntegrateUwlr(TableFrom([](int, int) { return 100; }), 0.0f);
    EXPECT_NEAR(even.Percent, 50.0f, 0.005f);
    EXPECT_NEAR(even.Total, 4.0f * 3.14159265f * 100.0f, 1.0f);
    // Equal light in all directions stays at half, whatever the tilt.
    EXPECT_NEAR(IntegrateUwlr(TableFrom([](int, int) { return 100; }), 20.0f).Percent, 50.0f, 0.01f);

    // An upcast raises the luminaire's C 90 side: light thrown just below the horizontal
    // towards C 90 goes above it, light towards C 270 does not.
    auto band = [&](bool towardsC90) {
        // The band covers gamma 70 to 85 within 45 degrees either side of C 90 or C 270. With the
        // row at 90 dark, nothing reaches above the horizontal until the luminaire is tilted.
        return TableFrom([&, towardsC90](int g, int p) {
            const float c = planes[p];
            const bool side = towardsC90 ? (c >= 45.0f && c <= 135.0f) : (c >= 225.0f && c <= 315.0f);
            return gammas[g] >= 70.0f && gammas[g] <= 85.0f && side ? 500 : 0;
        });
    };
    const IntensityTable streetSide = band(true);
    const IntensityTable houseSide = band(false);
    EXPECT_EQ(IntegrateUwlr(streetSide, 0.0f).Percent, 0.0f);
    // In the C 90 plane a tilt of 10 moves the band to 80 to 95, so part of it passes the
    // horizontal. A tilt of 20 moves it to 90 to 105, so the share must grow.
    const float tilted10 = IntegrateUwlr(streetSide, 10.0f).Percent;
    const float tilted20 = IntegrateUwlr(streetSide, 20.0f).Percent;
    EXPECT_GT(tilted10, 1.0f);
    EXPECT_GT(tilted20, tilted10);
    EXPECT_LT(IntegrateUwlr(houseSide, 10.0f).Percent, 0.01f);
    // Tilting the other way swaps the roles.
    EXPECT_GT(IntegrateUwlr(houseSide, -10.0f).Percent, 1.0f);

    // A lower hemisphere of equal light tilted by u sends a lune of u / 180 of it upwards
    // (the table's edge fades out between 90 and 92.5 degrees, hence the margin).
    const IntensityTable hemisphere = TableFrom([&](int g, int) { return gammas[g] <= 90.0f ? 100 : 0; });
    // 18 / 180 gives 10 per cent and 45 / 180 gives 25 per cent.
    EXPECT_NEAR(IntegrateUwlr(hemisphere, 18.0f).Percent, 10.0f, 1.0f);
    EXPECT_NEAR(IntegrateUwlr(hemisphere, 45.0f).Percent, 25.0f, 1.0f);

    // The total flux is 0 here, so dividing by it would give NaN, which compares unequal to 0 and
    // would fail this check.
    const UwlrFlux dark = IntegrateUwlr(TableFrom([](int, int) { return 0; }), 0.0f);
    EXPECT_EQ(dark.Percent, 0.0f);
}

// Each test gets a new fixture and so its own application folder, with no cache in it until
// Compute or the test itself writes one.
class ComputeUwlrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<float> gammas = StandardGammaAngles();
        // Weak light above the horizontal and strong light below keep the result strictly between
        // 0 and 50, so it can't be mistaken for an empty or an evenly lit table.
        WriteLines(table, LibraryTable(1, [&](int g, int) { return gammas[g] > 90.0f ? 20 : 300; }));
    }
    std::optional<float> Compute(const QString& path, float upcast)
    {
        return ComputeUwlr(app.desktop(), app.state.Shell, app.state.Shell.UwlrFilePrefix, path, upcast);
    }
    QStringList Cache() const { return ReadLines(cachePath); }
    // ReadWrite leaves the contents as they are, whereas WriteOnly alone would truncate the table.
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    void SetModified(const QString& path, const QDateTime& when)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QStringList ScratchFiles() const
    {
        return QDir(app.state.Shell.AppPath).entryList({QStringLiteral("tf*.tmp")}, QDir::Files);
    }

    // Members are initialised in the order of declaration, so app must stay above the two paths
    // that are built from it.
    TempApp app;
    QString table = app.Path(QStringLiteral("road.cie"));
    QString cachePath = app.Path(QStringLiteral("Lumivia-Uwlr104.dat"));
};

TEST_F(ComputeUwlrTest, SecondRunIsServedFromTheCache)
{
    const std::optional<float> first = Compute(table, 5.0f);
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, 0.0f);
    EXPECT_LT(*first, 50.0f);
    ASSERT_EQ(Cache().size(), 1);
    const std::optional<UwlrCacheRecord> record = ParseCacheRecord(Cache().first());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name, QFileInfo(table).absoluteFilePath());
    EXPECT_EQ(record->Upcast, 5.0f);
    // Exact equality holds only if the text form of a record keeps every bit of the float, so that
    // a value from the cache equals the one computed.
    EXPECT_EQ(record->Uwlr, *first);
    EXPECT_NEAR(record->Upward / record->Total * 100.0f, *first, 1e-4f);

    // A planted value proves the answer comes from the cache and not from integrating.
    UwlrCacheRecord planted = *record;
    // The three figures must agree, 1 / 8 * 100 = 12.5, because a record whose share doesn't match
    // its fluxes is dropped and computed again.
    planted.Uwlr = 12.5f;
    planted.Upward = 1.0f;
    planted.Total = 8.0f;
    WriteLines(cachePath, {FormatCacheRecord(planted)});
    EXPECT_EQ(Compute(table, 5.0f), 12.5f);
    EXPECT_EQ(Cache().size(), 1);
    EXPECT_TRUE(ScratchFiles().isEmpty());
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(ComputeUwlrTest, NamesOutsideLatin1AreCachedToo)
{
    // The euro sign and the en dash are single bytes of the files' code page.
    const QString named = app.Path(QStringLiteral("Lamp\u20AC \u2013 1.cie"));
    ASSERT_TRUE(QFile::copy(table, named));
    ASSERT_TRUE(Compute(named, 5.0f).has_value());
    ASSERT_EQ(Cache().size(), 1);
    // Each of the two characters takes one byte here but three in UTF-8. The blank after each hex
    // escape also ends it; a hex digit there would be read as part of the escape.
    EXPECT_TRUE(test::ReadBytes(cachePath).contains(QByteArray("/Lamp\x80 \x96 1.cie\"")));
    // A planted value proves the second answer comes from the cache.
    const FileStamp stamp = FileIdentity(named);
    QFile file(cachePath);
    // The computed record is cleared first, since AppendUwlrCache adds to what is there and the
    // real value would still be found.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    ASSERT_TRUE(AppendUwlrCache(cachePath, {QFileInfo(named).absoluteFilePath(), 5.0f, stamp.DatePart, stamp.TimePart, 12.5f, 1, 8}));
    EXPECT_EQ(Compute(named, 5.0f), 12.5f);
    EXPECT_EQ(Cache().size(), 1);
}

TEST_F(ComputeUwlrTest, NewTimeStampOrUpcastComputesAgain)
{
    SetModified(table, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    const std::optional<float> first = Compute(table, 5.0f);
    ASSERT_TRUE(first.has_value());
    SetModified(table, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 6), Qt::UTC));
    // The contents haven't changed, so the value is the same; only the number of records shows
    // that the changed time stamp caused a miss. The older record stays in the file.
    EXPECT_EQ(Compute(table, 5.0f), first);
    EXPECT_EQ(Cache().size(), 2);
    // A difference of 0.001 degrees in the upcast is enough for a miss.
    ASSERT_TRUE(Compute(table, 5.001f).has_value());
    EXPECT_EQ(Cache().size(), 3);
    EXPECT_TRUE(ParseCacheRecord(Cache()[1])->TimePart.startsWith(QStringLiteral("03:04:06.000 ")));
}

TEST_F(ComputeUwlrTest, LibraryLuminairesAreNeverCached)
{
    const QString library = app.Path(QStringLiteral("#1234"));
    ASSERT_TRUE(QFile::copy(table, library));
    // The name starting with # marks the library luminaire. Both calls must succeed, yet no cache
    // file may appear.
    ASSERT_TRUE(Compute(library, 5.0f).has_value());
    ASSERT_TRUE(Compute(library, 5.0f).has_value());
    EXPECT_FALSE(QFile::exists(cachePath));
}

TEST_F(ComputeUwlrTest, MatchAfter101RecordsIsReturnedAndTheCacheDeleted)
{
    const FileStamp stamp = FileIdentity(table);
    QStringList lines;
    // The fillers share upcast, stamp and consistent figures (1 / 2 = 50 per cent) with the wanted
    // record, so the name alone keeps them from matching. The match then comes as record 102, with
    // 101 passed over.
    for (int i = 0; i < 101; ++i)
        lines << FormatCacheRecord({QStringLiteral("OTHER%1.CIE").arg(i), 5.0f, stamp.DatePart, stamp.TimePart, 50, 1, 2});
    lines << FormatCacheRecord({QFileInfo(table).absoluteFilePath(), 5.0f, stamp.DatePart, stamp.TimePart, 33.25f, 1.33f, 4});
    WriteLines(cachePath, lines);
    EXPECT_EQ(Compute(table, 5.0f), 33.25f);
    EXPECT_FALSE(QFile::exists(cachePath));

    // A miss after scanning 100 records keeps the file and appends.
    lines = lines.mid(0, 100);
    WriteLines(cachePath, lines);
    ASSERT_TRUE(Compute(table, 5.0f).has_value());
    EXPECT_EQ(Cache().size(), 101);
}

TEST_F(ComputeUwlrTest, FilesOfOneNameInTwoFoldersKeepTheirOwnValues)
{
    const std::vector<float> gammas = StandardGammaAngles();
    ASSERT_TRUE(QDir(app.state.Shell.AppPath).mkdir(QStringLiteral("other")));
    const QString twin = app.Path(QStringLiteral("other/road.cie"));
    WriteLines(twin, LibraryTable(1, [&](int g, int) { return gammas[g] > 90.0f ? 150 : 300; }));
    // With equal file names, stamps and upcasts, only the folder tells the two tables apart, so
    // the cache has to compare the full path.
    SetModified(twin, QFileInfo(table).lastModified());
    const std::optional<float> first = Compute(table, 5.0f);
    const std::optional<float> second = Compute(twin, 5.0f);
    ASSERT_TRUE(first && second);
    EXPECT_GT(*second, *first);
    EXPECT_EQ(Compute(table, 5.0f), first);
    EXPECT_EQ(Cache().size(), 2);
}

TEST_F(ComputeUwlrTest, ALineWhoseFiguresDisagreeIsNeverTrustedAndIsDropped)
{
    const std::optional<float> computed = Compute(table, 5.0f);
    ASSERT_TRUE(computed.has_value());
    const QString good = Cache().first();
    UwlrCacheRecord damaged = *ParseCacheRecord(good);
    // This record still matches the table's name, stamp and upcast, so only the check of 0 against
    // Upward / Total can reject it.
    damaged.Uwlr = 0.0f;  // a digit lost: the figures no longer agree
    const QString other = FormatCacheRecord({QStringLiteral("/x/OTHER.CIE"), 5.0f, "D", "T", 25.0f, 1.0f, 4.0f});
    // The first line is damaged, the last one carries blanks it was never written with.
    WriteLines(cachePath, {FormatCacheRecord(damaged), other, good + QStringLiteral("  ")});
    EXPECT_EQ(Compute(table, 5.0f), computed);
    // The damaged line is gone, the unrelated record is kept, and the table's own record stands
    // last in its exact written form, without the added blanks.
    EXPECT_EQ(Cache(), (QStringList{other, good}));
}

TEST_F(ComputeUwlrTest, AnApplicationFolderThatCannotBeWrittenStillGivesTheRealValue)
{
    const std::optional<float> expected = Compute(table, 5.0f);
    ASSERT_TRUE(expected.has_value());
    // Without this the second call could be answered from the record just written.
    QFile::remove(cachePath);
    // A file squatting where the folder should be: nothing can be written under it.
    app.state.Shell.AppPath = app.Path(QStringLiteral("road.cie/"));
    EXPECT_EQ(Compute(table, 5.0f), expected);
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST_F(ComputeUwlrTest, DamagedCacheIsStartedAfresh)
{
    // The unreadable line must not survive beside the new record, so the cache ends with one line
    // that parses.
    WriteLines(cachePath, {QStringLiteral("\"ROAD.CIE\",not a number")});
    ASSERT_TRUE(Compute(table, 5.0f).has_value());
    ASSERT_EQ(Cache().size(), 1);
    EXPECT_TRUE(ParseCacheRecord(Cache().first()).has_value());
}

TEST_F(ComputeUwlrTest, Errors)
{
    QStringList badValue = LibraryTable(0, [](int, int) { return 7; });
    // Four characters replace four, so the columns after them keep their places and the value
    // alone is unreadable.
    badValue[3].replace(0, 4, QStringLiteral("  7x"));
    const QString unreadable = app.Path(QStringLiteral("bad.cie"));
    WriteLines(unreadable, badValue);
    const QString ies = QStringLiteral(SHIPPED_LUMINAIRES_DIR "/TX033306.ies");

    struct Case {
        QString path;
        float upcast;
        int error;
    };
    for (const Case& c : std::vector<Case>{{app.Path(QStringLiteral("missing.cie")), 5.0f, 3},
                                           {table, 200.0f, 4},
                                           {table, -180.5f, 4},
                                           {ies, 5.0f, 5},
                                           {unreadable, 5.0f, 6}}) {
        // Clearing the fake desktop's records lets each case expect exactly one message of its
        // own.
        app.fake.ClearRecords();
        EXPECT_FALSE(Compute(c.path, c.upcast).has_value()) << c.error;
        ASSERT_EQ(app.fake.messages().size(), 1u) << c.error;
        const FakeMessage& m = app.fake.messages().front();
        EXPECT_EQ(m.text, QStringLiteral("Error %1 encountered during calculation of UWLR").arg(c.error));
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(ScratchFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(cachePath));
}

TEST_F(ComputeUwlrTest, TheChecksMessagesComeBackBeforeTheErrorAndNothingIsShown)
{
    QStringList lines = LibraryTable(1, [](int, int) { return 7; });
    lines[2][3] = u'\t';
    const QString tabbed = app.Path(QStringLiteral("tab.cie"));
    WriteLines(tabbed, lines);
    // This overload takes no desktop and returns its messages as notices, in the order they arose:
    // the table check's own message first, then the error that follows from it.
    const Reported<std::optional<float>> uwlr = ComputeUwlr(app.state.Shell.UwlrFilePrefix, tabbed, 5.0f);
    EXPECT_FALSE(uwlr.result.has_value());
    ASSERT_EQ(uwlr.notices.size(), 2u);
    EXPECT_TRUE(uwlr.notices[0].text.startsWith(QStringLiteral("Faulty I-table - TAB character")));
    EXPECT_EQ(uwlr.notices[1].text, QStringLiteral("Error 5 encountered during calculation of UWLR"));
    EXPECT_TRUE(app.fake.messages().empty());
}

TEST(UwlrCacheTest, NamesAndStamps)
{
    // The name is what follows the last slash, backslash or drive colon, in upper case.
    EXPECT_EQ(UwlrCacheName(QStringLiteral("/data/lights/Road.cie")), QStringLiteral("ROAD.CIE"));
    EXPECT_EQ(UwlrCacheName(QStringLiteral("C:\\LUMS\\a.dat")), QStringLiteral("A.DAT"));
    EXPECT_EQ(UwlrCacheName(QStringLiteral("C:road.cie")), QStringLiteral("ROAD.CIE"));
    const FileStamp split = SplitStamp(QStringLiteral("2011-05-21 12:00:00.000"));
    EXPECT_EQ(split.DatePart, QStringLiteral("2011-05-21"));
    EXPECT_EQ(split.TimePart, QStringLiteral("12:00:00.000"));
    EXPECT_EQ(SplitStamp(QStringLiteral(" a b")).DatePart, QStringLiteral(" A"));  // blank from the third character on
    // A stamp without a blank has no time to split off, so a fixed word takes its place.
    EXPECT_EQ(SplitStamp(QStringLiteral("20110521")).TimePart, QStringLiteral("Unkown"));
}

} // namespace
} // namespace lumivia
