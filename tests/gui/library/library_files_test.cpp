// The library files byte for byte: index lines, the 54-byte records of the photometry
// store, extraction back to I-table files, and rewrites that never lose the library.
#include "library_test_support.h"

#include "library_edit.h"
#include "library_extract.h"
#include "library_index.h"
#include "library_index_file.h"
#include "library_store.h"
#include "luminaire_description.h"

namespace lumivia {
namespace {

using test::Pattern;
using test::StoredValue;
using test::TempLibrary;

// Runs the library functions in process on a temporary folder and compares what they leave on
// disk, in memory and in messages. An addition writes a table's values as records in the
// photometry store, then appends an index line whose last two fields give the record range;
// extraction follows that range back to a table file. Deleting and renumbering rewrite the index
// and take the extra-data file of the code along, while the records stay where they are. Several
// tests inject a write fault or put an obstacle in the way, then check that files and in-memory
// entries still agree with each other.
TEST(LibraryFilesTest, SymmetricAndFullTablesAreStoredByteExactAndExtractedValueForValue)
{
    TempLibrary lib;
    // The thousands digit of the code picks the manufacturer, 2345 / 1000 = 2, and TempLibrary
    // names a manufacturer just for 2. Codes used with Add in these tests therefore stay in the
    // 2000s.
    ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, Pattern)).added);
    ASSERT_TRUE(lib.Add(2346, lib.WriteTable("full.cie", 0, Pattern), "LONG DESCRIPTION CUT TO 20", "400W MH").added);

    // The description is padded or cut to 20 columns and the lamp follows directly, so "LONG
    // DESCRIPTION CUT" touches "400W MH". The record ranges follow from 36 gamma rows: one record
    // a row gives 1 to 36, two records a row give the next 72, 37 to 108.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "2345,1,0,\"ROADSTAR            150W HPS\",0.1,1,36\r\n"
              "2346,0,0,\"LONG DESCRIPTION CUT400W MH\",0.1,37,108\r\n");
    const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);
    // A record is 27 values of two bytes, hence 54 bytes; 36 + 72 records make 5832 bytes.
    ASSERT_EQ(store.size(), (36 + 72) * 54);
    // Symmetric: one record per gamma row, planes 1-27.
    EXPECT_EQ(StoredValue(store, 1, 0), Pattern(0, 0));
    EXPECT_EQ(StoredValue(store, 1, 26), Pattern(0, 26));
    EXPECT_EQ(StoredValue(store, 36, 26), Pattern(35, 26));
    // Full: two records per row, planes 28-52 in slots 1-25 of the second, slots 26-27 zero.
    EXPECT_EQ(StoredValue(store, 37, 26), Pattern(0, 26));
    // Row g of the full table starts at record 37 + 2g, so record 38 is the second half of row 0
    // and its slot 0 continues with 0-based plane 27.
    EXPECT_EQ(StoredValue(store, 38, 0), Pattern(0, 27));
    EXPECT_EQ(StoredValue(store, 38, 24), Pattern(0, 51));
    EXPECT_EQ(StoredValue(store, 38, 25), 0);
    EXPECT_EQ(StoredValue(store, 38, 26), 0);
    // Last row of the full table: 37 + 2 * 35 + 1 = 108, and slot 24 holds plane 27 + 24 = 51, the
    // value 3551.
    EXPECT_EQ(StoredValue(store, 108, 24), Pattern(35, 51));
    // Byte 54 is the start of record 2, which is row 1, plane 0. The length is passed explicitly
    // because the second byte is zero and would otherwise end the literal early.
    EXPECT_EQ(store.mid(54, 2), QByteArray("\x64\x00", 2));  // 100 little-endian
    EXPECT_EQ(lib.state.Library.LastPhotomRecord, 108);

    // Back out as I-table files.
    const QString symOut = lib.Path("#2345");
    // The number passed is the luminaire's position in the library counted from 1, not its code;
    // 2345 was added first and 2346 second.
    ASSERT_TRUE(ExtractLibraryITable(lib.state.Shell, lib.state.Library, 1, symOut).Ok);
    const QStringList sym = test::ReadLines(symOut);
    // A line holds 17 values of four characters, 68 in all. The 36 * 27 = 972 values need 57 full
    // lines and one of three values, which with the header makes 59.
    ASSERT_EQ(sym.size(), 59);
    EXPECT_EQ(sym[0], "2345   1   0        ROADSTAR            150W HPS            ");
    EXPECT_EQ(sym[1].size(), 68);
    EXPECT_EQ(sym[58], QStringLiteral("%1%2%3").arg(Pattern(35, 24), 4).arg(Pattern(35, 25), 4).arg(Pattern(35, 26), 4));
    const QString fullOut = lib.Path("#2346");
    ASSERT_TRUE(ExtractLibraryITable(lib.state.Shell, lib.state.Library, 2, fullOut).Ok);
    // 36 * 52 = 1872 values fill 110 lines and leave two values, eight characters, for one more;
    // the header brings the file to 112 lines.
    EXPECT_EQ(test::ReadLines(fullOut).size(), 112);
    EXPECT_EQ(test::ReadLines(fullOut).last().size(), 8);

    for (const auto& [path, flag] : {std::pair{symOut, 1}, std::pair{fullOut, 0}}) {
        const QString copy = lib.Path("copy.tmp");
        // The extracted file is first converted to a working copy, and the reader is given that
        // copy. Both passes of the loop write to the same copy.tmp, so the second also relies on
        // the conversion replacing what was there.
        ASSERT_EQ(ConvertITable(path, copy).code, kITableValid);
        const IntensityTableRead read = ReadIntensityTable(copy, false);
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        EXPECT_EQ(read.Table.SymmetryFlag, flag);
        const int planes = flag == 1 ? 27 : 52;
        for (int g = 0; g < 36; ++g)
            for (int p = 0; p < planes; ++p)
                ASSERT_EQ(read.Table.Values[g][p], Pattern(g, p)) << g << "," << p;
    }
}

TEST(LibraryFilesTest, NewLuminaireStartsAfterTheHighestLastRecordEvenAfterDeletions)
{
    TempLibrary lib;
    const QString sym = lib.WriteTable("sym.cie", 1, Pattern);
    ASSERT_TRUE(lib.Add(2001, sym).added);
    ASSERT_TRUE(lib.Add(2002, sym).added);
    ASSERT_TRUE(DeleteLibraryLuminaire(lib.state.Shell, lib.state.Library, 2002));
    ASSERT_TRUE(DeleteLibraryLuminaire(lib.state.Shell, lib.state.Library, 2001));
    // In memory a deleted luminaire keeps its place with its code negated, whereas its line leaves
    // the index file. The entry's record range therefore still counts when the next free record is
    // sought.
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, -2001);
    EXPECT_TRUE(test::ReadBytes(lib.state.Shell.LibraryIndexPath).isEmpty());

    // Loaded afresh from the (now empty) index the store still holds 72 records: the
    // deleted luminaires' records stay, and the next one goes after what is in memory.
    ASSERT_TRUE(lib.Add(2001, sym).added);  // a deleted code may be used again
    // The two deleted luminaires occupied records 1 to 72, so the new one gets 73 to 108 although
    // the index file was empty before the addition.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "2001,1,0,\"ROADSTAR            150W HPS\",0.1,73,108\r\n");
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 108 * 54);
}

TEST(LibraryFilesTest, A301stLuminaireIsRefusedWithMessage14AndItsRecordsStayWithoutAnEntry)
{
    TempLibrary lib;
    QByteArray index;
    // Fills the index to its limit of 300 entries without writing any photometry. Entry i claims
    // records 36i - 35 to 36i, so the last one ends at 10800. Both places marked %1 receive the
    // code.
    for (int i = 1; i <= 300; ++i)
        index += QStringLiteral("%1,1,0,\"L%1\",0.1,%2,%3\r\n").arg(1000 + i).arg(i * 36 - 35).arg(i * 36).toLatin1();
    QFile file(lib.state.Shell.LibraryIndexPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(index);
    file.close();
    ASSERT_EQ(LoadLibraryIndex(lib.state.Shell.LibraryIndexPath, lib.state.Library).overflow, false);
    ASSERT_EQ(lib.state.Library.LibraryCount, 300);

    const InsertLumResult result = lib.Add(2001, lib.WriteTable("sym.cie", 1, Pattern));
    EXPECT_FALSE(result.added);
    EXPECT_TRUE(result.noRoom);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"NO ROOM IN LIBRARY FOR LUMINAIRE NO. 2001"});
    EXPECT_EQ(lib.state.Library.LibraryCount, 300);
    // The refused luminaire must not reach the index file either, or the next load would meet 301
    // lines.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
    // The records are written before the lack of room is found, at 10801 to 10836. The store was
    // empty until then, so its size shows that they went to their numbered position and not simply
    // to the end of the file.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 10836 * 54);
}

TEST(LibraryFilesTest, FailedWritesLeaveTheOldIndexAndStoreWhole)
{
    for (const WriteFault fault : {WriteFault::DiskFull, WriteFault::RenameRefused}) {
        TempLibrary lib;
        const QString sym = lib.WriteTable("sym.cie", 1, Pattern);
        ASSERT_TRUE(lib.Add(2001, sym).added);
        ASSERT_TRUE(lib.Add(2002, sym).added);
        const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
        const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);
        // A copy, not a reference, so that the comparison below is with the state before the
        // failing calls.
        const LibraryState before = lib.state.Library;

        // Drops anything recorded during the two successful additions, so that the message count
        // below belongs to the failed one.
        lib.fake.ClearRecords();
        EXPECT_FALSE(lib.Add(2003, sym, "ROADSTAR", "150W HPS", fault).added);
        EXPECT_EQ(lib.MessageTexts().size(), 1);
        // The store is written ahead of the index, so a fault during an addition is reported
        // against the store's path.
        EXPECT_TRUE(lib.MessageTexts().value(0).contains(lib.state.Shell.LibraryPhotometryPath));
        EXPECT_FALSE(DeleteLibraryLuminaire(lib.state.Shell, lib.state.Library, 2001, fault));
        EXPECT_FALSE(RenumberLibraryLuminaire(lib.state.Shell, lib.state.Library, 2001, 2009, fault));

        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
        EXPECT_EQ(lib.state.Library.LastPhotomRecord, before.LastPhotomRecord);
        EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, 2001);
        EXPECT_EQ(lib.state.Library.LibraryCount, 2);
        // A replacement file left next to the originals under a library name would show up in this
        // listing.
        EXPECT_EQ(QDir(lib.dir.path()).entryList({"SL*"}, QDir::Files), (QStringList{"SLINDEX.DAT", "SLPHOTOM.DAT"}));
    }
}

TEST(LibraryFilesTest, AnIndexThatCannotBeAppendedKeepsTheLibraryAsItWas)
{
    TempLibrary lib;
    const QString sym = lib.WriteTable("sym.cie", 1, Pattern);
    ASSERT_TRUE(lib.Add(2001, sym).added);
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    // The store takes the records; the index refuses the line.
    QFile::remove(lib.state.Shell.LibraryIndexPath);
    // A directory of the same name makes opening the index for writing fail whatever the user's
    // permissions, which a read-only file would not do for an administrator.
    ASSERT_TRUE(QDir().mkdir(lib.state.Shell.LibraryIndexPath));
    lib.fake.ClearRecords();
    EXPECT_FALSE(lib.Add(2002, sym).added);
    EXPECT_EQ(lib.MessageTexts(), QStringList{IndexNotUpdatedText(lib.state.Shell.LibraryIndexPath)});
    EXPECT_EQ(lib.state.Library.LibraryCount, 1);
}

TEST(LibraryFilesTest, RewritesKeepDamagedLinesAndRenumberingChangesOnlyTheCode)
{
    TempLibrary lib;
    const QByteArray index = "2001,1,0,\"A\",.1,1,36\r\n"
                             "this line is damaged\r\n"
                             "2002,0,0,\"B, with comma\",0.1,37,108\r\n"
                             "-2005,1,0,\"gone\",0.1,109,144\r\n";
    QFile file(lib.state.Shell.LibraryIndexPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(index);
    file.close();
    ASSERT_TRUE(RenumberInLibraryIndex(lib.state.Shell.LibraryIndexPath, 2002, 2009));
    // Lines that are not concerned are carried over as text, which is why ".1" is not rewritten as
    // "0.1" and the damaged line survives. The line with the negative code is dropped, as it marks
    // a deleted luminaire.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "2001,1,0,\"A\",.1,1,36\r\n"
                                                                   "this line is damaged\r\n"
                                                                   "2009,0,0,\"B, with comma\",0.1,37,108\r\n");
    ASSERT_TRUE(DeleteFromLibraryIndex(lib.state.Shell.LibraryIndexPath, 2001));
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "this line is damaged\r\n"
                                                                   "2009,0,0,\"B, with comma\",0.1,37,108\r\n");
}

// The extra data of a library luminaire (stores code, light source, IP rating) belongs to
// its code: it goes when the luminaire is deleted, moves when it is renumbered, and a
// luminaire added under a code starts without any.
TEST(LibraryFilesTest, ExtraDataFollowsItsLuminaireThroughRenumberDeleteAndAdd)
{
    TempLibrary lib;
    const ShellState& shell = lib.state.Shell;
    const QString sym = lib.WriteTable("sym.cie", 1, Pattern);
    ASSERT_TRUE(lib.Add(2001, sym).added);
    ASSERT_TRUE(lib.Add(2002, sym).added);
    test::WriteLines(ExtraDataPath(shell, 2001), {"\"ST-2001\",2,0,6"});
    test::WriteLines(ExtraDataPath(shell, 2002), {"\"ST-2002\",6,0,5"});
    // Left behind by luminaires an older version deleted.
    test::WriteLines(ExtraDataPath(shell, 2003), {"\"OLD-2003\",0,0,6"});
    // Code 2009 is the target of the renumbering below, so the move has to replace a file that
    // already exists.
    test::WriteLines(ExtraDataPath(shell, 2009), {"\"OLD-2009\",0,0,6"});

    ASSERT_TRUE(RenumberLibraryLuminaire(shell, lib.state.Library, 2001, 2009));
    EXPECT_FALSE(QFile::exists(ExtraDataPath(shell, 2001)));
    EXPECT_EQ(test::ReadLines(ExtraDataPath(shell, 2009)), QStringList{"\"ST-2001\",2,0,6"});

    ASSERT_TRUE(DeleteLibraryLuminaire(shell, lib.state.Library, 2002));
    EXPECT_FALSE(QFile::exists(ExtraDataPath(shell, 2002)));

    // Code 2002 was deleted just above and 2003 still has a leftover file; neither luminaire may
    // inherit extra data from an earlier holder of its code.
    for (const int code : {2002, 2003}) {
        lib.fake.ClearRecords();
        ASSERT_TRUE(lib.Add(code, sym).added) << lib.MessageTexts().join('|').toStdString();
        LuminaireState lum;
        EXPECT_FALSE(ReadExtraData(ExtraDataPath(shell, code), lum)) << code;
    }

    // A luminaire without extra data renumbered onto a code with a stale file.
    test::WriteLines(ExtraDataPath(shell, 2005), {"\"OLD-2005\",0,0,6"});
    // There is no file to move here, so the stale one at the target must be removed or 2003 would
    // acquire the data of another luminaire.
    ASSERT_TRUE(RenumberLibraryLuminaire(shell, lib.state.Library, 2003, 2005));
    EXPECT_FALSE(QFile::exists(ExtraDataPath(shell, 2005)));
    EXPECT_FALSE(QFile::exists(ExtraDataPath(shell, 2003)));
    EXPECT_EQ(test::ReadLines(ExtraDataPath(shell, 2009)), QStringList{"\"ST-2001\",2,0,6"});
}

TEST(LibraryFilesTest, ADeleteOrRenumberWhoseExtraDataCannotFollowChangesNothing)
{
    TempLibrary lib;
    const ShellState& shell = lib.state.Shell;
    ASSERT_TRUE(lib.Add(2001, lib.WriteTable("sym.cie", 1, Pattern)).added);
    test::WriteLines(ExtraDataPath(shell, 2001), {"\"ST-2001\",2,0,6"});
    const QByteArray index = test::ReadBytes(shell.LibraryIndexPath);
    // The index is already in place when the extra-data file refuses to move.
    const FileSetFault atExtraData{1, WriteFault::RenameRefused};

    // The fault counts files from 0, so 1 lets the index through and stops the extra-data file.
    // The index then has to be put back, which the byte comparison below verifies.
    LibraryFilesChange change = DeleteLibraryLuminaire(shell, lib.state.Library, 2001, atExtraData);
    EXPECT_FALSE(change.ok);
    EXPECT_EQ(change.error, "The luminaire library file '" + ExtraDataPath(shell, 2001)
                                + "' could not be updated; the library has been left as it was.");
    change = RenumberLibraryLuminaire(shell, lib.state.Library, 2001, 2002, atExtraData);
    EXPECT_FALSE(change.ok);
    // Renumbering reports the path under the new code, because that is the file it was trying to
    // put in place.
    EXPECT_TRUE(change.error.contains("'" + ExtraDataPath(shell, 2002) + "'")) << change.error.toStdString();

    EXPECT_EQ(test::ReadBytes(shell.LibraryIndexPath), index);
    EXPECT_EQ(test::ReadLines(ExtraDataPath(shell, 2001)), QStringList{"\"ST-2001\",2,0,6"});
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, 2001);
    EXPECT_EQ(test::ExtraDataFileNames(lib.dir.path()), QStringList{"SLPH2001.dat"});
    EXPECT_EQ(QDir(lib.dir.path()).entryList({"SL*"}, QDir::Files),
              (QStringList{"SLINDEX.DAT", "SLPH2001.dat", "SLPHOTOM.DAT"}));
}

TEST(LibraryFilesTest, ATruncatedStoreGivesAMessageNamingTheFile)
{
    TempLibrary lib;
    ASSERT_TRUE(lib.Add(2001, lib.WriteTable("full.cie", 0, Pattern)).added);
    QFile store(lib.state.Shell.LibraryPhotometryPath);
    // The full table needs 72 records, so cutting the store at 71 loses just the second half of
    // the last gamma row. Extraction must refuse the whole table and not deliver a partial file.
    ASSERT_TRUE(store.resize(71 * 54));
    const LibraryExtract extract = ExtractLibraryITable(lib.state.Shell, lib.state.Library, 1, lib.Path("#2001"));
    EXPECT_FALSE(extract.Ok);
    EXPECT_EQ(extract.Error, "The luminaire library file '" + lib.state.Shell.LibraryPhotometryPath +
                                 "' ends before the records of luminaire code no. 2001 (records 1 to 72); "
                                 "the file is damaged.");
    EXPECT_FALSE(QFile::exists(lib.Path("#2001")));
}

TEST(LibraryFilesTest, StoringCanBeCalledOnPlainPaths)
{
    // What a build-time tool does to make the default library: no dialog, no state.
    QTemporaryDir dir;
    IntensityTable table;
    table.SymmetryFlag = 1;
    for (int g = 0; g < 36; ++g)
        for (int p = 0; p < 27; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(Pattern(g, p));
    int last = 0;
    // The last argument goes in as the highest record in use and comes back as the new one: 0
    // becomes 36, so the table lies in records 1 to 36.
    ASSERT_TRUE(StorePhotometry(dir.filePath("SLPHOTOM.DAT"), table, true, last));
    EXPECT_EQ(last, 36);
    LibraryEntry entry;
    entry.Code = 9001;
    entry.Symmetry = 1;
    entry.Description = QStringLiteral("SAMPLE              70W HPS");
    entry.FirstRecord = 1;
    entry.LastRecord = 36;
    ASSERT_TRUE(AppendLibraryIndexLine(dir.filePath("SLINDEX.DAT"), entry));
    EXPECT_EQ(test::ReadBytes(dir.filePath("SLINDEX.DAT")), "9001,1,0,\"SAMPLE              70W HPS\",0.1,1,36\r\n");
    const LibraryTableRead read = ReadLibraryTable(dir.filePath("SLPHOTOM.DAT"), entry);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Table.Values[35][26], Pattern(35, 26));
    // Record numbers must stay within the index's 16-bit fields.
    int nearFull = 32767 - 35;
    // 32732 plus the 36 records of a symmetric table is 32768, one more than a signed 16-bit field
    // can hold. The count passed in must stay as it was on refusal, since the caller would go on
    // from it.
    EXPECT_FALSE(StorePhotometry(dir.filePath("SLPHOTOM.DAT"), table, true, nearFull));
    EXPECT_EQ(nearFull, 32767 - 35);
}

} // namespace
} // namespace lumivia
