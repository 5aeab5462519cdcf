// Named job files: every field through a file and back, the lines a reader refuses (named
// by line), and a job opened becoming the folder's own.
#include "job_file.h"

#include "design_test_support.h"
#include "saved_inputs.h"
#include "settings_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// A job whose every field differs from the start values, with a macron and blanks in its
// names and paths.
JobFile EveryFieldJob()
{
    // Starts from a default JobFile and changes it field by field. A field added to the structs
    // needs a value here and a line in ExpectSameJob, or the round trip would not notice its loss.
    JobFile file;
    LuminaireState& lum = file.Luminaire;
    lum.CurrentITable = QStringLiteral("/data/Ōtaki tables/Lum 3.cie");
    lum.LumDescription = QStringLiteral("Ōtaki LED, 4000 K");
    lum.LampType = QStringLiteral("74W LED");
    lum.StoresCode = QStringLiteral("S-77");
    // RefusedLinesAreNamed looks for this value as the text 9.125 in the luminaire line and
    // replaces it with 0, so the two must change together.
    lum.LumFlux = 9.125f;
    lum.MaintFactor = 0.85f;
    lum.UpcastAngle = 2.5f;
    lum.LightSource = 7;
    lum.LumClassType = 2;
    lum.IPRating = 6;
    lum.UwlrPercent = 1.25f;
    lum.InputPower = 74.5f;
    JobState& job = file.Job;
    job.JobName = QStringLiteral("MAIN ROAD NORTH - Ōtaki");
    // The refused job line "JOB",9,4,8,10.5,30,42.5,2.5 repeats the values from here to
    // JobSpacingStep with only the category changed, so that the 9 is what gets refused.
    job.JobCategory = 3;
    job.JobRTable = 4;
    job.JobArrangement = 8;
    job.JobMountingHeight = 10.5f;
    job.JobSpacingFrom = 30;
    job.JobSpacingUpto = 42.5f;
    job.JobSpacingStep = 2.5f;
    job.JobCarriagewayWidth = 7.25f;
    job.JobMedianWidth = 3;
    // Negative on purpose: the sign has to survive the file as well.
    job.JobOverhang1 = -0.5f;
    job.JobOverhang2 = 1.75f;
    job.JobTrafficFlow = 2;
    job.JobLaneWidth = 3.5f;
    job.JobLanes = 2;
    // TI and Ul are set and Lav is not, so the limits line also has to keep an unset limit unset.
    job.JobLocalLimits.TI = 12.0f;
    job.JobLocalLimits.Ul = 0.6f;
    job.JobOutreach1 = QStringLiteral("1.5 m \"Ōtaki\" arm");
    // The text holds an equals sign and a comma, so a reader has to keep everything after the
    // first equals sign of its line as the value.
    job.JobOutreach2 = QStringLiteral("2 m, bracket = B");
    file.CountryMode = 1;
    return file;
}

// Uses EXPECT rather than ASSERT, so one run reports each field that differs. The floats are
// compared exactly: a value written with too few digits fails here.
void ExpectSameJob(const JobFile& a, const JobFile& b)
{
    const LuminaireState& x = a.Luminaire;
    const LuminaireState& y = b.Luminaire;
    EXPECT_EQ(x.CurrentITable, y.CurrentITable);
    EXPECT_EQ(x.LumDescription, y.LumDescription);
    EXPECT_EQ(x.LampType, y.LampType);
    EXPECT_EQ(x.StoresCode, y.StoresCode);
    EXPECT_EQ(x.LumFlux, y.LumFlux);
    EXPECT_EQ(x.MaintFactor, y.MaintFactor);
    EXPECT_EQ(x.UpcastAngle, y.UpcastAngle);
    EXPECT_EQ(x.LightSource, y.LightSource);
    EXPECT_EQ(x.LumClassType, y.LumClassType);
    EXPECT_EQ(x.IPRating, y.IPRating);
    EXPECT_EQ(x.UwlrPercent, y.UwlrPercent);
    EXPECT_EQ(x.InputPower, y.InputPower);
    const JobState& j = a.Job;
    const JobState& k = b.Job;
    EXPECT_EQ(j.JobName, k.JobName);
    EXPECT_EQ(j.JobCategory, k.JobCategory);
    EXPECT_EQ(j.JobRTable, k.JobRTable);
    EXPECT_EQ(j.JobArrangement, k.JobArrangement);
    EXPECT_EQ(j.JobMountingHeight, k.JobMountingHeight);
    EXPECT_EQ(j.JobSpacingFrom, k.JobSpacingFrom);
    EXPECT_EQ(j.JobSpacingUpto, k.JobSpacingUpto);
    EXPECT_EQ(j.JobSpacingStep, k.JobSpacingStep);
    EXPECT_EQ(j.JobCarriagewayWidth, k.JobCarriagewayWidth);
    EXPECT_EQ(j.JobMedianWidth, k.JobMedianWidth);
    EXPECT_EQ(j.JobOverhang1, k.JobOverhang1);
    EXPECT_EQ(j.JobOverhang2, k.JobOverhang2);
    EXPECT_EQ(j.JobTrafficFlow, k.JobTrafficFlow);
    EXPECT_EQ(j.JobLaneWidth, k.JobLaneWidth);
    EXPECT_EQ(j.JobLanes, k.JobLanes);
    EXPECT_EQ(j.JobLocalLimits, k.JobLocalLimits);
    EXPECT_EQ(j.JobOutreach1, k.JobOutreach1);
    EXPECT_EQ(j.JobOutreach2, k.JobOutreach2);
    EXPECT_EQ(a.CountryMode, b.CountryMode);
}

TEST(JobFileTest, EveryFieldRoundTripsThroughAFolderWithBlanksAndAMacron)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Ōtaki jobs/Main Road"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/MAIN ROAD NORTH Ōtaki.lvj");
    const JobFile job = EveryFieldJob();
    ASSERT_TRUE(WriteJobFile(path, job));

    QString problem;
    const std::optional<JobFile> read = ReadJobFile(path, &problem);
    // An empty optional must stop the test before *read is used below; the reader's own reason
    // goes into the failure output.
    ASSERT_TRUE(read) << problem.toStdString();
    ExpectSameJob(*read, job);

    // UTF-8 without a byte-order mark, and says so on its first line; the saved inputs'
    // lines as the folder's file holds them.
    const QByteArray bytes = test::ReadBytes(path);
    // Compared from the first byte, so a byte-order mark in front of the header would fail this
    // check.
    EXPECT_TRUE(bytes.startsWith("LUMIVIA-JOB 1 UTF-8\r\n"));
    // C5 8C is the UTF-8 form of the macron O. The hex escape ends before the t, which is not a
    // hex digit.
    EXPECT_TRUE(bytes.contains("\"/data/\xC5\x8Ctaki tables/Lum 3.cie\""));
    const QStringList lines = JobFileLines(job);
    EXPECT_EQ(lines.mid(1, 4), SavedInputLines(job.Luminaire, job.Job));
    EXPECT_EQ(lines.mid(5), QStringList({QStringLiteral("COUNTRY=1"), QStringLiteral("OUTREACH1=1.5 m \"Ōtaki\" arm"),
                                         QStringLiteral("OUTREACH2=2 m, bracket = B")}));
    // Line ends of LF alone and an editor's byte-order mark are read too.
    QByteArray edited = "\xEF\xBB\xBF" + bytes;
    // Applied after the mark was put in front, so one file tests both variations at once.
    edited.replace("\r\n", "\n");
    QFile file(path);
    // WriteOnly empties the old file first, and without the Text flag the LF line ends are written
    // as they are on every platform.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(edited);
    // Closing flushes the buffered bytes; the read below opens the file again by its path.
    file.close();
    const std::optional<JobFile> again = ReadJobFile(path, &problem);
    ASSERT_TRUE(again) << problem.toStdString();
    ExpectSameJob(*again, job);
}

// A job without limits, input power or outreach texts is that too when read back.
TEST(JobFileTest, AJobWithoutTheOptionalPartsStaysWithout)
{
    JobFile job;
    const std::optional<JobFile> read = ParseJobFile(JobFileLines(job));
    ASSERT_TRUE(read);
    // One line fewer than the eight of EveryFieldJob: without limits the LIMITS line is left out,
    // while the two outreach lines are written even when empty.
    EXPECT_EQ(JobFileLines(job).size(), 7);
    EXPECT_FALSE(read->Job.JobLocalLimits.Any());
    EXPECT_EQ(read->Luminaire.InputPower, 0.0f);
    EXPECT_TRUE(read->Job.JobOutreach1.isEmpty());
    EXPECT_EQ(read->CountryMode, 0);
}

TEST(JobFileTest, RefusedLinesAreNamed)
{
    const QStringList good = JobFileLines(EveryFieldJob());
    const auto with = [&good](int index, const QString& line) {
        QStringList lines = good;
        lines[index] = line;
        return lines;
    };
    const struct {
        const char* what;
        QStringList lines;
        QString problem;
    } cases[] = {
        {"empty", {}, QStringLiteral("the file is empty")},
        {"another file", with(0, QStringLiteral("\"Lum3.cie\",\"x\"")), QStringLiteral("line 1: not a Lumivia job file")},
        {"a later version", with(0, QStringLiteral("LUMIVIA-JOB 2 UTF-8")),
         QStringLiteral("line 1: version 2 is newer than this program reads (1)")},
        {"another encoding", with(0, QStringLiteral("LUMIVIA-JOB 1 Windows-1252")),
         QStringLiteral("line 1: the encoding \"Windows-1252\" is not UTF-8")},
        {"a quote not closed", with(2, QStringLiteral("\"MAIN ROAD,3,4")), QStringLiteral("line 3: a quote is not closed")},
        {"a fraction of a lane", with(3, good[3].section(u',', 0, -2) + QStringLiteral(",3.5")),
         QStringLiteral("line 4: Lanes per Carriageway: 3.5")},
        {"a limit not read", with(4, QStringLiteral("\"LIMITS\",\"TI<<12\"")), QStringLiteral("line 5: ")},
        {"a category no form has", with(2, QStringLiteral("\"JOB\",9,4,8,10.5,30,42.5,2.5")),
         QStringLiteral("line 3: Lighting Category: 9")},
        {"a flux of nothing", with(1, QString(good[1]).replace(QStringLiteral("9.125"), QStringLiteral("0"))),
         QStringLiteral("line 2: Initial Lamp Flux: 0")},
        {"no country", good.mid(0, 5), QStringLiteral("line 6: the line \"COUNTRY=\" is missing")},
        {"a country not known", with(5, QStringLiteral("COUNTRY=2")), QStringLiteral("line 6: Country: 2")},
        {"a job line short", QStringList{good[0], good[1], good[2], good[5]},
         QStringLiteral("line 4: the job has only 2 of its 3 lines")},
        {"a stray line", good + QStringList{QStringLiteral("stray")}, QStringLiteral("line 9: \"stray\" is not a setting")},
    };
    // The case name is printed with each failure, because all the cases share these two checks.
    for (const auto& c : cases) {
        QString problem;
        EXPECT_FALSE(ParseJobFile(c.lines, &problem)) << c.what;
        EXPECT_TRUE(problem.startsWith(c.problem)) << c.what << ": " << problem.toStdString();
    }
    // A later program's setting of this version is left alone.
    EXPECT_TRUE(ParseJobFile(good + QStringList{QStringLiteral("COLOUR=blue")}));
}

TEST(JobFileTest, AFileThatCannotBeUsedIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ōtaki road.lvj"));
    QString problem;
    // The folder exists but the file has not been created yet, so this is the failure to open it.
    EXPECT_FALSE(ReadJobFile(path, &problem));
    EXPECT_EQ(problem, QStringLiteral("The job file '") + path + QStringLiteral("' cannot be used: it cannot be read."));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In UTF-8 the byte D4 must be followed by a continuation byte, and t is not one. The header
    // line itself is good, so the refusal comes from the bytes and not from the encoding it names.
    file.write("LUMIVIA-JOB 1 UTF-8\r\n\"\xD4taki\"\r\n");  // Windows-1252, not UTF-8
    file.close();
    // The same string is passed again, so the full comparison below also shows that the old
    // problem text was replaced.
    EXPECT_FALSE(ReadJobFile(path, &problem));
    EXPECT_EQ(problem, QStringLiteral("The job file '") + path + QStringLiteral("' cannot be used: it is not UTF-8 text."));
}

// A job opened becomes the folder's own: the state, the saved inputs, the outreach texts
// and the country, with the luminaire number of its I-table.
TEST(JobFileTest, AJobUsedBecomesTheFoldersJob)
{
    test::DesignApp app;
    JobFile job = EveryFieldJob();
    // The luminaire number checked below belongs to this table, so the job names lum.cie instead
    // of the path from EveryFieldJob.
    job.Luminaire.CurrentITable = QStringLiteral("lum.cie");
    ASSERT_TRUE(UseJobFile(app.state, job));
    EXPECT_EQ(app.state.Shell.CountryMode, 1);
    // The country is checked in memory and in its file, since UseJobFile has to change both.
    EXPECT_EQ(ReadCountryMode(app.state.Shell.FileNames[kCountryFile]), 1);
    EXPECT_EQ(app.state.Luminaire.ITableLumNumber, 1);
    EXPECT_EQ(app.state.Job.JobOutreach2, job.Job.JobOutreach2);

    // Filled from the files alone, so the comparison at the end cannot pass on what is merely held
    // in app.state.
    JobFile saved;
    // The outreach texts have their own file. ReadSavedInputs then fills the same JobState and has
    // to leave them as they are.
    ReadOutreachTexts(app.state.Shell.OutreachPath, saved.Job);
    ASSERT_TRUE(ReadSavedInputs(app.state.Shell.FileNames[kSavedInputsFile], saved.Luminaire, saved.Job));
    // Neither of the two readers fills the country, which was checked above; it is set by hand so
    // that ExpectSameJob can compare whole jobs.
    saved.CountryMode = 1;
    ExpectSameJob(saved, job);
}

} // namespace
} // namespace lumivia
