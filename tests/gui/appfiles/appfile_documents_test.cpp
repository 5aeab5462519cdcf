// The documents and pictures the build stages: each PDF of the Help menu opens as a PDF,
// has pages and reads as the document it is; the pictures load at their drawn sizes.
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

const QString kAppDir = QStringLiteral(LUMIVIA_APP_DIR "/");

QString AllText(QPdfDocument& document)
{
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + QLatin1Char('\n');
    // The extracted text breaks lines where the page does.
    return text.simplified();
}

struct DocumentCase {
    const char* file;
    int minimumPages;
    std::vector<const char*> phrases;
};

class StagedDocuments : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(StagedDocuments, OpenAsPdfAndReadAsTheDocument)
{
    const DocumentCase& c = GetParam();
    QPdfDocument document;
    ASSERT_EQ(document.load(kAppDir + QString::fromLatin1(c.file)), QPdfDocument::Error::None) << c.file;
    EXPECT_GE(document.pageCount(), c.minimumPages);
    const QString text = AllText(document);
    for (const char* phrase : c.phrases)
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << c.file << ": " << phrase;
}

INSTANTIATE_TEST_SUITE_P(
    Help, StagedDocuments,
    ::testing::Values(
        DocumentCase{"Lumivia-UserGuide.pdf", 6,
                     {"Lumivia User Guide", "Installing and starting", "File > Open I-Table...",
                      "Import Photometry (IES/LDT)", "The luminaire library", "New Zealand", "Multi-file mode",
                      "largest compliant spacing", "Curve Spacing Adjustment", "lumivia-calc", "lumivia-tools",
                      "The files in the application folder"}},
        DocumentCase{"Lumivia-UpdateHistory.pdf", 1,
                     {"Lumivia Update History", "Largest compliant spacing", "Ranking real products",
                      "EN 13201", "Curve Spacing Adjustment", "Fixed"}},
        DocumentCase{"Road_Lighting_Terminology_AS-NZS1158.pdf", 2,
                     {"Road Lighting Terminology", "Threshold increment (TI)", "Overall uniformity (Uo)",
                      "Longitudinal uniformity (Ul)", "Surround ratio (SR)", "Upward waste light ratio (UWLR)",
                      "r-table", "I-table", "Maintenance factor (MF)", "Arrangement", "V1 to V5"}}),
    [](const ::testing::TestParamInfo<DocumentCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(StagedPictures, LoadAtTheirDrawnSizes)
{
    const QImage logo(kAppDir + QStringLiteral("Lumivia-gray.bmp"), "BMP");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(354, 460));
    // A grey picture: every pixel has equal red, green and blue.
    EXPECT_TRUE(logo.allGray());
    for (const char* flag : {"FlagAUS.png", "FlagNZ.png"}) {
        const QImage image(kAppDir + QString::fromLatin1(flag), "PNG");
        ASSERT_FALSE(image.isNull()) << flag;
        EXPECT_EQ(image.size(), QSize(320, 203)) << flag;
        // The blue field of both flags at the top right.
        EXPECT_EQ(QColor(image.pixel(300, 10)), QColor(0x01, 0x21, 0x69)) << flag;
    }
}

} // namespace
