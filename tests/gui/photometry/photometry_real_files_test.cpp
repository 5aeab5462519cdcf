// Photometry import of real manufacturers' files: every file of the project's shared
// photometric data, the shipped luminaires as the build and the example job use them,
// and the command line.
#include "itable_check.h"
#include "itable_writer.h"
#include "photometry_file_builders.h"
#include "photometry_import.h"
#include "photometry_test_support.h"
#include "uwlr_geometry.h"

#include <QDirIterator>
#include <QProcess>

#include <cmath>
#include <map>

namespace lumivia {
namespace {

QString SharedPhotometryDir()
{
    // An unset variable and an empty one both read as an empty string, so either falls back to the
    // folder compiled in.
    const QString fromEnvironment = qEnvironmentVariable("LUMIVIA_SHARED_PHOTOMETRY");
    return fromEnvironment.isEmpty() ? QStringLiteral(SHARED_PHOTOMETRY_DIR) : fromEnvironment;
}

// The flux of the I-table's two halves, C 0-180 (towards the road) and C 180-360,
// integrated on a 1 degree grid through the table's own bilinear interpolation.
std::pair<double, double> HalfFluxes(const IntensityTable& table)
{
    constexpr double step = 3.14159265358979 / 180.0;
    double road = 0;
    double house = 0;
    // Samples sit at cell centres, 0.5 to 179.5 in gamma and 0.5 to 359.5 in C, so none falls on C
    // 0 or C 180 and each belongs to exactly one half.
    for (double g = 0.5; g < 180; g += 1)
        for (double c = 0.5; c < 360; c += 1) {
            // Intensity times the cell's solid angle, sin(gamma) dgamma dC in radians. The sine
            // shrinks the cells near the poles; without it the directions close to gamma 0 and 180
            // would count far too much.
            const double flux = IntensityAt(table, static_cast<float>(c), static_cast<float>(g)) * std::sin(g * step)
                              * step * step;
            (c < 180 ? road : house) += flux;
        }
    return {road, house};
}

// Expected results for one known file, looked up by file name. A file without an entry still has
// to pass the conversion, road side and flux checks.
struct Reference {
    double lumens;          // luminaire flux found by integrating the file (data README)
    std::optional<int> streetSide;  // the file's C of the street side (data README)
    double watts;           // the input power the file states (IES input watts, EULUMDAT lamp watts)
};

// Takes each file through the whole chain: import, write as an I-table, convert to a working copy,
// read back. Light is then measured on the table read back, not on the one in memory, so losses in
// the text format count too.
TEST(PhotometryRealFilesTest, EverySharedFileConvertsToAValidTableWithItsStreetSideAndFlux)
{
    const QDir folder(SharedPhotometryDir());
    if (!folder.exists())
        GTEST_SKIP() << "the shared photometric data is not at " << folder.path().toStdString()
                     << " (set LUMIVIA_SHARED_PHOTOMETRY to its folder to run this test)";
    const std::map<QString, Reference> references{
        {"HellaEcoLight_2070lm_LDT.ies", {2071, 90, 100}},
        {"TX033306.ies", {5209, 270, 66}},
        {"ITALO 1 5P5 S05 3.140-3M.IES", {10580, 0, 76.7}},
        {"S01.01.02.354_MAXWELL-8-T4 LUXEON 5050 Square with glass-MEASURED_IESNA.ies", {1000, 0, 29.343}},
        {"S01.01.02.354_MAXWELL-8-T4 LUXEON 5050 Square with glass-MEASURED_CIE.IES", {1000, 90, 29.343}},
        {"OutdoorRoadway IES OS 8988-2022 03 AM01 60W 4000K.ies", {9155, 0, 58.22}},
        {"4058075580596_FL_MAX_LUM_600W_757_SYM_30_WAL.ldt", {81000 * 1.002, std::nullopt, 600}},
    };
    QTemporaryDir out;
    // Counts the files that reach the end of the loop. Without the check after the loop an
    // existing but empty folder would pass.
    int converted = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(file.fileName().toStdString());
        PhotometryImport import = ImportPhotometry(file.filePath());
        // This status means the import needs lumens from the caller, so it is repeated with 2070
        // given. Only the Hella file may take this path; another file landing here fails on its
        // name.
        if (import.Status == PhotometryImportStatus::NeedsLumens) {
            // The Hella file states 1000 lm for the intensities of its 2070 lm module.
            EXPECT_EQ(file.fileName(), "HellaEcoLight_2070lm_LDT.ies");
            import = ImportPhotometry(file.filePath(), {std::nullopt, 2070.0});
        }
        // An ASSERT leaves the whole test, so the first file that does not convert also stops the
        // files after it. The steps below need a filled table.
        ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();

        const QString cie = out.filePath(file.completeBaseName() + ".cie");
        ASSERT_TRUE(WriteITableFile(cie, import.Table));
        // ConvertITable checks the written file and produces copy.tmp, which ReadIntensityTable
        // then reads. The same copy is used again for the next file.
        ASSERT_EQ(ConvertITable(cie, out.filePath("copy.tmp")).code, kITableValid);
        const IntensityTableRead read = ReadIntensityTable(out.filePath("copy.tmp"), true);
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();

        // The road lies towards C 90: the C 0-180 half carries the larger flux.
        const auto [road, house] = HalfFluxes(read.Table);
        EXPECT_GT(road, house);

        // Table values are per 1000 of the normalising lumens, so the total is scaled back to real
        // lumens: a total of 1000 with 2070 lm gives 2070 lm, well within 2 % of the Hella
        // reference of 2071.
        const double tableLumens = IntegrateUwlr(read.Table, 0.0f).Total * import.Lumens / 1000.0;
        EXPECT_NEAR(tableLumens, import.SourceFlux, 0.02 * import.SourceFlux);
        const auto reference = references.find(file.fileName());
        if (reference != references.end()) {
            EXPECT_NEAR(tableLumens, reference->second.lumens, 0.02 * reference->second.lumens);
            // The flux taken from the source file is held to 0.5 %, the flux of the finished table
            // only to 2 %. For 10580 lm that is about 53 lm against 212 lm.
            EXPECT_NEAR(import.SourceFlux, reference->second.lumens, 0.005 * reference->second.lumens);
            EXPECT_DOUBLE_EQ(import.Source.InputWatts, reference->second.watts);
            EXPECT_TRUE(PhotometryImportSummary(import).contains(
                QStringLiteral("Input power for the luminaire description: %1 W").arg(reference->second.watts)));
            // The .ldt entry has no street side on record, so nothing is asked of the detection
            // there.
            if (reference->second.streetSide) {
                EXPECT_TRUE(import.Street.Found);
                EXPECT_EQ(import.Street.Direction, *reference->second.streetSide);
            }
        }
        ++converted;
    }
    // Seven is the number of reference entries, but the count covers any file in the folder; it
    // does not show that each reference was met.
    EXPECT_GE(converted, 7);
}

TEST(PhotometryRealFilesTest, TheSameOpticInTwoOrientationsGivesOneTable)
{
    const QDir folder(SharedPhotometryDir());
    const QString stem = QStringLiteral("S01.01.02.354_MAXWELL-8-T4 LUXEON 5050 Square with glass-MEASURED_");
    if (!folder.exists(stem + "CIE.IES"))
        GTEST_SKIP() << "the shared photometric data is not at " << folder.path().toStdString();
    const PhotometryImport cie = ImportPhotometry(folder.filePath(stem + "CIE.IES"));
    const PhotometryImport iesna = ImportPhotometry(folder.filePath(stem + "IESNA.ies"));
    // The turn brings the street side to C 90. Per the references above, the CIE file has it at C
    // 90 already and needs 0, while the IESNA file has it at C 0 and needs 90.
    EXPECT_EQ(cie.Turn, 0);
    EXPECT_EQ(iesna.Turn, 90);
    // Compared exactly, without a tolerance: the turn may move values to other planes but must not
    // alter them.
    EXPECT_EQ(cie.Table.Values, iesna.Table.Values);
}

TEST(PhotometryRealFilesTest, TheExampleJobCarriesTheConvertedTriluxTable)
{
    const PhotometryImport import = ImportPhotometry(QStringLiteral(SHIPPED_LUMINAIRES_DIR "/TX033306.ies"));
    ASSERT_EQ(import.Status, PhotometryImportStatus::Converted);
    // A street side at C 270 turned by 180 comes to 450, which is C 90.
    EXPECT_EQ(import.Turn, 180);
    EXPECT_EQ(import.Table.SymmetryFlag, 1);
    const QStringList converted = ITableFileLines(import.Table);
    for (const char* job : {"/two-rows/VELDAT", "/design/table-12m/VELDAT", "/design/staggered-case/VELDAT"}) {
        QFile file(QStringLiteral(EXAMPLES_DIR) + QString::fromLatin1(job));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << job;
        // Only the line feed is split off. A carriage return would stay at the end of a line and
        // count as a difference below.
        const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n');
        // The table sits somewhere inside the job, so it is found by its header: number 1, flag 1
        // and grid 0 in 4-column fields, 8 blanks, then the text.
        const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
            return l.startsWith(QLatin1String("   1   1   0        TRILUX 9701SG/60HIT"));
        });
        ASSERT_NE(header, lines.end()) << job;
        const qsizetype at = header - lines.begin();
        // The header is left out on both sides, because the job's header was only matched by its
        // beginning. The value lines that follow must agree character for character.
        EXPECT_EQ(lines.mid(at + 1, converted.size() - 1), converted.mid(1)) << job;
    }
}

TEST(PhotometryRealFilesTest, TheSampleITableIsTheHellaLuminaire)
{
    QTemporaryDir dir;
    ASSERT_EQ(ConvertITable(QStringLiteral(SAMPLE_LUMINAIRE_FILE), dir.filePath("copy.tmp")).code, kITableValid);
    const IntensityTableRead read = ReadIntensityTable(dir.filePath("copy.tmp"), true);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Table.Description, "LED Leuchte Hella 8 NS 010 758-014");
    EXPECT_EQ(read.Table.SymmetryFlag, 0);
    // Normalised by the module's 2070 lm: about 1000 lm per 1000 lamp lumens.
    EXPECT_NEAR(IntegrateUwlr(read.Table, 0.0f).Total, 1000.0, 20.0);
}

TEST(PhotometryRealFilesTest, TheCommandLineConvertsAndPrintsTheSummary)
{
    QTemporaryDir dir;
    test::IesFile road;
    road.horizontal = test::Steps(0, 180, 5);
    // Falls steadily with both angles, from 90 at C 0, gamma 0 to 12 at C 180, gamma 180, so it
    // stays positive and C 0 is clearly the brighter side.
    road.candela = [](double c, double g) { return 90 - c / 10 - g / 3; };  // street side at C 0
    test::WriteLines(dir.filePath("road.ies"), road.Lines());
    test::IesFile bright = road;
    // Same candelas but only 200 stated lumens. The tool then stops with exit code 1 until
    // --lumens is given.
    bright.lumens = 200;
    test::WriteLines(dir.filePath("bright.ies"), bright.Lines());

    // An empty expected text matches any output, so it checks nothing. A null name in the last
    // field skips the checks on the written file. Exit code 1 stands for a refused conversion and
    // 2 for a bad command line: --turn 45 is a number but not an allowed turn, --turn x is not a
    // number.
    const struct {
        QStringList args;
        int exitCode;
        const char* stdoutHas;
        const char* stderrHas;
        const char* written;
    } cases[] = {
        {{"import-photometry", dir.filePath("road.ies")}, 0,
         "Turn: 90° (from the street side): C 0 of the file is C 90 of the I-table (towards the road)", "", "road.cie"},
        {{"import-photometry", "--turn", "270", "--out", dir.filePath("turned.cie"), dir.filePath("road.ies")}, 0,
         "Turn: 270° (chosen; from the street side it would be 90°)", "", "turned.cie"},
        {{"import-photometry", dir.filePath("bright.ies")}, 1, "Normalised by: to be chosen",
         "choose the lamp lumens to normalise by. Give them with --lumens", nullptr},
        {{"import-photometry", "--lumens", "2000", dir.filePath("bright.ies")}, 0, "Normalised by: 2000 lm (chosen)", "",
         "bright.cie"},
        {{"import-photometry", "--turn", "45", dir.filePath("road.ies")}, 1, "",
         "road.ies: the turn must be 0, 90, 180 or 270 degrees, not 45.", nullptr},
        {{"import-photometry", "--turn", "x", dir.filePath("road.ies")}, 2, "", "usage:", nullptr},
        {{"import-photometry", dir.filePath("none.ies")}, 1, "", "none.ies: the file does not exist.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcess process;
        process.start(QStringLiteral(LUMIVIA_TOOLS_PATH), c.args);
        // Also false when the program could not be started, so a wrong tool path fails here and
        // not in the text checks.
        ASSERT_TRUE(process.waitForFinished(30000));
        // Decoded as UTF-8 because the expected turn lines contain a degree sign.
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.exitCode) << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.stdoutHas))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.stderrHas))) << err.toStdString();
        if (c.written) {
            EXPECT_TRUE(out.contains("Written: " + QDir::toNativeSeparators(dir.filePath(c.written)))) << out.toStdString();
            // Being reported as written is not enough: the file must also pass as a valid I-table.
            EXPECT_EQ(ConvertITable(dir.filePath(c.written), dir.filePath("copy.tmp")).code, kITableValid);
        }
    }
}

} // namespace
} // namespace lumivia
