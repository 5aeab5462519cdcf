// The application folder as the build stages it: the first start restores the default
// library, which holds the two shipped luminaires under their manufacturers' codes, each
// coming out of the library exactly as the photometry import converts its file; the
// sample Lum3.cie is the Hella luminaire.
#include "library_test_support.h"
#include "startup_test_support.h"

#include "intensity_table.h"
#include "itable_check.h"
#include "library_extract.h"
#include "library_list.h"
#include "photometry_import.h"

namespace lumivia {
namespace {

struct ShippedLuminaire {
    int code;
    const char* file;
    std::optional<double> lumens;  // empty: as the file states
    const char* description;       // 20 characters of description, then the lamp type
    int symmetry;
    int firstRecord;
    int lastRecord;
    const char* listLine;
};

const ShippedLuminaire kShipped[] = {
    {1001, "HellaEcoLight_2070lm_LDT.ies", 2070.0, "LED 8 NS 010 758-014LED module 2070 lm", 0, 1, 72,
     "1001  Hella            LED 8 NS 010 758-014 LED module 2070 lm"},
    {2001, "TX033306.ies", std::nullopt, "9701SG/60HIT-CE/OD  1 x HIT-CE/OD 60W", 1, 73, 108,
     "2001  TRILUX           9701SG/60HIT-CE/OD   1 x HIT-CE/OD 60W"},
};

// The I-table the converter makes of a shipped file.
IntensityTable Converted(const ShippedLuminaire& luminaire)
{
    PhotometryImportOptions options;
    options.Lumens = luminaire.lumens;
    const PhotometryImport import =
        ImportPhotometry(QStringLiteral(SHIPPED_LUMINAIRES_DIR "/") + luminaire.file, options);
    EXPECT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
    return import.Table;
}

class ShippedLibraryTest : public testing::AppFolderTest {
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        // A fresh folder: no library yet, the staged backups, names and sample table.
        QFile::remove(app_ + "SLINDEX.DAT");
        QFile::remove(app_ + "SLPHOTOM.DAT");
        for (const char* name : {"SLINDEX.DA_", "SLPHOTOM.DA_", "Lumivia-Manufacturers.cf_", "Lum3.cie"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIVIA_APP_DIR "/") + name, app_ + name)) << name;
    }

    // Checks a table file the way the program reads one and returns its table.
    IntensityTable Checked(const QString& path)
    {
        const QString copy = app_ + "check.tmp";
        EXPECT_EQ(ConvertITable(path, copy).code, kITableValid) << path.toStdString();
        const IntensityTableRead read = ReadIntensityTable(copy, false);
        EXPECT_TRUE(read.Ok) << read.Error.toStdString();
        return read.Table;
    }
};

void ExpectSameValues(const IntensityTable& actual, const IntensityTable& expected, const char* what)
{
    ASSERT_EQ(actual.SymmetryFlag, expected.SymmetryFlag) << what;
    const int planes = expected.SymmetryFlag == 1 ? kHalfPlaneCount : kFullPlaneCount;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < planes; ++p)
            ASSERT_EQ(actual.Values[g][p], expected.Values[g][p]) << what << " at gamma " << g + 1 << ", plane " << p + 1;
}

TEST_F(ShippedLibraryTest, TheFirstStartRestoresTheTwoShippedLuminairesAndLum3IsTheHella)
{
    ASSERT_EQ(RunStartUp(), StartUpOutcome::Running) << MessageTexts().join("|").toStdString();
    EXPECT_TRUE(fake_.messages().empty()) << MessageTexts().join("|").toStdString();
    EXPECT_EQ(testing::ReadFile(app_ + "SLINDEX.DAT"), testing::ReadFile(app_ + "SLINDEX.DA_"));
    EXPECT_EQ(state_.Shell.ManufacturerNames[1], "Hella");
    EXPECT_EQ(state_.Shell.ManufacturerNames[2], "TRILUX");
    EXPECT_EQ(state_.Shell.ManufacturerNames[3], "Manufacturer #3");

    const LibraryState& library = state_.Library;
    ASSERT_EQ(library.LibraryCount, 2);
    EXPECT_EQ(library.LastPhotomRecord, 108);
    EXPECT_EQ(QFileInfo(app_ + "SLPHOTOM.DAT").size(), 108 * 54);
    for (int i = 0; i < 2; ++i) {
        const ShippedLuminaire& shipped = kShipped[i];
        SCOPED_TRACE(shipped.file);
        const LibraryEntry& entry = library.LibraryEntries[i];
        EXPECT_EQ(entry.Code, shipped.code);
        EXPECT_EQ(entry.Symmetry, shipped.symmetry);
        EXPECT_EQ(entry.Grid, 0);
        EXPECT_EQ(entry.Description, shipped.description);
        EXPECT_EQ(entry.FirstRecord, shipped.firstRecord);
        EXPECT_EQ(entry.LastRecord, shipped.lastRecord);
        EXPECT_EQ(LibraryListLine(entry, state_.Shell.ManufacturerNames), shipped.listLine);

        const QString extracted = LibraryITablePath(state_.Shell, shipped.code);
        const LibraryExtract extract = ExtractLibraryITable(state_.Shell, library, i + 1, extracted);
        ASSERT_TRUE(extract.Ok) << extract.Error.toStdString();
        const IntensityTable table = Checked(extracted);
        EXPECT_EQ(table.LumNumber, shipped.code);
        EXPECT_EQ(table.Description, shipped.description);
        ExpectSameValues(table, Converted(shipped), "library extract against the converter");
    }

    // The sample table is the Hella luminaire: as converted, and as the library holds it.
    const IntensityTable sample = Checked(app_ + "Lum3.cie");
    EXPECT_TRUE(sample.Description.startsWith("LED Leuchte Hella 8 NS 010 758-014"));
    ExpectSameValues(sample, Converted(kShipped[0]), "Lum3.cie against the converter");
    ExpectSameValues(sample, Checked(LibraryITablePath(state_.Shell, 1001)), "Lum3.cie against library 1001");
}

} // namespace
} // namespace lumivia
