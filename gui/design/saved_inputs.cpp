#include "saved_inputs.h"

#include "local_limits.h"
#include "text_fields.h"
#include "text_file.h"

#include <charconv>
#include <cmath>

namespace lumivia {

namespace {

// Reads one line's fields in order; the first field that is not what its place requires
// stops the reading and is named in `problem`.
struct FieldReader {
    explicit FieldReader(const QStringList& line) : fields(line) {}

    const QStringList& fields;
    int next = 0;
    bool ok = true;
    QString problem;

    void Refuse(const char* name, const QString& text)
    {
        if (!ok)
            return;
        ok = false;
        problem = QLatin1String(name) + QStringLiteral(": ") + text;
    }
    QString Text(const char* name)
    {
        if (next >= fields.size()) {
            Refuse(name, QStringLiteral("missing"));
            return {};
        }
        return fields[next++];
    }
    float Single(const char* name)
    {
        const QString text = Text(name);
        const auto value = PlainNumber(text);
        if (!value)
            Refuse(name, text.trimmed());
        return value ? static_cast<float>(*value) : 0.0f;
    }
    std::int16_t Short(const char* name)
    {
        const QString text = Text(name);
        const auto value = PlainNumber(text);
        if (!value || *value < -32768.0 || *value > 32767.0 || *value != std::floor(*value)) {
            Refuse(name, text.trimmed());
            return 0;
        }
        return static_cast<std::int16_t>(*value);
    }
};

} // namespace

bool ReadSavedInputs(const QString& path, LuminaireState& luminaire, JobState& job, QString* problem)
{
    const auto lines = ReadTextLines(path);
    if (!lines) {
        ReadSavedInputLines({}, luminaire, job);  // the defaults, outreach texts kept
        if (problem)
            *problem = QStringLiteral("the file cannot be read");
        return false;
    }
    return ReadSavedInputLines(*lines, luminaire, job, problem);
}

bool ReadSavedInputLines(const QStringList& savedLines, LuminaireState& luminaire, JobState& job, QString* problem,
                         int* problemLine)
{
    const QStringList* lines = &savedLines;
    int faultLine = 0;
    // Outreach texts come from their own file and survive a fall-back to the defaults.
    const QString outreach1 = job.JobOutreach1;
    const QString outreach2 = job.JobOutreach2;
    auto fallBack = [&](const QString& why) {
        luminaire = LuminaireState{};
        job = JobState{};
        job.JobOutreach1 = outreach1;
        job.JobOutreach2 = outreach2;
        if (problem)
            *problem = why;
        if (problemLine)
            *problemLine = faultLine;
        return false;
    };
    if (lines->size() < 3) {
        faultLine = static_cast<int>(lines->size()) + 1;
        return fallBack(QStringLiteral("line %1 is missing").arg(lines->size() + 1));
    }
    const auto line1 = ParseQuotedFields(lines->at(0));
    const auto line2 = ParseQuotedFields(lines->at(1));
    const auto line3 = ParseQuotedFields(lines->at(2));
    for (const auto& [line, number] : {std::pair{&line1, 1}, {&line2, 2}, {&line3, 3}})
        if (!*line) {
            faultLine = number;
            return fallBack(QStringLiteral("line %1: a quote is not closed").arg(number));
        }

    LuminaireState lum;
    FieldReader r1{*line1};
    lum.CurrentITable = r1.Text("I-Table File Name");
    lum.LumDescription = r1.Text("Luminaire Description");
    lum.LampType = r1.Text("Lamp Wattage and Type");
    lum.StoresCode = r1.Text("Stores Code");
    lum.LumFlux = r1.Single("Initial Lamp Flux");
    lum.MaintFactor = r1.Single("Maintenance Factor");
    lum.UpcastAngle = r1.Single("Upcast Angle");
    lum.LightSource = r1.Short("Light Source");
    lum.LumClassType = r1.Short("Classification Type");
    lum.IPRating = r1.Short("Ingress Protection Rating");
    lum.UwlrPercent = r1.Single("UWLR");
    // The input power came later: a line without it is a luminaire whose power is not known.
    if (r1.next < r1.fields.size())
        lum.InputPower = r1.Single("Input Power");

    JobState j;
    j.JobOutreach1 = outreach1;
    j.JobOutreach2 = outreach2;
    FieldReader r2{*line2};
    j.JobName = r2.Text("Job Name");
    j.JobCategory = r2.Short("Lighting Category");
    j.JobRTable = r2.Single("Road Surface");
    j.JobArrangement = r2.Single("Arrangement No.");
    j.JobMountingHeight = r2.Single("Mounting Height");
    j.JobSpacingFrom = r2.Single("Luminaire Spacing");
    j.JobSpacingUpto = r2.Single("Luminaire Spacing upto");
    j.JobSpacingStep = r2.Single("Luminaire Spacing in increments of");

    FieldReader r3{*line3};
    j.JobCarriagewayWidth = r3.Single("Carriageway Width");
    j.JobMedianWidth = r3.Single("Median Width");
    j.JobOverhang1 = r3.Single("Overhang - 1st Row");
    j.JobOverhang2 = r3.Single("Overhang - 2nd Row");
    j.JobTrafficFlow = r3.Short("Carriageway Traffic Flow");
    j.JobLaneWidth = r3.Single("Lane Width");
    j.JobLanes = r3.Short("Lanes per Carriageway");

    int number = 0;
    for (const FieldReader* r : {&r1, &r2, &r3}) {
        ++number;
        if (!r->ok) {
            faultLine = number;
            return fallBack(r->problem);
        }
    }

    // The job's local limits, when it has any, follow on a line of their own that begins
    // with its tag; other lines after the third are not the job's and are left alone.
    for (qsizetype i = 3; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        const QString tag = u'"' + QLatin1String(kLimitsLineTag) + u'"';
        if (!line.trimmed().startsWith(tag))
            continue;
        const auto fields = ParseQuotedFields(line);
        faultLine = static_cast<int>(i) + 1;
        if (!fields)
            return fallBack(QStringLiteral("line %1: a quote is not closed").arg(i + 1));
        if (QString why; !ReadLocalLimitsFields(*fields, j.JobLocalLimits, &why))
            return fallBack(why);
        break;
    }
    luminaire = lum;
    job = j;
    return true;
}

namespace {

// A saved number as it reads back: the shortest text of the single ("2.5", "-6.85", "99").
QString SavedNumberText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

bool WholeWithin(float value, float lowest, float highest)
{
    return value >= lowest && value <= highest && value == std::floor(value);
}

} // namespace

QString OutOfRangeSavedValue(const LuminaireState& lum, const JobState& job)
{
    const auto named = [](const char* name, const QString& value) {
        return QLatin1String(name) + QStringLiteral(": ") + value;
    };
    // Written so that a value no comparison holds for (not a number) is refused too.
    if (!(lum.LumFlux > 0.0f && std::isfinite(lum.LumFlux)))
        return named("Initial Lamp Flux", SavedNumberText(lum.LumFlux));
    if (!(lum.MaintFactor > 0.0f && lum.MaintFactor <= 1.0f))
        return named("Maintenance Factor", SavedNumberText(lum.MaintFactor));
    if (!(lum.UpcastAngle >= 0.0f && lum.UpcastAngle <= 45.0f))
        return named("Upcast Angle", SavedNumberText(lum.UpcastAngle));
    if (lum.LightSource < -1 || lum.LightSource > 7)
        return named("Light Source", QString::number(lum.LightSource));
    if (lum.LumClassType < 0 || lum.LumClassType > 9)
        return named("Classification Type", QString::number(lum.LumClassType));
    if (lum.IPRating != 0 && lum.IPRating != 5 && lum.IPRating != 6)
        return named("Ingress Protection Rating", QString::number(lum.IPRating));
    if (!(lum.UwlrPercent >= 0.0f && lum.UwlrPercent <= 100.0f))
        return named("UWLR", SavedNumberText(lum.UwlrPercent));
    if (!(lum.InputPower >= 0.0f && lum.InputPower <= kMostInputPower))
        return named("Input Power", SavedNumberText(lum.InputPower));
    if (job.JobCategory < 1 || job.JobCategory > 5)
        return named("Lighting Category", QString::number(job.JobCategory));
    if (!WholeWithin(job.JobRTable, 0.0f, 14.0f))
        return named("Road Surface", SavedNumberText(job.JobRTable));
    if (!WholeWithin(job.JobArrangement, 1.0f, 9.0f))
        return named("Arrangement No.", SavedNumberText(job.JobArrangement));
    if (job.JobLanes < 0 || job.JobLanes > 10)
        return named("Lanes per Carriageway", QString::number(job.JobLanes));
    if (job.JobTrafficFlow < 0 || job.JobTrafficFlow > 2)
        return named("Carriageway Traffic Flow", QString::number(job.JobTrafficFlow));
    return {};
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
    return WriteTextLines(path, SavedInputLines(lum, job));
}

QStringList SavedInputLines(const LuminaireState& lum, const JobState& job)
{
    QStringList line1{QuotedField(lum.CurrentITable), QuotedField(lum.LumDescription),
                            QuotedField(lum.LampType),      QuotedField(lum.StoresCode),
                            SingleField(lum.LumFlux),       SingleField(lum.MaintFactor),
                            SingleField(lum.UpcastAngle),   ShortField(lum.LightSource),
                            ShortField(lum.LumClassType),   ShortField(lum.IPRating),
                            SingleField(lum.UwlrPercent)};
    if (lum.InputPower > 0.0f)
        line1 << SingleField(lum.InputPower);
    const QStringList line2{QuotedField(job.JobName),        ShortField(job.JobCategory),
                            SingleField(job.JobRTable),      SingleField(job.JobArrangement),
                            SingleField(job.JobMountingHeight), SingleField(job.JobSpacingFrom),
                            SingleField(job.JobSpacingUpto), SingleField(job.JobSpacingStep)};
    const QStringList line3{SingleField(job.JobCarriagewayWidth), SingleField(job.JobMedianWidth),
                            SingleField(job.JobOverhang1),        SingleField(job.JobOverhang2),
                            ShortField(job.JobTrafficFlow),       SingleField(job.JobLaneWidth),
                            ShortField(job.JobLanes)};
    QStringList lines{line1.join(u','), line2.join(u','), line3.join(u',')};
    // A job without local limits is the three lines it has always been.
    if (const QStringList limits = LocalLimitsFields(job.JobLocalLimits); !limits.isEmpty()) {
        QStringList quoted;
        for (const QString& field : limits)
            quoted << QuotedField(field);
        lines << quoted.join(u',');
    }
    return lines;
}

bool WriteOutreachTexts(const QString& path, const JobState& job)
{
    return WriteTextLines(path, {job.JobOutreach1, job.JobOutreach2});
}

} // namespace lumivia
