// The library forms show their values after one leading blank: every value shown must
// read back unchanged, also when it fills the whole width the program keeps of it.
#include "library_test_support.h"

#include "forms/frm_lum_desc.h"
#include "forms/frm_maint_factor.h"
#include "forms/frm_manufact.h"
#include "luminaire_description.h"
#include "luminaire_history.h"

#include <QLineEdit>
#include <QTest>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

struct RoundTripFixture {
    TempLibrary lib;
    LibraryContext context;

    // The context points at the state inside lib, so lib must be declared before context and the
    // fixture must stay where it was built.
    RoundTripFixture()
    {
        context.desktop = lib.desktop();
        context.state = &lib.state;
    }

    // Fills what the description still lacks and confirms it.
    void Confirm(FrmLumDesc& form)
    {
        // Fields that already show something are left alone, so the value under test passes
        // through OK as the form displayed it. The fillers begin with a blank, as shown values do,
        // and \" 14\" serves as text for the description as well as a number for the flux.
        for (LumDescField field : {LumDescField::Description, LumDescField::LampType, LumDescField::Flux,
                                   LumDescField::MaintFactor, LumDescField::Upcast})
            if (form.Field(field)->text().trimmed().isEmpty())
                form.Field(field)->setText(field == LumDescField::MaintFactor ? " .7" : " 14");
        form.ChooseIp(5);
        form.ChooseLightSource(2);
        EXPECT_TRUE(form.Ok()) << lib.MessageTexts().join("|").toStdString();
    }

    // A file whose history remembers the value; returns the value the form shows after OK
    // wrote the history again.
    QString ThroughHistory(const std::function<void(LuminaireState&)>& set, LumDescField field)
    {
        // The value makes a full circle: set puts it in a history record, the first form picks it
        // up by the file's path, OK stores it, and a second form shows it. Loss of digits in
        // either direction appears in the returned text.
        const QString path = lib.WriteTable("road.cie", 1, Pattern);
        LuminaireState known;
        known.CurrentITable = path;
        known.LumDescription = "Known";
        known.LampType = "250W HPS";
        set(known);
        QString problem;
        EXPECT_TRUE(UpdateHistory(lib.state.Shell.FileNames[kLuminairesUsedFile], known, problem)) << problem.toStdString();
        // The state receives just the path. The value itself was put into the history record
        // alone, so the form has to find it there.
        lib.state.Luminaire.CurrentITable = path;
        {
            // The inner block destroys the first form before the second is built, so the text
            // returned cannot come from a field that was merely left filled.
            FrmLumDesc form(context);
            Confirm(form);
        }
        FrmLumDesc again(context);
        return again.Field(field)->text().trimmed();
    }
};

// One value and the route it takes through a form; readBack returns it as text without the leading
// blank, for an exact comparison.
struct RoundTrip {
    const char* what;
    QString value;
    std::function<QString(RoundTripFixture&, const QString&)> readBack;
};

TEST(FieldRoundTripTest, EveryValueShownReadsBackUnchanged)
{
    const RoundTrip cases[] = {
        {"stores code", "ABCDEFGHIJ",
         [](RoundTripFixture& f, const QString& value) {
             // The luminaire is added first so that the library has an entry for code 2345; its
             // extra data file is then written with the stores code. The entry is the first in a
             // fresh library and entries count from 1, hence SelectedLibIndex 1.
             EXPECT_TRUE(f.lib.Add(2345, f.lib.WriteTable("sym.cie", 1, Pattern)).added);
             test::WriteLines(f.lib.Path("SLPH2345.dat"), {"\"" + value + "\",2,0,5"});
             f.lib.state.Luminaire.CurrentITable = "#2345";
             f.lib.state.Luminaire.SelectedLibIndex = 1;
             FrmLumDesc form(f.context);
             f.Confirm(form);
             EXPECT_EQ(f.lib.state.Luminaire.StoresCode, value);
             LuminaireState stored;
             EXPECT_TRUE(ReadExtraData(f.lib.Path("SLPH2345.dat"), stored));
             return stored.StoresCode;
         }},
        {"flux", "13.575",
         [](RoundTripFixture& f, const QString& value) {
             // 13.575 has no exact float form, so the text returns unchanged only if the number is
             // formatted back to those same digits. The state is compared as a float, the form as
             // text.
             const QString shown = f.ThroughHistory([&](LuminaireState& l) { l.LumFlux = value.toFloat(); },
                                                    LumDescField::Flux);
             EXPECT_FLOAT_EQ(f.lib.state.Luminaire.LumFlux, value.toFloat());
             return shown;
         }},
        {"upcast", "22.125",
         [](RoundTripFixture& f, const QString& value) {
             const QString shown = f.ThroughHistory([&](LuminaireState& l) { l.UpcastAngle = value.toFloat(); },
                                                    LumDescField::Upcast);
             EXPECT_FLOAT_EQ(f.lib.state.Luminaire.UpcastAngle, value.toFloat());
             return shown;
         }},
        {"manufacturer name", "Northern Lights X",
         [](RoundTripFixture& f, const QString& value) {
             // The name is set before the form is built, because the form takes its texts from the
             // state, and OK writes them back to the same slot.
             f.lib.state.Shell.ManufacturerNames[4] = value;
             FrmManufact form(f.context);
             EXPECT_TRUE(form.Ok());
             return f.lib.state.Shell.ManufacturerNames[4];
         }},
        {"LLMF", "0.8125",
         [](RoundTripFixture& f, const QString& value) {
             float maintFactor = 0.7f;
             std::int16_t ipRating = 6;
             FrmMaintFactor form(f.context, maintFactor, ipRating);
             form.SetLlmf(value);
             // Leaving the field makes the form process the text; without this step the test would
             // read back what SetLlmf had just put in.
             form.LeaveLlmf();
             return form.LlmfText().trimmed();
         }},
    };
    for (const RoundTrip& c : cases) {
        // A fresh fixture for each case keeps the history, library and selected luminaire of one
        // case out of the next.
        RoundTripFixture fixture;
        EXPECT_EQ(c.readBack(fixture, c.value), c.value) << c.what;
    }
}

// Typing holds the value's full width after the blank, and stops there.
TEST(FieldRoundTripTest, TypingTakesTheFullWidthAfterTheBlankAndNoMore)
{
    RoundTripFixture f;
    f.lib.state.Luminaire.CurrentITable = f.lib.WriteTable("road.cie", 1, Pattern);
    FrmLumDesc description(f.context);
    FrmManufact names(f.context);
    float maintFactor = 0.7f;
    std::int16_t ipRating = 6;
    FrmMaintFactor calculator(f.context, maintFactor, ipRating);
    // The cases hold plain pointers to fields, so all three forms stay alive until the loop is
    // done.
    const struct {
        const char* what;
        QLineEdit* field;
        QString full;
    } cases[] = {
        {"description", description.Field(LumDescField::Description), QString(40, u'D')},
        {"stores code", description.Field(LumDescField::StoresCode), "ABCDEFGHIJ"},
        {"flux", description.Field(LumDescField::Flux), "13.575"},
        {"maintenance factor", description.Field(LumDescField::MaintFactor), "0.6875"},
        {"upcast", description.Field(LumDescField::Upcast), "22.125"},
        {"manufacturer name", names.NameField(1), "Northern Lights X"},
        {"LLMF", calculator.findChild<QLineEdit*>("Text1"), "0.8125"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.field, nullptr) << c.what;
        c.field->clear();
        // The added 99 would be valid in a number field, so it is the width that must stop it.
        // With the blank, \" 13.57599\" stays at \" 13.575\", seven characters; without it,
        // \"13.57599\" stays at \"13.575\", six. A fixed limit of seven would let \"13.5759\"
        // through in the second round.
        QTest::keyClicks(c.field, " " + c.full + "99");
        EXPECT_EQ(c.field->text(), " " + c.full) << c.what;
        c.field->clear();
        QTest::keyClicks(c.field, c.full + "99");
        EXPECT_EQ(c.field->text(), c.full) << c.what;
    }
}

} // namespace
} // namespace lumivia
