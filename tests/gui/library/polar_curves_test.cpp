// The polar curves offered by the luminaire description and by the library list: the
// picture window of the right table, and a table that cannot be read reported instead.
#include "library_test_support.h"

#include "forms/frm_list_lib.h"
#include "forms/frm_lum_desc.h"
#include "forms/frm_picture.h"
#include "library_index.h"

#include <QImage>
#include <QListWidget>

namespace lumivia {
namespace {

using test::TempLibrary;

struct PolarCurvesTest : ::testing::Test {
    TempLibrary lib;
    LibraryContext context;
    QStringList shownTitles;

    void SetUp() override
    {
        context.desktop = lib.desktop();
        context.state = &lib.state;
        // The picture window is looked at and saved instead of being run.
        context.run = [this](QDialog& dialog) {
            auto* picture = dynamic_cast<FrmPicture*>(&dialog);
            ASSERT_NE(picture, nullptr);
            shownTitles << picture->windowTitle();
            lib.fake.QueueFile(lib.Path(QStringLiteral("shown.png")));
            EXPECT_EQ(picture->SavePictureAs(), PictureSaveResult::Saved);
        };
    }
};

TEST_F(PolarCurvesTest, DescriptionShowsTheCurvesOfItsTable)
{
    lib.state.Luminaire.CurrentITable =
        lib.WriteTable(QStringLiteral("road.cie"), 1, test::Pattern, QStringLiteral("ROADSTAR 150 SEMI CUTOFF"));
    FrmLumDesc form(context);
    form.PolarCurves();
    EXPECT_EQ(shownTitles, QStringList{QStringLiteral("Polar Curves - ROADSTAR 150 SEMI CUTOFF")});
    EXPECT_EQ(QImage(lib.Path(QStringLiteral("shown.png"))).width(), 1600);

    // A table that fails its check: the description's own failure message, no window.
    test::WriteLines(lib.Path(QStringLiteral("road.cie")), {QStringLiteral("not a table")});
    lib.fake.ClearRecords();
    form.PolarCurves();
    EXPECT_EQ(shownTitles.size(), 1);
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_EQ(lib.fake.messages()[0].title, "Input File Validation");
}

TEST_F(PolarCurvesTest, LibraryListShowsTheCurvesOfTheChosenLuminaire)
{
    lib.WriteTable(QStringLiteral("a.cie"), 0, test::Pattern);
    ASSERT_TRUE(lib.Add(2001, lib.Path(QStringLiteral("a.cie")), QStringLiteral("ROADSTAR"), QStringLiteral("150W HPS")).added);
    LoadLibraryIndex(lib.state.Shell.LibraryIndexPath, lib.state.Library);
    lib.fake.ClearRecords();
    FrmListLib form(context, 0);
    ASSERT_EQ(form.List()->count(), 1);
    form.PolarCurves();  // nothing chosen yet
    EXPECT_TRUE(shownTitles.isEmpty());
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    form.List()->setCurrentRow(0);
    form.PolarCurves();
    ASSERT_EQ(shownTitles.size(), 1);
    EXPECT_TRUE(shownTitles[0].startsWith(QStringLiteral("Polar Curves - #2001 ROADSTAR"))) << shownTitles[0].toStdString();
}

} // namespace
} // namespace lumivia
