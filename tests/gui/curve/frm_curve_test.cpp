// The curve tool's form: what it offers when it opens, Calculate's messages and focus, the
// cleared results, and the report through the viewer.
#include "forms/frm_curve.h"

#include "platform/fake_desktop.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivia;

namespace {

class FrmCurveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        state_.Shell.AppPath = dir_.path() + QLatin1Char('/');
        state_.Shell.CurveReportPath = state_.Shell.AppPath + QStringLiteral("CURVE.TMP");
        fake_.SetNow(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        desktop_ = fake_.desktop();
    }

    QTemporaryDir dir_;
    AppState state_;
    FakeDesktop fake_;
    Desktop desktop_;
};

TEST_F(FrmCurveTest, OffersTheJobSpacingAndTheLastRadius)
{
    {
        FrmCurve form(state_, desktop_);
        EXPECT_EQ(form.SpacingBox()->text(), " 65");  // the job's first spacing
        EXPECT_EQ(form.RadiusBox()->text(), "");      // no radius yet
        EXPECT_EQ(form.OutsideText(), "");
        form.SpacingBox()->setText(" 40");
        form.RadiusBox()->setText("99.9");
        EXPECT_FALSE(form.Calculate());
    }
    EXPECT_FLOAT_EQ(state_.Shell.CurveRadius, 99.9f);
    EXPECT_FLOAT_EQ(state_.Job.JobSpacingFrom, 65.0f);
    FrmCurve again(state_, desktop_);
    EXPECT_EQ(again.RadiusBox()->text(), " 99.9");
    EXPECT_EQ(again.SpacingBox()->text(), " 65");

    state_.Job.JobSpacingFrom = 0.0f;
    FrmCurve zero(state_, desktop_);
    EXPECT_EQ(zero.SpacingBox()->text(), "");
}

struct RejectCase {
    const char* name;
    const char* spacing;
    const char* radius;
    const char* message;
    bool radiusBox;
};

class FrmCurveRejects : public FrmCurveTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(FrmCurveRejects, ShowsTheNumberedMessageAndFocusesTheBox)
{
    const RejectCase& c = GetParam();
    FrmCurve form(state_, desktop_);
    form.show();
    form.SpacingBox()->setText(c.spacing);
    form.RadiusBox()->setText(c.radius);
    EXPECT_FALSE(form.Calculate());
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].text, c.message);
    EXPECT_EQ(fake_.messages()[0].title, "V Category Lighting - Data Validation");
    EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake_.beeps(), 1);
    EXPECT_EQ(form.focusWidget(), c.radiusBox ? form.RadiusBox() : form.SpacingBox());
    EXPECT_EQ(form.OutsideText(), "");
    EXPECT_TRUE(fake_.shownReports().empty());
    EXPECT_TRUE(form.isVisible());  // the form stays open
}

INSTANTIATE_TEST_SUITE_P(
    Curve, FrmCurveRejects,
    ::testing::Values(RejectCase{"EmptySpacing", "", "200", "Field is empty, must contain data", false},
                      RejectCase{"EmptyRadius", "40", "", "Field is empty, must contain data", true},
                      RejectCase{"NegativeSpacing", "-5", "200", "Invalid data input in field", false},
                      RejectCase{"SpacingWithComma", "40,5", "200", "Invalid data input in field", false},
                      RejectCase{"RadiusLetterO", "40", "3OO", "Invalid data input in field", true},
                      RejectCase{"RadiusAbove1000", "40", "1000.01", "NO adjustment applicable to this radius", true},
                      RejectCase{"RadiusBelow100", "40", "99.9", "Use Illuminance design for this small radius", true}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

TEST_F(FrmCurveTest, CalculateShowsTheSpacingsAndTheReportThenDeletesIt)
{
    FrmCurve form(state_, desktop_);
    form.SpacingBox()->setText(" 30");
    form.RadiusBox()->setText(" 300");
    ASSERT_TRUE(form.Calculate());
    EXPECT_TRUE(fake_.messages().empty());
    EXPECT_EQ(form.OutsideText(), "26.6");
    EXPECT_EQ(form.MedianText(), "23.5");
    EXPECT_EQ(form.InsideText(), "20.6");
    // The next job form starts from the straight spacing.
    EXPECT_FLOAT_EQ(state_.Job.JobSpacingFrom, 30.0f);
    EXPECT_FLOAT_EQ(state_.Shell.CurveRadius, 300.0f);

    ASSERT_EQ(fake_.shownReports().size(), 1u);
    const FakeShownReport& report = fake_.shownReports()[0];
    EXPECT_EQ(report.path, state_.Shell.CurveReportPath);
    EXPECT_EQ(report.helpContext, 382);
    const QList<QByteArray> lines = report.content.split('\n');
    // 20 report lines, the three footer lines, and the empty rest after the last CR LF.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], "\r");  // no company heading
    EXPECT_EQ(lines[4], "     Straight Road Spacing = 30m\r");
    EXPECT_EQ(lines[11], "      Outside of the Curve = 26.6m\r");
    EXPECT_EQ(lines[13], "            Central Median = 23.5m\r");
    EXPECT_EQ(lines[15], "       Inside of the Curve = 20.6m\r");
    EXPECT_EQ(lines[21], QByteArray(75, '-') + "\r");
    EXPECT_TRUE(lines[22].startsWith("@I"));
    EXPECT_TRUE(lines[22].trimmed().endsWith("Run:  4/ 3/2026 at 09:05:07")) << lines[22].toStdString();
    EXPECT_FALSE(QFile::exists(state_.Shell.CurveReportPath));
}

// A spacing of six digits shows whole on the form and in the report.
TEST_F(FrmCurveTest, LongSpacingsShowWhole)
{
    FrmCurve form(state_, desktop_);
    form.SpacingBox()->setText("123456");
    form.RadiusBox()->setText("300");
    ASSERT_TRUE(form.Calculate());
    EXPECT_EQ(form.OutsideText().toStdString(), "109349.7");
    ASSERT_EQ(fake_.shownReports().size(), 1u);
    EXPECT_TRUE(fake_.shownReports()[0].content.contains("Outside of the Curve = 109349.7m"));
}

TEST_F(FrmCurveTest, EditingOrClickingABoxClearsTheResults)
{
    FrmCurve form(state_, desktop_);
    form.show();
    form.RadiusBox()->setText("100");
    ASSERT_TRUE(form.Calculate());
    EXPECT_EQ(form.InsideText(), "26.0");  // 65 x 0.40
    QTest::keyClick(form.SpacingBox(), Qt::Key_5);
    EXPECT_EQ(form.InsideText(), "");

    ASSERT_TRUE(form.Calculate());
    ASSERT_FALSE(form.OutsideText().isEmpty());
    QTest::mouseClick(form.RadiusBox(), Qt::LeftButton);
    EXPECT_EQ(form.OutsideText(), "");
    EXPECT_EQ(form.MedianText(), "");
}

TEST_F(FrmCurveTest, TheMainWindowSlotRunsTheForm)
{
    CurveSlots children;
    QString shownRadius;
    AddCurveForm(children, desktop_, state_, [] { return nullptr; }, [&](QDialog& dialog) {
        auto& form = static_cast<FrmCurve&>(dialog);
        form.RadiusBox()->setText(" 500");
        form.SpacingBox()->setText(" 40");
        form.Calculate();
        shownRadius = form.RadiusBox()->text();
    });
    ASSERT_TRUE(children.Curve);
    children.Curve();
    EXPECT_EQ(shownRadius, " 500");
    ASSERT_EQ(fake_.shownReports().size(), 1u);
    EXPECT_TRUE(fake_.shownReports()[0].content.contains("Outside of the Curve = 40.0m"));
    EXPECT_TRUE(fake_.shownReports()[0].content.contains("Central Median = 36.1m"));
}

} // namespace
