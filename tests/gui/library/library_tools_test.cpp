// lumivia-tools' library commands: a symmetric and a full I-table added to a copy of the
// application folder, listed, extracted back, deleted and listed again.
#include "library_test_support.h"

#include "../file_size_limit.h"

#include "library_index_file.h"
#include "library_store.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

// Drives the lumivia-tools program as a separate process and judges it by exit status, both output
// streams and the files it leaves behind. TempLibrary supplies the folder and its paths; nothing
// the tool does reaches the in-memory state of the test, so results are read back from disk or
// through a further command. Tools runs one command to its end and returns a ToolRun, while tests
// that need overlapping runs, a file size limit or a redirected output set up their own QProcess.
struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs one command and hands back its exit code and output, decoded in the local 8-bit encoding.
// The folder is both the working directory, so that table names can be relative, and the value of
// --app-folder, which is appended here; callers must leave that option out.
ToolRun Tools(const QStringList& args, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(LUMIVIA_TOOLS_PATH), args + QStringList{"--app-folder", folder});
    // The output is read after the process has ended; QProcess buffers both streams meanwhile, so
    // a long message is not cut off.
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(LibraryToolsTest, AddsRunningAtOnceNeverShareRecordsOrLoseACode)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    // The line number in this file is the thousands digit of the codes: Lumina serves 1000 to 1999
    // and Roadlite 2000 to 2999.
    test::WriteLines(lib.state.Shell.ManufacturersPath, {"Lumina", "Roadlite"});
    // Each table its own values, so that an extract shows whose records it read.
    constexpr int kAdds = 8;
    // Odd tables are symmetric and even ones full, so the runs compete for ranges of 36 and 72
    // records. As g + p is at most 35 + 51 = 86, table i holds values from 100i to 100i + 86 and
    // no two tables have a value in common.
    for (int i = 0; i < kAdds; ++i)
        lib.WriteTable(QStringLiteral("t%1.cie").arg(i), i % 2, [i](int g, int p) { return 100 * i + g + p; });
    std::vector<std::unique_ptr<QProcess>> runs;
    // All eight processes are started before the first is waited for; waiting inside this loop
    // would run them one after another and test nothing about concurrency.
    for (int i = 0; i < kAdds; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(folder);
        process->start(QStringLiteral(LUMIVIA_TOOLS_PATH),
                       {"library-add", QString::number(2001 + i), QStringLiteral("t%1.cie").arg(i), "--description",
                        QStringLiteral("T%1").arg(i), "--lamp", "LED", "--app-folder", folder});
        runs.push_back(std::move(process));
    }
    for (auto& process : runs) {
        // Longer than the usual limit, since an addition may have to wait its turn behind the
        // others.
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    for (int i = 0; i < kAdds; ++i) {
        const QString code = QString::number(2001 + i);
        const ToolRun run = Tools({"library-extract", code, "out.cie"}, folder);
        // A code whose index line was overwritten by a concurrent run fails here, because
        // extraction looks it up in the index.
        ASSERT_EQ(run.status, 0) << code.toStdString() << ": " << run.err.toStdString();
        const QString copy = lib.Path("copy.tmp");
        ASSERT_EQ(ConvertITable(lib.Path("out.cie"), copy).code, kITableValid);
        const IntensityTableRead read = ReadIntensityTable(copy, false);
        ASSERT_TRUE(read.Ok);
        // Reading another luminaire's records would give values off by at least one whole hundred
        // block, so shared or overlapping ranges show up in this comparison.
        for (int g = 0; g < 36; ++g)
            for (int p = 0; p < (i % 2 == 1 ? 27 : 52); ++p)
                ASSERT_EQ(read.Table.Values[g][p], 100 * i + g + p) << code.toStdString();
    }
}

TEST(LibraryToolsTest, AddListExtractDeleteRoundTrip)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    test::WriteLines(lib.state.Shell.ManufacturersPath, {"Lumina", "Roadlite"});
    lib.WriteTable("sym.cie", 1, Pattern);
    lib.WriteTable("full.cie", 0, Pattern);

    ToolRun run = Tools({"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Luminaire code no. 2345 added to Library.\n");
    EXPECT_FALSE(QFile::exists(lib.Path("SLPH2345.dat")));  // nothing to keep beyond the index
    run = Tools({"library-add", "1001", "full.cie", "--description", "WIDE", "--lamp", "400W MH"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Index lines stand in the order of addition, 2345 before 1001, and the record ranges follow
    // that order too. The listing further down is sorted by code instead.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "2345,1,0,\"ROADSTAR            150W HPS\",0.1,1,36\r\n"
              "1001,0,0,\"WIDE                400W MH\",0.1,37,108\r\n");

    // The dialog's checks and messages, on standard error.
    run = Tools({"library-add", "2345", "sym.cie", "--description", "AGAIN", "--lamp", "X"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: LUMINAIRE CODE NO. 2345 ALREADY IN USE\n");
    // Without --lamp the lamp text is empty and is refused just as an empty field of the dialog
    // would be.
    run = Tools({"library-add", "2346", "sym.cie", "--description", "NO LAMP"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: Field is empty, must contain data\n");

    run = Tools({"library-list"}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n"
                       "2345  Roadlite         ROADSTAR             150W HPS\n");

    for (const auto& [code, flag] : {std::pair{"2345", 1}, std::pair{"1001", 0}}) {
        const QString out = QStringLiteral("out%1.cie").arg(code);
        run = Tools({"library-extract", code, out}, folder);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString copy = lib.Path("copy.tmp");
        ASSERT_EQ(ConvertITable(lib.Path(out), copy).code, kITableValid);
        const IntensityTableRead read = ReadIntensityTable(copy, false);
        ASSERT_TRUE(read.Ok);
        // The header of the extracted file carries the library code, although the table files that
        // were added had 0 there.
        EXPECT_EQ(read.Table.LumNumber, QString(code).toInt());
        EXPECT_EQ(read.Table.SymmetryFlag, flag);
        for (int g = 0; g < 36; ++g)
            for (int p = 0; p < (flag == 1 ? 27 : 52); ++p)
                ASSERT_EQ(read.Table.Values[g][p], Pattern(g, p));
    }

    run = Tools({"library-delete", "2345"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = Tools({"library-list"}, folder);
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n");
    run = Tools({"library-extract", "2345", "gone.cie"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: Cannot find luminaire socde no. 2345\n");
    // Deletion takes the line out of the index but leaves the store at 36 + 72 = 108 records; the
    // space is regained later, by a compaction.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 108 * 54);

    // A damaged line is named, left out, and kept in the file by the next rewrite.
    QFile index(lib.state.Shell.LibraryIndexPath);
    ASSERT_TRUE(index.open(QIODevice::Append));
    // The quote after UNCLOSED is missing, so the line cannot be split into its fields. Its code
    // 1002 must not appear in the listing.
    index.write("1002,0,0,\"UNCLOSED,0.1,1,36\r\n");
    index.close();
    run = Tools({"library-list"}, folder);
    // Damage in the index is a warning on standard error, not a failure: the sound luminaires are
    // still listed and the status stays 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "lumivia-tools: The luminaire library index '" + lib.state.Shell.LibraryIndexPath +
                           "' holds 1 damaged line, which is left out of the library; the file itself is kept as it is.\n");
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n");
    run = Tools({"library-delete", "1001"}, folder);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "1002,0,0,\"UNCLOSED,0.1,1,36\r\n");

    // A luminaire added with its flux and power keeps them in its own data file (the figures
    // not given left empty). A figure out of range refuses the addition before anything is added.
    run = Tools({"library-add", "2346", "sym.cie", "--description", "BRIGHT", "--lamp", "LED", "--flux", "1001"}, folder);
    EXPECT_EQ(run.status, 1);
    // The damaged line is still in the index, so just the end of standard error is compared, which
    // leaves room for a notice about that line ahead of the message.
    EXPECT_TRUE(run.err.endsWith("lumivia-tools: Flux range is between 1 to 1000 Kilolumens.\n")) << run.err.toStdString();
    run = Tools({"library-add", "2346", "sym.cie", "--description", "BRIGHT", "--lamp", "LED", "--power", "0"}, folder);
    EXPECT_EQ(run.status, 1);
    // Both refused additions must have left the index alone; the same code 2346 is then accepted
    // below.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "1002,0,0,\"UNCLOSED,0.1,1,36\r\n");
    EXPECT_TRUE(run.err.contains("lumivia-tools: Input power must be a number of watts")) << run.err.toStdString();
    run = Tools({"library-add", "2346", "sym.cie", "--description", "BRIGHT", "--lamp", "LED", "--flux", "10.58",
                 "--power", "76.7"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The flux is the fifth field and the power the eighth; the two between them were not given
    // and stay empty, not zero.
    EXPECT_EQ(test::ReadBytes(lib.Path("SLPH2346.dat")), "\"\",-1,0,0,10.58,,,76.7\r\n");
}

// A real short write: the tool runs with a file size limit (and the signal that would end
// it ignored), so that the compacted store it writes is cut off by the system.
TEST(LibraryToolsTest, ACompactionCutShortByTheDiskLeavesTheLibraryWholeAndFails)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    const ShellState& shell = lib.state.Shell;
    // 20 live full tables at the top of the store; everything below them is dead.
    IntensityTable table;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < kFullPlaneCount; ++p)
            table.Values[g][p] = static_cast<std::int16_t>(Pattern(g, p));
    QStringList lines;
    for (int i = 0; i < 20; ++i) {
        // Places the tables back to back so that the last one ends exactly at kMaxPhotomRecord:
        // for i = 19 the start value is 72 below it. With no record number free above, the next
        // addition has to compact the store first.
        int last = kMaxPhotomRecord - (20 - i) * 72;
        // The entry has to be built before StorePhotometry runs, because that call moves last on
        // to the end of the table just written.
        const LibraryEntry entry{static_cast<std::int16_t>(1001 + i), 0, 0, QStringLiteral("L"), 0.1f,
                                 static_cast<std::int16_t>(last + 1), static_cast<std::int16_t>(last + 72)};
        ASSERT_TRUE(StorePhotometry(shell.LibraryPhotometryPath, table, false, last));
        lines << LibraryIndexLine(entry);
    }
    test::WriteLines(shell.LibraryIndexPath, lines);
    lib.WriteTable("sym.cie", 1, Pattern);
    const QByteArray index = test::ReadBytes(shell.LibraryIndexPath);
    const QByteArray store = test::ReadBytes(shell.LibraryPhotometryPath);
    const QStringList args{"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS",
                           "--app-folder", folder};

    // 40 KB holds the I-table's scratch copy, not the 78 KB of the compacted store.
    QProcess limited;
    limited.setWorkingDirectory(folder);
    // The 20 live tables need 1440 * 54 = 77760 bytes once compacted, so a limit of 40960 stops
    // the write about halfway.
    test::LimitFileSize(limited, 40960);
    limited.start(QStringLiteral(LUMIVIA_TOOLS_PATH), args);
    ASSERT_TRUE(limited.waitForFinished(30000));
    // Shows that the tool met the write error itself and ended in its own time, and was not killed
    // by the signal for exceeding the limit.
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(limited.readAllStandardError());
    EXPECT_TRUE(err.contains("'" + shell.LibraryPhotometryPath + "'")) << err.toStdString();
    // Compaction gives the live tables new record numbers, so index and store must change
    // together. A new index with the old store, or the reverse, would point luminaires at the
    // wrong records.
    EXPECT_EQ(test::ReadBytes(shell.LibraryIndexPath), index);
    EXPECT_EQ(test::ReadBytes(shell.LibraryPhotometryPath), store);
    EXPECT_EQ(QDir(folder).entryList({"SL*"}, QDir::Files), (QStringList{"SLINDEX.DAT", "SLPHOTOM.DAT"}));

    // Without the limit the same addition takes the dead records back and goes in.
    const ToolRun run = Tools(args.mid(0, 7), folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The store shrinks to the 1440 live records plus 36 new ones, which take 1441 to 1476.
    EXPECT_EQ(test::ReadBytes(shell.LibraryPhotometryPath).size(), (20 * 72 + 36) * 54);
    EXPECT_TRUE(test::ReadBytes(shell.LibraryIndexPath).endsWith("2345,1,0,\"ROADSTAR            150W HPS\",0.1,1441,1476\r\n"));
}

// The table's working copy is made in the system's temporary folder; when even that cannot
// be written, the message says so and why, rather than calling the table bad.
TEST(LibraryToolsTest, AWorkingCopyTheDiskRefusesIsNotTakenForABadTable)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    lib.WriteTable("sym.cie", 1, Pattern);
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());

    // 2 KB: room for the lock file, not for the 5 KB copy of the table.
    QProcess limited;
    limited.setWorkingDirectory(folder);
    // Starts from the current environment because setProcessEnvironment replaces the whole set; a
    // fresh one holding just TMPDIR would lose what the program may need to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On Unix, Qt takes its temporary folder from TMPDIR, so the working copy lands in a folder
    // this test knows and can look for in the message.
    environment.insert("TMPDIR", temp.path());
    limited.setProcessEnvironment(environment);
    test::LimitFileSize(limited, 2048);
    limited.start(QStringLiteral(LUMIVIA_TOOLS_PATH), {"library-add", "2345", "sym.cie", "--description", "ROADSTAR",
                                                       "--lamp", "150W HPS", "--app-folder", folder});
    ASSERT_TRUE(limited.waitForFinished(30000));
    EXPECT_EQ(limited.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(limited.readAllStandardError());
    EXPECT_FALSE(err.contains("DATA NOT IN CIE STANDARD FORMAT")) << err.toStdString();
    // The message has to name both files: the table the user gave and, checked next, the working
    // copy that could not be written.
    EXPECT_TRUE(err.contains(QDir(folder).filePath("sym.cie"))) << err.toStdString();
    EXPECT_TRUE(err.contains("'" + temp.path() + "/")) << err.toStdString();
    // The words in brackets are the system's own text for exceeding a file size limit.
    EXPECT_TRUE(err.contains("could not be written (File too large)")) << err.toStdString();
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
    // No scratch file may remain in the application folder after the failure.
    EXPECT_TRUE(QDir(folder).entryList({"tf-p*"}).isEmpty());
}

TEST(LibraryToolsTest, AListThatCannotBeWrittenEndsWithAFailure)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    lib.WriteTable("sym.cie", 1, Pattern);
    // The library needs at least one luminaire, or the listing would have nothing to write and
    // could not fail.
    ASSERT_EQ(Tools({"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS"}, folder).status, 0);
    // The device exists on Linux but not on every Unix; it accepts being opened and refuses each
    // write as if the disk were full.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(LUMIVIA_TOOLS_PATH), {"library-list", "--app-folder", folder});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Buffered output can seem to succeed until it is flushed, so the tool has to learn of the
    // error before it settles its exit status.
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
              "lumivia-tools: the output could not be written.\n");
}

TEST(LibraryToolsTest, AddRefusesACommaInTheTextsAndLeavesTheLibraryAsItWas)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    lib.WriteTable("sym.cie", 1, Pattern);
    ToolRun run = Tools({"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS"}, folder);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);

    // Tries the comma in the description and in the lamp separately, so that a check on one of the
    // two fields alone would not pass. The comma separates the fields of an index line.
    for (const QStringList& texts : {QStringList{"ROADSTAR, SEMI", "150W HPS"}, QStringList{"ROADSTAR", "150W,HPS"}}) {
        run = Tools({"library-add", "2346", "sym.cie", "--description", texts[0], "--lamp", texts[1]}, folder);
        EXPECT_NE(run.status, 0) << texts.join('|').toStdString();
        EXPECT_EQ(run.err, "lumivia-tools: A comma (',') is not allowed in the text field/s on the screen.  "
                           "Please remove it and continue with the program.\n");
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
    }
}

} // namespace
} // namespace lumivia

namespace lumivia {
namespace {

// The scratch files of a change killed part-way are cleared by the next command, as the
// desktop program's start clears them; a fresh one (another change under way) is left.
TEST(LibraryToolsTest, TheNextCommandClearsScratchFilesAKilledChangeLeft)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    const QString left = lib.Path("tf-p123456.tmp");
    const QString fresh = lib.Path("tf-p123457.tmp");
    for (const QString& path : {left, fresh})
        test::WriteLines(path, {"scratch"});
    QFile old(left);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // Sets the modification time one hour back, which is what tells an abandoned scratch file from
    // one in use. The file must be open for the time to be set.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();
    // Listing changes nothing in the library itself, so this shows that the clearing does not
    // depend on a command that writes.
    EXPECT_EQ(Tools({"library-list"}, folder).status, 0);
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(fresh));
}

} // namespace
} // namespace lumivia
