// Spacing Calculation: the job form of the country, the New Zealand refusal in multi-file
// mode, and the slots that stay empty until a run is connected.
#include "design_test_support.h"
#include "forms/design_menu.h"
#include "forms/frm_job_aust.h"
#include "forms/frm_job_nz.h"
#include "forms/frm_lumivia.h"
#include "main_menu.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(DesignMenuTest, SpacingCalculationOpensTheFormOfTheCountry)
{
    test::TempApp app;
    Desktop desktop = app.desktop();
    MainMenu menu;
    QStringList opened;
    ChildForms children;
    children.JobAust = [&] { opened << "aust"; };
    children.JobNZ = [&] { opened << "nz"; };
    FrmLumivia window(app.state, menu, desktop, children);

    window.SpacingCalculation();
    app.state.Shell.CountryMode = 1;
    window.SpacingCalculation();
    EXPECT_EQ(opened, (QStringList{"aust", "nz"}));
    EXPECT_TRUE(app.fake.messages().empty());

    app.state.MultiFile.MultiFileMode = 1;
    window.SpacingCalculation();
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, "Multi File Mode not Avaiable in New Zealand Mode yet.");
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(app.fake.messages()[0].title, "Lumivia");

    // Multi-file mode is an Australian calculation.
    app.state.Shell.CountryMode = 0;
    window.SpacingCalculation();
    EXPECT_EQ(opened.last(), "aust");
}

TEST(DesignMenuTest, SlotsOpenTheFormsModallyOnlyWhenARunIsConnected)
{
    test::TempApp app;
    Desktop desktop = app.desktop();
    ChildForms empty;
    AddDesignForms(empty, desktop, app.state, nullptr, {}, {});
    EXPECT_FALSE(empty.JobAust);
    EXPECT_FALSE(empty.JobNZ);

    ChildForms children;
    QWidget mainWindow;
    mainWindow.setGeometry(100, 120, 700, 600);
    AddDesignForms(children, desktop, app.state, [&] { return &mainWindow; },
                   [](RunProgress&) {}, [](RunProgress&) {});
    ASSERT_TRUE(children.JobAust);
    ASSERT_TRUE(children.JobNZ);

    QStringList seen;
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            seen << (dynamic_cast<FrmJobAust*>(modal) ? "aust" : dynamic_cast<FrmJobNZ*>(modal) ? "nz" : "?");
            EXPECT_EQ(modal->geometry(), mainWindow.geometry());
            dynamic_cast<JobForm*>(modal)->Cancel();
        });
    };
    closeWhenShown();
    children.JobAust();
    closeWhenShown();
    children.JobNZ();
    EXPECT_EQ(seen, (QStringList{"aust", "nz"}));
}

} // namespace
} // namespace lumivia
