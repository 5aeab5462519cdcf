// The job forms headless: load, enabling rules, focus behaviour, Calculate's failure and
// success paths with a scripted run, and Cancel while idle and while running.
#include "design_test_support.h"
#include "forms/frm_job_aust.h"
#include "forms/frm_job_nz.h"
#include "forms/frm_local_limits.h"
#include "message_catalogue.h"
#include "saved_inputs.h"
#include "text_fields.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

// Shared set-up for the form tests. Google Test builds a new fixture for each test, so state,
// recorded messages and the run count start afresh. The tests fill app.state, build a form from
// it, work its widgets by object name and then look at the state, the recorded messages and the
// files.
class JobFormTest : public ::testing::Test {
protected:
    // Finds a widget by object name at any depth below the form, as a QLineEdit unless another
    // type is given. A wrong name or type is reported with the name. Where a widget is meant to be
    // absent, the tests call findChild directly, because this helper would count that as a
    // failure.
    template <typename T = QLineEdit>
    static T* Child(const QWidget& form, const char* name)
    {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Sets the text without key presses or focus events, so the tidying done when a field is left
    // does not run; tests of it send a FocusOut themselves.
    static void Type(const QWidget& form, const char* name, const QString& text)
    {
        Child(form, name)->setText(text);
    }
    // Arrangements count from 1 and list rows from 0. setCurrentIndex does not emit activated,
    // which Qt keeps for a choice made by the user, so the signal is sent by hand to bring in what
    // the form does on such a choice.
    static void ChooseArrangement(const QWidget& form, int arrangement)
    {
        auto* list = Child<QComboBox>(form, "ComboArrangement");
        list->setCurrentIndex(arrangement - 1);
        emit list->activated(arrangement - 1);
    }

    // Has to stay above desktop: members are initialised in the order they are declared, and
    // desktop is made from app.
    test::TempApp app;
    Desktop desktop = app.desktop();
    // Counted up by the scripted runs, so a test can show that a refused Calculate never reached
    // the run.
    int runs = 0;
};

TEST_F(JobFormTest, AustralianFormLoadsTheGlobalsAndTheLuminaireSummary)
{
    app.state.Luminaire.CurrentITable = "/data/a.cie";
    app.state.Luminaire.LumFlux = 33;
    app.state.Luminaire.MaintFactor = 0.75f;
    app.state.Luminaire.UpcastAngle = 5;
    app.state.Luminaire.LightSource = 2;
    app.state.Luminaire.UwlrPercent = 1.256f;
    app.state.Job.JobCategory = 0;
    app.state.Job.JobSpacingUpto = 80;
    app.state.Job.JobSpacingStep = 5;
    app.state.Job.JobOutreach1 = "1.5 m";
    // The state is filled before this line because the form loads its fields while it is
    // constructed. The run is empty, as this test does not calculate.
    FrmJobAust form(desktop, app.state, {});

    EXPECT_EQ(form.windowTitle(), app.state.Shell.MainTitle);
    EXPECT_EQ(Child<QLabel>(form, "LabelITable")->text(), "/data/a.cie");
    EXPECT_EQ(Child<QLabel>(form, "LabelFlux")->text(),
              QString::fromUtf8(" 33 Klms      Maintenance Factor:  0.75      Upcast Angle:  5 \u00b0"));
    // 1.256 is shown rounded to two decimals.
    EXPECT_EQ(Child<QLabel>(form, "LabelUwlr")->text(), "1.26");
    EXPECT_EQ(Child<QLabel>(form, "LabelLightSource")->text(), "HPS");
    EXPECT_EQ(Child<QLabel>(form, "LabelMode")->text(), "Australia Mode");

    auto* category = Child<QComboBox>(form, "ComboCategory");
    EXPECT_EQ(category->count(), 5);
    EXPECT_FALSE(category->isEditable());
    EXPECT_EQ(category->currentText(), " V3");  // category 0 shows V3
    EXPECT_EQ(Child<QComboBox>(form, "ComboRoadSurface")->currentText(), " CIE R3");
    EXPECT_EQ(Child<QComboBox>(form, "ComboArrangement")->currentText(), test::Arrangement(4));
    EXPECT_EQ(Child(form, "TextJobName")->text(), " DEFAULT VALUES");
    // The name, the spacing of 65 and the width of 24 are not set by this test: they are
    // JobState's start values, shown with one leading blank. The outreach text below is shown
    // without one.
    EXPECT_EQ(Child(form, "TextSpacing")->text(), " 65");
    EXPECT_EQ(Child(form, "TextUpto")->text(), " 80");
    EXPECT_EQ(Child(form, "TextIncrement")->text(), " 5");
    EXPECT_EQ(Child(form, "TextCarriagewayWidth")->text(), " 24");
    EXPECT_EQ(Child(form, "TextOutreach1")->text(), "1.5 m");
    EXPECT_TRUE(Child<QRadioButton>(form, "OptionTwoWay")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(form, "OptionOneWay")->isChecked());
    // Arrangement 4 is a single carriageway with a second row.
    EXPECT_FALSE(Child(form, "TextMedianWidth")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(form, "LabelMedian")->isEnabled());
    EXPECT_TRUE(Child(form, "TextOverhang2")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(form, "CommandCalculate")->isDefault());
    EXPECT_EQ(Child<QPushButton>(form, "CommandCalculate")->text(), "C&alculate");
    EXPECT_EQ(Child<QPushButton>(form, "CommandCancel")->text(), "&Cancel");
    EXPECT_TRUE(Child<QGroupBox>(form, "FrameProgress")->isHidden());
    // Lanes belong to the New Zealand form. Each name is tried with the widget type it would have
    // there, so a plain null is the expected answer.
    EXPECT_EQ(form.findChild<QComboBox*>("ComboLanes"), nullptr);
    EXPECT_EQ(form.findChild<QLineEdit*>("TextLanes"), nullptr);
}

TEST_F(JobFormTest, EnablingRulesFollowTheArrangement)
{
    FrmJobAust form(desktop, app.state, {});
    // One form goes through all nine arrangements, so each step starts with what the one before
    // left enabled and filled.
    for (int arrangement = 1; arrangement <= 9; ++arrangement) {
        // Fills the fields that are enabled before the change, so an empty field afterwards was
        // cleared by the rule and not just never filled. Going from 4 to 5, for example, the
        // second-row overhang and outreach hold " 2" and must come out empty.
        for (const char* name : {"TextMedianWidth", "TextOverhang2", "TextOutreach2"})
            if (Child(form, name)->isEnabled())
                Type(form, name, " 2");
        ChooseArrangement(form, arrangement);
        // Arrangements 3, 4, 7, 8 and 9 have a second row, and 5 to 9 have a median. So 1 uses
        // neither, 4 only the row, 5 only the median and 7 both.
        const bool secondRow = arrangement == 3 || arrangement == 4 || arrangement >= 7;
        const bool median = arrangement >= 5;
        const std::string which = "arrangement " + std::to_string(arrangement);
        for (const char* name : {"TextOverhang2", "TextOutreach2"}) {
            EXPECT_EQ(Child(form, name)->isEnabled(), secondRow) << which << name;
            if (!secondRow) {
                EXPECT_EQ(Child(form, name)->text(), "") << which << name;
            }
        }
        EXPECT_EQ(Child<QLabel>(form, "LabelOverhang2")->isEnabled(), secondRow) << which;
        EXPECT_EQ(Child<QLabel>(form, "LabelOutreach2")->isEnabled(), secondRow) << which;
        EXPECT_EQ(Child(form, "TextMedianWidth")->isEnabled(), median) << which;
        EXPECT_EQ(Child<QLabel>(form, "LabelMedian")->isEnabled(), median) << which;
        if (!median) {
            EXPECT_EQ(Child(form, "TextMedianWidth")->text(), "") << which;
        }
    }
}

TEST_F(JobFormTest, FieldsSelectOnFocusAndTidyWhenLeft)
{
    // Four lanes of 3.5 m give the total of 14 that the label shows as soon as the form has
    // loaded.
    app.state.Job.JobLanes = 4;
    app.state.Job.JobLaneWidth = 3.5f;
    FrmJobNZ form(desktop, app.state, {});
    EXPECT_EQ(Child<QLabel>(form, "LabelTotalWidth")->text(), "(Total Carriageway Width = 14)");

    QLineEdit* spacing = Child(form, "TextSpacing");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(spacing, &in);
    // Lets posted work finish before the selection is read, so a selection made after the focus
    // event itself still counts.
    QApplication::processEvents();
    EXPECT_EQ(spacing->selectedText(), " 65");

    spacing->setText("   42.5   ");
    // sendEvent does not take ownership, so this one event on the stack can be sent to several
    // fields in turn.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spacing, &out);
    // Blanks on both sides are removed and exactly one is put back in front.
    EXPECT_EQ(spacing->text(), " 42.5");

    QLineEdit* lanes = Child(form, "TextLanes");
    lanes->setText("2  ");
    QApplication::sendEvent(lanes, &out);
    EXPECT_EQ(lanes->text(), " 2");
    // Leaving the field also works out the total again: 2 lanes of 3.5 m are 7, and below 2 of 3.7
    // m are 7.4.
    EXPECT_EQ(Child<QLabel>(form, "LabelTotalWidth")->text(), "(Total Carriageway Width = 7)");
    Type(form, "TextLaneWidth", "3.7");
    QApplication::sendEvent(Child(form, "TextLaneWidth"), &out);
    EXPECT_EQ(Child<QLabel>(form, "LabelTotalWidth")->text(), "(Total Carriageway Width = 7.4)");

    // A typed name stops at 71 characters; a stored one is shown whole with its blank.
    QLineEdit* name = Child(form, "TextJobName");
    EXPECT_TRUE(name->hasAcceptableInput());
    // One blank and 71 letters. setText would cut the text at a QLineEdit maximum length, so the
    // 72 characters show that a stored name is not shortened by the typing limit.
    name->setText(" " + QString(71, u'N'));
    EXPECT_EQ(name->text().size(), 72);
}

TEST_F(JobFormTest, FailedCheckShowsItsMessageFocusesTheFieldAndWritesNothing)
{
    FrmJobAust form(desktop, app.state, [this](RunProgress&) { ++runs; });
    form.show();
    // Activates the form directly, so that the focus moves made by Calculate can be observed in a
    // headless run.
    QApplication::setActiveWindow(&form);
    Type(form, "TextUpto", " 80 ");  // upto without an increment
    // Comes before the median is typed: the start arrangement, 4, has no median and keeps that
    // field disabled.
    ChooseArrangement(form, 7);
    Type(form, "TextMedianWidth", "4");
    const JobCheck check = form.Calculate();
    EXPECT_EQ(check.Code, kMsgSpacingIncrementMisused);
    // Must be an ASSERT, as the lines below index the first message.
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].title, "V Category Lighting - Data Validation");
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(app.fake.messages()[0].text, "Maximum Spacing & Increment field used incorrectly\n\n"
                                           "Luminaire Spacing upto: both it and the increment, or neither");
    EXPECT_EQ(app.fake.beeps(), 1);
    EXPECT_EQ(form.focusWidget(), Child(form, "TextUpto"));
    // Calculate tidies the text itself: no focus event was sent, yet the trailing blank is gone.
    EXPECT_EQ(Child(form, "TextUpto")->text(), " 80");
    EXPECT_EQ(runs, 0);
    // A refused job must leave both files unwritten, here not even created.
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSavedInputsFile]));
    EXPECT_FALSE(QFile::exists(app.state.Shell.OutreachPath));
    // Set on the way and kept: the arrangement and the median.
    EXPECT_EQ(app.state.Job.JobArrangement, 7.0f);
    EXPECT_EQ(app.state.Job.JobMedianWidth, 4.0f);
    // Still the unpadded start value. A name stored by a passed Calculate is padded to 71
    // characters, so this shows that the name was not stored.
    EXPECT_EQ(app.state.Job.JobName, "DEFAULT VALUES");
    EXPECT_TRUE(form.isVisible());

    // The traffic-flow check sends the focus to the first-row overhang.
    Type(form, "TextIncrement", "5");
    EXPECT_EQ(form.Calculate().Code, kMsgTwoWayOnDualCarriageway);  // two way on a dual carriageway
    EXPECT_EQ(form.focusWidget(), Child<QComboBox>(form, "ComboArrangement"));
}

// A number field whose text is not one whole number is refused on that field, not read as
// its leading part: "10,5" is not 10 m, 3.5 lanes are not 4.
TEST_F(JobFormTest, NumberTextThatIsNotOneNumberIsRefusedOnItsField)
{
    FrmJobAust aust(desktop, app.state, [this](RunProgress&) { ++runs; });
    aust.show();
    QApplication::setActiveWindow(&aust);
    Type(aust, "TextMountingHeight", "10,5");
    EXPECT_EQ(aust.Calculate().Code, kMsgInvalidFieldData);
    EXPECT_EQ(aust.focusWidget(), Child(aust, "TextMountingHeight"));
    // The refused text stays for the user to correct, tidied to its leading blank but not cut to
    // 10.
    EXPECT_EQ(Child(aust, "TextMountingHeight")->text(), " 10,5");
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, "Invalid data input in field\n\nMounting Height: 1 to 60 m");

    // Set before the New Zealand form is built, so that its lane fields load with valid values and
    // only the text typed below is at fault.
    app.state.Job.JobLanes = 2;
    app.state.Job.JobLaneWidth = 7;
    FrmJobNZ nz(desktop, app.state, [this](RunProgress&) { ++runs; });
    nz.show();
    QApplication::setActiveWindow(&nz);
    Type(nz, "TextLanes", "3.5");
    // One way takes the rule of equal lanes on each side out of play, so 3.5 is refused for not
    // being a whole number.
    Child<QRadioButton>(nz, "OptionOneWay")->setChecked(true);
    EXPECT_EQ(nz.Calculate().Code, kMsgInvalidFieldData);
    EXPECT_EQ(nz.focusWidget(), Child(nz, "TextLanes"));
    // The refused text was neither rounded nor cut into the state: the 2 loaded at the start is
    // still there.
    EXPECT_EQ(app.state.Job.JobLanes, 2);
    EXPECT_EQ(runs, 0);
    // The fake keeps the messages of both forms, one from each refusal.
    EXPECT_EQ(app.fake.messages().size(), 2u);
}

// Every field shown with its leading blank shows a stored value whole, and Calculate reads
// back the very value that was stored, also one that needs more than seven digits.
TEST_F(JobFormTest, StoredValuesShowWholeAndReadBackUnchanged)
{
    struct Case {
        const char* field;
        // A pointer to the JobState member that the field shows, so one loop can set and read a
        // different member for each row through job.*c.global.
        float JobState::*global;
        float value;
        bool newZealand;
    };
    // Most values need more digits than a short format gives, such as 12.345678. Others test small
    // numbers like 0.00001, where common formats change to an exponent, and negative overhangs,
    // whose minus takes the place of the blank.
    const Case cases[] = {
        {"TextMountingHeight", &JobState::JobMountingHeight, 12.5f, false},
        {"TextMountingHeight", &JobState::JobMountingHeight, 12.345678f, false},
        {"TextMountingHeight", &JobState::JobMountingHeight, 59.99999f, true},
        {"TextSpacing", &JobState::JobSpacingFrom, 30.123457f, false},
        {"TextSpacing", &JobState::JobSpacingFrom, 1.5f, false},
        {"TextSpacing", &JobState::JobSpacingFrom, 0.0001f, true},
        {"TextUpto", &JobState::JobSpacingUpto, 45.678901f, false},
        {"TextIncrement", &JobState::JobSpacingStep, 2.3456789f, true},
        {"TextCarriagewayWidth", &JobState::JobCarriagewayWidth, 24.999998f, false},
        {"TextLaneWidth", &JobState::JobLaneWidth, 3.3333333f, true},
        {"TextMedianWidth", &JobState::JobMedianWidth, 0.1234567f, false},
        {"TextOverhang1", &JobState::JobOverhang1, -35.99999f, false},
        {"TextOverhang1", &JobState::JobOverhang1, 0.00001f, true},
        {"TextOverhang2", &JobState::JobOverhang2, -0.7654321f, false},
    };
    for (const Case& c : cases) {
        // Adds the field, value and country to each failure inside this round of the loop.
        SCOPED_TRACE(testing::Message() << c.field << " " << c.value << (c.newZealand ? " NZ" : ""));
        JobState& job = app.state.Job;
        // Resets the job so that the value tested in the row before does not stay behind in this
        // one.
        job = JobState();
        job.JobArrangement = 8;  // dual carriageway with a second row: every field is used
        job.JobTrafficFlow = 1;
        // From here to the lane width the values pass the checks in both forms, so a refusal can
        // only come from the value under test.
        job.JobMedianWidth = 4;
        job.JobSpacingFrom = 30;
        job.JobSpacingUpto = 40;
        job.JobSpacingStep = 5;
        job.JobLanes = 4;
        job.JobLaneWidth = 3.5f;
        // Has to follow the values above, since it replaces one of them.
        job.*c.global = c.value;
        // Held by the common base, so the rest of the loop serves both countries. The empty run is
        // written as SpacingRun() because make_unique cannot deduce a type from bare braces.
        std::unique_ptr<JobForm> form;
        if (c.newZealand)
            form = std::make_unique<FrmJobNZ>(desktop, app.state, SpacingRun());
        else
            form = std::make_unique<FrmJobAust>(desktop, app.state, SpacingRun());
        const QString shown = Child(*form, c.field)->text();
        // One leading character for the sign: a blank, or the minus of a negative value.
        EXPECT_TRUE(shown.startsWith(c.value < 0 ? u'-' : u' ')) << shown.toStdString();
        const std::optional<double> number = PlainNumber(shown);
        ASSERT_TRUE(number) << shown.toStdString();
        // The text is read as a double and narrowed to float, then compared without a tolerance:
        // the digits shown must lead back to the same float.
        EXPECT_EQ(static_cast<float>(*number), c.value) << shown.toStdString();
        // Spoils the stored value first. Without this the last comparison would pass even if
        // Calculate never read the field.
        job.*c.global = -1000;
        const JobCheck check = form->Calculate();
        ASSERT_TRUE(check.Passed()) << check.Code;
        EXPECT_EQ(job.*c.global, c.value) << shown.toStdString();
    }
}

// The length limit of a field counts what is typed, not the leading blank the field shows:
// six characters of mounting height, 71 of job name, after the blank.
TEST_F(JobFormTest, TypingLimitLeavesOutTheLeadingBlank)
{
    app.state.Job.JobMountingHeight = 12.5f;
    FrmJobAust form(desktop, app.state, {});
    form.show();
    QLineEdit* height = Child(form, "TextMountingHeight");
    ASSERT_EQ(height->text(), " 12.5");
    height->setFocus();
    // Moves the cursor to the end and drops the selection that focus makes; otherwise the first
    // key would replace the whole text.
    height->end(false);
    // After the blank, 12.5 takes four of the six characters, so 6 and 7 are accepted and 8 is
    // dropped.
    QTest::keyClicks(height, "678");
    EXPECT_EQ(height->text().toStdString(), " 12.567");
    height->setText("123456");  // without the blank: six typed characters are all
    height->end(false);
    QTest::keyClicks(height, "7");
    EXPECT_EQ(height->text().toStdString(), "123456");

    QLineEdit* name = Child(form, "TextJobName");
    name->setText(" " + QString(70, u'N'));
    name->end(false);
    // The 70 letters leave room for one more: A brings the name to 71 and B is dropped.
    QTest::keyClicks(name, "AB");
    EXPECT_EQ(name->text().toStdString(), " " + std::string(70, 'N') + "A");
}

TEST_F(JobFormTest, CalculateStoresSavesThenRunsWithTheFieldsDisabled)
{
    app.state.Luminaire.CurrentITable = "/data/b.cie";
    // Set on the last line of the run, so it shows that the run got to its end, where the count
    // only shows that it began.
    bool sawRunState = false;
    // The run needs the form's widgets but is passed to the form's constructor, so it goes through
    // this pointer, which is set once the form exists and before Calculate is called.
    FrmJobAust* self = nullptr;
    FrmJobAust running(desktop, app.state, [&](RunProgress& progress) {
        ++runs;
        // -1 marks a run in progress. Only the state of the form's own country changes; the other
        // stays 0.
        EXPECT_EQ(app.state.Job.CalcState, -1);
        EXPECT_EQ(app.state.Job.CalcStateNZ, 0);
        // Stored and saved before the run starts.
        LuminaireState lum;
        JobState saved;
        EXPECT_TRUE(ReadSavedInputs(app.state.Shell.FileNames[kSavedInputsFile], lum, saved));
        // The typed name is trimmed and then padded: 12 characters and 59 blanks make 71.
        EXPECT_EQ(saved.JobName, "Harbour Road" + QString(59, u' '));
        EXPECT_EQ(saved.JobArrangement, 1.0f);
        EXPECT_EQ(saved.JobTrafficFlow, 1);
        // Arrangement 1 has no second row, so its overhang field is empty and is saved as 0.
        EXPECT_EQ(saved.JobOverhang2, 0.0f);
        EXPECT_EQ(lum.CurrentITable, "/data/b.cie");
        // One line for each outreach text, ended by CR LF. The second text is empty but keeps its
        // line, so the position tells the two apart.
        EXPECT_EQ(test::ReadBytes(app.state.Shell.OutreachPath), "2 m\r\n\r\n");
        // Only Cancel stays usable.
        for (const char* name : {"TextJobName", "TextSpacing", "TextOverhang1", "TextOutreach1"})
            EXPECT_FALSE(Child(*self, name)->isEnabled()) << name;
        EXPECT_FALSE(Child<QComboBox>(*self, "ComboArrangement")->isEnabled());
        EXPECT_FALSE(Child<QRadioButton>(*self, "OptionOneWay")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(*self, "CommandCalculate")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(*self, "CommandCancel")->isEnabled());
        // The run drives the progress frame.
        progress.SetCaption("Processing file: b.cie");
        // The ends are fractions while a QProgressBar counts in whole numbers, so the check below
        // compares the filled share: (37.5 - 30) / (45.01 - 30), just under a half, within a
        // thousandth.
        progress.SetRange(30, 45.01);
        progress.SetValue(37.5);
        progress.SetVisible(true);
        auto* frame = Child<QGroupBox>(*self, "FrameProgress");
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(frame->title(), "Processing file: b.cie");
        auto* bar = Child<QProgressBar>(*self, "ProgressBar");
        EXPECT_NEAR(static_cast<double>(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()),
                    7.5 / 15.01, 1e-3);
        progress.SetVisible(false);
        sawRunState = true;
    });
    self = &running;
    Type(running, "TextJobName", "  Harbour Road ");
    ChooseArrangement(running, 1);
    Child<QRadioButton>(running, "OptionOneWay")->setChecked(true);
    Type(running, "TextOutreach1", " 2 m ");
    const JobCheck check = running.Calculate();
    EXPECT_TRUE(check.Passed()) << check.Code;
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawRunState);
    EXPECT_TRUE(app.fake.messages().empty());
    // Afterwards: idle, everything usable again, the enabling rules re-applied.
    EXPECT_EQ(app.state.Job.CalcState, 0);
    EXPECT_TRUE(Child(running, "TextSpacing")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(running, "CommandCalculate")->isEnabled());
    // The fields are not simply all switched on again after the run: arrangement 1 still has no
    // second row and no median.
    EXPECT_FALSE(Child(running, "TextOverhang2")->isEnabled());
    EXPECT_FALSE(Child(running, "TextMedianWidth")->isEnabled());
    EXPECT_EQ(app.state.Job.JobName, "Harbour Road" + QString(59, u' '));
    EXPECT_EQ(app.state.Job.JobOutreach1, "2 m");
}

// Local limits...: the limits the job holds, the category's beside them, a looser one
// refused there with the form left open, and the new ones stored and saved with Calculate.
TEST_F(JobFormTest, LocalLimitsAreEditedBesideTheCategoryAndSavedWithTheJob)
{
    // Stricter than the V5 category's 20, so it is a valid limit to start from.
    app.state.Job.JobLocalLimits.TI = 15.0f;
    FrmJobAust form(desktop, app.state, [this](RunProgress&) { ++runs; });
    EXPECT_EQ(Child<QPushButton>(form, "CommandLocalLimits")->text(), "&Local limits...");
    EXPECT_EQ(Child<QLabel>(form, "LabelLocalLimits")->text(), "TI =<15");
    // On the buttons' line, clear of Cancel, of the limits it shows and of the fields.
    form.show();
    // Measured after show, when the form's layout has its final geometry.
    const QRect button = Child<QPushButton>(form, "CommandLocalLimits")->geometry();
    EXPECT_FALSE(button.intersects(Child<QPushButton>(form, "CommandCancel")->geometry()));
    EXPECT_FALSE(button.intersects(Child<QLabel>(form, "LabelLocalLimits")->geometry()));
    EXPECT_FALSE(button.intersects(Child<QWidget>(form, "Content")->geometry()));
    EXPECT_GE(button.left(), 0);

    // Proves that the runner was called; otherwise the checks inside it could be skipped without a
    // failure.
    bool shown = false;
    // The form hands its child dialog to this function instead of running it modally, so the test
    // can work the dialog and return without a nested event loop waiting for a user.
    form.SetChildFormRunner([&](QDialog& dialog) {
        // A cast to a reference throws if the form opened some other kind of dialog, which ends
        // the test here.
        auto& limits = dynamic_cast<FrmLocalLimits&>(dialog);
        limits.show();
        QApplication::setActiveWindow(&limits);
        EXPECT_EQ(Child<QLabel>(limits, "LabelCategoryHeading")->text(), "Category V5");
        EXPECT_EQ(Child<QLabel>(limits, "LabelLavCategory")->text(), ">=0.35");
        EXPECT_EQ(Child<QLabel>(limits, "LabelTICategory")->text(), "=<20");
        EXPECT_EQ(Child<QLabel>(limits, "LabelUlCategory")->text(), ">=0.5");
        EXPECT_EQ(Child(limits, "TextTI")->text(), "15");
        EXPECT_EQ(Child(limits, "TextUl")->text(), "");
        // For TI the smaller value is the stricter one, so 25 is looser than the category's 20 and
        // Confirm must refuse it and stay open.
        Type(limits, "TextTI", "25");
        EXPECT_FALSE(limits.Confirm());
        ASSERT_EQ(app.fake.messages().size(), 1u);
        EXPECT_EQ(app.fake.messages()[0].title, "V Category Lighting - Data Validation");
        EXPECT_EQ(app.fake.messages()[0].text, "The local limit TI<=25 is looser than the V5 category's TI<=20: a "
                                               "local limit can only make the category stricter.");
        EXPECT_EQ(limits.focusWidget(), Child(limits, "TextTI"));
        EXPECT_TRUE(limits.isVisible());
        Type(limits, "TextTI", " 12 ");
        // For Ul the larger value is the stricter one: 0.6 is above the category's 0.5 and is
        // accepted, as is the TI of 12.
        Type(limits, "TextUl", "0.6");
        EXPECT_TRUE(limits.Confirm());
        shown = true;
    });
    form.EditLocalLimits();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Child<QLabel>(form, "LabelLocalLimits")->text(), "Ul >=0.6, TI =<12");
    EXPECT_EQ(app.state.Job.JobLocalLimits.TI, 15.0f);  // stored with the job on Calculate

    // Cancel there leaves the form's limits as they are.
    form.SetChildFormRunner([&](QDialog& dialog) {
        // A stricter and therefore valid value, so it is the Cancel button and not a check that
        // keeps 10 out of the form.
        Type(dialog, "TextTI", "10");
        Child<QPushButton>(dialog, "CommandCancel")->click();
    });
    form.EditLocalLimits();
    EXPECT_EQ(Child<QLabel>(form, "LabelLocalLimits")->text(), "Ul >=0.6, TI =<12");

    ASSERT_TRUE(form.Calculate().Passed());
    EXPECT_EQ(runs, 1);
    LocalLimits expected;
    expected.Ul = 0.6f;
    expected.TI = 12.0f;
    EXPECT_EQ(app.state.Job.JobLocalLimits, expected);
    // Index 3 is the fourth line: this file has no header, so luminaire, job and road come first.
    // Ul is written before TI, in the order the label uses too.
    EXPECT_EQ(test::FileLines(app.state.Shell.FileNames[kSavedInputsFile]).value(3),
              "\"LIMITS\",\"Ul>=0.6\",\"TI<=12\"");
}

// Limits set under a milder category are refused when Calculate finds a stricter one chosen,
// naming the limit and the category's value; nothing is stored, saved or run.
TEST_F(JobFormTest, CalculateRefusesALimitTheChosenCategoryMakesLooser)
{
    // Valid under the start category V5, which asks for 0.35, but looser than the 1.5 of V1 chosen
    // below.
    app.state.Job.JobLocalLimits.Lav = 0.5f;
    FrmJobAust form(desktop, app.state, [this](RunProgress&) { ++runs; });
    form.show();
    QApplication::setActiveWindow(&form);
    // Only the list row changes. Calculate reads the category from the list, so the limit is
    // judged again although the limits form was never opened.
    Child<QComboBox>(form, "ComboCategory")->setCurrentIndex(0);  // V1
    const JobCheck check = form.Calculate();
    EXPECT_EQ(check.Code, 16);
    EXPECT_EQ(check.Field, JobField::LocalLimits);
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].text, "The local limit Lav>=0.5 is looser than the V1 category's Lav>=1.5: a "
                                           "local limit can only make the category stricter.");
    EXPECT_EQ(app.fake.beeps(), 1);
    EXPECT_EQ(form.focusWidget(), Child<QPushButton>(form, "CommandLocalLimits"));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(QFile::exists(app.state.Shell.FileNames[kSavedInputsFile]));
    // The choice of V1 stays in the form; the state keeps V5 because the check failed before the
    // category was stored.
    EXPECT_EQ(app.state.Job.JobCategory, 5);

    // The limits form judges by the category shown, and by the country's Ul.
    app.state.Job.JobLanes = 4;
    app.state.Job.JobLaneWidth = 3.5f;
    FrmJobNZ nz(desktop, app.state, {});
    QString lav;
    QString ul;
    // Only reads the labels and returns without confirming, so the form's limits are not changed.
    nz.SetChildFormRunner([&](QDialog& dialog) {
        lav = Child<QLabel>(dialog, "LabelLavCategory")->text();
        ul = Child<QLabel>(dialog, "LabelUlCategory")->text();
    });
    // The state still holds V5, whose Lav is 0.35. Seeing 0.75 below shows that the dialog was
    // given the category in the list and not the stored one.
    Child<QComboBox>(nz, "ComboCategory")->setCurrentIndex(2);  // V3
    nz.EditLocalLimits();
    EXPECT_EQ(lav, ">=0.75");
    EXPECT_EQ(ul, ">=0.3");
}

TEST_F(JobFormTest, CancelClosesWhenIdleAndOnlyRequestsTheAbortWhileRunning)
{
    for (const bool newZealand : {false, true}) {
        app.state.Job.JobLanes = 2;
        app.state.Job.JobLaneWidth = 3.5f;
        // Each country has its own run state; the reference lets the same checks follow the one
        // this form uses.
        std::int16_t& calcState = newZealand ? app.state.Job.CalcStateNZ : app.state.Job.CalcState;
        JobForm* self = nullptr;
        // Both vectors are filled inside the run and checked afterwards, which shows the order of
        // the changes as well as their values.
        std::vector<int> seen;
        std::vector<bool> requested;
        // Declared before the form because the form takes it as an argument; it reaches the form
        // through self, which is set before the first Calculate.
        SpacingRun run = [&](RunProgress& progress) {
            seen.push_back(calcState);
            requested.push_back(progress.CancelRequested());
            self->Cancel();  // the user presses Cancel while the engine runs
            requested.push_back(progress.CancelRequested());
            seen.push_back(calcState);
            self->reject();  // Escape or the close box: the same request, the form stays
            seen.push_back(calcState);
            EXPECT_TRUE(self->isVisible());
        };
        std::unique_ptr<JobForm> form;
        if (newZealand)
            form = std::make_unique<FrmJobNZ>(desktop, app.state, run);
        else
            form = std::make_unique<FrmJobAust>(desktop, app.state, run);
        self = form.get();
        form->show();
        ASSERT_TRUE(form->Calculate().Passed());
        // -1 while running, 1 once Cancel has asked for the abort, and still 1 after reject, which
        // must neither close the form nor clear the request.
        EXPECT_EQ(seen, (std::vector<int>{-1, 1, 1})) << newZealand;
        // The run sees the request on the progress object it was given.
        EXPECT_EQ(requested, (std::vector<bool>{false, true})) << newZealand;
        // Back to idle after the run returns, also when an abort was asked for.
        EXPECT_EQ(calcState, 0);
        EXPECT_EQ((newZealand ? app.state.Job.CalcState : app.state.Job.CalcStateNZ), 0);
        EXPECT_TRUE(form->isVisible());
        // The next run starts without the last one's request.
        ASSERT_TRUE(form->Calculate().Passed());
        // The vector still holds the first run's pair. The third value is the one that matters:
        // false at the start of the second run, so the old request was cleared.
        EXPECT_EQ(requested, (std::vector<bool>{false, true, false, true})) << newZealand;

        // The same button that only made a request during the run closes the form now that it is
        // idle.
        Child<QPushButton>(*form, "CommandCancel")->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
}

// Every length field shows its unit at the right end of its box, clear of the typed text.
TEST_F(JobFormTest, LengthFieldsShowTheirUnit)
{
    FrmJobAust form(desktop, app.state, [this](RunProgress&) { ++runs; });
    form.show();
    for (const char* name : {"TextMountingHeight", "TextSpacing", "TextUpto", "TextIncrement", "TextCarriagewayWidth",
                             "TextMedianWidth", "TextOverhang1", "TextOverhang2"}) {
        QLineEdit* edit = Child(form, name);
        // The unit is a label inside the edit box itself, named after the field with Unit added.
        auto* unit = edit->findChild<QLabel*>(QString::fromLatin1(name) + "Unit");
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_EQ(unit->text(), "m") << name;
        // The text margin is wider than the label, so long text stops before it reaches the unit.
        EXPECT_GT(edit->textMargins().right(), unit->width()) << name;
        // The geometry is relative to the edit box. QRect's right() is the last pixel inside the
        // rectangle, so the label ends five pixels before the last pixel of the box.
        EXPECT_EQ(unit->geometry().right(), edit->width() - 6) << name;
    }
    // The job name is not a length, so it has no label of any name inside it.
    EXPECT_EQ(Child(form, "TextJobName")->findChild<QLabel*>(), nullptr);
}

TEST_F(JobFormTest, NewZealandFormStoresLanesAndShowsItsProgressBesideTheBar)
{
    app.state.Job.JobLanes = 3;
    app.state.Job.JobLaneWidth = 3.5f;
    // Three lanes of 3.5 m would make 10.5, so a form that stored its own total over this 12 would
    // be caught by the check at the end.
    app.state.Job.JobCarriagewayWidth = 12;
    // This form has no road surface list, so the value has nowhere to be edited and must come
    // through Calculate unchanged.
    app.state.Job.JobRTable = 7;
    FrmJobNZ* self = nullptr;
    FrmJobNZ form(desktop, app.state, [&](RunProgress& progress) {
        ++runs;
        EXPECT_EQ(app.state.Job.CalcStateNZ, -1);
        EXPECT_EQ(app.state.Job.CalcState, 0);
        progress.SetCaption("Calculating:");
        progress.SetVisible(true);
        EXPECT_EQ(Child<QLabel>(*self, "LabelProgress")->text(), "Calculating:");
        EXPECT_FALSE(Child<QLabel>(*self, "LabelProgress")->isHidden());
        EXPECT_FALSE(Child<QProgressBar>(*self, "ProgressBar")->isHidden());
        progress.SetRange(0, 10);
        progress.SetValue(4);
        // Changes the text on the bar to the count of spacings; the range and value set before it
        // go on driving the bar itself.
        progress.SetStep(2, 5);
        EXPECT_EQ(Child<QProgressBar>(*self, "ProgressBar")->text(), "spacing 2 of 5");
        EXPECT_TRUE(Child<QProgressBar>(*self, "ProgressBar")->isTextVisible());
    });
    self = &form;
    EXPECT_EQ(Child<QLabel>(form, "LabelMode")->text(), "New Zealand Mode");
    EXPECT_EQ(Child<QLabel>(form, "LabelRoadSurface")->text(), "Road Surface:  NZ N4 & NZ R2 only");
    EXPECT_EQ(form.findChild<QComboBox*>("ComboRoadSurface"), nullptr);
    // The caption and the bar stay hidden until a run asks for them through SetVisible.
    EXPECT_TRUE(Child<QLabel>(form, "LabelProgress")->isHidden());
    EXPECT_TRUE(Child<QProgressBar>(form, "ProgressBar")->isHidden());
    EXPECT_EQ(Child(form, "TextLanes")->text(), " 3");

    // Three lanes two way: 61 on the lanes field.
    form.show();
    QApplication::setActiveWindow(&form);
    // Refused before the run starts, which is why the count after the second Calculate is 1 and
    // not 2.
    EXPECT_EQ(form.Calculate().Code, kMsgTwoWayLanesUneven);
    EXPECT_EQ(form.focusWidget(), Child(form, "TextLanes"));
    EXPECT_EQ(app.fake.messages().back().text,
              "For 'Two Way' carriageway only 2, 4, 6, 8 or 10 lanes can be selected "
              "(ie. same no. on either side of centre line).\n\n"
              "Lanes per Carriageway: 2, 4, 6, 8 or 10 with two-way traffic");

    // Four lanes would be accepted two way as well; the switch to one way below makes the job pass
    // without leaning on that rule.
    Type(form, "TextLanes", "4");
    Child<QRadioButton>(form, "OptionOneWay")->setChecked(true);
    EXPECT_TRUE(form.Calculate().Passed());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.state.Job.JobLanes, 4);
    EXPECT_EQ(app.state.Job.JobLaneWidth, 3.5f);
    EXPECT_EQ(app.state.Job.JobCarriagewayWidth, 12.0f);  // set by the run, not the form
    EXPECT_EQ(app.state.Job.JobRTable, 7.0f);
}

} // namespace
} // namespace lumivia
