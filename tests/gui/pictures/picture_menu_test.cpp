// The main window's reports with their pictures: View > I-Table with its polar curves,
// View > VELOUT Files with the luminance map of a report that has a distribution.
#include "app_paths.h"
#include "forms/picture_menu.h"
#include "platform/fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(PictureMenu, ITableReportCarriesItsPolarCurves)
{
    QTemporaryDir dir;
    FakeDesktop fake;
    AppState state;
    state.Shell.AppPath = dir.path() + QDir::separator();
    SetApplicationPaths(state.Shell, fake);
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_LUMINAIRE_FILE), dir.filePath("Lum3.cie")));
    state.Luminaire.CurrentITable = dir.filePath("Lum3.cie");
    PictureSlots children;
    const Desktop desktop = fake.desktop();  // the slots keep a reference to it
    AddPictureForms(children, desktop, state);
    ASSERT_TRUE(static_cast<bool>(children.ShowITable));
    children.ShowITable(u'Y');
    ASSERT_EQ(fake.shownReports().size(), 1u);
    const ReportPicture& picture = fake.shownReports()[0].picture;
    EXPECT_EQ(picture.caption, "&Polar Curves...");
    EXPECT_TRUE(picture.IsSet() && picture.show);
    EXPECT_FALSE(fake.shownReports()[0].content.isEmpty());

    ASSERT_TRUE(static_cast<bool>(children.VeloutPicture));
    const auto map = children.VeloutPicture(QStringLiteral(EXAMPLES_DIR "/design/staggered-case/VELOUT"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->caption, "&Luminance Map...");
    // The design table's report has no distribution: no map.
    EXPECT_FALSE(children.VeloutPicture(QStringLiteral(EXAMPLES_DIR "/design/table-12m/VELOUT")).has_value());
}

} // namespace
} // namespace lumivia
