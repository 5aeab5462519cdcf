#include "job_file.h"

#include "job_check.h"
#include "library_add.h"
#include "luminaire_choice.h"
#include "safe_write.h"
#include "saved_inputs.h"
#include "settings_files.h"
#include "text_fields.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace lumivia {

namespace {

const QString kFormatName = QStringLiteral("LUMIVIA-JOB");
const QString kEncodingName = QStringLiteral("UTF-8");
const QString kCountryKey = QStringLiteral("COUNTRY=");
const QString kOutreach1Key = QStringLiteral("OUTREACH1=");
const QString kOutreach2Key = QStringLiteral("OUTREACH2=");

QString LineProblem(qsizetype line, const QString& text)
{
    return QStringLiteral("line %1: ").arg(line) + text;
}

// The line of the saved inputs (from 1) that holds the field a problem names.
int SavedLineOfField(const QString& problem)
{
    for (const char* name : {"Lighting Category", "Road Surface", "Arrangement No."})
        if (problem.startsWith(QLatin1String(name)))
            return 2;
    for (const char* name : {"Lanes per Carriageway", "Carriageway Traffic Flow"})
        if (problem.startsWith(QLatin1String(name)))
            return 3;
    return 1;
}

} // namespace

JobFile JobFileOf(const AppState& state)
{
    return {state.Luminaire, state.Job, state.Shell.CountryMode};
}

QStringList JobFileLines(const JobFile& job)
{
    QStringList lines{kFormatName + QStringLiteral(" %1 ").arg(kJobFileVersion) + kEncodingName};
    lines << SavedInputLines(job.Luminaire, job.Job);
    lines << kCountryKey + QString::number(job.CountryMode == 1 ? 1 : 0);
    lines << kOutreach1Key + job.Job.JobOutreach1 << kOutreach2Key + job.Job.JobOutreach2;
    return lines;
}

std::optional<JobFile> ParseJobFile(const QStringList& lines, QString* problem)
{
    const auto refuse = [problem](const QString& why) -> std::optional<JobFile> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (lines.isEmpty())
        return refuse(QStringLiteral("the file is empty"));
    // "LUMIVIA-JOB <version> <encoding>"
    const QStringList first = lines.first().simplified().split(u' ');
    if (first.size() != 3 || first[0] != kFormatName)
        return refuse(LineProblem(1, QStringLiteral("not a Lumivia job file (it begins \"") + lines.first().left(40) +
                                         QStringLiteral("\")")));
    bool numeric = false;
    const int version = first[1].toInt(&numeric);
    if (!numeric || version < 1)
        return refuse(LineProblem(1, QStringLiteral("the version \"") + first[1] + QStringLiteral("\" is not a number")));
    if (version > kJobFileVersion)
        return refuse(LineProblem(1, QStringLiteral("version %1 is newer than this program reads (%2)")
                                         .arg(version)
                                         .arg(kJobFileVersion)));
    if (first[2].compare(kEncodingName, Qt::CaseInsensitive) != 0)
        return refuse(LineProblem(1, QStringLiteral("the encoding \"") + first[2] + QStringLiteral("\" is not UTF-8")));

    // The saved inputs run from line 2 to the line before the country.
    qsizetype country = -1;
    for (qsizetype i = 1; i < lines.size() && country < 0; ++i)
        if (lines[i].startsWith(kCountryKey))
            country = i;
    if (country < 0)
        return refuse(LineProblem(lines.size() + 1, QStringLiteral("the line \"") + kCountryKey +
                                                        QStringLiteral("\" is missing")));
    JobFile job;
    QString why;
    int at = 0;
    if (!ReadSavedInputLines(lines.mid(1, country - 1), job.Luminaire, job.Job, &why, &at)) {
        // The saved inputs' own "line n is missing" counts from their first line.
        if (at > country - 1)
            return refuse(LineProblem(country + 1, QStringLiteral("the job has only %1 of its 3 lines before \"")
                                                        .arg(country - 1) + kCountryKey + u'"'));
        return refuse(LineProblem(at + 1, why.remove(QRegularExpression(QStringLiteral("^line \\d+: ")))));
    }
    const QString countryText = lines[country].mid(kCountryKey.size()).trimmed();
    if (countryText != QLatin1String("0") && countryText != QLatin1String("1"))
        return refuse(LineProblem(country + 1, QStringLiteral("Country: ") + countryText +
                                                   QStringLiteral(" (0 Australia or 1 New Zealand)")));
    job.CountryMode = static_cast<std::int16_t>(countryText.toInt());
    job.Job.JobOutreach1.clear();
    job.Job.JobOutreach2.clear();
    for (qsizetype i = country + 1; i < lines.size(); ++i) {
        if (lines[i].startsWith(kOutreach1Key))
            job.Job.JobOutreach1 = lines[i].mid(kOutreach1Key.size());
        else if (lines[i].startsWith(kOutreach2Key))
            job.Job.JobOutreach2 = lines[i].mid(kOutreach2Key.size());
        else if (!lines[i].trimmed().isEmpty() && !lines[i].contains(u'='))
            return refuse(LineProblem(i + 1, QStringLiteral("\"") + lines[i].left(40) +
                                                 QStringLiteral("\" is not a setting of a job")));
        // Other NAME= lines belong to a later program of this version and are left alone.
    }
    // The same check as the saved job at start-up: nothing a field cannot hold.
    if (const QString outOfRange = OutOfRangeSavedValue(job.Luminaire, job.Job); !outOfRange.isEmpty())
        return refuse(LineProblem(SavedLineOfField(outOfRange) + 1, outOfRange));
    return job;
}

std::optional<JobFile> ReadJobFile(const QString& path, QString* problem)
{
    const auto refuse = [&](const QString& why) -> std::optional<JobFile> {
        if (problem)
            *problem = QStringLiteral("The job file '") + path + QStringLiteral("' cannot be used: ") + why + u'.';
        return std::nullopt;
    };
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("it cannot be read"));
    if (file.size() > kMaxTextFileBytes)
        return refuse(QStringLiteral("it is far larger than a job"));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);  // an editor's byte-order mark
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return refuse(QStringLiteral("it is not UTF-8 text"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString why;
    std::optional<JobFile> job = ParseJobFile(lines, &why);
    if (!job)
        return refuse(why);
    return job;
}

bool UseJobFile(AppState& state, const JobFile& job)
{
    ShellState& shell = state.Shell;
    state.Luminaire = job.Luminaire;
    LuminaireState& lum = state.Luminaire;
    if (IsLibraryChoice(lum.CurrentITable)) {
        const int code = static_cast<int>(LeadingNumber(lum.CurrentITable.mid(1)));
        lum.SelectedLibIndex = static_cast<std::int16_t>(FindLibraryEntry(state.Library, code));
        lum.ITableLumNumber = 0;
    } else {
        lum.ITableLumNumber = ITableNumberOf(InAppFolder(shell, lum.CurrentITable));
    }
    state.Job = job.Job;
    shell.CountryMode = job.CountryMode;
    const bool country = WriteCountryMode(shell.FileNames[kCountryFile], shell.CountryMode);
    return SaveJobInputs(state) && country;
}

bool WriteJobFile(const QString& path, const JobFile& job)
{
    QByteArray bytes;
    for (const QString& line : JobFileLines(job))
        bytes += line.toUtf8() + "\r\n";
    return ReplaceFileContents(path, bytes);
}

} // namespace lumivia
