// The Options form: Save's checks in order, what is stored, Cancel, Fonts and the boxes.
#include "startup_test_support.h"

#include "common_helpers.h"
#include "forms/frm_options.h"
#include "options_logic.h"
#include "settings_files.h"

#include <QCoreApplication>

#include <map>
#include <QLineEdit>
#include <QPushButton>

using namespace lumivia;
using namespace lumivia::testing;

namespace {

// Runs the options logic and the small windows around it against a temporary folder and a fake
// desktop, so that files are really written while messages, beeps, fonts and shown documents are
// recorded or scripted. SetUp points the shell state's file names into that folder, and a test
// then changes one or more fields of a valid input, calls the logic or the form, and compares the
// returned field, the recorded messages, the shell state and the bytes on disk. GoogleTest builds
// a new fixture for each test, so no file, message or setting carries over from one test to the
// next. Within one test they do accumulate, which is why some tests save twice or clear the
// records between rows.
class OptionsTest : public ::testing::Test {
protected:
    // The shell state and the desktop handed to the code under test are filled here, before a test
    // body runs. A fatal failure on the folder stops the test, so nothing is written to a path
    // made from an empty name.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The trailing slash belongs to the value, because every path in these tests is built by
        // appending a bare file name to it.
        app_ = dir_.path() + QLatin1Char('/');
        shell_.AppPath = app_;
        shell_.FileNames[kCompanyFile] = app_ + "Lumivia.cfg";
        shell_.FileNames[kOutputSettingsFile] = app_ + "Lumivia-Output.cfg";
        shell_.FileNames[kCountryFile] = app_ + "Lumivia-Country.cfg";
        desktop_ = fake_.desktop();
    }

    // An input that passes every check, so a test that spoils one field knows which check answers.
    // The leading spaces mirror what the form's boxes hold; saving has to trim them.
    static OptionsInput Valid()
    {
        OptionsInput in;
        in.company = " Acme Lighting";
        in.margin = " 5";
        in.fontName = " Arial";
        in.fontSize = " 12";
        in.burningHours = " 4200";
        in.country = 1;
        return in;
    }

    // Members are destroyed in reverse order, so the folder, which removes itself with its
    // contents, goes last, and the fake outlives the desktop obtained from it.
    QTemporaryDir dir_;
    QString app_;
    ShellState shell_;
    FakeDesktop fake_;
    Desktop desktop_;
};

// One row of the table: a change to the valid input and the outcome expected from saving it. The
// title is read only when a message is set, so accepted rows leave both null.
struct CheckCase {
    const char* name;
    std::function<void(OptionsInput&)> change;
    OptionsField field;    // None: accepted
    const char* message;   // expected message; null when accepted
    const char* title;
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class OptionsChecks : public OptionsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OptionsChecks, FirstFailureIsReportedAndFocused)
{
    const CheckCase& c = GetParam();
    OptionsInput in = Valid();
    c.change(in);
    const OptionsField field = SaveOptions(in, shell_, desktop_);
    EXPECT_EQ(field, c.field);
    if (c.message) {
        // Exactly one message is required: checking stops at the first failure instead of
        // reporting them in turn. The assertion is fatal because the lines below index the first
        // message.
        ASSERT_EQ(fake_.messages().size(), 1u);
        // Under the message of a number or font field: its caption and what it takes.
        const std::map<OptionsField, QString> hints{
            {OptionsField::Margin, "Left Margin Width: 0 to 30 space characters"},
            {OptionsField::FontName, "Font Name: a font the printer offers"},
            {OptionsField::FontSize, "Font Size: 8 to 72 points"},
            {OptionsField::BurningHours, "Annual Burning Hours: 1 to 8784 hours a year"}};
        const auto hint = hints.find(c.field);
        // A field without an entry in the map, such as the company name, expects the bare message.
        // For a margin of 31 the whole text is "Data in field not within the allowable range.", an
        // empty line, then "Left Margin Width: 0 to 30 space characters".
        EXPECT_EQ(fake_.messages()[0].text,
                  QString::fromUtf8(c.message) + (hint == hints.end() ? QString() : "\n\n" + hint->second));
        EXPECT_EQ(fake_.messages()[0].title, c.title);
        EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::Critical);
        // Nothing is stored until every check passes.
        EXPECT_FALSE(QFile::exists(app_ + "Lumivia.cfg"));
        EXPECT_FALSE(QFile::exists(app_ + "Lumivia-Output.cfg"));
    } else {
        EXPECT_TRUE(fake_.messages().empty());
    }
}

// Expected for the number and font boxes when they hold nothing but spaces; a blank company name
// has a wording of its own.
const char* const kBlank = "Field cannot be blank, input a value.";
// Covers both a number outside its limits and text that does not read as a number, so "31" and
// "abc" in the margin give the same message.
const char* const kRange = "Data in field not within the allowable range.";
const char* const kValidation = "Validation Error";

// The rows sit on both sides of each limit: margin 30 and 31, size 72 and 73, hours 8784 (366 days
// of 24 hours) and 8785. Size 7.5 shows that the limit applies to the typed value before rounding,
// since halves to even would turn it into 8 and let it in. The last argument makes the row's name
// part of the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsChecks,
    ::testing::Values(
        CheckCase{"Margin30", [](OptionsInput& i) { i.margin = " 30"; }, OptionsField::None, nullptr, nullptr},
        CheckCase{"Margin31", [](OptionsInput& i) { i.margin = " 31"; }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"MarginNegative", [](OptionsInput& i) { i.margin = "-1"; }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"MarginBlank", [](OptionsInput& i) { i.margin = "   "; }, OptionsField::Margin, kBlank, kValidation},
        // A box holding anything but one whole number is refused, never read as its leading
        // digits ("abc" was stored as 0, "12abc" as 12).
        CheckCase{"MarginLetters", [](OptionsInput& i) { i.margin = "abc"; }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"MarginDigitsThenLetters", [](OptionsInput& i) { i.margin = "12abc"; }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"MarginDecimalComma", [](OptionsInput& i) { i.margin = "2,5"; }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"SizeLetterO", [](OptionsInput& i) { i.fontSize = "1O"; }, OptionsField::FontSize, kRange, kValidation},
        CheckCase{"FontBlank", [](OptionsInput& i) { i.fontName = " "; }, OptionsField::FontName, kBlank, kValidation},
        CheckCase{"FontUnknown", [](OptionsInput& i) { i.fontName = " Ariel"; }, OptionsField::FontName,
                  "Font name selected not found or misspelt, try again", kValidation},
        CheckCase{"FontOtherCase", [](OptionsInput& i) { i.fontName = "  courier new "; }, OptionsField::None, nullptr, nullptr},
        CheckCase{"Size8", [](OptionsInput& i) { i.fontSize = "8"; }, OptionsField::None, nullptr, nullptr},
        CheckCase{"Size72", [](OptionsInput& i) { i.fontSize = "72"; }, OptionsField::None, nullptr, nullptr},
        CheckCase{"Size7_5", [](OptionsInput& i) { i.fontSize = "7.5"; }, OptionsField::FontSize, kRange, kValidation},
        CheckCase{"Size73", [](OptionsInput& i) { i.fontSize = "73"; }, OptionsField::FontSize, kRange, kValidation},
        CheckCase{"SizeBlank", [](OptionsInput& i) { i.fontSize = ""; }, OptionsField::FontSize, kBlank, kValidation},
        CheckCase{"Hours8784", [](OptionsInput& i) { i.burningHours = "8784"; }, OptionsField::None, nullptr, nullptr},
        CheckCase{"Hours8785", [](OptionsInput& i) { i.burningHours = "8785"; }, OptionsField::BurningHours, kRange, kValidation},
        CheckCase{"HoursZero", [](OptionsInput& i) { i.burningHours = "0"; }, OptionsField::BurningHours, kRange, kValidation},
        CheckCase{"HoursLetters", [](OptionsInput& i) { i.burningHours = "4k"; }, OptionsField::BurningHours, kRange, kValidation},
        CheckCase{"HoursBlank", [](OptionsInput& i) { i.burningHours = " "; }, OptionsField::BurningHours, kBlank, kValidation},
        CheckCase{"CompanyBlank", [](OptionsInput& i) { i.company = "  "; }, OptionsField::Company,
                  "Company name field cannot be blank", kValidation},
        CheckCase{"CompanyComma", [](OptionsInput& i) { i.company = "Acme, Inc"; }, OptionsField::Company,
                  "A comma (',') is not allowed in the text field/s on the screen.  Please remove it "
                  "and continue with the program.", "Lumivia"},
        // The margin is checked first, even when everything else is wrong too.
        CheckCase{"OrderMarginFirst", [](OptionsInput& i) {
                      // Four fields are wrong at once, yet only the margin may be reported; the
                      // next row does the same for the font size against the company name.
                      i.margin = "99"; i.fontName = ""; i.fontSize = ""; i.company = "";
                  }, OptionsField::Margin, kRange, kValidation},
        CheckCase{"OrderFontBeforeCompany", [](OptionsInput& i) { i.fontSize = "100"; i.company = ""; },
                  OptionsField::FontSize, kRange, kValidation}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, SaveStoresTheSettingsAndWritesTheThreeFiles)
{
    OptionsInput in = Valid();
    // A space and 64 letters go in and 63 letters are expected back, which pins the length limit
    // together with the trimming.
    in.company = " " + QString(64, u'C');
    // Margin 2.5 and size 10.5 are both exact halves, so they tell rounding to even (2 and 10)
    // from rounding up (3 and 11).
    in.margin = " 2.5";
    in.fontName = "  arial  ";
    in.fontSize = " 10.5";
    ASSERT_EQ(SaveOptions(in, shell_, desktop_), OptionsField::None);

    EXPECT_EQ(shell_.CompanyName, QString(63, u'C'));
    EXPECT_EQ(shell_.LeftMargin, 2);      // halves to even
    EXPECT_EQ(shell_.PrintFontSize, 10);
    EXPECT_EQ(shell_.PrintFontName, "arial");  // as typed, trimmed
    EXPECT_EQ(shell_.CountryMode, 1);

    EXPECT_EQ(ReadConfigRecord(app_ + "Lumivia.cfg", 1), QString(63, u'C'));
    EXPECT_EQ(ReadConfigRecord(app_ + "Lumivia.cfg", 2), "5.04");
    // Two records of 256 bytes each, 512 in all: the records have a fixed length whatever the text
    // in them.
    EXPECT_EQ(ReadFile(app_ + "Lumivia.cfg").size(), 2 * 256);
    // The whole file is compared, including the CRLF line ends and the absence of a BurningHours
    // line, which is left out while the value is 4200.
    EXPECT_EQ(ReadFile(app_ + "Lumivia-Output.cfg"),
              "Margin=2\r\nFontName=arial\r\nFontSize=10\r\nFontBold=0\r\n");
    EXPECT_EQ(ReadFile(app_ + "Lumivia-Country.cfg"), " 1 \r\n");

    // Burning hours other than the usual 4200 are kept, and read back at the next start.
    in.burningHours = " 3650.5";
    // The second save goes over the files of the first. Comparing the full text again proves that
    // the settings are replaced and not appended, and that the extra line comes last.
    ASSERT_EQ(SaveOptions(in, shell_, desktop_), OptionsField::None);
    EXPECT_EQ(ReadFile(app_ + "Lumivia-Output.cfg"),
              "Margin=2\r\nFontName=arial\r\nFontSize=10\r\nFontBold=0\r\nBurningHours=3650.5\r\n");
    // A fresh state can have the hours only from the file. 3650.5 has an exact binary form, so
    // comparing for equality is sound here.
    ShellState next;
    ReadOutputSettings(app_ + "Lumivia-Output.cfg", next);
    EXPECT_EQ(next.AnnualBurningHours, 3650.5);
    EXPECT_EQ(OptionsFromState(next).burningHours, " 3650.5");
}

TEST_F(OptionsTest, NoCountrySelectedKeepsTheFormOpenWithItsMessage)
{
    OptionsInput in = Valid();
    // The value for no selection. It must be caught before the country file is written, or the
    // file would hold a country that does not exist.
    in.country = -1;
    EXPECT_EQ(SaveOptions(in, shell_, desktop_), OptionsField::Country);
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].text, "You must select a Country");
    EXPECT_EQ(fake_.messages()[0].title, "Lumivia");
    EXPECT_FALSE(QFile::exists(app_ + "Lumivia-Country.cfg"));
}

// A name passes when the printer offers it or the family that the font system serves for
// it; without a printer, any name that the font system serves passes, as typed.
TEST_F(OptionsTest, FontNamesResolveThroughTheFontSystem)
{
    // The aliases are set once and serve all the rows; what varies is the printer's font list.
    // Helvetica resolves to Nimbus Sans, which the two-font printer lacks, so it is refused there
    // but accepted when the list is empty.
    fake_.SetFontAlias("Courier New", "Liberation Mono");
    fake_.SetFontAlias("Helvetica", "Nimbus Sans");
    struct Case {
        QStringList printerFonts;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {{"Liberation Mono", "DejaVu Sans"}, " Courier New", true},   // served by a printer font
        {{"Liberation Mono", "DejaVu Sans"}, "courier new", true},
        {{"Liberation Mono", "DejaVu Sans"}, "Helvetica", false},     // served, not by the printer
        {{"Liberation Mono", "DejaVu Sans"}, "Whatever Sans", false},
        {{}, "Courier New", true},                                    // no printer known
        {{}, "Helvetica", true},
        {{}, "Whatever Sans", false},                                 // the font system knows nothing of it
    };
    for (const Case& c : cases) {
        // Drops what the previous row recorded, so that its messages are not mixed with this
        // row's.
        fake_.ClearRecords();
        fake_.SetPrinterFontNames(c.printerFonts);
        OptionsInput in = Valid();
        in.fontName = c.typed;
        EXPECT_EQ(SaveOptions(in, shell_, desktop_) == OptionsField::None, c.accepted)
            << c.typed << " with " << c.printerFonts.size() << " printer fonts";
        // The state is shared by all the rows, so after a refusal it may still hold a name from an
        // earlier row; the stored name is compared only where the save went through.
        if (c.accepted) {
            // The typed name is kept, not the family it resolved to: "Courier New" stays as it is
            // although Liberation Mono serves it.
            EXPECT_EQ(shell_.PrintFontName, QString::fromUtf8(c.typed).trimmed());
        }
    }
}

TEST_F(OptionsTest, CancelNeedsACompanyName)
{
    OptionsInput in = Valid();
    // Cancel receives the input and the message service but no shell state, so it can refuse or
    // agree but has no settings to store into.
    EXPECT_TRUE(CancelOptions(in, *desktop_.messages));
    EXPECT_TRUE(fake_.messages().empty());
    in.company = "   ";
    EXPECT_FALSE(CancelOptions(in, *desktop_.messages));
    // The count runs over both calls, so one beep means that the accepted Cancel made none.
    EXPECT_EQ(fake_.beeps(), 1);
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].text, "Company name field cannot be blank");
    // Cancel shows the same text as Save for a blank company name, but under the program's name
    // instead of "Validation Error".
    EXPECT_EQ(fake_.messages()[0].title, "Lumivia");
}

TEST_F(OptionsTest, FormShowsTheSettingsAndTheFontDialogFillsTwoBoxes)
{
    // The state is filled before the form is built, because the boxes are expected to show it
    // straight after construction.
    shell_.CompanyName = "Acme";
    shell_.LeftMargin = 3;
    shell_.PrintFontName = "Courier New";
    shell_.PrintFontSize = 10;
    shell_.CountryMode = 0;
    FrmOptions form(shell_, desktop_, nullptr);
    const OptionsInput shown = form.Input();
    EXPECT_EQ(shown.company, " Acme");
    EXPECT_EQ(shown.margin, " 3");
    EXPECT_EQ(shown.fontName, " Courier New");
    EXPECT_EQ(shown.fontSize, " 10");
    EXPECT_EQ(shown.country, 0);

    // Each queued choice answers one opening of the font dialog, so it has to be queued before
    // Fonts is called.
    fake_.QueueFont(FontChoice{"Arial", 12});
    form.Fonts();
    EXPECT_EQ(form.Input().fontName, " Arial");
    EXPECT_EQ(form.Input().fontSize, " 12");
    // An empty choice stands for a dialog closed without picking a font; the box must keep Arial
    // from the round before.
    fake_.QueueFont(std::nullopt);
    form.Fonts();
    EXPECT_EQ(form.Input().fontName, " Arial");
}

TEST_F(OptionsTest, FormSaveFailureFocusesTheBoxAndQuitEndsAtOnce)
{
    FrmOptions form(shell_, desktop_, nullptr);
    // The form has to be shown first, otherwise the later check that it stayed open would fail
    // whatever Save did.
    form.show();
    OptionsInput in = Valid();
    in.fontSize = "99";
    form.SetInput(in);
    form.Save();
    EXPECT_TRUE(form.isVisible());
    // The refused text is selected as a whole, so typing replaces it. The selection also tells
    // which box Save singled out.
    EXPECT_EQ(form.Box(OptionsField::FontSize)->selectedText(), "99");

    bool ended = false;
    // Replaces the action behind Quit, so the test sees the call without ending the test program.
    form.SetQuit([&] { ended = true; });
    form.Quit();
    EXPECT_TRUE(ended);
    // Neither the refused Save nor Quit may have written the company file.
    EXPECT_FALSE(QFile::exists(app_ + "Lumivia.cfg"));
}

} // namespace

// --- the welcome form and the document window ---------------------------------------------

#include "forms/frm_display_pdf.h"
#include "forms/frm_welcome.h"

namespace {

TEST_F(OptionsTest, WelcomeWritesTheSkipMarkerOnlyWhenTicked)
{
    // SetUp leaves this path out, so the test has to supply it before the form needs it.
    shell_.FileNames[kSkipStartupFile] = app_ + "Lumivia-SkipStartup.txt";
    {
        FrmWelcome welcome(shell_, desktop_, nullptr);
        EXPECT_EQ(welcome.windowTitle(), "Welcome to the Corvane - V Category Lighting Software");
        EXPECT_TRUE(welcome.Text().startsWith(
            "\nThank you for choosing from the 'Corvane' range of software for your road lighting design needs.\n\n"));
        welcome.Continue();
        EXPECT_FALSE(QFile::exists(shell_.FileNames[kSkipStartupFile]));
    }
    // A second form starts with the box in its initial state, and the first one is already gone at
    // the end of its block. The earlier Continue left no file, so the marker read below comes from
    // this one.
    FrmWelcome welcome(shell_, desktop_, nullptr);
    welcome.SetDontShowAgain(true);
    welcome.Continue();
    EXPECT_EQ(ReadFile(shell_.FileNames[kSkipStartupFile]), "Skip startup screen for the Lumivia software\r\n");
}

TEST_F(OptionsTest, WelcomeUserGuideIsShownOrNamedAsMissing)
{
    FrmWelcome welcome(shell_, desktop_, nullptr);
    welcome.UserGuide();
    ASSERT_EQ(fake_.messages().size(), 1u);
    EXPECT_EQ(fake_.messages()[0].text,
              "File: " + app_ + "Lumivia-UserGuide.pdf not found, cannot display the User Guide.");
    EXPECT_EQ(fake_.messages()[0].icon, MessageIcon::Warning);

    // The same form is used again, so the file must be looked for at each call and not once at
    // construction. A header line is enough content, because the fake only logs the path it is
    // asked to show.
    WriteFile(app_ + "Lumivia-UserGuide.pdf", "%PDF-1.4\n");
    welcome.UserGuide();
    EXPECT_TRUE(fake_.log().contains("document: " + app_ + "Lumivia-UserGuide.pdf"));
}

TEST_F(OptionsTest, DocumentWindowNamesItsFileAndRefusesWhatIsNoPdf)
{
#if defined(__SANITIZE_ADDRESS__)
    // Qt's PDF view leaks inside the library (QScroller gesture, QPdfDocument loader), which
    // the leak checker would report against this test.
    GTEST_SKIP() << "Qt PDF widgets leak internally under the leak checker";
#endif
    WriteFile(app_ + "broken.pdf", "not a pdf at all");
    FrmDisplayPDF form(fake_, nullptr, app_ + "broken.pdf");
    // The title names the file even though loading it fails.
    EXPECT_EQ(form.windowTitle(), "File Displayed:  " + app_ + "broken.pdf");
    EXPECT_FALSE(form.Loaded());
    form.ExitForm();
    // Leaving the form must also let go of the path, not just close the window.
    EXPECT_TRUE(form.DocumentPath().isEmpty());

    // The view that wraps the window has to pass the failure on as its return value, so that a
    // caller can react to it.
    PdfDocumentView view(fake_);
    EXPECT_FALSE(view.ShowDocument(app_ + "broken.pdf"));
}

TEST_F(OptionsTest, DocumentWindowLayoutFollowsTheMainWindowAndItsExitButton)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Qt PDF widgets leak internally under the leak checker";
#endif
    // The expected positions use the same twips conversion as the form. Each distance is converted
    // on its own, because rounding a sum can differ by a pixel: at 15 twips to the pixel, 650 and
    // 200 round to 43 and 13, together 56, while 850 rounds to 57.
    ScreenInfo& screen = fake_;
    QWidget mainWindow;
    mainWindow.setGeometry(40, 30, screen.TwipsToPixelsX(9500), screen.TwipsToPixelsY(8500));
    FrmDisplayPDF form(fake_, &mainWindow, app_ + "Lumivia-UserGuide.pdf");
    // The children are found by object name, so renaming either one in the form breaks this test.
    const auto* view = form.findChild<QWidget*>("WebBrowser1");
    const auto* exit = form.findChild<QPushButton*>("CmdExit");
    ASSERT_TRUE(view && exit);

    const QRect main = mainWindow.frameGeometry();
    EXPECT_EQ(form.geometry(),
              QRect(main.left() + screen.TwipsToPixelsX(150), main.top() + screen.TwipsToPixelsY(800),
                    main.width() - screen.TwipsToPixelsX(350), main.height() - screen.TwipsToPixelsY(1000)));
    // On load the Exit button stands 750 twips up, on a resize 650; the document view ends
    // 200 twips above it.
    for (const int offset : {750, 650}) {
        if (offset == 650) {
            // Qt holds back the resize event of a hidden widget, so the form is shown first. The
            // new size must differ from the old one, since an unchanged size sends no event and
            // the layout would stay at 750.
            form.show();
            form.resize(form.width() + 30, form.height() + 40);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(exit->pos(), QPoint(form.width() - exit->width() - screen.TwipsToPixelsX(500),
                                      form.height() - exit->height() - screen.TwipsToPixelsY(offset)));
        // The height is the button's top less 200 twips, but the view itself starts 50 twips down,
        // so its lower edge lies about 150 twips above the button.
        EXPECT_EQ(view->geometry(),
                  QRect(screen.TwipsToPixelsX(50), screen.TwipsToPixelsY(50),
                        form.width() - screen.TwipsToPixelsX(200), exit->y() - screen.TwipsToPixelsY(200)))
            << "offset " << offset;
    }
}

} // namespace
