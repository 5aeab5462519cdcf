// File > Import Photometry (IES/LDT)...: the form's summary and choices, saving, and the
// offer to open the table, driven headless through the scripted desktop.
#include "forms/frm_import_photometry.h"
#include "forms/photometry_menu.h"
#include "itable_check.h"
#include "photometry_file_builders.h"
#include "photometry_test_support.h"

namespace lumivia {
namespace {

// 100 cd all round (1257 lm) against 1000 lamp lumens stated; street side at C 0 when
// `road` is set.
QString WriteIes(test::TempApp& app, const QString& name, bool road)
{
    test::IesFile file;
    // The horizontal angles cover only half the circle, from 0 to 180 degrees in steps of 5.
    file.horizontal = test::Steps(0, 180, 5);
    // The sloped distribution is strongest towards C 0: straight down it gives 90 cd at C 0 but 72
    // cd at C 180, which lets the import tell the street side. The uniform one favours no side.
    file.candela = road ? test::Distribution([](double c, double g) { return 90 - c / 10 - g / 3; })
                        : test::Distribution([](double, double) { return 100.0; });
    const QString path = app.Path(name);
    test::WriteLines(path, file.Lines());
    return path;
}

TEST(FrmImportPhotometryTest, ALuminaireBrighterThanItsLampsWaitsForTheLumensAndOpensWhenAccepted)
{
    test::TempApp app;
    const Desktop desktop = app.desktop();
    const QString source = WriteIes(app, QStringLiteral("bright.ies"), false);
    FrmImportPhotometry form(desktop, app.state, source, true);
    // 100 cd in all directions is 4 x pi x 100 = 1257 lm, more than the 1000 lm stated for the
    // lamps. The form cannot settle that by itself, so saving stays off until the user chooses the
    // lumens.
    EXPECT_TRUE(form.LumensChoiceShown());
    EXPECT_FALSE(form.SaveEnabled());
    EXPECT_TRUE(form.SummaryText().contains("Luminaire flux from the intensities: 1257 lm (light output ratio 125.7 %)"));
    EXPECT_EQ(form.OutputPath(), app.Path(QStringLiteral("bright.cie")));

    // Picking Other is not enough; text that is no number keeps saving disabled.
    form.ChooseLumens(FrmImportPhotometry::LumensChoice::Other, QStringLiteral("abc"));
    EXPECT_FALSE(form.SaveEnabled());
    form.ChooseLumens(FrmImportPhotometry::LumensChoice::LuminaireFlux);
    EXPECT_TRUE(form.SaveEnabled());
    EXPECT_TRUE(form.SummaryText().contains("Normalised by: 1257 lm (chosen)"));
    form.ChooseLumens(FrmImportPhotometry::LumensChoice::Other, QStringLiteral("2000"));
    // Table values are candela per 1000 lm, so 100 cd normalised by 2000 lm becomes 50.
    EXPECT_EQ(form.Current().Table.Values[0][0], 50);
    form.SetTurn(180);
    EXPECT_TRUE(form.SummaryText().contains(QString::fromUtf8("Turn: 180° (chosen;")));

    // Save asks its question while it runs, so the answer has to be queued beforehand.
    app.fake.QueueMessageAnswer(MessageAnswer::Yes);
    ASSERT_TRUE(form.Save());
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(app.fake.messages()[0].text, "The I-table was saved as " + QDir::toNativeSeparators(form.OutputPath())
                                               + " (lamp flux 2.000 klm).\n\nOpen it as the current luminaire?");
    // The assertion guards the dereferences below. The request exists because the question was
    // answered Yes, and it carries the chosen 2000 lm as 2.0 klm.
    ASSERT_TRUE(form.OpenRequest());
    EXPECT_EQ(form.OpenRequest()->Path, app.Path(QStringLiteral("bright.cie")));
    EXPECT_DOUBLE_EQ(form.OpenRequest()->LampFluxKlm, 2.0);
    // The saved file must also pass the check that the program applies to I-tables.
    EXPECT_EQ(ConvertITable(form.OutputPath(), app.Path(QStringLiteral("copy.tmp"))).code, kITableValid);
}

TEST(FrmImportPhotometryTest, WithoutAnOpenerTheSaveIsReportedAndAnExistingFileIsOnlyReplacedOnYes)
{
    test::TempApp app;
    const Desktop desktop = app.desktop();
    const QString source = WriteIes(app, QStringLiteral("road.ies"), true);
    FrmImportPhotometry form(desktop, app.state, source, false);
    // The slope averages 90 - 9 - 30 = 51 cd over the sphere, about 640 lm. That is below the lamp
    // lumens, so no choice is needed and saving is possible at once.
    EXPECT_FALSE(form.LumensChoiceShown());
    EXPECT_TRUE(form.SaveEnabled());
    EXPECT_TRUE(form.SummaryText().contains("Street side: C 0 of the file"));

    // Browse chooses another name; an existing file there is asked about.
    const QString target = app.Path(QStringLiteral("chosen.cie"));
    test::WriteLines(target, {QStringLiteral("keep")});
    app.fake.QueueFile(target);
    form.Browse();
    EXPECT_EQ(app.fake.dialogs().back().request.title, "Save I-Table As");
    EXPECT_EQ(form.OutputPath(), target);
    app.fake.QueueMessageAnswer(MessageAnswer::No);
    // Answering No makes Save return false and leaves the old content in place; the form can be
    // saved again afterwards.
    EXPECT_FALSE(form.Save());
    EXPECT_EQ(app.fake.messages().back().title, "File exists");
    EXPECT_EQ(test::ReadLines(target), QStringList{QStringLiteral("keep")});

    app.fake.QueueMessageAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(form.Save());
    // No other lumens were chosen, so the 1000 lm stated in the file is reported as 1.000 klm.
    EXPECT_EQ(app.fake.messages().back().text,
              "The I-table was saved as " + QDir::toNativeSeparators(target) + " (lamp flux 1.000 klm).");
    // With no opener there is nothing to offer, so the message has just an OK button and no
    // request is left behind.
    EXPECT_EQ(app.fake.messages().back().buttons, MessageButtons::Ok);
    EXPECT_FALSE(form.OpenRequest());
    // The table is written in its symmetric form: 27 planes x 36 gammas = 972 values, at 17 to a
    // line, fill 58 lines, and the header makes 59.
    EXPECT_EQ(test::ReadLines(target).size(), 59);
    // The two queued answers, No and then Yes, covered every question the form asked.
    EXPECT_EQ(app.fake.unscriptedAnswers(), 0);
}

TEST(FrmImportPhotometryTest, TheMenuActionAsksForAFileAndReportsARefusal)
{
    test::TempApp app;
    const Desktop desktop = app.desktop();
    PhotometrySlots children;
    AddPhotometryForms(children, desktop, app.state, [] { return nullptr; });
    ASSERT_TRUE(children.ImportPhotometry);

    // An empty answer is a cancelled dialog. The action then returns false without a message,
    // since cancelling is no error.
    app.fake.QueueFile(std::nullopt);
    EXPECT_FALSE(children.ImportPhotometry(true));
    ASSERT_EQ(app.fake.dialogs().size(), 1u);
    EXPECT_EQ(app.fake.dialogs()[0].request.title, "Import Photometry (IES/LDT)");
    EXPECT_TRUE(app.fake.dialogs()[0].request.fileMustExist);
    EXPECT_TRUE(app.fake.messages().empty());

    test::IesFile typeB;
    // Photometric type 2 is type B, which the import refuses; the message gives the bare file name
    // without its folder.
    typeB.type = 2;
    test::WriteLines(app.Path(QStringLiteral("flood.ies")), typeB.Lines());
    app.fake.QueueFile(app.Path(QStringLiteral("flood.ies")));
    EXPECT_FALSE(children.ImportPhotometry(true));
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(app.fake.messages()[0].text, "flood.ies: type B photometry (photometric type 2) cannot be converted; "
                                           "an I-table needs type C photometry.");
}

} // namespace
} // namespace lumivia
