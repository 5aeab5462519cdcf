#include "intensity_table.h"

#include "text_fields.h"
#include "text_file.h"

#include <limits>

namespace lumivia {

std::vector<float> StandardGammaAngles()
{
    std::vector<float> gammas{0.0f, 10.0f, 20.0f, 30.0f, 35.0f, 40.0f, 45.0f};
    for (int i = 0; i < 24; ++i)
        gammas.push_back(47.5f + 2.5f * static_cast<float>(i));
    for (float g : {120.0f, 135.0f, 150.0f, 165.0f, 180.0f})
        gammas.push_back(g);
    return gammas;
}

std::vector<float> StandardCPlaneAngles(int symmetryFlag)
{
    std::vector<float> planes{270.0f, 285.0f, 300.0f, 310.0f, 315.0f, 320.0f, 325.0f,
                              330.0f, 335.0f, 340.0f, 345.0f, 350.0f, 355.0f};
    for (int c = 0; c <= 50; c += 5)
        planes.push_back(static_cast<float>(c));
    for (float c : {60.0f, 75.0f, 90.0f})
        planes.push_back(c);
    if (symmetryFlag == 1)
        return planes;
    for (float c : {105.0f, 120.0f})
        planes.push_back(c);
    for (int c = 130; c <= 230; c += 5)
        planes.push_back(static_cast<float>(c));
    for (float c : {240.0f, 255.0f})
        planes.push_back(c);
    return planes;
}

void SetStandardAngles(std::vector<float>& gammas, std::vector<float>& cPlanes, int symmetryFlag)
{
    gammas = StandardGammaAngles();
    cPlanes = StandardCPlaneAngles(symmetryFlag);
}

void ExpandSymmetric(IntensityTable& table)
{
    for (auto& row : table.Values)
        for (int j = 2; j <= 26; ++j)
            row[54 - j - 1] = row[j - 1];
    table.PlaneCount = kFullPlaneCount;
}

namespace {

std::int16_t HeaderNumber(const QString& field)
{
    const double value = LeadingNumber(field);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<std::int16_t>(value);
}

// The value texts of the lines after the header, at most `needed`: blanks, commas and
// line ends separate them.
std::vector<QStringView> ValueTexts(const QStringList& lines, int needed)
{
    std::vector<QStringView> texts;
    texts.reserve(needed);
    for (int i = 1; i < lines.size() && static_cast<int>(texts.size()) < needed; ++i) {
        const QStringView line(lines[i]);
        qsizetype start = -1;
        for (qsizetype c = 0; c <= line.size(); ++c) {
            const bool separator = c == line.size() || line[c] == u' ' || line[c] == u',' || line[c] == u'\t';
            if (!separator) {
                if (start < 0)
                    start = c;
            } else if (start >= 0) {
                texts.push_back(line.mid(start, c - start));
                start = -1;
            }
        }
    }
    return texts;
}

} // namespace

IntensityTableRead ReadIntensityTable(const QString& copyPath, bool expand)
{
    IntensityTableRead result;
    const std::optional<QStringList> lines = ReadTextLines(copyPath, kMaxPhotometryFileBytes);
    if (!lines || lines->isEmpty()) {
        result.Error = QStringLiteral("The I-table cannot be read.");
        return result;
    }
    IntensityTable& table = result.Table;
    const QString& header = lines->first();
    table.LumNumber = HeaderNumber(header.left(4));
    table.SymmetryFlag = HeaderNumber(header.mid(4, 4));
    table.Description = header.mid(12).trimmed();
    table.PlaneCount = table.SymmetryFlag == 1 ? kHalfPlaneCount : kFullPlaneCount;

    const int needed = kGammaCount * table.PlaneCount;
    const std::vector<QStringView> texts = ValueTexts(*lines, needed);
    for (int n = 0; n < needed; ++n) {
        if (n >= static_cast<int>(texts.size())) {
            result.Error = QStringLiteral("The I-table ends after %1 of its %2 values.").arg(n).arg(needed);
            return result;
        }
        bool ok = false;
        const int value = texts[n].toInt(&ok);
        if (!ok || value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max()) {
            result.Error = QStringLiteral("Value %1 of the I-table ('%2') is not a 16-bit whole number.")
                               .arg(n + 1)
                               .arg(texts[n].toString());
            return result;
        }
        table.Values[n / table.PlaneCount][n % table.PlaneCount] = static_cast<std::int16_t>(value);
    }
    if (expand && table.SymmetryFlag == 1)
        ExpandSymmetric(table);
    result.Ok = true;
    return result;
}

} // namespace lumivia
