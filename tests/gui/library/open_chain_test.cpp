// File > Open I-Table driven headless through the main window's child forms: the
// selection, the description and the calculator, for a file and for a library luminaire,
// ending with the luminaire state, the history and the panel.
#include "library_test_support.h"

#include "config_records.h"
#include "forms/frm_get_file.h"
#include "forms/frm_list_lib.h"
#include "forms/frm_lum_desc.h"
#include "forms/frm_lumivia.h"
#include "forms/frm_maint_factor.h"
#include "forms/library_menu.h"
#include "luminaire_history.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

// Drives the whole chain through one script callback: each dialog that would be run is handed to
// Script, which notes it in seen and then acts as the user. The tests only set chosen or
// fromLibrary, trigger the menu item and check what is left in the state, the files and the panel.
class OpenChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library luminaire is put in place first, and the records are cleared after it, so
        // that a test expecting no messages judges the open chain alone.
        ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, Pattern), "LIBRARY LUM", "70W HPS").added);
        lib.fake.ClearRecords();
        lib.state.Shell.HelpFilePath = lib.Path("Lumivia-Help.html");
        // The window does not exist yet at this point, so the forms get a function that looks it
        // up when it is needed. The forms have to be registered before the window is built, since
        // its constructor takes them.
        AddLibraryForms(children, lib.desktop(), lib.state, [this] { return window.get(); },
                        [this](QDialog& dialog) { Script(dialog); });
        desktop = lib.desktop();
        window = std::make_unique<FrmLumivia>(lib.state, menu, desktop, children);
        menu.ApplyStartUpState(false, false);
    }

    // What the user does in each dialog.
    void Script(QDialog& dialog)
    {
        // Noted before the dialog acts. The description opens the calculator from Mf(), so Script
        // is entered again while the outer call is still running, and seen still holds the order
        // of opening.
        seen << dialog.metaObject()->className();
        if (auto* getFile = dynamic_cast<FrmGetFile*>(&dialog)) {
            if (fromLibrary)
                getFile->SelectFromLibrary();
            else
                getFile->Combo()->setCurrentText(chosen);
            getFile->Next();
        } else if (auto* list = dynamic_cast<FrmListLib*>(&dialog)) {
            // Row 0 is the only luminaire of the library, the 2345 added in SetUp.
            list->DoubleClick(0);
        } else if (auto* description = dynamic_cast<FrmLumDesc*>(&dialog)) {
            // For a library luminaire these two fields are left as the form filled them, so the
            // test can see that the library's own texts come through.
            if (!fromLibrary) {
                description->Field(LumDescField::Description)->setText(" Road lantern");
                description->Field(LumDescField::LampType)->setText(" 250W HPS");
            }
            // The field texts are set with a leading blank. The stored values are expected without
            // it: " ST-7" ends as "ST-7".
            description->Field(LumDescField::StoresCode)->setText(" ST-7");
            description->Field(LumDescField::Flux)->setText(" 33");
            description->Field(LumDescField::Upcast)->setText(" 0");
            description->ChooseIp(5);
            description->ChooseLightSource(2);
            // The calculator has to be finished before Ok(), which takes over the maintenance
            // factor together with the other fields.
            description->Mf();
            description->Ok();
        } else if (auto* calculator = dynamic_cast<FrmMaintFactor*>(&dialog)) {
            EXPECT_FALSE(calculator->IpOptionsEnabled());
            calculator->ChooseInterval(2);
            calculator->ChoosePollution(1);
            // With the interval and pollution chosen above the calculator has 0.86, and 0.86 x 0.8
            // = 0.688 is carried back rounded to 0.69.
            calculator->SetLlmf("0.8");
            calculator->Accept();
        }
    }

    // Members are destroyed in reverse order, so the window goes before the forms, menu, desktop
    // and state it was built from. Keep it declared after them.
    TempLibrary lib;
    Desktop desktop;
    MainMenu menu;
    ChildForms children;
    std::unique_ptr<FrmLumivia> window;
    QStringList seen;
    // Path put into the selection's combo box; used only while fromLibrary is false.
    QString chosen;
    bool fromLibrary = false;
};

TEST_F(OpenChainTest, AFileIsChosenDescribedAndShownInThePanel)
{
    // Nothing from 90 degrees up.
    chosen = lib.WriteTable("Road.cie", 1, [](int g, int) { return g < 24 ? 100 : 0; });
    // The trigger returns only when the whole chain of dialogs is over, so the checks can follow
    // directly.
    window->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_EQ(seen, (QStringList{"lumivia::FrmGetFile", "lumivia::FrmLumDesc", "lumivia::FrmMaintFactor"}));
    EXPECT_TRUE(lib.fake.messages().empty()) << lib.MessageTexts().join("|").toStdString();

    const LuminaireState& lum = lib.state.Luminaire;
    EXPECT_EQ(lum.CurrentITable, chosen);
    EXPECT_EQ(lum.LumDescription, "Road lantern");
    EXPECT_EQ(lum.LampType, "250W HPS");
    EXPECT_EQ(lum.StoresCode, "ST-7");
    EXPECT_FLOAT_EQ(lum.LumFlux, 33.0f);
    EXPECT_FLOAT_EQ(lum.MaintFactor, 0.69f);  // 0.86 x 0.8 from the calculator
    EXPECT_EQ(lum.IPRating, 5);
    EXPECT_EQ(lum.LightSource, 2);
    EXPECT_EQ(lum.OpenCancelled, 0);
    EXPECT_FLOAT_EQ(lum.UwlrPercent, 0.0f);  // nothing above the horizontal at upcast 0

    const HistoryFile history = ReadHistory(lib.state.Shell.FileNames[kLuminairesUsedFile]);
    ASSERT_EQ(history.records.size(), 1);
    EXPECT_TRUE(history.records[0].startsWith(chosen));
    // The record writes the maintenance factor without its leading zero, ".69", whereas the panel
    // below shows "0.69".
    EXPECT_EQ(ReadConfigRecord(lib.state.Shell.FileNames[kUserFile], 1),
              chosen + ", 33, .69, 0,Road lantern,250W HPS,ST-7");

    EXPECT_TRUE(window->PanelVisible());
    EXPECT_EQ(window->PanelText("TxtITable"), chosen);
    EXPECT_EQ(window->PanelText("TxtFlux"), " 33 Klms      Maintenance Factor:  0.69      Upcast Angle:  0 \u00b0");
    EXPECT_EQ(window->PanelText("TxtDescription"), "Road lantern");
    EXPECT_EQ(window->PanelText("TxtUwlr"), "0.00");
    EXPECT_EQ(window->PanelText("TxtLightSource"), "HPS");
    EXPECT_EQ(lib.state.Shell.LuminaireReady, 1);
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuSpace));

    // Opened again, the file keeps its one history record.
    seen.clear();
    // Script and chosen are unchanged, so this is the same file with the same entries; a second
    // record would mean that the history added a duplicate.
    window->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_EQ(ReadHistory(lib.state.Shell.FileNames[kLuminairesUsedFile]).records.size(), 1);
}

TEST_F(OpenChainTest, ALibraryLuminaireIsExtractedDescribedAndKeepsItsExtraData)
{
    fromLibrary = true;
    window->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_EQ(seen, (QStringList{"lumivia::FrmGetFile", "lumivia::FrmListLib", "lumivia::FrmLumDesc",
                                 "lumivia::FrmMaintFactor"}));
    EXPECT_TRUE(lib.fake.messages().empty()) << lib.MessageTexts().join("|").toStdString();
    const LuminaireState& lum = lib.state.Luminaire;
    EXPECT_EQ(lum.CurrentITable, "#2345");
    // Library positions count from 1, while the list's rows count from 0: row 0 was double-clicked
    // and gives index 1.
    EXPECT_EQ(lum.SelectedLibIndex, 1);
    EXPECT_EQ(lum.LumDescription, "LIBRARY LUM");
    EXPECT_EQ(lum.LampType, "70W HPS");
    EXPECT_TRUE(QFile::exists(lib.Path("#2345")));
    // Its own flux, maintenance factor and upcast angle are kept with it (no power given).
    EXPECT_EQ(test::ReadBytes(lib.Path("SLPH2345.dat")), "\"ST-7\",2,0,5,33,0.69,0\r\n");
    EXPECT_FALSE(QFile::exists(lib.state.Shell.FileNames[kLuminairesUsedFile]));  // no history for library luminaires
    EXPECT_EQ(window->PanelText("TxtITable"), "#2345");
    EXPECT_EQ(window->PanelText("TxtStoresCode"), "ST-7");
    // The table in the file test is dark from the horizontal up and gives 0; this one has light
    // there, so the percentage must really have been worked out.
    EXPECT_GT(lum.UwlrPercent, 0.0f);
    EXPECT_TRUE(lib.fake.log().filter("Lumivia-Uwlr").isEmpty());
    EXPECT_FALSE(QFile::exists(lib.state.Shell.UwlrFilePrefix + "dat"));  // never cached
}

TEST_F(OpenChainTest, BackThenCancelLeavesNoLuminaire)
{
    // The forms are registered again with a script that goes back instead of accepting, and a new
    // window is then built from them in place of the one from SetUp.
    children.GetFile = nullptr;
    AddLibraryForms(children, lib.desktop(), lib.state, [this] { return window.get(); }, [this](QDialog& dialog) {
        seen << dialog.metaObject()->className();
        if (auto* getFile = dynamic_cast<FrmGetFile*>(&dialog)) {
            getFile->Combo()->setCurrentText(lib.Path("sym.cie"));
            getFile->Next();
            // Next() returns here after the description was left with Back, and the selection must
            // be usable again for another choice.
            EXPECT_TRUE(getFile->ControlsEnabled());
            getFile->Cancel();
        } else if (auto* description = dynamic_cast<FrmLumDesc*>(&dialog)) {
            description->Back();
        }
    });
    window = std::make_unique<FrmLumivia>(lib.state, menu, desktop, children);
    window->MenuAction(MenuItem::MnuOpen)->trigger();
    EXPECT_EQ(seen, (QStringList{"lumivia::FrmGetFile", "lumivia::FrmLumDesc"}));
    EXPECT_EQ(lib.state.Luminaire.OpenCancelled, 1);
    EXPECT_EQ(lib.state.Luminaire.LumDescBack, 1);
    EXPECT_FALSE(window->PanelVisible());
    EXPECT_EQ(lib.state.Shell.LuminaireReady, 0);
    // The user file is written only when the description is accepted, so after Back and Cancel it
    // must not exist at all.
    EXPECT_FALSE(QFile::exists(lib.state.Shell.FileNames[kUserFile]));
}

} // namespace
} // namespace lumivia
