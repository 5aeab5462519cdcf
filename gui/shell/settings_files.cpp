#include "settings_files.h"

#include "text_fields.h"
#include "text_file.h"

#include <charconv>
#include <cmath>

namespace lumivia {

namespace {

std::int16_t RoundToInt16(double value)
{
    // Halves go to the even neighbour, as the program's integer conversion does.
    const double rounded = std::nearbyint(value);
    if (rounded > 32767.0)
        return 32767;
    if (rounded < -32768.0)
        return -32768;
    return static_cast<std::int16_t>(rounded);
}

} // namespace

void ReadOutputSettings(const QString& path, ShellState& shell)
{
    const auto lines = ReadTextLines(path);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        const QString key = line.left(6).toUpper();
        const int equals = line.indexOf(u'=');
        const QString value = equals < 0 ? line : line.mid(equals + 1);
        if (key == u"MARGIN")
            shell.LeftMargin = RoundToInt16(LeadingNumber(value));
        else if (key == u"FONTNA")
            shell.PrintFontName = value.trimmed();
        else if (key == u"FONTSI")
            shell.PrintFontSize = RoundToInt16(LeadingNumber(value));
    }
}

bool WriteOutputSettings(const QString& path, const ShellState& shell)
{
    return WriteTextLines(path, {QStringLiteral("Margin=%1").arg(shell.LeftMargin),
                                 QStringLiteral("FontName=%1").arg(shell.PrintFontName),
                                 QStringLiteral("FontSize=%1").arg(shell.PrintFontSize),
                                 QStringLiteral("FontBold=0")});
}

std::int16_t ReadCountryMode(const QString& path)
{
    const auto lines = ReadTextLines(path);
    if (!lines || lines->isEmpty())
        return 0;
    const auto value = PlainNumber(lines->first());
    return value && *value == 1.0 ? 1 : 0;
}

bool WriteCountryMode(const QString& path, std::int16_t countryMode)
{
    return WriteTextLines(path, {QStringLiteral(" %1 ").arg(countryMode)});
}

namespace {

struct FieldReader {
    const QStringList& fields;
    int next = 0;
    bool ok = true;

    QString Text()
    {
        if (next >= fields.size()) {
            ok = false;
            return {};
        }
        return fields[next++];
    }
    float Single()
    {
        const auto value = PlainNumber(Text());
        if (!value)
            ok = false;
        return value ? static_cast<float>(*value) : 0.0f;
    }
    std::int16_t Short()
    {
        const auto value = PlainNumber(Text());
        if (!value || *value < -32768.0 || *value > 32767.0) {
            ok = false;
            return 0;
        }
        return RoundToInt16(*value);
    }
};

} // namespace

bool ReadSavedInputs(const QString& path, LuminaireState& luminaire, JobState& job)
{
    // Outreach texts come from their own file and survive a fall-back to the defaults.
    const QString outreach1 = job.JobOutreach1;
    const QString outreach2 = job.JobOutreach2;
    auto fallBack = [&] {
        luminaire = LuminaireState{};
        job = JobState{};
        job.JobOutreach1 = outreach1;
        job.JobOutreach2 = outreach2;
        return false;
    };
    const auto lines = ReadTextLines(path);
    if (!lines || lines->size() < 3)
        return fallBack();
    const auto line1 = ParseQuotedFields(lines->at(0));
    const auto line2 = ParseQuotedFields(lines->at(1));
    const auto line3 = ParseQuotedFields(lines->at(2));
    if (!line1 || !line2 || !line3)
        return fallBack();

    LuminaireState lum;
    FieldReader r1{*line1};
    lum.CurrentITable = r1.Text();
    lum.LumDescription = r1.Text();
    lum.LampType = r1.Text();
    lum.StoresCode = r1.Text();
    lum.LumFlux = r1.Single();
    lum.MaintFactor = r1.Single();
    lum.UpcastAngle = r1.Single();
    lum.LightSource = r1.Short();
    lum.LumClassType = r1.Short();
    lum.IPRating = r1.Short();
    lum.UwlrPercent = r1.Single();

    JobState j;
    j.JobOutreach1 = outreach1;
    j.JobOutreach2 = outreach2;
    FieldReader r2{*line2};
    j.JobName = r2.Text();
    j.JobCategory = r2.Short();
    j.JobRTable = r2.Single();
    j.JobArrangement = r2.Single();
    j.JobMountingHeight = r2.Single();
    j.JobSpacingFrom = r2.Single();
    j.JobSpacingUpto = r2.Single();
    j.JobSpacingStep = r2.Single();

    FieldReader r3{*line3};
    j.JobCarriagewayWidth = r3.Single();
    j.JobMedianWidth = r3.Single();
    j.JobOverhang1 = r3.Single();
    j.JobOverhang2 = r3.Single();
    j.JobTrafficFlow = r3.Short();
    j.JobLaneWidth = r3.Single();
    j.JobLanes = r3.Short();

    if (!r1.ok || !r2.ok || !r3.ok)
        return fallBack();
    luminaire = lum;
    job = j;
    return true;
}

void ReadOutreachTexts(const QString& path, JobState& job)
{
    job.JobOutreach1.clear();
    job.JobOutreach2.clear();
    const auto lines = ReadTextLines(path);
    if (!lines)
        return;
    if (lines->size() > 0)
        job.JobOutreach1 = lines->at(0);
    if (lines->size() > 1)
        job.JobOutreach2 = lines->at(1);
}

namespace {

// A text field of the saved inputs: the file has no escape for a double quote, so one
// inside the text is written as a single quote rather than breaking the line.
QString QuotedField(const QString& text)
{
    QString clean = text;
    clean.replace(u'"', u'\'');
    return u'"' + clean + u'"';
}

// The shortest plain decimal text that reads back to the same single, without the
// leading zero of a fraction (".7", "-.25").
QString SingleField(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

QString ShortField(std::int16_t value) { return QString::number(value); }

} // namespace

bool WriteSavedInputs(const QString& path, const LuminaireState& lum, const JobState& job)
{
    const QStringList line1{QuotedField(lum.CurrentITable), QuotedField(lum.LumDescription),
                            QuotedField(lum.LampType),      QuotedField(lum.StoresCode),
                            SingleField(lum.LumFlux),       SingleField(lum.MaintFactor),
                            SingleField(lum.UpcastAngle),   ShortField(lum.LightSource),
                            ShortField(lum.LumClassType),   ShortField(lum.IPRating),
                            SingleField(lum.UwlrPercent)};
    const QStringList line2{QuotedField(job.JobName),        ShortField(job.JobCategory),
                            SingleField(job.JobRTable),      SingleField(job.JobArrangement),
                            SingleField(job.JobMountingHeight), SingleField(job.JobSpacingFrom),
                            SingleField(job.JobSpacingUpto), SingleField(job.JobSpacingStep)};
    const QStringList line3{SingleField(job.JobCarriagewayWidth), SingleField(job.JobMedianWidth),
                            SingleField(job.JobOverhang1),        SingleField(job.JobOverhang2),
                            ShortField(job.JobTrafficFlow),       SingleField(job.JobLaneWidth),
                            ShortField(job.JobLanes)};
    return WriteTextLines(path, {line1.join(u','), line2.join(u','), line3.join(u',')});
}

bool WriteOutreachTexts(const QString& path, const JobState& job)
{
    return WriteTextLines(path, {job.JobOutreach1, job.JobOutreach2});
}

} // namespace lumivia
