// JSON text for the command-line programs' tables: every string escaped so that a standard
// parser reads back exactly the text, numbers as numbers, missing values as null.
#include "json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(JsonText, StringsOfAnyTextReadBackExactly)
{
    const QString texts[] = {QStringLiteral("plain.cie"),
                             QStringLiteral("C:\\tables\\\"quoted\" name.ies"),
                             QStringLiteral("tab\there, line\nbreak, return\r, bell\a, nul") + QChar(0),
                             QStringLiteral("Wellington \u0100 \u00e9 \u2028 sep"),
                             QString()};
    for (const QString& text : texts) {
        const QByteArray document = ("[" + JsonString(text) + "]").toUtf8();
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << document.toStdString();
        EXPECT_EQ(parsed.array().at(0).toString(), text);
    }
    EXPECT_EQ(JsonString(QStringLiteral("a\"b\\c\x01")), QStringLiteral("\"a\\\"b\\\\c\\u0001\""));
}

TEST(JsonText, TablesKeepNumbersNullsAndTexts)
{
    const std::vector<JsonRecord> records{
        {{"itable", "a,1.cie"}, {"max_spacing_m", "40.7", true}, {"input_power_w", "", true}, {"limited_by", "Ul"}},
        // A number field whose text is not a JSON number stays readable as a string.
        {{"itable", "b.cie"}, {"max_spacing_m", ".5", true}, {"input_power_w", "76.7", true}, {"limited_by", ""}},
    };
    const QString text = JsonTable(QStringLiteral("ranking"), records);
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    const QJsonArray rows = parsed.object().value("ranking").toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject().value("itable").toString(), "a,1.cie");
    EXPECT_DOUBLE_EQ(rows[0].toObject().value("max_spacing_m").toDouble(), 40.7);
    EXPECT_TRUE(rows[0].toObject().value("input_power_w").isNull());
    EXPECT_EQ(rows[1].toObject().value("max_spacing_m").toString(), ".5");
    EXPECT_DOUBLE_EQ(rows[1].toObject().value("input_power_w").toDouble(), 76.7);
    EXPECT_TRUE(rows[1].toObject().value("limited_by").isNull());
    EXPECT_EQ(JsonTable(QStringLiteral("rows"), {}), QStringLiteral("{\"rows\": []}"));
}

} // namespace
} // namespace lumivia
