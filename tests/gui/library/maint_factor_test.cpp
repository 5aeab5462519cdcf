// The maintenance factor calculator: Table F1, CalcLumMaintenance, the label rules and the
// Accept checks.
#include "library_test_support.h"

#include "forms/frm_maint_factor.h"
#include "maintenance_factor.h"

namespace lumivia {
namespace {

TEST(MaintFactorTest, TableF1)
{
    const float expected[2][3][5] = {
        {{0.89f, 0.87f, 0.84f, 0.76f, 0.66f}, {0.90f, 0.88f, 0.86f, 0.82f, 0.76f}, {0.92f, 0.91f, 0.90f, 0.88f, 0.86f}},
        {{0.91f, 0.90f, 0.88f, 0.83f, 0.75f}, {0.92f, 0.91f, 0.89f, 0.87f, 0.84f}, {0.93f, 0.92f, 0.91f, 0.90f, 0.89f}},
    };
    for (int ip = 5; ip <= 6; ++ip)
        for (int pollution = 0; pollution < 3; ++pollution)
            for (int interval = 0; interval < 5; ++interval)
                EXPECT_EQ(CalcLumMaintenance({interval, pollution, ip}), expected[ip - 5][pollution][interval])
                    << ip << " " << pollution << " " << interval;
    EXPECT_EQ(CalcLumMaintenance({-1, 0, 5}), -1.0f);
    EXPECT_EQ(CalcLumMaintenance({0, -1, 5}), -1.0f);
    EXPECT_EQ(CalcLumMaintenance({0, 0, 0}), -1.0f);
    EXPECT_EQ(BurningHoursText(0), "4200");
    EXPECT_EQ(BurningHoursText(1), "6300");
    EXPECT_EQ(BurningHoursText(4), "16800");
    EXPECT_EQ(LmfLabelText(0.89f), "0.89");
    EXPECT_EQ(LmfLabelText(0.9f), "0.9");
}

const char* const kLlmfRange = "Lamp Lumen Maintenance Factor (LLMF) must be a number greater than 0 and not more "
                               "than 1.  Re-enter a correct value in the Lamp Depreciation field.";

struct MfCase {
    int ip;
    int pollution;
    int interval;
    const char* llmf;
    const char* mf;
    bool accepted;
    const char* warning;
};

TEST(MaintFactorTest, CalculatorExamples)
{
    const MfCase cases[] = {
        {5, 1, 2, "0.8", "0.69", true, ""},
        {5, 2, 0, "0.8", "0.74", false, "Overall Maintenance Factor (MF) for an IP5x luminaire must be less than or equal to 0.7."},
        {6, 2, 0, "0.9", "0.84", false, "Overall Maintenance Factor (MF) for an IP6x luminaire must be less than or equal to 0.8."},
        {5, 2, 0, "1.2", " ", false, kLlmfRange},
        {5, 2, 0, "", " ", false, "No Overall Maintenance Factor value to 'Accept'."},
        {6, 0, 4, "0.01", "0.01", false, "No Overall Maintenance Factor value to 'Accept'."},
        {5, 2, 4, ".814", "0.7", true, ""},    // exactly 0.7 with IP5x
        {6, 0, 2, "0.9091", "0.8", true, ""},  // exactly 0.8 with IP6x
    };
    for (const MfCase& c : cases) {
        test::TempLibrary lib;
        LibraryContext context;
        context.desktop = lib.desktop();
        context.state = &lib.state;
        float maintFactor = 0.5f;
        std::int16_t ipRating = 0;
        FrmMaintFactor form(context, maintFactor, ipRating);
        EXPECT_EQ(form.LmfText(), "0.0");
        EXPECT_EQ(form.MfText(), "=");
        form.ChooseIp(c.ip);
        EXPECT_EQ(ipRating, c.ip);
        form.ChoosePollution(c.pollution);
        EXPECT_EQ(form.HoursText(), "");  // no interval yet
        EXPECT_EQ(form.LmfText(), "0.0");
        form.ChooseInterval(c.interval);
        form.SetLlmf(c.llmf);
        EXPECT_EQ(form.MfText(), c.mf) << c.llmf;
        EXPECT_EQ(form.Accept(), c.accepted) << c.llmf;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(maintFactor, QString(c.mf).toFloat());
            EXPECT_TRUE(lib.fake.messages().empty());
        } else {
            EXPECT_FLOAT_EQ(maintFactor, 0.5f);
            ASSERT_EQ(lib.fake.messages().size(), 1u);
            EXPECT_TRUE(lib.fake.messages()[0].text.startsWith(c.warning)) << lib.fake.messages()[0].text.toStdString();
            EXPECT_EQ(lib.fake.messages()[0].icon, MessageIcon::Warning);
            EXPECT_TRUE(form.LlmfSelected());
        }
    }
}

TEST(MaintFactorTest, AChosenRatingIsFixedAndLeavingTheLlmfFieldTidiesIt)
{
    test::TempLibrary lib;
    LibraryContext context;
    context.desktop = lib.desktop();
    context.state = &lib.state;
    float maintFactor = 0.7f;
    std::int16_t ipRating = 6;
    FrmMaintFactor form(context, maintFactor, ipRating);
    EXPECT_FALSE(form.IpOptionsEnabled());
    form.ChooseInterval(0);
    EXPECT_EQ(form.HoursText(), "4200");
    form.ChoosePollution(2);
    EXPECT_EQ(form.LmfText(), "0.93");
    form.SetLlmf("  0.8 ");
    form.LeaveLlmf();
    EXPECT_EQ(form.LlmfText(), " 0.8");
    form.Cancel();
    EXPECT_FLOAT_EQ(maintFactor, 0.7f);
}

// Every field filled, but the LLMF is no number the calculator can use: the warning names
// the field and what it takes. A decimal comma or a stray letter is no number either, even
// where a number starts the text.
TEST(MaintFactorTest, AnLlmfOutOfRangeOrNotANumberIsNamed)
{
    for (const char* llmf : {"1.5", "0", "-0.5", "0,8", "0.8x", "O.8"}) {
        test::TempLibrary lib;
        LibraryContext context;
        context.desktop = lib.desktop();
        context.state = &lib.state;
        float maintFactor = 0.5f;
        std::int16_t ipRating = 5;
        FrmMaintFactor form(context, maintFactor, ipRating);
        form.ChooseInterval(2);
        form.ChoosePollution(1);
        form.SetLlmf(llmf);
        EXPECT_EQ(form.MfText(), " ") << llmf;
        EXPECT_FALSE(form.Accept()) << llmf;
        EXPECT_EQ(lib.MessageTexts(), QStringList{kLlmfRange}) << llmf;
        EXPECT_TRUE(form.LlmfSelected());
        EXPECT_FLOAT_EQ(maintFactor, 0.5f);
    }
}

// Opened for a description that already has its IP rating, the calculator chooses that
// option, yet nothing else is chosen: the MF label keeps its "=".
TEST(MaintFactorTest, OpenedWithARatingTheMfLabelShowsItsStartText)
{
    for (std::int16_t rating : {std::int16_t(5), std::int16_t(6)}) {
        test::TempLibrary lib;
        LibraryContext context;
        context.desktop = lib.desktop();
        context.state = &lib.state;
        float maintFactor = 0.7f;
        std::int16_t ipRating = rating;
        FrmMaintFactor form(context, maintFactor, ipRating);
        EXPECT_EQ(form.LmfText(), "0.0") << rating;
        EXPECT_EQ(form.MfText(), "=") << rating;
        form.ChooseInterval(0);
        form.ChoosePollution(2);
        form.SetLlmf("0.5");
        EXPECT_EQ(form.MfText(), rating == 5 ? "0.46" : "0.47");  // 0.92 or 0.93 x 0.5
    }
}

} // namespace
} // namespace lumivia
