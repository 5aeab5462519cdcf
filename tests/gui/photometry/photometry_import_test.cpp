// Photometry import from small constructed IES LM-63 and EULUMDAT files: every symmetry
// of both formats lands on the I-table grid with its nodes kept exactly, the turn, the
// normalisation and each refusal.
#include "itable_check.h"
#include "itable_writer.h"
#include "photometry_file_builders.h"
#include "photometry_import.h"
#include "photometry_test_support.h"

#include <cmath>

namespace lumivia {
namespace {

using test::IesFile;
using test::LdtFile;
using test::Steps;

double Wrap(double c)
{
    return std::fmod(std::fmod(c, 360.0) + 360.0, 360.0);
}

double DistanceFrom(double c, double axis)
{
    const double d = std::abs(Wrap(c) - axis);
    return std::min(d, 360.0 - d);
}

// Distributions in the I-table's frame (C 90 towards the road), whole numbers at every
// node of a 5 degree by 2.5 degree grid, below 1000 lm per 1000 lamp lumens in all.
double Symmetric(double c, double g) { return 120 - DistanceFrom(c, 90) / 5 - g / 2.5; }
// Brighter on the C 180 side of the road than on the C 0 side.
double Full(double c, double g) { return Symmetric(c, g) + (DistanceFrom(c, 0) < DistanceFrom(c, 180) ? 0 : 5); }
double BothPlanes(double c, double g)
{
    const double d = DistanceFrom(c, 90);
    return 120 - g / 2.5 - std::min(d, 180 - d) / 5;
}
double Round(double, double g) { return 100 - g / 2.5; }

// The file's values for a street side at the file's C `street`: the I-table's C is the
// file's C + 90 - street.
test::Distribution InFile(double (*f)(double, double), double street)
{
    return [f, street](double c, double g) { return f(c + 90 - street, g); };
}

struct TempFiles {
    QTemporaryDir dir;
    QString Write(const QString& name, const QStringList& lines)
    {
        const QString path = dir.filePath(name);
        test::WriteLines(path, lines);
        return path;
    }
};

int PlaneIndex(double c)
{
    const std::vector<float> planes = StandardCPlaneAngles(0);
    for (std::size_t p = 0; p < planes.size(); ++p)
        if (planes[p] == static_cast<float>(c))
            return static_cast<int>(p);
    ADD_FAILURE() << "no plane " << c;
    return 0;
}

int GammaIndex(double g)
{
    const std::vector<float> gammas = StandardGammaAngles();
    for (std::size_t k = 0; k < gammas.size(); ++k)
        if (gammas[k] == static_cast<float>(g))
            return static_cast<int>(k);
    ADD_FAILURE() << "no gamma " << g;
    return 0;
}

struct SymmetryCase {
    const char* name;
    QStringList lines;
    double (*expected)(double, double);
    int turn;
    bool streetSide;
    int planes;
};

IesFile Ies(std::vector<double> horizontal, test::Distribution candela)
{
    IesFile file;
    file.horizontal = std::move(horizontal);
    file.candela = std::move(candela);
    return file;
}

LdtFile Ldt(int symmetry, test::Distribution intensity)
{
    LdtFile file;
    file.symmetry = symmetry;
    file.intensity = std::move(intensity);
    return file;
}

TEST(PhotometryImportTest, EverySymmetryOfBothFormatsKeepsTheNodesExactly)
{
    const SymmetryCase cases[] = {
        {"IES full 0-355, street at 0", Ies(Steps(0, 355, 5), InFile(Full, 0)).Lines(), Full, 90, true, 52},
        {"IES full 0-360, street at 90", Ies(Steps(0, 360, 5), InFile(Full, 90)).Lines(), Full, 0, true, 52},
        {"IES half 0-180, street at 0", Ies(Steps(0, 180, 5), InFile(Symmetric, 0)).Lines(), Symmetric, 90, true, 27},
        {"IES half 90-270, street at 270", Ies(Steps(90, 270, 5), InFile(Symmetric, 270)).Lines(), Symmetric, 180,
         true, 27},
        {"IES quadrant 0-90", Ies(Steps(0, 90, 5), BothPlanes).Lines(), BothPlanes, 0, false, 27},
        {"IES one plane", Ies({0}, Round).Lines(), Round, 0, false, 27},
        {"LDT 0, street at 180", Ldt(0, InFile(Full, 180)).Lines(), Full, 270, true, 52},
        {"LDT 1", Ldt(1, Round).Lines(), Round, 0, false, 27},
        {"LDT 2, street at 0", Ldt(2, InFile(Symmetric, 0)).Lines(), Symmetric, 90, true, 27},
        {"LDT 3, street at 90", Ldt(3, InFile(Symmetric, 90)).Lines(), Symmetric, 0, true, 27},
        {"LDT 4", Ldt(4, BothPlanes).Lines(), BothPlanes, 0, false, 27},
    };
    const std::vector<float> gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);
    for (const SymmetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles files;
        const PhotometryImport import = ImportPhotometry(files.Write(QStringLiteral("lum.dat"), c.lines));
        ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
        EXPECT_EQ(import.Street.Found, c.streetSide);
        EXPECT_EQ(import.Turn, c.turn);
        EXPECT_EQ(import.Table.SymmetryFlag, c.planes == 27 ? 1 : 0);
        EXPECT_EQ(import.Table.PlaneCount, c.planes);
        int wrong = 0;
        for (int g = 0; g < kGammaCount; ++g)
            for (int p = 0; p < kFullPlaneCount; ++p)
                if (import.Table.Values[g][p] != c.expected(planes[p], gammas[g]) && ++wrong <= 3)
                    ADD_FAILURE() << "C " << planes[p] << " gamma " << gammas[g] << ": "
                                  << import.Table.Values[g][p] << " instead of " << c.expected(planes[p], gammas[g]);

        // The file written passes the I-table check and reads back as converted.
        const QString cie = files.dir.filePath(QStringLiteral("lum.cie"));
        ASSERT_TRUE(WriteITableFile(cie, import.Table));
        const QString copy = files.dir.filePath(QStringLiteral("copy.tmp"));
        ASSERT_EQ(ConvertITable(cie, copy).code, kITableValid);
        const IntensityTableRead read = ReadIntensityTable(copy, true);
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        EXPECT_EQ(read.Table.SymmetryFlag, import.Table.SymmetryFlag);
        EXPECT_EQ(read.Table.Values, import.Table.Values);
        EXPECT_EQ(read.Table.Description, c.name[0] == 'I' ? "TEST ROAD LUMINAIRE" : "TEST LDT LUMINAIRE");
        EXPECT_EQ(test::ReadLines(cie).size(), c.planes == 27 ? 59 : 112);
    }
}

TEST(PhotometryImportTest, BetweenNodesTheValuesAreInterpolatedCircularlyAndZeroBeyondTheData)
{
    // Four planes 90 degrees apart, two gamma angles: 0 and 90.
    IesFile file = Ies({0, 90, 180, 270}, [](double c, double g) {
        if (g > 0)
            return 0.0;
        return c == 90 ? 800.0 : c == 270 ? 0.0 : 400.0;
    });
    file.vertical = {0, 90};
    TempFiles files;
    const PhotometryImport import =
        ImportPhotometry(files.Write(QStringLiteral("coarse.ies"), file.Lines()), {0, std::nullopt});
    ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
    const struct {
        double c, gamma;
        int value;
    } points[] = {
        {0, 0, 400},     // a node
        {90, 0, 800},    // a node
        {45, 45, 300},   // halfway in both
        {50, 0, 622},    // 400 + 400 x 50/90
        {90, 10, 711},   // 800 x 80/90
        {315, 45, 100},  // between C 270 and C 360 (= 0): circular
        {270, 92.5, 0},  // beyond the file's last gamma
        {90, 180, 0},
    };
    for (const auto& point : points)
        EXPECT_EQ(import.Table.Values[GammaIndex(point.gamma)][PlaneIndex(point.c)], point.value)
            << "C " << point.c << " gamma " << point.gamma;
}

TEST(PhotometryImportTest, NormalisesToTheLampLumensOrTheLuminairesOwnFlux)
{
    // 100 cd in every direction give 400 pi = 1256.6 lm.
    IesFile relative = Ies({0}, [](double, double) { return 10.0; });
    relative.lamps = 2;
    relative.lumens = 500;
    relative.multiplier = 3;  // 30 cd for 1000 lamp lumens
    IesFile absolute = Ies({0}, [](double, double) { return 50.0; });
    absolute.lumens = -1;
    absolute.multiplier = 2;  // 100 cd, the luminaire's own
    LdtFile ldtAbsolute = Ldt(1, [](double, double) { return 50.0; });
    ldtAbsolute.lamps = -1;
    ldtAbsolute.flux = 2000;  // 50 cd/klm of 2000 lm: 100 cd
    IesFile brighter = Ies({0}, [](double, double) { return 100.0; });

    const struct {
        const char* name;
        QStringList lines;
        std::optional<double> lumens;
        int value;
        double normalisedBy;
        const char* byLine;
    } cases[] = {
        {"relative", relative.Lines(), std::nullopt, 30, 1000, "Normalised by: 1000 lm (the lamp lumens stated)"},
        {"absolute", absolute.Lines(), std::nullopt, 80, 1257,
         "Normalised by: 1257 lm (the luminaire's own flux, offered as the lamp flux)"},
        {"ldt absolute", ldtAbsolute.Lines(), std::nullopt, 50, 2000, "Normalised by: 2000 lm (the lamp lumens stated)"},
        {"chosen", brighter.Lines(), 2000.0, 50, 2000, "Normalised by: 2000 lm (chosen)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles files;
        const PhotometryImport import =
            ImportPhotometry(files.Write(QStringLiteral("n.ies"), c.lines), {std::nullopt, c.lumens});
        ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
        EXPECT_EQ(import.Table.Values[0][0], c.value);
        EXPECT_EQ(import.Table.Values[35][51], c.value);
        EXPECT_DOUBLE_EQ(import.Lumens, c.normalisedBy);
        EXPECT_DOUBLE_EQ(import.LampFluxKlm(), c.normalisedBy / 1000);
        EXPECT_TRUE(PhotometryImportSummary(import).contains(QString::fromUtf8(c.byLine)))
            << PhotometryImportSummary(import).join(u'\n').toStdString();
    }
}

TEST(PhotometryImportTest, MoreFluxThanTheLampLumensAsksForTheLumensWithBothFigures)
{
    TempFiles files;
    const QString path = files.Write(QStringLiteral("lor.ies"), Ies({0}, [](double, double) { return 100.0; }).Lines());
    const PhotometryImport import = ImportPhotometry(path);
    EXPECT_EQ(import.Status, PhotometryImportStatus::NeedsLumens);
    EXPECT_EQ(import.Error, "lor.ies: the intensities give 1257 lm, more than the 1000 lm of lamp lumens the file "
                            "states (light output ratio 125.7 %); choose the lamp lumens to normalise by.");
    const QStringList summary = PhotometryImportSummary(import);
    EXPECT_TRUE(summary.contains("Lamp lumens stated: 1000 lm"));
    EXPECT_TRUE(summary.contains("Luminaire flux from the intensities: 1257 lm (light output ratio 125.7 %)"));
    EXPECT_TRUE(summary.contains("Normalised by: to be chosen (the intensities give more flux than the lamp "
                                 "lumens stated)"));
}

TEST(PhotometryImportTest, TheUserCanOverrideTheTurn)
{
    TempFiles files;
    const QString path = files.Write(QStringLiteral("t.ies"), Ies(Steps(0, 355, 5), InFile(Full, 0)).Lines());
    const PhotometryImport import = ImportPhotometry(path, {180, std::nullopt});
    ASSERT_EQ(import.Status, PhotometryImportStatus::Converted);
    EXPECT_EQ(import.AutomaticTurn, 90);
    EXPECT_EQ(import.Turn, 180);
    // The I-table's C shows the file's C - 180: the street side lands at C 270.
    const std::vector<float> gammas = StandardGammaAngles();
    const std::vector<float> planes = StandardCPlaneAngles(0);
    for (int g : {0, 12, 35})
        for (int p : {0, 13, 26, 40})
            EXPECT_EQ(import.Table.Values[g][p], Full(planes[p] - 90, gammas[g])) << planes[p] << " " << gammas[g];
    const QStringList summary = PhotometryImportSummary(import);
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Turn: 180° (chosen; from the street side it would be 90°): "
                                                   "C 270 of the file is C 90 of the I-table (towards the road)")))
        << summary.join(u'\n').toStdString();
    EXPECT_TRUE(summary.contains("Street side: C 0 of the file (" + QString::number(std::llround(import.Street.StreetFlux))
                                 + " lm; house side " + QString::number(std::llround(import.Street.HouseFlux)) + " lm)"));
}

TEST(PhotometryImportTest, EveryEditionAndTiltFormIsRead)
{
    IesFile plain = Ies(Steps(0, 355, 5), InFile(Full, 0));
    const struct {
        const char* name;
        QString version;
        QStringList header;
        QString tilt;
        QStringList tiltBlock;
        const char* format;
        const char* description;
        const char* note;
    } cases[] = {
        {"2002", "IESNA:LM-63-2002", {"[LUMINAIRE] ROAD A"}, "TILT=NONE", {}, "IES LM-63-2002", "ROAD A", nullptr},
        {"1995", "IESNA:LM-63-1995", {"[LUMCAT] CAT-7", "[LUMINAIRE] "}, "TILT=NONE", {}, "IES LM-63-1995", "CAT-7",
         nullptr},
        {"2019", "IES:LM-63-2019", {"[TEST] T-99"}, "TILT=NONE", {}, "IES LM-63-2019", "T-99", nullptr},
        {"1991", "IESNA91", {"[LUMINAIRE] ROAD B"}, "TILT=NONE", {}, "IES LM-63-1991", "ROAD B", nullptr},
        {"1986", "", {"ACME ROAD LIGHT 70W", "second line"}, "TILT=NONE", {}, "IES LM-63-1986", "ACME ROAD LIGHT 70W",
         nullptr},
        {"tilt include", "IESNA:LM-63-2002", {"[LUMINAIRE] ROAD C"}, "TILT=INCLUDE", {"1", "3", "0 45 90", "1 .95 .9"},
         "IES LM-63-2002", "ROAD C",
         "TILT=INCLUDE: the lamp tilt factors were read and not applied (the intensities are used as measured)."},
        {"tilt file", "IESNA:LM-63-1995", {"[LUMINAIRE] ROAD D"}, "TILT=lamp.tlt", {}, "IES LM-63-1995", "ROAD D",
         "TILT=lamp.tlt: the tilt file was not needed and not applied (the intensities are used as measured)."},
    };
    TempFiles files;
    const PhotometryImport reference = ImportPhotometry(files.Write(QStringLiteral("ref.ies"), plain.Lines()));
    ASSERT_EQ(reference.Status, PhotometryImportStatus::Converted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IesFile file = plain;
        file.version = c.version;
        file.keywords = c.header;
        file.tilt = c.tilt;
        file.tiltBlock = c.tiltBlock;
        const PhotometryImport import = ImportPhotometry(files.Write(QStringLiteral("e.ies"), file.Lines()));
        ASSERT_EQ(import.Status, PhotometryImportStatus::Converted) << import.Error.toStdString();
        EXPECT_EQ(import.Source.Format, c.format);
        EXPECT_EQ(import.Table.Description, c.description);
        EXPECT_EQ(import.Table.Values, reference.Table.Values);
        EXPECT_EQ(import.Source.Notes, c.note ? QStringList{QString::fromLatin1(c.note)} : QStringList{});
    }
}

TEST(PhotometryImportTest, EachRefusalNamesTheFileAndTheProblem)
{
    IesFile typeB = Ies(Steps(0, 355, 5), InFile(Full, 0));
    typeB.type = 2;
    IesFile typeA = typeB;
    typeA.type = 3;
    IesFile noLumens = Ies({0}, Round);
    noLumens.lumens = 0;
    IesFile badTilt = Ies({0}, Round);
    badTilt.tilt = QStringLiteral("TILT=INCLUDE");
    badTilt.tiltBlock = QStringList{QStringLiteral("1"), QStringLiteral("0")};
    QStringList truncated = Ies(Steps(0, 355, 5), InFile(Full, 0)).Lines();
    truncated.removeLast();
    QStringList text = Ies(Steps(0, 355, 5), InFile(Full, 0)).Lines();
    text.last().replace(0, 3, QStringLiteral("abc"));
    const IesFile negative = Ies({0}, [](double, double g) { return g == 30 ? -5.0 : 10.0; });
    const IesFile notTypeC = Ies(Steps(0, 120, 10), Round);
    const IesFile tooBright = Ies({0}, [](double, double g) { return g == 0 ? 20000.0 : 0.0; });
    LdtFile ldtSymmetry = Ldt(5, Round);
    LdtFile ldtQuarter = Ldt(3, Round);
    ldtQuarter.planeStep = 60;
    QStringList ldtTruncated = Ldt(0, InFile(Full, 0)).Lines();
    ldtTruncated.removeLast();
    // Factors that take the intensities, or their flux, beyond what a number can hold.
    IesFile overflowing = Ies({0}, Round);
    overflowing.multiplier = 1e308;
    IesFile hugeFlux = Ies({0}, Round);
    hugeFlux.multiplier = 1e306;
    LdtFile ldtOverflowing = Ldt(0, Round);
    ldtOverflowing.conversion = 1e308;

    const struct {
        const char* name;
        QString file;
        QStringList lines;
        std::optional<int> turn;
        const char* error;
    } cases[] = {
        {"type B", "bad.ies", typeB.Lines(), std::nullopt,
         "bad.ies: type B photometry (photometric type 2) cannot be converted; an I-table needs type C photometry."},
        {"type A", "bad.ies", typeA.Lines(), std::nullopt,
         "bad.ies: type A photometry (photometric type 3) cannot be converted; an I-table needs type C photometry."},
        {"neither format", "bad.txt", {"hello", "world"}, std::nullopt,
         "bad.txt: not an IES LM-63 file (no TILT= line) and not a EULUMDAT file (no type and symmetry indicators on "
         "lines 2 and 3)."},
        {"no lumens", "bad.ies", noLumens.Lines(), std::nullopt,
         "bad.ies: the lamps and lumens per lamp are 1 and 0; both must be above 0, or the lumens -1 for absolute "
         "photometry."},
        {"empty tilt block", "bad.ies", badTilt.Lines(), std::nullopt, "bad.ies: the TILT block gives 0 tilt angles."},
        {"truncated", "bad.ies", truncated, std::nullopt, "bad.ies: the file ends before the candela values (72 x 73)."},
        {"text", "bad.ies", text, std::nullopt, "bad.ies: \"abc\" where the candela values (72 x 73) should be."},
        {"negative", "bad.ies", negative.Lines(), std::nullopt,
         "bad.ies: a negative candela value (-5) at horizontal angle 0, vertical angle 30."},
        {"not type C", "bad.ies", notTypeC.Lines(), std::nullopt,
         "bad.ies: horizontal angles from 0 to 120 degrees are not a type C layout (0-0, 0-90, 0-180, 90-270 or 0 to "
         "above 180)."},
        {"too bright", "bad.ies", tooBright.Lines(), std::nullopt,
         "bad.ies: the intensity at C 270, gamma 0 is 20000 cd per 1000 lamp lumens; the I-table holds at most 9999. "
         "Normalise by more lamp lumens."},
        {"bad turn", "bad.ies", Ies({0}, Round).Lines(), 45,
         "bad.ies: the turn must be 0, 90, 180 or 270 degrees, not 45."},
        {"LDT symmetry 5", "bad.ldt", ldtSymmetry.Lines(), std::nullopt,
         "bad.ldt: the symmetry indicator is 5; 0 to 4 are defined."},
        {"LDT quarter planes", "bad.ldt", ldtQuarter.Lines(), std::nullopt,
         "bad.ldt: symmetry indicator 3 needs a number of C-planes divisible by 4, not 6."},
        {"LDT truncated", "bad.ldt", ldtTruncated, std::nullopt,
         "bad.ldt: the file ends before the intensities (72 planes x 73 angles)."},
        {"overflowing multiplier", "bad.ies", overflowing.Lines(), std::nullopt,
         "bad.ies: the candela multiplier 1e+308 takes the intensity 100 at horizontal angle 0, vertical angle 0 out "
         "of range."},
        {"flux out of range", "bad.ies", hugeFlux.Lines(), std::nullopt,
         "bad.ies: the intensities are out of range: the luminaire's flux cannot be calculated from them."},
        {"overflowing LDT factor", "bad.ldt", ldtOverflowing.Lines(), std::nullopt,
         "bad.ldt: the conversion factor 1e+308 takes the intensity 100 at C 0, gamma 0 out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles files;
        const PhotometryImport import = ImportPhotometry(files.Write(c.file, c.lines), {c.turn, std::nullopt});
        EXPECT_EQ(import.Status, PhotometryImportStatus::Refused);
        EXPECT_EQ(import.Error, QString::fromUtf8(c.error)) << import.Error.toStdString();
    }
    const PhotometryImport missing = ImportPhotometry(QStringLiteral("/nowhere/nothere.ies"));
    EXPECT_EQ(missing.Error, "nothere.ies: the file does not exist.");
}

TEST(PhotometryImportTest, TheDescriptionIsCleanedAndCutAtAWord)
{
    EXPECT_EQ(ITableDescription(QStringLiteral("ROAD\tLIGHT, 70 W")), "ROAD LIGHT 70 W");
    EXPECT_EQ(ITableDescription(QStringLiteral("LED Leuchte Hella 8 NS 010 758-014 mess03")),
              "LED Leuchte Hella 8 NS 010 758-014");
    EXPECT_EQ(ITableDescription(QString(50, u'X')), QString(40, u'X'));
    EXPECT_EQ(DefaultITablePath(QStringLiteral("/data/ITALO 1 3.140-3M.IES")), "/data/ITALO 1 3.140-3M.cie");
}

} // namespace
} // namespace lumivia
