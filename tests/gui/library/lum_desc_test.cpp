// The I-table selection's Next and the description's OK: the checks in their order, each
// message with the field it selects, and what a failure leaves stored.
#include "library_test_support.h"

#include "config_records.h"
#include "forms/frm_get_file.h"
#include "forms/frm_import_photometry.h"
#include "forms/frm_lum_desc.h"
#include "luminaire_choice.h"
#include "luminaire_description.h"
#include "luminaire_history.h"
#include "photometry_source.h"
#include "saved_inputs.h"
#include "text_fields.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

LumDescInput Valid()
{
    LumDescInput input;
    input.description = " ROADSTAR";
    input.lampType = " 150W HPS";
    input.storesCode = " ST-1";
    input.flux = " 14.5";
    input.maintFactor = " .7";
    input.upcast = " 5";
    input.ipRating = 5;
    input.lightSource = 2;
    return input;
}

// The selection's Next and the description's OK through their logic; what they report is
// shown through the fake, as the dialogs show it.
bool Accept(TempLibrary& lib, const QString& text)
{
    const Reported<bool> accepted =
        AcceptITableChoice(lib.state.Shell, lib.state.Library, text, lib.state.Luminaire);
    lib.fake.Show(accepted.notices);
    return accepted.result;
}

LumDescField Confirm(TempLibrary& lib, const LumDescInput& input)
{
    const Reported<LumDescField> confirmed = ConfirmLumDesc(lib.state, input);
    lib.fake.Show(confirmed.notices);
    return confirmed.result;
}

struct OkCase {
    const char* what;
    std::function<void(LumDescInput&)> change;
    const char* message;
    LumDescField field;
    const char* hint = nullptr;  // the field's caption and what it takes, under the message
};

TEST(LumDescTest, OkChecksInOrderWithMessagesAndFields)
{
    const char* empty = "Field is empty, must contain data";
    const char* comma = "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the program.";
    const char* power = "Input power must be a number of watts above 0 and up to 99999, or left empty when it is not known.";
    const OkCase cases[] = {
        {"flux empty, all else wrong too", [](LumDescInput& i) { i.flux = " "; i.ipRating = 0; i.upcast = ""; }, empty, LumDescField::Flux, "Initial Lamp Flux (Klms): 1 to 1000"},
        {"flux 0.5", [](LumDescInput& i) { i.flux = "0.5"; }, "Flux range is between 1 to 1000 Kilolumens.", LumDescField::Flux, "Initial Lamp Flux (Klms): 1 to 1000"},
        {"flux 1000.01", [](LumDescInput& i) { i.flux = "1000.01"; }, "Flux range is between 1 to 1000 Kilolumens.", LumDescField::Flux, "Initial Lamp Flux (Klms): 1 to 1000"},
        {"no IP rating", [](LumDescInput& i) { i.ipRating = 0; i.maintFactor = ""; }, "An IP Rating has not been selected for the luminaire.", LumDescField::Flux, "Ingress Protection Rating: IP5x or IP6x"},
        {"MF empty", [](LumDescInput& i) { i.maintFactor = ""; }, empty, LumDescField::MaintFactor, "Maintenance Factor: 0.1 to 0.7 (IP5x)"},
        {"MF 0.09", [](LumDescInput& i) { i.maintFactor = "0.09"; }, "Maintenance factor must be greater than 0.1", LumDescField::MaintFactor, "Maintenance Factor: 0.1 to 0.7 (IP5x)"},
        {"MF 0.75 IP5x", [](LumDescInput& i) { i.maintFactor = "0.75"; }, "Maintenance Factor for an IP5x luminaire must be less than or equal to 0.7.", LumDescField::MaintFactor, "Maintenance Factor: 0.1 to 0.7 (IP5x)"},
        {"MF 0.81 IP6x", [](LumDescInput& i) { i.maintFactor = "0.81"; i.ipRating = 6; }, "Maintenance Factor for an IP6x luminaire must be less than or equal to 0.8.", LumDescField::MaintFactor, "Maintenance Factor: 0.1 to 0.8 (IP6x)"},
        {"upcast empty", [](LumDescInput& i) { i.upcast = ""; }, empty, LumDescField::Upcast, "Upcast Angle (\u00b0): 0 to 45"},
        {"upcast -1", [](LumDescInput& i) { i.upcast = "-1"; }, "Upcast angle must be between 0 and 45 degrees.", LumDescField::Upcast, "Upcast Angle (\u00b0): 0 to 45"},
        {"upcast 45.5", [](LumDescInput& i) { i.upcast = "45.5"; }, "Upcast angle must be between 0 and 45 degrees.", LumDescField::Upcast, "Upcast Angle (\u00b0): 0 to 45"},
        {"power 0", [](LumDescInput& i) { i.inputPower = "0"; i.lightSource = -1; }, power, LumDescField::InputPower},
        {"power -5", [](LumDescInput& i) { i.inputPower = "-5"; }, power, LumDescField::InputPower},
        {"power 100000", [](LumDescInput& i) { i.inputPower = "100000"; }, power, LumDescField::InputPower},
        {"power with unit", [](LumDescInput& i) { i.inputPower = "76 W"; }, power, LumDescField::InputPower},
        {"no light source", [](LumDescInput& i) { i.lightSource = -1; i.description = ""; }, "Select a Light Source corresponding to that used in the luminaire.", LumDescField::MaintFactor, "Light Source: one of the eight"},
        {"description empty", [](LumDescInput& i) { i.description = " "; }, empty, LumDescField::Description, "Luminaire Description: text without a comma, up to 40 characters"},
        {"description comma", [](LumDescInput& i) { i.description = "A,B"; }, comma, LumDescField::Description},
        {"lamp empty", [](LumDescInput& i) { i.lampType = ""; }, empty, LumDescField::LampType, "Lamp Wattage and Type: text without a comma, up to 40 characters"},
        {"lamp comma", [](LumDescInput& i) { i.lampType = "150W, HPS"; }, comma, LumDescField::LampType},
        {"stores code comma", [](LumDescInput& i) { i.storesCode = "1,2"; }, comma, LumDescField::StoresCode},
    };
    for (const OkCase& c : cases) {
        TempLibrary lib;
        lib.state.Luminaire.CurrentITable = lib.WriteTable("road.cie", 1, Pattern);
        LumDescInput input = Valid();
        c.change(input);
        EXPECT_EQ(Confirm(lib, input), c.field) << c.what;
        ASSERT_EQ(lib.fake.messages().size(), 1u) << c.what;
        EXPECT_EQ(lib.fake.messages()[0].text,
                  QString::fromUtf8(c.message) + (c.hint ? "\n\n" + QString::fromUtf8(c.hint) : QString()))
            << c.what;
        EXPECT_FALSE(QFile::exists(lib.state.Shell.FileNames[kLuminairesUsedFile])) << c.what;
    }
}

TEST(LumDescTest, BoundaryValuesPassAndEarlierValuesStayStoredAfterALaterFailure)
{
    for (const auto& [flux, mf, upcast, ip] : {std::tuple{"1", "0.1", "0", 5}, std::tuple{"1000", "0.7", "45", 5},
                                               std::tuple{"27", "0.8", "10", 6}, std::tuple{"27", "0.75", "10", 6}}) {
        TempLibrary lib;
        lib.state.Luminaire.CurrentITable = lib.WriteTable("road.cie", 1, Pattern);
        LumDescInput input = Valid();
        input.flux = flux;
        input.maintFactor = mf;
        input.upcast = upcast;
        input.ipRating = ip;
        EXPECT_EQ(Confirm(lib, input), LumDescField::None) << flux << " " << mf;
    }
    TempLibrary lib;
    LumDescInput input = Valid();
    input.upcast = "50";
    EXPECT_EQ(Confirm(lib, input), LumDescField::Upcast);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 14.5f);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.MaintFactor, 0.7f);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.UpcastAngle, 50.0f);
    EXPECT_EQ(lib.state.Luminaire.LumDescription, "    ");  // not reached
}

TEST(LumDescTest, AFailedITableLeavesTheDialogOpenWithoutHistoryOrUwlr)
{
    TempLibrary lib;
    test::WriteLines(lib.Path("bad.cie"), {"   0   7   0        BAD HEADER", "   1   2"});
    lib.state.Luminaire.CurrentITable = lib.Path("bad.cie");
    lib.state.Luminaire.UwlrPercent = 3.5f;
    EXPECT_EQ(Confirm(lib, Valid()), LumDescField::Description);
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_EQ(lib.fake.messages()[0].title, "Input File Validation");
    EXPECT_EQ(lib.fake.beeps(), 1);
    EXPECT_FALSE(QFile::exists(lib.state.Shell.FileNames[kLuminairesUsedFile]));
    EXPECT_FLOAT_EQ(lib.state.Luminaire.UwlrPercent, 3.5f);

    // A file that vanished since it was chosen is named.
    lib.fake.ClearRecords();
    lib.state.Luminaire.CurrentITable = lib.Path("gone.cie");
    EXPECT_EQ(Confirm(lib, Valid()), LumDescField::Description);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Cannot find file '" + lib.Path("gone.cie") + "'"});
}

// A UWLR that cannot be had (here: no scratch folder for its checked copy of the table, the
// temporary folder being a file) keeps the dialog open; the luminaire is never taken with a
// UWLR of 0.
TEST(LumDescTest, AUwlrThatCannotBeCalculatedLeavesTheDialogOpenInsteadOfRecordingZero)
{
    TempLibrary lib;
    const QString path = lib.WriteTable("road.cie", 1, Pattern);
    lib.state.Luminaire.CurrentITable = path;
    lib.state.Luminaire.UwlrPercent = 3.5f;
    const QByteArray tmp = qgetenv("TMPDIR");
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    test::WriteLines(lib.Path("not a folder"), {"x"});
    qputenv("TMPDIR", QFile::encodeName(lib.Path("not a folder")));
    const LumDescField field = Confirm(lib, Valid());
    if (hadTmp)
        qputenv("TMPDIR", tmp);
    else
        qunsetenv("TMPDIR");

    EXPECT_EQ(field, LumDescField::Description);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.UwlrPercent, 3.5f);
    ASSERT_FALSE(lib.fake.messages().empty());
    EXPECT_EQ(lib.fake.messages().back().text,
              "The luminaire cannot be used: the UWLR of " + path + " cannot be calculated");
}

TEST(GetFileTest, NextRefusesEmptyCommaMissingAndUnknownCodes)
{
    TempLibrary lib;
    ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, Pattern)).added);
    lib.WriteTable("numbered.cie", 1, Pattern);
    ASSERT_TRUE(lib.Add(2346, lib.Path("sym.cie")).added);
    lib.state.Library.LibraryEntries[1].Code = -2346;  // deleted
    lib.fake.ClearRecords();
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"  ", "Field is empty, must contain data"},
        {"a,b.cie", "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue with the program."},
        {"missing.cie", "Cannot find file 'missing.cie'"},
        {"#2999", "Cannot find luminaire socde no. 2999"},
        {"#2346", "Cannot find luminaire socde no. 2346"},
        {"#-2346", "Cannot find luminaire socde no.-2346"},
    };
    for (const auto& r : refused) {
        lib.fake.ClearRecords();
        EXPECT_FALSE(Accept(lib, r.text));
        EXPECT_EQ(lib.MessageTexts(), QStringList{r.message}) << r.text;
    }
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "Lum3.cie");

    ASSERT_TRUE(Accept(lib, " #2345/../x "));
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "#2345");  // the extracted file stays in the folder
    EXPECT_EQ(lib.state.Luminaire.SelectedLibIndex, 1);
    EXPECT_EQ(lib.state.Luminaire.ITableLumNumber, 0);

    test::WriteLines(lib.Path("n.cie"), {test::HeaderLine(4321, 1, "X")});
    ASSERT_TRUE(Accept(lib, "n.cie"));
    EXPECT_EQ(lib.state.Luminaire.ITableLumNumber, 4321);

    // The dialog shows the refusal and opens nothing.
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    context.run = [](QDialog&) { ADD_FAILURE() << "a refused choice opened the description"; };
    FrmGetFile form(context);
    form.Combo()->setCurrentText("missing.cie");
    lib.fake.ClearRecords();
    EXPECT_FALSE(form.Next());
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Cannot find file 'missing.cie'"});
    EXPECT_EQ(lib.fake.beeps(), 1);
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "n.cie");
}

// A manufacturer's file chosen in Open I-Table is recognised and the import offered, never read
// as an I-table with a garbled header; the import then opens the table it made.
TEST(GetFileTest, AnIesOrLdtFileIsRecognisedAndItsImportOffered)
{
    TempLibrary lib;
    const QString ies = lib.Path("tx.ies");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHIPPED_LUMINAIRES_DIR "/TX033306.ies"), ies));
    test::WriteLines(lib.Path("renamed.txt"), {"IESNA:LM-63-2002", "[TEST] x", "TILT=NONE"});
    test::WriteLines(lib.Path("x.LDT"), {"anything"});
    lib.WriteTable("n.cie", 1, Pattern);
    EXPECT_EQ(RawPhotometryKind(ies), QStringLiteral("IES"));
    EXPECT_EQ(RawPhotometryKind(lib.Path("renamed.txt")), QStringLiteral("IES"));
    EXPECT_EQ(RawPhotometryKind(lib.Path("x.LDT")), QStringLiteral("EULUMDAT"));
    EXPECT_EQ(RawPhotometryKind(lib.Path("n.cie")), QString());

    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    int importForms = 0;
    int descriptions = 0;
    context.run = [&](QDialog& dialog) {
        if (auto* import = dynamic_cast<FrmImportPhotometry*>(&dialog)) {
            ++importForms;
            lib.fake.QueueMessageAnswer(MessageAnswer::Yes);  // open it as the current luminaire
            EXPECT_TRUE(import->Save());
        } else if (dynamic_cast<FrmLumDesc*>(&dialog)) {
            ++descriptions;
            dialog.reject();  // Back: given up
        }
    };
    FrmGetFile form(context);
    form.Combo()->setCurrentText("tx.ies");
    lib.fake.ClearRecords();
    lib.fake.QueueMessageAnswer(MessageAnswer::No);
    EXPECT_FALSE(form.Next());
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_EQ(lib.fake.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(lib.fake.messages()[0].text.startsWith("'tx.ies' is an IES photometric file, not an I-table."))
        << lib.fake.messages()[0].text.toStdString();
    EXPECT_EQ(importForms + descriptions, 0);
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "Lum3.cie");
    EXPECT_TRUE(form.ControlsEnabled());

    // Yes: the import form, then the description of the table it saved, with the file's flux.
    lib.fake.ClearRecords();
    lib.fake.QueueMessageAnswer(MessageAnswer::Yes);
    EXPECT_FALSE(form.Next());  // the description was given up: nothing opened
    EXPECT_EQ(importForms, 1);
    EXPECT_EQ(descriptions, 1);
    EXPECT_TRUE(QFile::exists(lib.Path("tx.cie")));
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "Lum3.cie");
    EXPECT_TRUE(form.ControlsEnabled());
}

TEST(LumDescTest, LoadingByFileHistoryAndMfCancelRestoresTheStoredFactor)
{
    TempLibrary lib;
    const QString road = lib.WriteTable("Road.cie", 1, Pattern, "ROAD LANTERN 250W");
    LuminaireState known;
    known.CurrentITable = road.toUpper();
    known.LumDescription = "Known";
    known.LampType = "250W HPS";
    known.StoresCode = "S9";
    known.LumFlux = 33.0f;
    known.MaintFactor = 0.65f;
    known.UpcastAngle = 10.0f;
    known.LightSource = 6;
    known.LumClassType = 0;
    known.IPRating = 6;
    QString problem;
    ASSERT_TRUE(UpdateHistory(lib.state.Shell.FileNames[kLuminairesUsedFile], known, problem));
    lib.state.Luminaire.CurrentITable = road;

    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    // The calculator is cancelled.
    context.run = [](QDialog& dialog) { dialog.reject(); };
    FrmLumDesc form(context);
    EXPECT_EQ(form.HeaderText(), "ROAD LANTERN 250W");
    EXPECT_EQ(form.Field(LumDescField::Description)->text(), " Known");
    EXPECT_EQ(form.Field(LumDescField::Flux)->text(), " 33");
    EXPECT_EQ(form.Field(LumDescField::MaintFactor)->text(), " .65");
    EXPECT_EQ(form.ChosenLightSource(), 6);
    EXPECT_EQ(form.IpLimitLabel(), "[ Maximum Maintenance Factor = 0.8 ]");
    EXPECT_EQ(lib.state.Luminaire.IPRating, 6);  // the options set the rating at once
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 27.0f);  // the rest waits for OK

    form.Field(LumDescField::MaintFactor)->setText("0.55");
    form.Mf();
    EXPECT_EQ(form.Field(LumDescField::MaintFactor)->text(), "0.65");

    form.ChooseIp(5);
    EXPECT_EQ(form.IpLimitLabel(), "[ Maximum Maintenance Factor = 0.7 ]");
    EXPECT_TRUE(form.Ok());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(lib.state.Luminaire.LumDescription, "Known");
    EXPECT_EQ(lib.state.Luminaire.IPRating, 5);
    EXPECT_EQ(lib.state.Luminaire.LumClassType, 0);
    EXPECT_EQ(form.StatusText(), "");
}

// A number field holds one complete number: text that is a number only in part (a decimal
// comma, a letter O for a zero, a unit) is refused with the field's own message, never read
// up to where the number stops.
TEST(LumDescTest, NumberFieldsRefuseTextThatIsNotACompleteNumber)
{
    const char* flux = "Flux range is between 1 to 1000 Kilolumens.\n\nInitial Lamp Flux (Klms): 1 to 1000";
    const char* mf = "Maintenance factor must be greater than 0.1\n\nMaintenance Factor: 0.1 to 0.7 (IP5x)";
    const char* upcast = "Upcast angle must be between 0 and 45 degrees.\n\nUpcast Angle (\u00b0): 0 to 45";
    const OkCase cases[] = {
        {"flux decimal comma", [](LumDescInput& i) { i.flux = " 10,5"; }, flux, LumDescField::Flux},
        {"flux letter O", [](LumDescInput& i) { i.flux = "1O.5"; }, flux, LumDescField::Flux},
        {"flux with unit", [](LumDescInput& i) { i.flux = "14.5 klm"; }, flux, LumDescField::Flux},
        {"flux two numbers", [](LumDescInput& i) { i.flux = "14 5"; }, flux, LumDescField::Flux},
        {"MF decimal comma", [](LumDescInput& i) { i.maintFactor = "0,65"; }, mf, LumDescField::MaintFactor},
        {"MF trailing letter", [](LumDescInput& i) { i.maintFactor = ".7x"; }, mf, LumDescField::MaintFactor},
        {"upcast decimal comma", [](LumDescInput& i) { i.upcast = "5,5"; }, upcast, LumDescField::Upcast},
        {"upcast letter O", [](LumDescInput& i) { i.upcast = "1O"; }, upcast, LumDescField::Upcast},
    };
    for (const OkCase& c : cases) {
        TempLibrary lib;
        lib.state.Luminaire.CurrentITable = lib.WriteTable("road.cie", 1, Pattern);
        LumDescInput input = Valid();
        c.change(input);
        EXPECT_EQ(Confirm(lib, input), c.field) << c.what;
        EXPECT_EQ(lib.MessageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
        EXPECT_FALSE(QFile::exists(lib.state.Shell.FileNames[kLuminairesUsedFile])) << c.what;
    }
    // Complete numbers in any plain form still pass.
    TempLibrary lib;
    lib.state.Luminaire.CurrentITable = lib.WriteTable("road.cie", 1, Pattern);
    LumDescInput input = Valid();
    input.flux = " +10.5 ";
    input.maintFactor = "0.65";
    input.upcast = "7.";
    EXPECT_EQ(Confirm(lib, input), LumDescField::None)
        << lib.MessageTexts().join("|").toStdString();
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 10.5f);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.MaintFactor, 0.65f);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.UpcastAngle, 7.0f);
}

// File > Open twice: the flux field shows a flux only for the luminaire it belongs to (its
// history record, its library entry, or the last confirmed luminaire when that is the same
// one); any other luminaire starts with the field empty.
TEST(LumDescTest, ALuminaireNeverTakesAnothersFlux)
{
    TempLibrary lib;
    const QString table = lib.WriteTable("sym.cie", 1, Pattern);
    ASSERT_TRUE(lib.Add(3001, table, "BRIGHT LANTERN", "250W HPS").added);
    ASSERT_TRUE(lib.Add(1001, table, "LED 8 NS", "LED module 2070 lm").added);
    const QString plain = lib.WriteTable("plain.cie", 1, Pattern);
    lib.fake.ClearRecords();

    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    QStringList shown;
    QString typed;  // empty: Back
    context.run = [&](QDialog& dialog) {
        auto* description = dynamic_cast<FrmLumDesc*>(&dialog);
        ASSERT_NE(description, nullptr);
        shown << description->Field(LumDescField::Flux)->text();
        if (typed.isEmpty()) {
            description->Back();
            return;
        }
        description->Field(LumDescField::Description)->setText(" Lantern");
        description->Field(LumDescField::LampType)->setText(" Lamp");
        description->Field(LumDescField::Flux)->setText(typed);
        description->Field(LumDescField::MaintFactor)->setText(" .7");
        description->Field(LumDescField::Upcast)->setText(" 5");
        description->ChooseIp(5);
        description->ChooseLightSource(2);
        EXPECT_TRUE(description->Ok()) << lib.MessageTexts().join("|").toStdString();
    };
    const auto open = [&](const QString& choice, const QString& flux) {
        FrmGetFile getFile(context);
        getFile.Combo()->setCurrentText(choice);
        typed = flux;
        getFile.Next();
    };

    open("#3001", " 10.58");
    open("#1001", "");           // another library luminaire
    open("#3001", "");           // the one confirmed last
    open(plain, "");             // a file without history
    open("#1001", " 2.07");
    open("#1001", "");
    open("#3001", "");           // confirmed before #1001: its library entry keeps its flux
    EXPECT_EQ(shown, (QStringList{"", "", " 10.58", "", "", " 2.07", " 10.58"}));
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 2.07f);

    // The record of the last luminaire is cut at 128 characters: cut inside its flux (a long
    // path), it remembers nothing rather than part of a number.
    const QString folder = lib.Path("");
    ASSERT_LT(folder.size(), 110);
    const QString longPath = lib.WriteTable(QString(122 - folder.size() - 4, u'x') + ".cie", 1, Pattern);
    ASSERT_EQ(longPath.size(), 122);
    ASSERT_TRUE(WriteConfigRecord(lib.state.Shell.FileNames[kUserFile], 1, longPath + ", 13.575, .7, 5,A,B,C"));
    shown.clear();
    open(longPath, "");
    EXPECT_EQ(shown, QStringList{""});

    // OK with the field left empty asks for it.
    typed.clear();
    LumDescInput input = Valid();
    input.flux = "";
    lib.fake.ClearRecords();
    EXPECT_EQ(Confirm(lib, input), LumDescField::Flux);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Field is empty, must contain data\n\nInitial Lamp Flux (Klms): 1 to 1000"});

    // A set of files in multi-file mode has no flux or power of its own: each file brings
    // its own to the run, so both fields stay empty and shut, and OK asks for neither.
    lib.state.MultiFile.MultiFileMode = 1;
    lib.state.Shell.LuminaireReady = 1;
    lib.state.Luminaire.LumFlux = 12.0f;
    lib.state.Luminaire.InputPower = 80.0f;
    FrmLumDesc form(context);
    for (const LumDescField field : {LumDescField::Flux, LumDescField::InputPower}) {
        EXPECT_EQ(form.Field(field)->text(), "");
        EXPECT_FALSE(form.Field(field)->isEnabled());
    }
    form.Field(LumDescField::Description)->setText(" Many");
    form.Field(LumDescField::LampType)->setText(" Lamps");
    form.ChooseIp(5);
    form.ChooseLightSource(2);
    EXPECT_TRUE(form.Ok()) << lib.MessageTexts().join("|").toStdString();
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 12.0f);
    EXPECT_FLOAT_EQ(lib.state.Luminaire.InputPower, 80.0f);
}

// An older or imported library entry may hold commas in its description and lamp type: the
// description takes them as given (the fields are not the user's to edit), refuses a comma
// the user types, and the comma-separated files that carry the texts read them back whole.
TEST(LumDescTest, LibraryTextsWithCommasPassWhileTypedCommasAreRefused)
{
    TempLibrary lib;
    ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, Pattern)).added);
    lib.state.Library.LibraryEntries[0].Description = QStringLiteral("ROAD, STAR").leftJustified(20) + "150W, HPS";
    lib.fake.ClearRecords();
    LuminaireState& lum = lib.state.Luminaire;
    lum.CurrentITable = "#2345";
    lum.SelectedLibIndex = 1;
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmLumDesc form(context);
    EXPECT_FALSE(form.Field(LumDescField::Description)->isEnabled());
    EXPECT_EQ(form.Field(LumDescField::Description)->text(), " ROAD, STAR");
    EXPECT_EQ(form.Field(LumDescField::LampType)->text(), " 150W, HPS");
    form.Field(LumDescField::Flux)->setText(" 14.5");
    form.Field(LumDescField::MaintFactor)->setText(" .7");
    form.Field(LumDescField::Upcast)->setText(" 5");
    form.ChooseIp(5);
    form.ChooseLightSource(2);
    form.Field(LumDescField::StoresCode)->setText(" ST,1");
    EXPECT_FALSE(form.Ok());
    EXPECT_EQ(form.SelectedField(), LumDescField::StoresCode);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"A comma (',') is not allowed in the text field/s on the screen.  "
                                              "Please remove it and continue with the program."});
    lib.fake.ClearRecords();
    form.Field(LumDescField::StoresCode)->setText(" ST-1");
    EXPECT_TRUE(form.Ok()) << lib.MessageTexts().join("|").toStdString();
    EXPECT_EQ(lum.LumDescription, "ROAD, STAR");
    EXPECT_EQ(lum.LampType, "150W, HPS");
    EXPECT_EQ(test::ReadBytes(lib.Path("SLPH2345.dat")), "\"ST-1\",2,0,5,14.5,0.7,5\r\n");

    // The last confirmed luminaire's record and the saved job inputs keep the texts whole.
    const std::optional<QStringList> record = ParseQuotedFields(LastLuminaireRecord(lum));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, (QStringList{"#2345", "14.5", ".7", "5", "ROAD, STAR", "150W, HPS", "ST-1"}));
    ASSERT_TRUE(WriteSavedInputs(lib.Path("Lumivia-Inputs.dat"), lum, lib.state.Job));
    LuminaireState read;
    JobState job;
    ASSERT_TRUE(ReadSavedInputs(lib.Path("Lumivia-Inputs.dat"), read, job));
    EXPECT_EQ(read.LumDescription, "ROAD, STAR");
    EXPECT_EQ(read.LampType, "150W, HPS");
    EXPECT_EQ(read.StoresCode, "ST-1");
    EXPECT_FLOAT_EQ(read.LumFlux, 14.5f);

    // A file's texts are the user's: a comma in them is still refused.
    TempLibrary fileLib;
    fileLib.state.Luminaire.CurrentITable = fileLib.WriteTable("road.cie", 1, Pattern, "ROAD, LANTERN");
    LibraryContext fileContext;
    fileContext.desktop = fileLib.desktop();
    fileContext.state = &fileLib.state;
    FrmLumDesc fileForm(fileContext);
    fileForm.Field(LumDescField::LampType)->setText(" 150W HPS");
    fileForm.Field(LumDescField::Flux)->setText(" 14.5");
    fileForm.Field(LumDescField::MaintFactor)->setText(" .7");
    fileForm.ChooseIp(5);
    fileForm.ChooseLightSource(2);
    EXPECT_FALSE(fileForm.Ok());
    EXPECT_EQ(fileForm.SelectedField(), LumDescField::Description);
}

// The input power travels with the description: an empty field is a power not known, and
// then every file keeps the form it had before the power was kept; a known power is kept in
// the history, the saved job and a library luminaire's own data, and comes back with them.
TEST(LumDescTest, InputPowerIsKeptWhereTheDescriptionIsAndFilesWithoutItStayAsTheyWere)
{
    TempLibrary lib;
    const QString road = lib.WriteTable("road.cie", 1, Pattern);
    const QString history = lib.state.Shell.FileNames[kLuminairesUsedFile];
    LuminaireState& lum = lib.state.Luminaire;
    lum.CurrentITable = road;
    ASSERT_EQ(Confirm(lib, Valid()), LumDescField::None) << lib.MessageTexts().join("|").toStdString();
    EXPECT_FLOAT_EQ(lum.InputPower, 0.0f);
    HistoryFile read = ReadHistory(history);
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_EQ(read.records[0].size(), 256);
    EXPECT_EQ(read.records[0].mid(236), "205" + QString(17, u' '));  // as before: no power
    ASSERT_TRUE(WriteSavedInputs(lib.Path("Lumivia-Inputs.dat"), lum, lib.state.Job));
    EXPECT_EQ(test::ReadLines(lib.Path("Lumivia-Inputs.dat")).value(0).count(u','), 10);

    LumDescInput input = Valid();
    input.inputPower = " 76.7";
    ASSERT_EQ(Confirm(lib, input), LumDescField::None);
    EXPECT_FLOAT_EQ(lum.InputPower, 76.7f);
    read = ReadHistory(history);
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_EQ(read.records[0].mid(236), "205 76.7" + QString(12, u' '));
    LuminaireState fromHistory;
    ApplyHistoryRecord(read.records[0], fromHistory);
    EXPECT_FLOAT_EQ(fromHistory.InputPower, 76.7f);
    ASSERT_TRUE(WriteSavedInputs(lib.Path("Lumivia-Inputs.dat"), lum, lib.state.Job));
    EXPECT_TRUE(test::ReadLines(lib.Path("Lumivia-Inputs.dat")).value(0).endsWith(",76.7"));
    LuminaireState saved;
    JobState job;
    ASSERT_TRUE(ReadSavedInputs(lib.Path("Lumivia-Inputs.dat"), saved, job));
    EXPECT_FLOAT_EQ(saved.InputPower, 76.7f);

    // The description of the same file opens with the power it keeps.
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    lum.InputPower = 0.0f;
    FrmLumDesc form(context);
    EXPECT_EQ(form.Field(LumDescField::InputPower)->text(), " 76.7");
}

// A library luminaire keeps its own flux, maintenance factor, upcast angle and input power
// in its extra-data file and opens with them; a file of the older form (stores code, light
// source, classification, rating) reads as before, and its luminaire still opens.
TEST(LumDescTest, ALibraryLuminaireOpensWithItsOwnFigures)
{
    TempLibrary lib;
    ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, Pattern)).added);
    LuminaireState& lum = lib.state.Luminaire;
    lum.CurrentITable = "#2345";
    lum.SelectedLibIndex = 1;
    lum.LumFlux = 27.0f;
    lum.MaintFactor = 0.7f;
    lum.UpcastAngle = 5.0f;
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;

    test::WriteLines(lib.Path("SLPH2345.dat"), {"\"OLD\",2,0,5"});
    LumDescLoad load = LoadLumDesc(lib.state);
    EXPECT_EQ(load.values.StoresCode, "OLD");
    EXPECT_FALSE(load.fluxKnown);
    EXPECT_FLOAT_EQ(load.values.InputPower, 0.0f);

    test::WriteLines(lib.Path("SLPH2345.dat"), {"\"ST-9\",6,0,6,10.58,0.8,0,76.7"});
    load = LoadLumDesc(lib.state);
    EXPECT_TRUE(load.fluxKnown);
    EXPECT_FLOAT_EQ(load.values.LumFlux, 10.58f);
    EXPECT_FLOAT_EQ(load.values.MaintFactor, 0.8f);
    EXPECT_FLOAT_EQ(load.values.UpcastAngle, 0.0f);
    EXPECT_FLOAT_EQ(load.values.InputPower, 76.7f);
    {
        FrmLumDesc form(context);
        EXPECT_EQ(form.Field(LumDescField::Flux)->text(), " 10.58");
        EXPECT_EQ(form.Field(LumDescField::InputPower)->text(), " 76.7");
        EXPECT_EQ(form.Field(LumDescField::MaintFactor)->text(), " .8");
        // A power cleared in the form is no longer kept; the other figures are written back.
        form.Field(LumDescField::InputPower)->setText("");
        EXPECT_TRUE(form.Ok()) << lib.MessageTexts().join("|").toStdString();
    }
    EXPECT_EQ(test::ReadBytes(lib.Path("SLPH2345.dat")), "\"ST-9\",6,0,6,10.58,0.8,0\r\n");

    // Figures a description would refuse, or a file cut short, are not taken.
    test::WriteLines(lib.Path("SLPH2345.dat"), {"\"ST-9\",6,0,6,0.5,,50,-3"});
    lum.MaintFactor = 0.6f;
    lum.UpcastAngle = 5.0f;
    load = LoadLumDesc(lib.state);
    EXPECT_FALSE(load.fluxKnown);
    EXPECT_FLOAT_EQ(load.values.MaintFactor, 0.6f);
    EXPECT_FLOAT_EQ(load.values.UpcastAngle, 5.0f);
    EXPECT_FLOAT_EQ(load.values.InputPower, 0.0f);
}

TEST(LumDescTest, MultiFileModeLoadsTheSettingsFileAndSkipsTheITable)
{
    TempLibrary lib;
    lib.state.MultiFile.MultiFileMode = 1;
    test::WriteLines(lib.state.Shell.FileNames[kMultiFileModeFile],
                     {"/data/tables/", "0,.6,7.5", "Multi lantern", "100W MH", "ST7", "1,0", "6"});
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    FrmLumDesc form(context);
    EXPECT_EQ(lib.state.Luminaire.CurrentITable, "");
    EXPECT_EQ(form.HeaderText(), "Not applicable");
    EXPECT_EQ(form.Field(LumDescField::Description)->text(), " Multi lantern");
    EXPECT_EQ(form.Field(LumDescField::MaintFactor)->text(), " .6");
    EXPECT_EQ(form.Field(LumDescField::Upcast)->text(), " 7.5");
    EXPECT_EQ(form.ChosenLightSource(), 1);
    lib.state.Luminaire.UwlrPercent = 2.0f;
    EXPECT_TRUE(form.Ok());
    EXPECT_FLOAT_EQ(lib.state.Luminaire.UwlrPercent, 0.0f);
    EXPECT_TRUE(lib.fake.messages().empty());
}

} // namespace
// Choosing a rating writes its limit beside the options; the borderless form keeps its
// place and size (a form that grew was moved to the screen's corner by the window manager).
TEST(LumDescTest, RatingLimitDoesNotResizeTheForm)
{
    TempLibrary lib;
    lib.state.Luminaire.CurrentITable = lib.WriteTable("Road.cie", 1, Pattern, "ROAD LANTERN 250W");
    QWidget main;
    main.resize(480, 567);  // narrower than the form's widest row
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    context.mainWindow = [&main] { return &main; };
    FrmLumDesc form(context);
    form.show();
    QCoreApplication::processEvents();
    const QRect before = form.geometry();
    form.ChooseIp(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.IpLimitLabel(), "[ Maximum Maintenance Factor = 0.8 ]");
    EXPECT_EQ(form.geometry(), before);
}

}
