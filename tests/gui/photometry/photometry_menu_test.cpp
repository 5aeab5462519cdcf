// The main window's View items reach the photometric views through the child-form slots.
#include "forms/photometry_menu.h"
#include "photometry_test_support.h"

namespace lumivia {
namespace {

// Fills an empty slot set through AddPhotometryForms, then calls the I-table slot the way a menu
// item would. 'Y' must give the first report (help context 29) and 'N' the second (30). The table
// is written with flag 1, which the first report has to show as Symmetry: YES.
TEST(PhotometryMenuTest, ITableItemsShowTheReportsOfTheCurrentLuminaire)
{
    test::TempApp app;
    test::WriteLines(app.Path(QStringLiteral("road.cie")), test::LibraryTable(1, [](int g, int p) { return g + p; }));
    app.state.Luminaire.CurrentITable = QStringLiteral("road.cie");  // relative: the application folder
    const Desktop desktop = app.desktop();
    PhotometrySlots children;
    AddPhotometryForms(children, desktop, app.state, [] { return nullptr; });
    ASSERT_TRUE(children.ShowITable);
    ASSERT_TRUE(children.DisplayRtable);

    children.ShowITable(u'Y');
    children.ShowITable(u'N');
    // Fatal on purpose: the checks below index both reports.
    ASSERT_EQ(app.fake.shownReports().size(), 2u);
    EXPECT_EQ(app.fake.shownReports()[0].helpContext, 29);
    EXPECT_TRUE(app.fake.shownReports()[0].content.contains("Symmetry: YES"));
    EXPECT_EQ(app.fake.shownReports()[1].helpContext, 30);
    EXPECT_TRUE(app.fake.shownReports()[1].content.contains("I-Table Filename: road.cie"));
    EXPECT_TRUE(app.fake.messages().empty());
}

} // namespace
} // namespace lumivia
