// File > Import Photometry (IES/LDT)... with its offer to open the table accepted, driven
// headless through the main window: the import form saves the table, the luminaire
// description opens with the import's lamp flux, and after OK the panel shows the table
// as after File > Open; given up, the luminaire shown before stays.
#include "library_test_support.h"

#include "config_records.h"
#include "forms/frm_import_photometry.h"
#include "forms/frm_lum_desc.h"
#include "forms/frm_lumivia.h"
#include "forms/library_menu.h"
#include "forms/photometry_menu.h"
#include "photometry_file_builders.h"

#include <QLineEdit>

namespace lumivia {
namespace {

using test::TempLibrary;

class OpenImportedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 2000 lamp lumens stated; throws towards C 0 of the file, so the import turns it.
        test::IesFile file;
        file.lumens = 2000;
        file.horizontal = test::Steps(0, 180, 5);
        file.candela = [](double c, double g) { return g < 90 ? 300 - c - g : 0.0; };
        source = lib.Path("road.ies");
        test::WriteLines(source, file.Lines());
        table = lib.Path("road.cie");

        lib.state.Shell.HelpFilePath = lib.Path("Lumivia-Help.html");
        desktop = lib.desktop();
        AddPhotometryForms(children, desktop, lib.state, [this] { return window.get(); },
                           [this](QDialog& dialog) { ImportScript(dialog); });
        AddLibraryForms(children, desktop, lib.state, [this] { return window.get(); },
                        [this](QDialog& dialog) { DescriptionScript(dialog); });
        window = std::make_unique<FrmLumivia>(lib.state, menu, desktop, children);
        menu.ApplyStartUpState(false, false);
    }

    void ImportScript(QDialog& dialog)
    {
        auto* form = dynamic_cast<FrmImportPhotometry*>(&dialog);
        ASSERT_NE(form, nullptr);
        seen << QStringLiteral("import");
        EXPECT_EQ(form->OutputPath(), table);
        form->Save();
    }

    void DescriptionScript(QDialog& dialog)
    {
        seen << dialog.metaObject()->className();
        auto* description = dynamic_cast<FrmLumDesc*>(&dialog);
        ASSERT_NE(description, nullptr);
        fluxShown << description->Field(LumDescField::Flux)->text();
        EXPECT_EQ(description->HeaderText(), "TEST ROAD LUMINAIRE");
        if (back) {
            description->Back();
            return;
        }
        description->Field(LumDescField::LampType)->setText(" 150W HPS");
        if (!typedFlux.isEmpty())
            description->Field(LumDescField::Flux)->setText(typedFlux);
        description->Field(LumDescField::MaintFactor)->setText(" 0.7");
        description->Field(LumDescField::Upcast)->setText(" 0");
        description->ChooseIp(6);
        description->ChooseLightSource(2);
        EXPECT_TRUE(description->Ok()) << lib.MessageTexts().join("|").toStdString();
    }

    // The menu item with the file chosen and the offer to open answered.
    void Import(MessageAnswer replace, MessageAnswer open)
    {
        lib.fake.QueueFile(source);
        if (QFileInfo::exists(table))
            lib.fake.QueueMessageAnswer(replace);
        lib.fake.QueueMessageAnswer(open);
        window->MenuAction(MenuItem::MnuImportPhotometry)->trigger();
    }

    TempLibrary lib;
    Desktop desktop;
    MainMenu menu;
    ChildForms children;
    std::unique_ptr<FrmLumivia> window;
    QString source;
    QString table;
    QStringList seen;
    QStringList fluxShown;
    QString typedFlux = QStringLiteral(" 2");
    bool back = false;
};

TEST_F(OpenImportedTest, AcceptedTheTableBecomesTheCurrentLuminaireWithTheImportsFlux)
{
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    EXPECT_EQ(seen, (QStringList{"import", "lumivia::FrmLumDesc"}));
    EXPECT_EQ(fluxShown, QStringList{" 2"});
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_TRUE(lib.fake.messages()[0].text.endsWith("(lamp flux 2.000 klm).\n\nOpen it as the current luminaire?"));

    const LuminaireState& lum = lib.state.Luminaire;
    EXPECT_EQ(lum.CurrentITable, table);
    EXPECT_EQ(lum.ITableLumNumber, 1);
    EXPECT_FLOAT_EQ(lum.LumFlux, 2.0f);
    EXPECT_EQ(lum.LumDescription, "TEST ROAD LUMINAIRE");
    EXPECT_EQ(lum.OpenCancelled, 0);
    EXPECT_EQ(ReadConfigRecord(lib.state.Shell.FileNames[kUserFile], 1),
              table + ", 2, .7, 0,TEST ROAD LUMINAIRE,150W HPS,");

    EXPECT_TRUE(window->PanelVisible());
    EXPECT_FALSE(window->BannerVisible());
    EXPECT_EQ(window->PanelText("TxtITable"), table);
    EXPECT_EQ(window->PanelText("TxtFlux"), " 2 Klms      Maintenance Factor:  0.7      Upcast Angle:  0 \u00b0");
    EXPECT_EQ(window->PanelText("TxtLightSource"), "HPS");
    EXPECT_EQ(lib.state.Shell.LuminaireReady, 1);
    EXPECT_TRUE(menu.IsEnabled(MenuItem::MnuSpace));

    // Imported again, the table's remembered flux (typed as 5 the second time) gives way
    // to the lumens it was just normalised by.
    typedFlux = QStringLiteral(" 5");
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    EXPECT_FLOAT_EQ(lum.LumFlux, 5.0f);
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    EXPECT_EQ(fluxShown, (QStringList{" 2", " 2", " 2"}));
    EXPECT_EQ(lib.fake.unscriptedAnswers(), 0);
}

TEST_F(OpenImportedTest, GivenUpOrDeclinedTheLuminaireShownBeforeStays)
{
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    const LuminaireState shown = lib.state.Luminaire;
    const QString panel = window->PanelText("TxtITable");

    // Back in the description.
    back = true;
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    EXPECT_EQ(seen.count("lumivia::FrmLumDesc"), 2);
    const LuminaireState& lum = lib.state.Luminaire;
    EXPECT_EQ(lum.CurrentITable, shown.CurrentITable);
    EXPECT_FLOAT_EQ(lum.LumFlux, shown.LumFlux);
    EXPECT_EQ(lum.IPRating, shown.IPRating);
    EXPECT_EQ(lum.OpenCancelled, 1);
    EXPECT_TRUE(window->PanelVisible());
    EXPECT_EQ(window->PanelText("TxtITable"), panel);
    EXPECT_EQ(lib.state.Shell.LuminaireReady, 1);

    // The offer declined: the table is saved, no description opens.
    Import(MessageAnswer::Yes, MessageAnswer::No);
    EXPECT_EQ(seen.count("lumivia::FrmLumDesc"), 2);
    EXPECT_EQ(seen.count("import"), 3);
    EXPECT_EQ(lib.fake.unscriptedAnswers(), 0);
}

// Lamp lumens that are no whole number of lumens: the description shows the flux the
// import reports, rounded to the field, never cut to it.
TEST_F(OpenImportedTest, TheImportsFluxIsRoundedToTheField)
{
    test::IesFile file;
    file.lamps = 2;
    file.lumens = 4577.8;  // 9155.6 lm
    file.horizontal = test::Steps(0, 180, 5);
    file.candela = [](double c, double g) { return g < 90 ? 300 - c - g : 0.0; };
    test::WriteLines(source, file.Lines());
    typedFlux.clear();  // OK with the field as shown
    Import(MessageAnswer::Yes, MessageAnswer::Yes);
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_TRUE(lib.fake.messages()[0].text.contains("(lamp flux 9.156 klm)"))
        << lib.fake.messages()[0].text.toStdString();
    EXPECT_EQ(fluxShown, QStringList{" 9.156"});
    EXPECT_FLOAT_EQ(lib.state.Luminaire.LumFlux, 9.156f);
}

} // namespace
} // namespace lumivia
