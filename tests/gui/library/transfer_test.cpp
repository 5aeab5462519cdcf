// Export and import of the library through the export folder, and the manufacturer names.
#include "library_test_support.h"

#include "forms/frm_import.h"
#include "forms/frm_manufact.h"
#include "library_transfer.h"
#include "luminaire_description.h"

#include <QLineEdit>

#include <map>

namespace lumivia {
namespace {

using test::TempLibrary;

// Opened without text mode, so "\r\n" reaches the disk unchanged. A failed ASSERT leaves only this
// helper, not the test that called it.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Works on a small library of three files in a temporary folder. Tests go either through the
// FrmImport dialog or through the Export and Import helpers, which skip the dialog and can make a
// chosen write fail.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three files agree with each other: the index gives luminaire 2001 the records 1 to
        // 36, and the photometry file holds 36 records of 54 bytes.
        Write(lib.state.Shell.LibraryIndexPath, "2001,1,0,\"A\",0.1,1,36\r\n");
        Write(lib.state.Shell.LibraryPhotometryPath, QByteArray(36 * 54, '\x01'));
        Write(lib.state.Shell.ManufacturersPath, "Roadlite\r\n");
        context.desktop = lib.desktop();
        context.state = &lib.state;
        // Ending the program is only counted, so the test carries on and can check that it was
        // asked for exactly when it should be.
        context.endProgram = [this] { ++ended; };
    }
    // The name is appended directly, which relies on ExportFolder ending with a separator.
    QString Exported(const char* name) const { return ExportFolder(lib.state.Shell) + name; }
    // Export and import through their logic; what they report is shown through the fake,
    // as the dialog shows it.
    bool Export()
    {
        const Reported<bool> exported = ExportLibrary(lib.desktop(), lib.state.Shell);
        lib.fake.Show(exported.notices);
        return exported.result;
    }
    // By default no fault is set. A caller can pass a bare WriteFault, or a pair of file position
    // and fault to fail at one step of the set.
    ImportResult Import(const QString& path, FileSetFault fault = {})
    {
        const Reported<ImportResult> imported = ImportLibrary(lib.desktop(), lib.state.Shell, path, {}, fault);
        lib.fake.Show(imported.notices);
        return imported.result;
    }

    TempLibrary lib;
    LibraryContext context;
    int ended = 0;
};

TEST_F(TransferTest, ExportTwiceReplacesTheCopiesWithProgressAndDelays)
{
    // The second argument chooses the mode: 0 exports, 1 imports.
    FrmImport form(context, 0);
    EXPECT_EQ(form.windowTitle(), " Luminaire Library - Export");
    EXPECT_TRUE(form.Text().endsWith("To continue - Click on the Export button."));
    EXPECT_FALSE(form.PathBox()->isHidden());  // where the copies go, the usual folder at first
    EXPECT_EQ(form.PathBox()->text(), ExportFolder(lib.state.Shell));
    EXPECT_FALSE(form.ProgressVisible());
    // Taken before the action so that only the clock reads of this export are counted.
    const int readsBefore = lib.fake.clockReads();
    ASSERT_TRUE(form.Action());
    // The four steps are followed by 0, which puts the progress display back to its start.
    EXPECT_EQ(form.ProgressSteps(), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_GE(lib.fake.clockReads() - readsBefore, 3 * 200);  // three two-second waits
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Library files exported to folder:-\n\n" + ExportFolder(lib.state.Shell)});
    EXPECT_EQ(test::ReadBytes(Exported("SLINDEX.DAT")), "2001,1,0,\"A\",0.1,1,36\r\n");
    EXPECT_EQ(test::ReadBytes(Exported("Lumivia-Manufacturers.cfg")), "Roadlite\r\n");

    // The source changes between the two exports, so the new bytes in the folder prove that the
    // earlier copy was replaced and not left in place.
    Write(lib.state.Shell.LibraryIndexPath, "2002,1,0,\"B\",0.1,1,36\r\n");
    FrmImport again(context, 0);
    ASSERT_TRUE(again.Action());
    EXPECT_EQ(test::ReadBytes(Exported("SLINDEX.DAT")), "2002,1,0,\"B\",0.1,1,36\r\n");
    // The exact listing also shows that no temporary or backup file stays beside the three copies.
    EXPECT_EQ(QDir(ExportFolder(lib.state.Shell)).entryList(QDir::Files),
              (QStringList{"Lumivia-Manufacturers.cfg", "SLINDEX.DAT", "SLPHOTOM.DAT"}));
}

// Export asks where: Browse names the folder by its index file; the application folder itself
// is refused, since the copies would be written over the library.
TEST_F(TransferTest, ExportGoesWhereTheUserChooses)
{
    FrmImport form(context, 0);
    const QString elsewhere = lib.Path("backups/2026");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    lib.fake.QueueFile(elsewhere + "/SLINDEX.DAT");
    form.Browse();
    ASSERT_FALSE(lib.fake.dialogs().empty());
    // It is a save dialog because the index file it names need not exist in the chosen folder yet.
    EXPECT_EQ(lib.fake.dialogs().back().kind, FakeDialog::Kind::Save);
    EXPECT_EQ(lib.fake.dialogs().back().request.presetName, "SLINDEX.DAT");
    // The box takes the folder with a closing separator, not the file name that was picked.
    EXPECT_EQ(form.PathBox()->text(), QDir(elsewhere).absolutePath() + QDir::separator());
    ASSERT_TRUE(form.Action());
    EXPECT_EQ(test::ReadBytes(elsewhere + "/SLINDEX.DAT"), "2001,1,0,\"A\",0.1,1,36\r\n");
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Library files exported to folder:-\n\n" + form.PathBox()->text()});
    // The usual export folder must stay untouched once another one is chosen.
    EXPECT_FALSE(QFile::exists(Exported("SLINDEX.DAT")));

    const QByteArray library = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    // An empty path is refused with the same message as the application folder itself.
    for (const QString& own : {lib.state.Shell.AppPath, QString()}) {
        lib.fake.ClearRecords();
        FrmImport here(context, 0);
        here.PathBox()->setText(own);
        EXPECT_FALSE(here.Action()) << own.toStdString();
        EXPECT_EQ(lib.MessageTexts(), QStringList{"The library cannot be exported into the application folder "
                                                  "itself: choose another folder."});
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), library);
    }
}

TEST_F(TransferTest, ImportChecksThePathCopiesBackAndEndsTheProgram)
{
    ASSERT_TRUE(Export());
    // The library is changed after the export, so the old contents can only come back through the
    // import.
    Write(lib.state.Shell.LibraryIndexPath, "changed since\r\n");
    Write(lib.state.Shell.ManufacturersPath, "Other\r\n");
    lib.fake.ClearRecords();

    FrmImport form(context, 1);
    EXPECT_EQ(form.windowTitle(), " Luminaire Library - Import");
    EXPECT_EQ(form.PathBox()->text(), ExportFolder(lib.state.Shell) + "SLINDEX.DAT");
    // This file exists, but only the index file may name the set, so it is refused by its name
    // before anything is copied.
    form.PathBox()->setText(Exported("SLPHOTOM.DAT"));
    EXPECT_FALSE(form.Action());
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Invalid Import/Export file selected, try again"});
    // Here the name is right and the file is missing, which gives the other message. The earlier
    // one is still recorded, hence last().
    form.PathBox()->setText(lib.Path("elsewhere/SLINDEX.DAT"));
    EXPECT_FALSE(form.Action());
    EXPECT_EQ(lib.MessageTexts().last(), "Cannot find file '" + lib.Path("elsewhere/SLINDEX.DAT") + "'");
    EXPECT_EQ(ended, 0);

    // Browse gives the name without the application folder; lower case is accepted.
    QFile::rename(Exported("SLINDEX.DAT"), Exported("slindex.dat"));
    // The queued path is absolute, but the box shows it relative to the application folder, and
    // the import below must still find it.
    lib.fake.QueueFile(Exported("slindex.dat"));
    form.Browse();
    EXPECT_EQ(form.PathBox()->text(), "Lumivia-Export_Library/slindex.dat");
    lib.fake.ClearRecords();
    EXPECT_TRUE(form.Action());
    EXPECT_EQ(form.ProgressSteps(), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Library files have been imported successfully.\n\n"
                                              "For changes to take effect the Lumivia software will have to be "
                                              "re-started.\n\nProgram will now Terminate."});
    // Only the successful import ends the program, and only once; the two refused attempts left
    // the count at 0.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "2001,1,0,\"A\",0.1,1,36\r\n");
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.ManufacturersPath), "Roadlite\r\n");
}

TEST_F(TransferTest, AFailedOrIncompleteImportLeavesTheLibraryWhole)
{
    ASSERT_TRUE(Export());
    Write(Exported("SLINDEX.DAT"), "9001,1,0,\"NEW\",0.1,1,36\r\n");
    // Kept to compare with after both attempts, since the exported index now differs from it.
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    lib.fake.ClearRecords();
    EXPECT_EQ(Import(Exported("SLINDEX.DAT"), WriteFault::DiskFull),
              ImportResult::Failed);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
    // The new files are prepared under the ending .import, and none of them may stay behind after
    // a failure.
    EXPECT_TRUE(QDir(lib.dir.path()).entryList({"*.import"}, QDir::Files).isEmpty());

    QFile::remove(Exported("SLPHOTOM.DAT"));
    lib.fake.ClearRecords();
    // A set with a missing file is Refused, not Failed: nothing has been written at that point.
    EXPECT_EQ(Import(Exported("SLINDEX.DAT")), ImportResult::Refused);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Cannot find file '" + Exported("SLPHOTOM.DAT") + "'"});
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);

    // Positions count from 1, so the last slash of "a/b/c" is at 4. An empty search text gives 0,
    // the same as not found.
    EXPECT_EQ(FindLast("a/b/c", "/"), 4);
    EXPECT_EQ(FindLast("abc", ""), 0);
    // The backslash counts as a separator too, and a name without any separator comes back whole.
    EXPECT_EQ(FileNamePart("C:\\x\\SLINDEX.DAT"), "SLINDEX.DAT");
    EXPECT_EQ(FileNamePart("SLINDEX.DAT"), "SLINDEX.DAT");
}

TEST_F(TransferTest, AnImportThatFailsPartWayLeavesTheWholeOldLibrary)
{
    ASSERT_TRUE(Export());
    Write(Exported("SLINDEX.DAT"), "9001,1,0,\"NEW\",0.1,1,36\r\n");
    Write(Exported("SLPHOTOM.DAT"), QByteArray(36 * 54, '\x02'));
    // The names file cannot be replaced: something else has taken its name.
    QFile::remove(lib.state.Shell.ManufacturersPath);
    // Making a folder inside gives the names path a folder that is not empty, so no file can take
    // its place.
    ASSERT_TRUE(QDir().mkpath(lib.state.Shell.ManufacturersPath + "/in-the-way"));
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);
    lib.fake.ClearRecords();
    // The names file comes third in the set, after the index and the photometry. Both may already
    // have been replaced when it fails, so they have to be put back.
    EXPECT_EQ(Import(Exported("SLINDEX.DAT")), ImportResult::Failed);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
    ASSERT_EQ(lib.MessageTexts().size(), 1);
    EXPECT_TRUE(lib.MessageTexts()[0].contains(lib.state.Shell.ManufacturersPath)) << lib.MessageTexts()[0].toStdString();
    // No backup or temporary file is left. The names file is missing from the list because a
    // folder now has its name and only files are listed.
    EXPECT_EQ(QDir(lib.dir.path()).entryList(QDir::Files),
              (QStringList{"SLINDEX.DAT", "SLPHOTOM.DAT"}));
}

// Every file of the application folder with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder)
{
    // Keyed by name, so two snapshots are equal only if the same files exist with the same bytes.
    // Subfolders, and with them the export folder, are left out.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = test::ReadBytes(folder + "/" + name);
    return files;
}

TEST_F(TransferTest, AFailureAtAnyStepOfTheImportPutsTheWholeOldLibraryBack)
{
    const ShellState& shell = lib.state.Shell;
    ASSERT_TRUE(Export());
    // Two luminaires now, with records 1 to 36 and 37 to 72, so the photometry file written next
    // needs 72 records of 54 bytes.
    Write(Exported("SLINDEX.DAT"), "2001,1,0,\"NEW\",0.1,1,36\r\n9001,1,0,\"NEW\",0.1,37,72\r\n");
    Write(Exported("SLPHOTOM.DAT"), QByteArray(72 * 54, '\x02'));
    Write(Exported("Lumivia-Manufacturers.cfg"), "Elsewhere\r\n");
    Write(Exported("SLPH2001.dat"), "\"NEW-1\",1,0,6\r\n");
    Write(Exported("SLPH9001.dat"), "\"NEW-9\",1,0,6\r\n");
    // The extra data covers the three cases: 2001 exists on both sides and is replaced, 9001 only
    // in the import and is added, 2003 only here and is removed.
    Write(ExtraDataPath(shell, 2001), "\"OLD-1\",0,0,5\r\n");
    Write(ExtraDataPath(shell, 2003), "\"OLD-3\",0,0,5\r\n");
    const std::map<QString, QByteArray> before = Snapshot(lib.dir.path());

    // The set in the order it is replaced: the three files, the imported extra data (one
    // replacing a file, one new), the old extra data that goes.
    const QStringList files{shell.LibraryIndexPath, shell.LibraryPhotometryPath, shell.ManufacturersPath,
                            ExtraDataPath(shell, 2001), ExtraDataPath(shell, 9001), ExtraDataPath(shell, 2003)};
    // Two kinds of fault at each of six files make twelve failed imports. They run on the same
    // folder without resetting it, so something left over from one round would also show in the
    // next.
    for (const WriteFault fault : {WriteFault::DiskFull, WriteFault::RenameRefused}) {
        for (int file = 0; file < files.size(); ++file) {
            lib.fake.ClearRecords();
            EXPECT_EQ(Import(Exported("SLINDEX.DAT"), {file, fault}),
                      ImportResult::Failed);
            EXPECT_TRUE(Snapshot(lib.dir.path()) == before) << file;
            // Exactly one message, naming the file whose turn it was. This ties the fault's
            // position to the order of the list above.
            EXPECT_EQ(lib.MessageTexts(), QStringList{"The luminaire library file '" + files[file]
                                                      + "' could not be updated; the library has been left as it was."});
        }
    }

    // The same set goes through without a fault, so the failures above came from the faults and
    // not from the files.
    ASSERT_EQ(Import(Exported("SLINDEX.DAT")), ImportResult::Imported);
    EXPECT_EQ(test::ReadBytes(shell.LibraryIndexPath), test::ReadBytes(Exported("SLINDEX.DAT")));
    EXPECT_EQ(test::ReadBytes(shell.LibraryPhotometryPath), QByteArray(72 * 54, '\x02'));
    EXPECT_EQ(test::ReadBytes(shell.ManufacturersPath), "Elsewhere\r\n");
    EXPECT_EQ(test::ReadBytes(ExtraDataPath(shell, 2001)), "\"NEW-1\",1,0,6\r\n");
    EXPECT_EQ(test::ReadBytes(ExtraDataPath(shell, 9001)), "\"NEW-9\",1,0,6\r\n");
    EXPECT_EQ(test::ExtraDataFileNames(lib.dir.path()), (QStringList{"SLPH2001.dat", "SLPH9001.dat"}));
}

TEST_F(TransferTest, ExtraDataFilesTravelWithTheLibraryAndNoOthers)
{
    const ShellState& shell = lib.state.Shell;
    Write(shell.LibraryIndexPath, "2001,1,0,\"A\",0.1,1,36\r\n2002,1,0,\"B\",0.1,1,36\r\n");
    Write(ExtraDataPath(shell, 2001), "\"ST-1\",2,0,6\r\n");
    Write(ExtraDataPath(shell, 2005), "\"DELETED\",0,0,5\r\n");  // of no luminaire in the index
    QDir().mkpath(ExportFolder(shell));
    // Left from an earlier export and belonging to no luminaire in the index; the new export has
    // to clear it away.
    Write(Exported("SLPH2007.dat"), "\"EARLIER EXPORT\",0,0,5\r\n");
    ASSERT_TRUE(Export());
    EXPECT_EQ(test::ReadBytes(Exported("SLPH2001.dat")), "\"ST-1\",2,0,6\r\n");
    // Only 2001 is both in the index and has extra data: 2002 has none, 2005 is not in the index
    // and 2007 was stale.
    EXPECT_EQ(test::ExtraDataFileNames(ExportFolder(shell)), QStringList{"SLPH2001.dat"});

    // The library here has changed since: its extra data gives way to the imported one's.
    Write(ExtraDataPath(shell, 2001), "\"LOCAL\",0,0,5\r\n");
    Write(ExtraDataPath(shell, 2003), "\"LOCAL\",0,0,5\r\n");
    ASSERT_EQ(Import(Exported("SLINDEX.DAT")), ImportResult::Imported);
    EXPECT_EQ(test::ReadBytes(ExtraDataPath(shell, 2001)), "\"ST-1\",2,0,6\r\n");
    EXPECT_EQ(test::ExtraDataFileNames(lib.dir.path()), QStringList{"SLPH2001.dat"});

    // An export made before extra data travelled still imports, and leaves none behind.
    QFile::remove(Exported("SLPH2001.dat"));
    lib.fake.ClearRecords();
    ASSERT_EQ(Import(Exported("SLINDEX.DAT")), ImportResult::Imported);
    // The single message is the one reporting success; the missing extra data is not reported.
    EXPECT_EQ(lib.MessageTexts().size(), 1);
    EXPECT_TRUE(test::ExtraDataFileNames(lib.dir.path()).isEmpty());
}

TEST_F(TransferTest, ManufacturerNamesAreCheckedAndWritten)
{
    FrmManufact form(context);
    // Fields are numbered from 1 like ManufacturerNames, and show the name after a leading blank.
    EXPECT_EQ(form.NameField(1)->text(), " Manufacturer #1");
    EXPECT_EQ(form.NameField(2)->text(), " Roadlite");
    // Blanks alone count as empty. Ok() then refuses, and the field at fault is selected for
    // correction.
    form.NameField(3)->setText("   ");
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(form.SelectedField(), 3);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Manufacturer name field cannot be blank"});
    form.NameField(3)->setText(" Lumina Pty ");
    EXPECT_TRUE(form.Ok());
    // The blanks around the new name are trimmed, and all nine names are written, one to a line,
    // not just the changed one.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.ManufacturersPath),
              "Manufacturer #1\r\nRoadlite\r\nLumina Pty\r\nManufacturer #4\r\nManufacturer #5\r\n"
              "Manufacturer #6\r\nManufacturer #7\r\nManufacturer #8\r\nMiscellaneous\r\n");
    EXPECT_EQ(lib.state.Shell.ManufacturerNames[3], "Lumina Pty");
    EXPECT_EQ(lib.state.Shell.ManufacturerNames[9], "Miscellaneous");
    // Entry 10 is the heading of the combined list, not a manufacturer: it stays in the state but
    // is not written to the file.
    EXPECT_EQ(lib.state.Shell.ManufacturerNames[10], "Combined List  ");
}

} // namespace
} // namespace lumivia
