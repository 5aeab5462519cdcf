// The photometry store taking back the records of deleted and replaced luminaires when it
// runs out of record numbers, and saying plainly when it is really full.
#include "library_test_support.h"

#include "library_compact.h"
#include "library_edit.h"
#include "library_extract.h"
#include "library_index.h"
#include "library_index_file.h"
#include "library_store.h"

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

// Starts from 7000 and gives each cell its own value as long as there are no more than 60 planes,
// so a shifted or swapped record shows up as a wrong number.
int OtherPattern(int g, int p)
{
    return 7000 + g * 60 + p;
}

// Fills all the planes even for a symmetric table. The values must fit in 16 bits, or the cast
// would change them and later comparisons would fail.
IntensityTable Table(bool symmetric, int (*value)(int, int))
{
    IntensityTable table;
    table.SymmetryFlag = symmetric ? 1 : 0;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < kFullPlaneCount; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(value(g, p));
    return table;
}

// Two live luminaires among records of deleted ones: 2001 (symmetric) at records 100-135
// and 2002 (full) at the very end, 32696-32767; a damaged line between; 2003 deleted in
// this session, so that it is only negated in memory.
struct NearlyFullLibrary : TempLibrary {
    NearlyFullLibrary()
    {
        const QString store = state.Shell.LibraryPhotometryPath;
        // Holds the last record in use, so each table is stored from the next number on: 99 gives
        // 100-135, 199 gives 200-235, and 32767 - 72 = 32695 gives 32696-32767.
        int last = 99;
        EXPECT_TRUE(StorePhotometry(store, Table(true, Pattern), true, last));
        last = 199;
        EXPECT_TRUE(StorePhotometry(store, Table(true, OtherPattern), true, last));
        last = kMaxPhotomRecord - 72;
        EXPECT_TRUE(StorePhotometry(store, Table(false, OtherPattern), false, last));
        // The damaged line, the comma inside a name and the \".1\" beside \"0.1\" are there to
        // show that compaction keeps the text of the lines it does not drop.
        test::WriteLines(state.Shell.LibraryIndexPath, {"2001,1,0,\"KEEP ONE\",0.1,100,135",
                                                       "this line is damaged",
                                                       "2003,1,0,\"DELETED NOW\",0.1,200,235",
                                                       "2002,0,0,\"KEEP, TWO\",.1,32696,32767"});
        LoadLibraryIndex(state.Shell.LibraryIndexPath, state.Library);
        // Must follow the load, because deleting works on the entries in memory. The last record
        // stays at the maximum since 2002 ends there, which leaves no number for an add.
        EXPECT_TRUE(DeleteLibraryLuminaire(state.Shell, state.Library, 2003));
        EXPECT_EQ(state.Library.LastPhotomRecord, kMaxPhotomRecord);
    }

    // The values of a library luminaire as extraction gives them back.
    IntensityTable Extracted(int entry)
    {
        // Goes the way a user's file would: extract to a table file, convert that to a working
        // copy, then read the values. The entry counts from 1, so entry 1 is LibraryEntries[0].
        const QString out = Path(QStringLiteral("out.cie"));
        const LibraryExtract extract = ExtractLibraryITable(state.Shell, state.Library, entry, out);
        EXPECT_TRUE(extract.Ok) << extract.Error.toStdString();
        const QString copy = Path(QStringLiteral("copy.tmp"));
        EXPECT_EQ(ConvertITable(out, copy).code, kITableValid);
        return ReadIntensityTable(copy, false).Table;
    }
};

// The number of planes is passed in because a symmetric luminaire is compared over half of them
// only.
void ExpectValues(const IntensityTable& table, int planes, int (*value)(int, int))
{
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < planes; ++p)
            ASSERT_EQ(table.Values[g][p], value(g, p)) << g << "," << p;
}

// The new full table needs 72 records and none are left after 32767. The live ones need 36 + 72 =
// 108, so after compaction it fits at 109 to 180.
TEST(LibraryCompactTest, AnAddThatFindsNoRoomTakesBackTheDeadRecordsFirst)
{
    NearlyFullLibrary lib;
    ASSERT_TRUE(lib.Add(2004, lib.WriteTable("full.cie", 0, Pattern)).added) << lib.MessageTexts().join('|').toStdString();
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Luminaire code no. 2004 added to Library."});

    // The live luminaires close up in index order; only their record numbers change.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "2001,1,0,\"KEEP ONE\",0.1,1,36\r\n"
              "this line is damaged\r\n"
              "2002,0,0,\"KEEP, TWO\",.1,37,108\r\n"
              "2004,0,0,\"ROADSTAR            150W HPS\",0.1,109,180\r\n");
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 180 * 54);
    const LibraryState& library = lib.state.Library;
    EXPECT_EQ(library.LastPhotomRecord, 180);
    ASSERT_EQ(library.LibraryEntries.size(), 4u);
    // In memory the deleted 2003 keeps its place with records 0 and 0, though its line has gone
    // from the index. Entry numbers held elsewhere therefore still fit: 2002 remains entry 3 and
    // 2004 becomes entry 4. The damaged line has no entry.
    const std::pair<int, int> records[] = {{1, 36}, {0, 0}, {37, 108}, {109, 180}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(library.LibraryEntries[i].FirstRecord, records[i].first) << i;
        EXPECT_EQ(library.LibraryEntries[i].LastRecord, records[i].second) << i;
    }
    EXPECT_EQ(library.LibraryEntries[1].Code, -2003);
    ExpectValues(lib.Extracted(1), kHalfPlaneCount, Pattern);
    ExpectValues(lib.Extracted(3), kFullPlaneCount, OtherPattern);
    ExpectValues(lib.Extracted(4), kFullPlaneCount, Pattern);
    // Work files of the compaction would show up here beside the two library files; the extracted
    // copies do not begin with SL.
    EXPECT_EQ(QDir(lib.dir.path()).entryList({"SL*"}, QDir::Files), (QStringList{"SLINDEX.DAT", "SLPHOTOM.DAT"}));
}

// Tries both kinds of write failure on both files, 0 being the index and 1 the photometry store.
// Each of the four runs gets a new library, so a change left by one cannot hide in the next.
TEST(LibraryCompactTest, AFailureAtAnyStepOfTheCompactionLeavesBothFilesAndTheMemoryAsTheyWere)
{
    for (const WriteFault fault : {WriteFault::DiskFull, WriteFault::RenameRefused}) {
        for (const int file : {0, 1}) {
            NearlyFullLibrary lib;
            const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
            const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);
            // Asks for 72 records, the room for one full table.
            const LibraryFilesChange change = CompactLibraryStore(lib.state.Shell, lib.state.Library, 72, {file, fault});
            EXPECT_FALSE(change.ok);
            // The message names the file that could not be written.
            const QString failed = file == 0 ? lib.state.Shell.LibraryIndexPath : lib.state.Shell.LibraryPhotometryPath;
            EXPECT_TRUE(change.error.contains("'" + failed + "'")) << change.error.toStdString();
            EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
            EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
            EXPECT_EQ(lib.state.Library.LastPhotomRecord, kMaxPhotomRecord);
            // Entry 2 here is luminaire 2002. Its old first record shows that memory was not
            // renumbered while the files kept the old numbers.
            EXPECT_EQ(lib.state.Library.LibraryEntries[2].FirstRecord, 32696);
            EXPECT_EQ(QDir(lib.dir.path()).entryList({"SL*"}, QDir::Files),
                      (QStringList{"SLINDEX.DAT", "SLPHOTOM.DAT"}));
        }
    }
}

TEST(LibraryCompactTest, AStoreFullOfLiveLuminairesSaysSoPlainly)
{
    // 455 full tables take 32760 records, all of them live; the first 300 lines loaded hold
    // the highest records.
    TempLibrary lib;
    QStringList lines;
    for (int i = 0; i < 455; ++i) {
        // Slots run backwards: the first line gets slot 454, records 32689 to 32760, and the last
        // line gets 1 to 72. A highest record taken from the loaded lines is then right even if
        // later ones are not loaded.
        const int slot = 454 - i;
        lines << QStringLiteral("%1,0,0,\"L%1\",0.1,%2,%3").arg(1001 + i).arg(slot * 72 + 1).arg(slot * 72 + 72);
    }
    test::WriteLines(lib.state.Shell.LibraryIndexPath, lines);
    QFile store(lib.state.Shell.LibraryPhotometryPath);
    // Gives the store its full length of 1769040 bytes without writing any tables, as this test
    // looks at its size and not its values.
    ASSERT_TRUE(store.resize(455 * 72 * 54));
    LoadLibraryIndex(lib.state.Shell.LibraryIndexPath, lib.state.Library);
    ASSERT_EQ(lib.state.Library.LastPhotomRecord, 32760);
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);

    // Code 2001 is free, since the lines use 1001 to 1455, so the refusal is about room. A
    // symmetric table needs 36 records, just 7 numbers remain after 32760, and there are no dead
    // records to take back.
    EXPECT_FALSE(lib.Add(2001, lib.WriteTable("sym.cie", 1, Pattern)).added);
    EXPECT_EQ(lib.MessageTexts(),
              QStringList{"The luminaire library file '" + lib.state.Shell.LibraryPhotometryPath
                          + "' is full: the luminaires in the library take up all of its 32767 records, so no "
                            "more can be added."});
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
    EXPECT_EQ(QFileInfo(lib.state.Shell.LibraryPhotometryPath).size(), 455 * 72 * 54);
}

} // namespace
} // namespace lumivia
