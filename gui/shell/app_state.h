#pragma once
// The program's global state: a few plain structs owned by the application object and
// passed by reference. Member names are the program's own global names; every member has
// its start value so that a fresh object is a clean start.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumivia {

// A colour as red, green and blue; `systemButtonText` asks for the desktop's button-text
// colour instead of the three numbers (the forms resolve it).
struct RgbColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool SystemButtonText = false;
};

inline constexpr RgbColour kLightGrey{192, 192, 192, false};
inline constexpr RgbColour kButtonText{0, 0, 0, true};

// Well-known paths, indexes 1 to 40 (index 0 unused).
inline constexpr int kFileNamesCount = 41;

// The slots of FileNames in use, by what each holds.
inline constexpr int kWorkFile = 1;             // scratch: an I-table's working copy, an engine job being built
inline constexpr int kCompanyFile = 3;          // Lumivia.cfg: the company name
inline constexpr int kSavedInputsFile = 4;      // Lumivia-Inputs.dat: the saved luminaire and job
inline constexpr int kSpacingResultsFile = 6;   // Lumivia-SpacingResults.dat
inline constexpr int kUserFile = 10;            // Lumivia-user.cfg
inline constexpr int kLuminairesUsedFile = 11;  // Lumivia-LuminairesUsed.dat: the history
inline constexpr int kViewerScratchFile = 14;   // scratch: a text before the viewer shows it
inline constexpr int kSkipStartupFile = 15;     // Lumivia-SkipStartup.txt
inline constexpr int kMultiFileModeFile = 20;   // Lumivia-MultiFileMode.dat
inline constexpr int kOutputSettingsFile = 21;  // Lumivia-Output.cfg
inline constexpr int kCountryFile = 22;         // Lumivia-Country.cfg
inline constexpr int kRTableDisplayFile = 24;   // Rtable_Display.tmp

// The annual burning hours a ranking reckons the energy of an installation at, unless the
// output settings say otherwise.
inline constexpr double kDefaultBurningHours = 4200.0;

struct ShellState {
    QString AppPath;                 // ends in the native separator
    QString HelpFilePath;
    float DegPerRad = 57.29577951f;
    QString LengthUnit = QStringLiteral("m");
    QString ProgramVersion = QStringLiteral("5.04");
    QString BuildText = QStringLiteral("(Built: 21/5/11)");
    QString StandardPart1 = QStringLiteral("AS/NZS 1158.1.1:2005");
    QString StandardPart2 = QStringLiteral("AS/NZS 1158.2:2005");
    QString MainTitle = QStringLiteral("CORVANE - V Category Lighting - AS/NZS 1158.1.1:2005");
    RgbColour MainBackColour = kLightGrey;
    RgbColour MainTextColour = kButtonText;
    RgbColour FormBackColour = kLightGrey;
    RgbColour FormTextColour = kButtonText;
    QString CompanyName;             // at most 63 characters
    std::int16_t CountryMode = 0;    // 0 Australia, 1 New Zealand
    std::int16_t LeftMargin = 0;
    QString PrintFontName = QStringLiteral("Courier New");
    std::int16_t PrintFontSize = 10;
    double AnnualBurningHours = kDefaultBurningHours;  // "BurningHours=" of the output settings
    std::int16_t LegacyEngine = 0;
    // Entries 1 to 10; entry 0 unused.
    std::array<QString, 11> ManufacturerNames = DefaultManufacturerNames();
    QString OutreachPath;
    QString UwlrFilePrefix;
    QString CurveReportPath;
    QString EngineInputPath;
    QString EngineOutputPath;
    QString EnginePath;
    QString LibraryIndexPath;
    QString LibraryPhotometryPath;
    QString RTablePath;
    QString ManufacturersPath;
    float GlareColourFactor = 0.0f;
    float GlareFlashedArea = 0.1f;
    std::array<QString, kFileNamesCount> FileNames{};
    // The digits of the last scratch file name made (see MakeTempFileName).
    QString LastTempStamp;
    // Network share prefix (an installation setting); empty disables the "Y:" mapping.
    QString NetworkSharePrefix;
    // 1 once a luminaire or a multi-file set has been chosen successfully.
    std::int16_t LuminaireReady = 0;
    // The last radius entered in the curve tool (m), offered again when it reopens.
    float CurveRadius = 0.0f;

    static std::array<QString, 11> DefaultManufacturerNames()
    {
        std::array<QString, 11> names{};
        for (int i = 1; i <= 8; ++i)
            names[i] = QStringLiteral("Manufacturer #%1").arg(i);
        names[9] = QStringLiteral("Miscellaneous  ");
        names[10] = QStringLiteral("Combined List  ");
        return names;
    }
};

// The largest input power a luminaire description takes, in watts.
inline constexpr float kMostInputPower = 99999.0f;

// The luminaire currently chosen.
struct LuminaireState {
    QString CurrentITable = QStringLiteral("Lum3.cie");
    std::int16_t ITableLumNumber = 0;
    QString LumDescription = QStringLiteral("    ");
    QString LampType = QStringLiteral("        ");
    QString StoresCode = QStringLiteral(" ");
    float LumFlux = 27.0f;
    float MaintFactor = 0.7f;
    float UpcastAngle = 5.0f;
    std::int16_t LightSource = 0;    // 0-7, -1 none
    std::int16_t LumClassType = 4;
    std::int16_t IPRating = 0;       // 5, 6, or 0 none
    float UwlrPercent = 0.0f;
    float InputPower = 0.0f;         // watts the luminaire draws; 0 = not known
    std::int16_t SelectedLibIndex = 0;
    std::int16_t LumDescBack = 0;
    std::int16_t OpenCancelled = 0;
};

// A designer's own limits on top of the lighting category's, each at least as strict as the
// category's own; an unset one leaves the category's limit alone. Figures as the report
// prints them: luminance in cd/m², TI, surround ratio and UWLR in percent.
struct LocalLimits {
    std::optional<float> Lav;   // average luminance, at least
    std::optional<float> Uo;    // overall uniformity, at least
    std::optional<float> Ul;    // longitudinal uniformity, at least
    std::optional<float> TI;    // threshold increment, at most
    std::optional<float> SR;    // surround ratio of both sides, at least
    std::optional<float> UWLR;  // upward waste light ratio, at most
    bool Any() const { return Lav || Uo || Ul || TI || SR || UWLR; }
    bool operator==(const LocalLimits&) const = default;
};

// The design job last entered.
struct JobState {
    QString JobName = QStringLiteral("DEFAULT VALUES");
    std::int16_t JobCategory = 5;
    float JobRTable = 3.0f;
    float JobArrangement = 4.0f;
    float JobMountingHeight = 12.0f;
    float JobSpacingFrom = 65.0f;
    float JobSpacingUpto = 0.0f;
    float JobSpacingStep = 0.0f;
    float JobCarriagewayWidth = 24.0f;
    float JobLaneWidth = 24.0f;
    std::int16_t JobLanes = 0;
    float JobMedianWidth = 0.0f;
    float JobOverhang1 = 3.0f;
    float JobOverhang2 = 3.0f;
    std::int16_t JobTrafficFlow = 2;
    QString JobOutreach1;
    QString JobOutreach2;
    LocalLimits JobLocalLimits;      // none unless the designer set some
    std::int16_t JobMode = 0;
    std::int16_t CalcState = 0;
    std::int16_t CalcStateNZ = 0;
};

// Many I-table files calculated with one luminaire description.
struct MultiFileState {
    std::int16_t MultiFileMode = 0;
    std::int16_t MultiFileCount = 0;
    std::vector<QString> MultiFileNames = std::vector<QString>(201);  // 1-based, 200 names
    QString MultiFileFolder;         // ends with the separator
    QString MultiResultsPath;
};

// One line of the library index.
struct LibraryEntry {
    std::int16_t Code = 0;           // negated once deleted
    std::int16_t Symmetry = 0;       // 1 = 27 planes, 0 = 52 planes
    std::int16_t Grid = 0;
    QString Description;             // at most 40 characters
    float FlashedArea = 0.1f;
    std::int16_t FirstRecord = 0;
    std::int16_t LastRecord = 0;
};

inline constexpr int kMaxLibraryEntries = 300;

struct LibraryState {
    std::vector<LibraryEntry> LibraryEntries;  // entry i is LibraryEntries[i - 1]
    int LibraryCount = 0;
    int LastPhotomRecord = 0;
};

// Everything above, as one object that the application owns.
struct AppState {
    ShellState Shell;
    LuminaireState Luminaire;
    JobState Job;
    MultiFileState MultiFile;
    LibraryState Library;
};

} // namespace lumivia
