// The library list in its four modes: captions, the manufacturer box, selection, deletion
// with its confirmation, the change of code number and its messages, and the listing.
#include "library_test_support.h"

#include "forms/frm_list_lib.h"
#include "intensity_table.h"
#include "library_edit.h"
#include "library_index.h"
#include "message_catalogue.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

namespace lumivia {
namespace {

using test::TempLibrary;

// Drives the library list dialog and the helpers behind it against a temporary library, with a
// fake desktop that plays the user. SetUp writes a small index file, loads it into the shared
// state and hands that state to each form through the context. A test queues the user's answers
// first, then calls the form, then reads the recorded messages and dialogs, the state in memory
// and the index bytes on disk. The order matters, because a question is answered from the queue
// while the call is still running.
class ListLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are deliberately out of code order and include a negative code. The list shows
        // 2100, 2345, 9001, while LibraryEntries keeps the file's order, so 2345 is row 1 in the
        // list but entry 0 in memory.
        QFile file(lib.state.Shell.LibraryIndexPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2345,1,0,\"ROADSTAR            150W HPS\",0.1,1,36\r\n"
                   "9001,0,0,\"MISC LANTERN        70W HPS\",0.1,37,108\r\n"
                   "2100,1,0,\"ECO                 LED 40W\",0.1,109,144\r\n"
                   "-2222,1,0,\"DELETED\",0.1,145,180\r\n");
        // The loader opens the file by its path, so the rows must be flushed and the file closed
        // before it runs.
        file.close();
        LoadLibraryIndex(lib.state.Shell.LibraryIndexPath, lib.state.Library);
        context.desktop = lib.desktop();
        context.state = &lib.state;
    }
    QStringList Lines(const FrmListLib& form) const
    {
        QStringList lines;
        for (int i = 0; i < form.List()->count(); ++i)
            lines << form.List()->item(i)->text();
        return lines;
    }
    // Finds a luminaire by the code at the start of its line, so tests don't depend on the
    // sorting. Gives -1 when the code isn't listed.
    int Row(const FrmListLib& form, int code) const
    {
        for (int i = 0; i < form.List()->count(); ++i)
            if (form.List()->item(i)->text().startsWith(QString::number(code)))
                return i;
        return -1;
    }

    // Declared before the context, which keeps a pointer to lib.state: members are destroyed in
    // reverse order, so the state outlives the pointer.
    TempLibrary lib;
    LibraryContext context;
};

TEST_F(ListLibTest, ModesSetCaptionInstructionAndPrintButton)
{
    const struct {
        int mode;
        const char* caption;
        const char* instruction;
    } modes[] = {
        {0, "List of Luminaires in Lumivia Library", ""},
        {1, "Select Luminaire from Library", "To select a luminaire - Double Click on the appropriate luminaire in the list."},
        {2, "Delete Luminaire from Library", "To Delete a luminaire - Double Click on the appropriate luminaire in the list."},
        {3, "Change Luminaire Code Number in Library",
         "To change a luminaire code no. - Double Click on the appropriate luminaire in the list"},
    };
    for (const auto& m : modes) {
        FrmListLib form(context, m.mode);
        EXPECT_EQ(form.windowTitle(), m.caption);
        EXPECT_EQ(form.Instruction(), m.instruction);
        // Mode 0 only shows the list, so it is the one mode with printing and without an
        // instruction. The three modes that act on a double click have it the other way round.
        EXPECT_EQ(form.InstructionVisible(), m.mode != 0);
        EXPECT_EQ(form.PrintVisible(), m.mode == 0);
    }
}

TEST_F(ListLibTest, ManufacturerBoxOffersOwnersOnlyAndTheCombinedListIsChosen)
{
    FrmListLib form(context, 0);
    QStringList offered;
    for (int i = 0; i < form.Manufacturers()->count(); ++i)
        offered << form.Manufacturers()->itemText(i);
    // The blanks at the end belong to the box texts. They are compared exactly, and the same
    // padded text is handed to ChooseManufacturer below.
    EXPECT_EQ(offered, (QStringList{"Roadlite", "Miscellaneous  ", "Combined List  "}));
    EXPECT_EQ(form.Manufacturers()->currentText(), "Combined List  ");
    EXPECT_EQ(Lines(form), (QStringList{"2100  Roadlite         ECO                  LED 40W",
                                        "2345  Roadlite         ROADSTAR             150W HPS",
                                        "9001  Miscellaneous    MISC LANTERN         70W HPS"}));
    // Each heading stands over its column, in the list's own font.
    auto* headings = form.findChild<QLabel*>("LblHeadings");
    ASSERT_NE(headings, nullptr);
    EXPECT_EQ(headings->text(), "Code  Manufacturer     Description          Lamp");
    EXPECT_EQ(headings->font(), form.List()->font());
    // Works the columns out from the heading text: Manufacturer starts at 6, Description at 23 and
    // Lamp at 44. The row must have a blank just before each of these, so a column that runs over
    // into the next is caught even where the headings themselves are right.
    const QString line = Lines(form)[1];
    for (const char* heading : {"Manufacturer", "Description", "Lamp"})
        EXPECT_EQ(line.at(headings->text().indexOf(QLatin1String(heading)) - 1), u' ') << heading;
    EXPECT_EQ(line.indexOf("ROADSTAR"), headings->text().indexOf("Description"));
    EXPECT_EQ(line.indexOf("150W"), headings->text().indexOf("Lamp"));
    form.ChooseManufacturer("Miscellaneous  ");
    EXPECT_EQ(Lines(form), QStringList{"9001  Miscellaneous    MISC LANTERN         70W HPS"});
    // Filling the list with luminaires says nothing. This also makes the single message expected
    // after the empty choice below an exact count.
    EXPECT_TRUE(lib.fake.messages().empty());

    // A manufacturer without luminaires (the box can be given any text).
    form.Manufacturers()->addItem("Manufacturer #5");
    form.ChooseManufacturer("Manufacturer #5");
    EXPECT_TRUE(Lines(form).isEmpty());
    EXPECT_EQ(lib.MessageTexts(), QStringList{"No luminaires in Library for selected Manufacturer"});
    EXPECT_FALSE(form.InstructionVisible());
}

TEST_F(ListLibTest, SelectModeReturnsTheCodeAndListModeIgnoresDoubleClicks)
{
    FrmListLib select(context, 1);
    select.DoubleClick(Row(select, 2345));
    EXPECT_EQ(select.SelectedLibCode(), 2345);
    EXPECT_EQ(select.result(), QDialog::Accepted);

    FrmListLib list(context, 0);
    list.DoubleClick(0);
    // The code stays 0 when nothing has been selected, which is how a caller can tell it from a
    // real choice.
    EXPECT_EQ(list.SelectedLibCode(), 0);
    EXPECT_TRUE(lib.fake.messages().empty());
}

TEST_F(ListLibTest, DeleteAsksAndRemovesOnlyOnYes)
{
    FrmListLib form(context, 2);
    lib.fake.QueueMessageAnswer(MessageAnswer::No);
    form.DoubleClick(Row(form, 2345));
    ASSERT_EQ(lib.fake.messages().size(), 1u);
    EXPECT_EQ(lib.fake.messages()[0].title, "Confirm Deletion from Library");
    EXPECT_EQ(lib.fake.messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(lib.fake.messages()[0].text,
              "Luminaire Code No. 2345 has been selected.\n\nAre you sure you want to delete it?");
    // After No, the list still has its three lines; the deleted index row was never among them.
    EXPECT_EQ(Lines(form).size(), 3);

    lib.fake.ClearRecords();
    lib.fake.QueueMessageAnswer(MessageAnswer::Yes);
    form.DoubleClick(Row(form, 2345));
    // The confirmation question is recorded as a message too, so the success text is the last one
    // and not the only one.
    EXPECT_EQ(lib.MessageTexts().last(), " Luminaire successfully deleted - list updated.");
    EXPECT_EQ(Lines(form).size(), 2);
    // Deletion leaves the entry in its place in memory and negates its code, so the positions of
    // the other entries don't shift. The file is treated differently: the row is dropped, together
    // with the -2222 row that was already deleted, and the remaining rows keep their order and
    // figures.
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, -2345);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "9001,0,0,\"MISC LANTERN        70W HPS\",0.1,37,108\r\n"
              "2100,1,0,\"ECO                 LED 40W\",0.1,109,144\r\n");
}

TEST(NewCodeCheckTest, AnswersAreJudgedInOrder)
{
    const std::vector<int> listed{2100, 2345, 9001};
    // The number is the code that the message names, and stays 0 for messages that name none. An
    // empty answer ends the questions, while text that is no number is refused as code 0 and asked
    // again.
    const struct {
        const char* answer;
        NewCodeCheck::Verdict verdict;
        int message;
        int number;
    } cases[] = {
        {"2346", NewCodeCheck::Verdict::Change, 0, 0},
        {"3346", NewCodeCheck::Verdict::AskAgain, kMsgManufacturerChangeNotAllowed, 0},
        {"999", NewCodeCheck::Verdict::AskAgain, kMsgLuminaireCodeInvalid, 999},
        {"10000", NewCodeCheck::Verdict::AskAgain, kMsgLuminaireCodeInvalid, 10000},
        {"2100", NewCodeCheck::Verdict::AskAgain, kMsgCodeInUseChooseAnother, 2100},
        {"9001", NewCodeCheck::Verdict::AskAgain, kMsgCodeInUseChooseAnother, 9001},   // listed beats another manufacturer
        {"2100.7", NewCodeCheck::Verdict::AskAgain, kMsgCodeInUseChooseAnother, 2100}, // whole-number part
        {"2099.6", NewCodeCheck::Verdict::AskAgain, kMsgCodeInUseChooseAnother, 2100}, // rounds onto a listed code
        {"", NewCodeCheck::Verdict::End, 0, 0},
        {"abc", NewCodeCheck::Verdict::AskAgain, kMsgLuminaireCodeInvalid, 0},
        // The code is judged once rounded, by the range the add dialog allows.
        {"2999.7", NewCodeCheck::Verdict::AskAgain, kMsgManufacturerChangeNotAllowed, 0},     // 3000: another manufacturer
        {"2000", NewCodeCheck::Verdict::AskAgain, kMsgCodeOutsideManufacturerRange, 0},      // not a code of manufacturer 2
        {"2000.4", NewCodeCheck::Verdict::AskAgain, kMsgCodeOutsideManufacturerRange, 0},
        {"1999.5", NewCodeCheck::Verdict::AskAgain, kMsgCodeOutsideManufacturerRange, 0},
        {"2000.5", NewCodeCheck::Verdict::Change, 0, 0},       // 2001
        {"9999.5", NewCodeCheck::Verdict::AskAgain, kMsgLuminaireCodeInvalid, 10000},
        {"1000.6", NewCodeCheck::Verdict::AskAgain, kMsgManufacturerChangeNotAllowed, 0},     // 1001
    };
    // All cases change code 2345. The overall range comes first, then codes in use, then the first
    // digit, then the manufacturer's own range. So 9001 is reported as in use although its first
    // digit differs, and 2999.7 becomes 3000 and fails on the digit. A code in use is looked for
    // both as the whole-number part and rounded: 2100.7 would round to the free 2101 but is still
    // refused.
    for (const auto& c : cases) {
        const NewCodeCheck check = CheckNewCode(c.answer, 2345, listed);
        EXPECT_EQ(check.verdict, c.verdict) << c.answer;
        EXPECT_EQ(check.message, c.message) << c.answer;
        EXPECT_EQ(check.number, c.number) << c.answer;
    }
    EXPECT_EQ(CheckNewCode("2346", 2345, listed).newCode, 2346);
    // A half rounds upwards here: 2000.5 gives 2001. Rounding halves to the even number would give
    // 2000, which is refused.
    EXPECT_EQ(CheckNewCode("2000.5", 2345, listed).newCode, 2001);
    EXPECT_EQ(CheckNewCode("1000.6", 1500, {}).verdict, NewCodeCheck::Verdict::Change);
    EXPECT_EQ(CheckNewCode("1000.6", 1500, {}).newCode, 1001);
    // 1000 fails the overall range before the manufacturer's range is looked at, so its message
    // differs from the one for 2000, while 1000.6 passes as 1001.
    EXPECT_EQ(CheckNewCode("1000", 1500, {}).message, kMsgLuminaireCodeInvalid);
}

TEST_F(ListLibTest, ChangeCodeKeepsTheManufacturerOfTheRoundedCode)
{
    FrmListLib form(context, 3);
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    for (const char* answer : {"2999.7", "2000"})
        lib.fake.QueueInput(QString::fromLatin1(answer));
    // An empty optional stands for Cancel. Each refused answer brings the question up again, so
    // the queue needs a last entry that ends it.
    lib.fake.QueueInput(std::nullopt);
    form.DoubleClick(Row(form, 2345));
    EXPECT_EQ(lib.MessageTexts(), (QStringList{"MANUFACTURER NAME CHANGE NOT ALLOWED (i.e. First digit of Code no. not same)",
                                               "Luminaire code no. not valid for selected Manufacturer"}));
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, 2345);
    // Refused answers followed by Cancel must leave the index byte for byte as it was.
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
}

TEST_F(ListLibTest, ChangeCodeAsksUntilValidThenRewritesIndexListAndMemory)
{
    FrmListLib form(context, 3);
    // Three refusals, each for a different reason, and then a valid code. That makes four
    // questions and four messages, the last message being the success.
    for (const char* answer : {"2100", "3346", "999", "2346"})
        lib.fake.QueueInput(QString::fromLatin1(answer));
    form.DoubleClick(Row(form, 2345));
    EXPECT_EQ(lib.MessageTexts(), (QStringList{"Luminaire code no. 2100 already in use, select another",
                                               "MANUFACTURER NAME CHANGE NOT ALLOWED (i.e. First digit of Code no. not same)",
                                               "LUMINAIRE CODE NO. 999 INVALID",
                                               " Luminaire code number changed successfully - list updated."}));
    ASSERT_EQ(lib.fake.dialogs().size(), 4u);
    EXPECT_EQ(lib.fake.dialogs()[0].title, "New Luminaire Code Number");
    EXPECT_EQ(lib.fake.dialogs()[0].text, "Luminare code no. 2345 has been selected.\n\nInput new code no. for this luminaire?");
    // The replacing line has the 40-character description straight after the name.
    EXPECT_EQ(form.List()->item(1)->text(), "2346  Roadlite         ROADSTAR            150W HPS            ");
    // The entry is changed in place, and its row in the file also stays first with its other
    // fields untouched.
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, 2346);
    EXPECT_TRUE(test::ReadBytes(lib.state.Shell.LibraryIndexPath)
                    .startsWith("2346,1,0,\"ROADSTAR            150W HPS\",0.1,1,36\r\n"));

    // Cancel ends the questions without a change.
    lib.fake.ClearRecords();
    lib.fake.QueueInput(std::nullopt);
    // Looks the row up by the new code, which works only because the list line was replaced as
    // well.
    form.DoubleClick(Row(form, 2346));
    EXPECT_TRUE(lib.fake.messages().empty());
    EXPECT_EQ(lib.state.Library.LibraryEntries[0].Code, 2346);
}

TEST_F(ListLibTest, PrintToFileAppendsOneListingPerCopyAndThePrinterGetsOne)
{
    lib.state.Shell.CompanyName = QStringLiteral("Acme");
    lib.state.Shell.LeftMargin = 2;
    FrmListLib form(context, 0);
    const QString target = lib.Path("listing");
    // Two copies, to a file. The print choice is asked before the file name, so the save dialog is
    // the second one recorded.
    lib.fake.QueuePrintChoice(PrintChoice{2, true});
    lib.fake.QueueFile(target);
    EXPECT_EQ(form.Print(), ListingResult::Filed);
    EXPECT_EQ(lib.fake.dialogs()[1].title, "Print Display To File");
    EXPECT_EQ(lib.fake.dialogs()[1].request.presetName, "Luminaire library.txt");
    const QStringList lines = test::ReadLines(target + ".txt");
    ASSERT_EQ(lines.size(), 2 * 17);
    EXPECT_EQ(lines[0], QString(70, ' ') + "Page 1 ");
    EXPECT_EQ(lines[1], " ");
    // The name is centred by its length: (79 - 4) / 2 is 37 in whole numbers, less 3 leaves 34
    // blanks. The left margin of 2 shows in the body lines but not in the page head or the footer
    // rule.
    EXPECT_EQ(lines[2], "@B" + QString((79 - 4) / 2 - 3, ' ') + "Acme");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "  List of Luminaires in Lumivia Library");
    EXPECT_EQ(lines[7], "  Code  Manufacturer     Description          Lamp Wattage/Type");
    EXPECT_EQ(lines[8], "  " + QString(63, '-'));
    EXPECT_EQ(lines[9], "  2100  Roadlite         ECO                  LED 40W");
    EXPECT_EQ(lines[12], "  " + QString(63, '-'));
    EXPECT_EQ(lines[14], QString(75, '-'));
    EXPECT_TRUE(lines[15].startsWith("@ILumivia - Vers 5.04"));
    EXPECT_EQ(lines[16], "\f");
    // The second copy repeats the first exactly, so its page number starts at 1 again.
    EXPECT_EQ(lines.mid(17), lines.mid(0, 17));

    lib.fake.QueuePrintChoice(PrintChoice{3, false});
    EXPECT_EQ(form.Print(), ListingResult::Printed);
    // Three copies were chosen, yet the form sends a single document and doesn't repeat the
    // listing itself.
    ASSERT_EQ(lib.fake.printedDocuments().size(), 1u);
    const FakePrintedDocument& doc = lib.fake.printedDocuments()[0];
    EXPECT_EQ(doc.fontFamily, "Courier New");
    EXPECT_TRUE(doc.portrait);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.lines[0].column, 72);
    EXPECT_EQ(doc.lines[0].text, "Page 1");
    EXPECT_EQ(doc.lines[2].text, "Acme");
    // The "@B" that leads this line in the file is not in the printed text; the line carries the
    // bold flag instead.
    EXPECT_TRUE(doc.lines[2].bold);
    EXPECT_EQ(doc.lines[3].text, "****");

    lib.fake.QueuePrintChoice(std::nullopt);
    EXPECT_EQ(form.Print(), ListingResult::Cancelled);
}

TEST_F(ListLibTest, AListingThatCannotBeWrittenIsAFailureNamingTheFile)
{
    // A full disk takes the bytes into its buffer and refuses them when they are flushed.
    const QString target = lib.Path("listing.txt");
    if (!QFile::link(QStringLiteral("/dev/full"), target))
        GTEST_SKIP() << "no /dev/full here";
    FrmListLib form(context, 0);
    lib.fake.QueuePrintChoice(PrintChoice{1, true});
    lib.fake.QueueFile(target);
    EXPECT_EQ(form.Print(), ListingResult::Failed);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"The list could not be written to " + target + "."});
}

// File > Luminaire Library > Extract Luminaire...: the luminaire chosen in the list is written as
// an I-table where the user says, under a name made of its code and description.
TEST(ExtractLuminaireTest, TheChosenLuminaireIsWrittenWhereTheUserSays)
{
    // The slash and the colon each become a hyphen and the double blank shrinks to one. A
    // description of blanks only leaves the code alone, without the separator.
    EXPECT_EQ(ExtractedITableName(2345, "ROAD/STAR:  150W HPS"), "2345 - ROAD-STAR- 150W HPS.cie");
    EXPECT_EQ(ExtractedITableName(2345, "   "), "2345.cie");

    TempLibrary lib;
    ASSERT_TRUE(lib.Add(2345, lib.WriteTable("sym.cie", 1, test::Pattern)).added);
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    bool choose = true;
    // Stands in for showing the dialog. It captures choose by reference, so the loop at the end
    // can switch the double click off without setting a new handler.
    context.run = [&](QDialog& dialog) {
        if (auto* list = dynamic_cast<FrmListLib*>(&dialog); list && choose)
            list->DoubleClick(0);
    };
    const QString out = lib.Path("tables/extracted.cie");
    ASSERT_TRUE(QDir().mkpath(lib.Path("tables")));
    // Forgets what adding the luminaire recorded, so the message compared below is the
    // extraction's own.
    lib.fake.ClearRecords();
    lib.fake.QueueFile(out);
    ExtractLuminaireFromUser(context);
    ASSERT_FALSE(lib.fake.dialogs().empty());
    const FakeDialog& save = lib.fake.dialogs().back();
    EXPECT_EQ(save.kind, FakeDialog::Kind::Save);
    EXPECT_TRUE(save.request.presetName.startsWith("2345")) << save.request.presetName.toStdString();
    EXPECT_TRUE(save.request.overwritePrompt);
    EXPECT_EQ(lib.MessageTexts(), QStringList{"Luminaire code no. 2345 written as the I-table " + QDir::toNativeSeparators(out)});
    // The values are those of the table added.
    ASSERT_EQ(ConvertITable(out, lib.Path("out.tmp")).code, kITableValid);
    ASSERT_EQ(ConvertITable(lib.Path("sym.cie"), lib.Path("in.tmp")).code, kITableValid);
    const IntensityTableRead written = ReadIntensityTable(lib.Path("out.tmp"), true);
    const IntensityTableRead added = ReadIntensityTable(lib.Path("in.tmp"), true);
    ASSERT_TRUE(written.Ok && added.Ok);
    EXPECT_EQ(written.Table.Values, added.Table.Values);

    // Nothing chosen in the list, or no file named: nothing written, nothing said.
    for (const bool chosen : {false, true}) {
        choose = chosen;
        lib.fake.ClearRecords();
        // Removes the file from the successful run, or the check that nothing was written would
        // find the old one.
        QFile::remove(out);
        ExtractLuminaireFromUser(context);  // no file queued: the save dialog is cancelled
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_TRUE(lib.MessageTexts().isEmpty());
    }
}

} // namespace
} // namespace lumivia
