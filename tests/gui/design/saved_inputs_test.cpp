// The saved-inputs file and the outreach file: what the writer puts in them and that the
// start-up reader gets every value back exactly.
#include "design_test_support.h"
#include "job_check.h"
#include "saved_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lumivia {
namespace {

// Writes luminaire and job values to disk and reads them back, once against the exact bytes and
// otherwise value by value. The tests work in a TempApp of their own and share no state.
// WriteSavedInputs and ReadSavedInputs take the luminaire and the job as separate objects, while
// SaveJobInputs takes the whole state and writes the outreach file too. A round trip would still
// pass if writer and reader changed their format together, so the byte comparison in this first
// test is what protects files that already exist.
TEST(SavedInputsTest, ThreeLinesInTheReadersOrder)
{
    test::TempApp app;
    LuminaireState lum;
    lum.CurrentITable = "/data/a road.cie";
    lum.LumDescription = "Road lantern, 250W";
    lum.LampType = "250W HPS";
    lum.StoresCode = "S-1";
    lum.LumFlux = 33;
    lum.MaintFactor = 0.8f;
    lum.UpcastAngle = -2.5f;
    lum.LightSource = 2;
    lum.LumClassType = 4;
    lum.IPRating = 6;
    lum.UwlrPercent = 1.25f;
    JobState job;
    // 11 letters and 60 spaces make 71 characters, the width the other tests pad to; the padding
    // has to reach the file.
    job.JobName = "Main Street" + QString(60, u' ');
    job.JobCategory = 3;
    job.JobLanes = 4;
    job.JobLaneWidth = 3.5f;
    ASSERT_TRUE(WriteSavedInputs(app.Path("Lumivia-Inputs.dat"), lum, job));
    // Numbers carry no needless zeros: 33.0 is written as 33 and 0.8 as .8, without the zero
    // before the point. Values such as 12 and 65 are not set above, so this text also pins what is
    // written for untouched job values.
    EXPECT_EQ(test::ReadBytes(app.Path("Lumivia-Inputs.dat")),
              "\"/data/a road.cie\",\"Road lantern, 250W\",\"250W HPS\",\"S-1\",33,.8,-2.5,2,4,6,1.25\r\n"
              "\"Main Street" + QByteArray(60, ' ') + "\",3,3,4,12,65,0,0\r\n"
              "24,0,3,3,2,3.5,4\r\n");

    // A known input power follows the UWLR on the first line; a file without it (every file
    // written before the power was kept) reads as a power not known.
    lum.InputPower = 76.7f;
    ASSERT_TRUE(WriteSavedInputs(app.Path("Lumivia-Inputs.dat"), lum, job));
    EXPECT_TRUE(test::ReadBytes(app.Path("Lumivia-Inputs.dat")).startsWith(
        "\"/data/a road.cie\",\"Road lantern, 250W\",\"250W HPS\",\"S-1\",33,.8,-2.5,2,4,6,1.25,76.7\r\n"));
    LuminaireState read;
    JobState readJob;
    ASSERT_TRUE(ReadSavedInputs(app.Path("Lumivia-Inputs.dat"), read, readJob));
    EXPECT_FLOAT_EQ(read.InputPower, 76.7f);
    lum.InputPower = 0.0f;
    ASSERT_TRUE(WriteSavedInputs(app.Path("Lumivia-Inputs.dat"), lum, job));
    // The 5 plays a value left from an earlier read: when the file holds no power the reader has
    // to set 0, not leave the member as it was.
    read.InputPower = 5.0f;
    ASSERT_TRUE(ReadSavedInputs(app.Path("Lumivia-Inputs.dat"), read, readJob));
    EXPECT_FLOAT_EQ(read.InputPower, 0.0f);
}

TEST(SavedInputsTest, EveryValueReadsBackExactly)
{
    test::TempApp app;
    const QString path = app.Path("Lumivia-Inputs.dat");
    // A fixed seed repeats the same values on each run, so a failing round can be run again;
    // adding or moving a call to spread changes the values after it.
    std::mt19937 random(1158);
    std::uniform_real_distribution<float> spread(-300.0f, 300.0f);
    for (int round = 0; round < 60; ++round) {
        LuminaireState lum;
        lum.CurrentITable = QStringLiteral("#%1").arg(round);
        lum.LumFlux = spread(random);
        // Dividing by 2^20 brings 300 down to about 0.000286, so a fixed number of decimals would
        // lose digits here.
        lum.MaintFactor = std::ldexp(spread(random), -20);  // tiny fractions too
        lum.UpcastAngle = spread(random);
        lum.UwlrPercent = spread(random);
        // Runs from -1 to 7, so the negative code is covered as well.
        lum.LightSource = static_cast<std::int16_t>(round % 9 - 1);
        JobState job;
        job.JobName = QStringLiteral("Job %1 \u00e9").arg(round).leftJustified(71);
        job.JobRTable = static_cast<float>(round % 15);
        job.JobMountingHeight = spread(random);
        job.JobSpacingFrom = spread(random);
        job.JobSpacingUpto = spread(random) * 1000.0f;
        // A seventh seldom has a short decimal form, which makes the writer put out as many digits
        // as the float needs.
        job.JobSpacingStep = spread(random) / 7.0f;
        job.JobCarriagewayWidth = spread(random);
        // Negative zero compares equal to 0, so the comparison below holds whether or not the sign
        // comes back.
        job.JobMedianWidth = -0.0f;
        job.JobOverhang1 = spread(random);
        job.JobOverhang2 = spread(random);
        job.JobLaneWidth = spread(random);
        // Covers -30000 to 29000, inside the 16-bit range; from round 63 on the value would be
        // 33000 and no longer fit.
        job.JobLanes = static_cast<std::int16_t>(round * 1000 - 30000);
        job.JobTrafficFlow = static_cast<std::int16_t>(round % 3);
        ASSERT_TRUE(WriteSavedInputs(path, lum, job));

        // Fresh objects in each round, so that a field the reader skips cannot pass with the value
        // of the round before.
        LuminaireState readLum;
        JobState readJob;
        ASSERT_TRUE(ReadSavedInputs(path, readLum, readJob)) << round;
        EXPECT_EQ(readLum.CurrentITable, lum.CurrentITable);
        // The comparison is exact, with no tolerance: one lost digit in the text fails it.
        for (const auto& [read, written] :
             {std::pair{readLum.LumFlux, lum.LumFlux}, {readLum.MaintFactor, lum.MaintFactor},
              {readLum.UpcastAngle, lum.UpcastAngle}, {readLum.UwlrPercent, lum.UwlrPercent},
              {readJob.JobRTable, job.JobRTable}, {readJob.JobMountingHeight, job.JobMountingHeight},
              {readJob.JobSpacingFrom, job.JobSpacingFrom}, {readJob.JobSpacingUpto, job.JobSpacingUpto},
              {readJob.JobSpacingStep, job.JobSpacingStep},
              {readJob.JobCarriagewayWidth, job.JobCarriagewayWidth},
              {readJob.JobMedianWidth, job.JobMedianWidth}, {readJob.JobOverhang1, job.JobOverhang1},
              {readJob.JobOverhang2, job.JobOverhang2}, {readJob.JobLaneWidth, job.JobLaneWidth}})
            EXPECT_EQ(read, written) << round;
        EXPECT_EQ(readLum.LightSource, lum.LightSource);
        EXPECT_EQ(readJob.JobName, job.JobName);
        EXPECT_EQ(readJob.JobLanes, job.JobLanes);
        EXPECT_EQ(readJob.JobTrafficFlow, job.JobTrafficFlow);
    }
}

TEST(SavedInputsTest, AQuoteInATextCannotBreakTheFile)
{
    test::TempApp app;
    LuminaireState lum;
    lum.LumDescription = "12\" bracket";
    JobState job;
    job.JobName = "The \"Strand\"";
    ASSERT_TRUE(WriteSavedInputs(app.Path("Lumivia-Inputs.dat"), lum, job));
    LuminaireState readLum;
    JobState readJob;
    ASSERT_TRUE(ReadSavedInputs(app.Path("Lumivia-Inputs.dat"), readLum, readJob));
    // The double quote closes a text in the file, so the writer puts an apostrophe in its place.
    // This is the one change a text does not come back from.
    EXPECT_EQ(readLum.LumDescription, "12' bracket");
    EXPECT_EQ(readJob.JobName, "The 'Strand'");
}

TEST(SavedInputsTest, SaveJobInputsWritesBothFilesWhole)
{
    test::TempApp app;
    app.state.Job.JobOutreach1 = "1.5 m";
    app.state.Job.JobOutreach2 = "";
    // An older, longer file is replaced, not overwritten in place.
    {
        // The block closes the file when the QFile is destroyed, so the 500 bytes are on disk
        // before the save replaces them with 9.
        QFile old(app.state.Shell.OutreachPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
    }
    ASSERT_TRUE(SaveJobInputs(app.state));
    // An empty outreach still gets its own line, which keeps the second text in second place.
    EXPECT_EQ(test::ReadBytes(app.state.Shell.OutreachPath), "1.5 m\r\n\r\n");
    JobState job;
    ReadOutreachTexts(app.state.Shell.OutreachPath, job);
    EXPECT_EQ(job.JobOutreach1, "1.5 m");
    EXPECT_EQ(job.JobOutreach2, "");
    LuminaireState lum;
    EXPECT_TRUE(ReadSavedInputs(app.state.Shell.FileNames[kSavedInputsFile], lum, job));
    EXPECT_EQ(QDir(app.dir.path()).entryList(QDir::Files).size(), 2);  // no temporary left

    // A folder that cannot be written to is reported as a failure.
    app.state.Shell.FileNames[kSavedInputsFile] = app.Path("missing/Lumivia-Inputs.dat");
    // A folder that does not exist fails for any user, whereas taking away write permission would
    // not stop root.
    EXPECT_FALSE(SaveJobInputs(app.state));
}

// Text the code page cannot hold is kept: the file is then written as UTF-8 and read back so.
TEST(SavedInputsTest, KeepsAMacronNameAndFolderAcrossARestart)
{
    // The a with a macron lies outside Latin-1, unlike the accented e in the round-trip test
    // above.
    const QString place = QStringLiteral("Whang\u0101rei SH1");
    const QString folder = QStringLiteral("/home/designer/\u014Ctaki/Lum3.cie");
    test::TempApp app;
    LuminaireState lum;
    JobState job;
    lum.CurrentITable = folder;
    job.JobName = place.leftJustified(71, u' ');
    ASSERT_TRUE(WriteSavedInputs(app.Path("Lumivia-Inputs.dat"), lum, job));

    LuminaireState lumBack;
    JobState jobBack;
    ASSERT_TRUE(ReadSavedInputs(app.Path("Lumivia-Inputs.dat"), lumBack, jobBack));
    EXPECT_EQ(lumBack.CurrentITable, folder);
    EXPECT_EQ(jobBack.JobName.trimmed(), place);
}

} // namespace
} // namespace lumivia
