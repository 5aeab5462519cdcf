// A job named after a New Zealand place, with its I-table in a folder whose name the code
// page cannot hold, saved, read back and calculated by the program and by lumivia-calc with
// the real engine.
#include "design_run.h"

#include "design_test_support.h"
#include "platform/qt/qt_system.h"
#include "saved_inputs.h"
#include "text_file.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

const QString kJob = QStringLiteral("Whang\u0101rei SH1");

TEST(PlaceNames, MacronJobAndFolderRunFromTheFormAndFromLumiviaCalc)
{
    test::DesignApp app;
    test::RecordingProgress progress;
    SystemClock clock;
    QtProcessRunner runner{clock};
    Desktop desktop = app.desktop();
    desktop.processes = &runner;
    DesignRunContext context{app.state, desktop, QStringLiteral("support"), nullptr};
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRAVLUM_PATH), app.state.Shell.EnginePath));

    const QString folder = app.Path(QStringLiteral("\u014Ctaki"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(app.Path(QStringLiteral("lum.cie")), folder + QStringLiteral("/lum.cie")));
    app.state.Luminaire.CurrentITable = folder + QStringLiteral("/lum.cie");
    app.state.Job.JobName = kJob.leftJustified(71, u' ');
    app.state.Job.JobSpacingUpto = 30;  // one spacing, as the form stores it
    app.state.Job.JobSpacingStep = 1;
    ASSERT_TRUE(WriteSavedInputs(app.state.Shell.FileNames[kSavedInputsFile], app.state.Luminaire, app.state.Job));

    // A restart reads the job back whole.
    LuminaireState lum;
    JobState job;
    ASSERT_TRUE(ReadSavedInputs(app.state.Shell.FileNames[kSavedInputsFile], lum, job));
    EXPECT_EQ(lum.CurrentITable, app.state.Luminaire.CurrentITable);
    EXPECT_EQ(job.JobName.trimmed(), kJob);

    ASSERT_EQ(RunAustralianCalculation(context, progress), RunOutcome::Completed);
    const QStringList fromForm = test::ReportRows(app.state.Shell.FileNames[kSpacingResultsFile]);
    ASSERT_EQ(fromForm.size(), 2) << test::FileLines(app.state.Shell.FileNames[kSpacingResultsFile]).join(u'\n').toStdString();
    EXPECT_TRUE(fromForm[0].startsWith(QLatin1String(" 30.00  Normal  "))) << fromForm[0].toStdString();
    // The program's report keeps the name; the engine's job, read in byte columns, gets one
    // byte per letter.
    EXPECT_TRUE(ReadTextLines(app.state.Shell.FileNames[kSpacingResultsFile])->join(u'\n').contains(kJob));
    EXPECT_TRUE(test::ReadBytes(app.state.Shell.EngineInputPath).contains("Whangarei SH1"));

    const test::CalcRun run = test::RunCalc(app.dir.path(), {});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(kJob)) << run.out.toStdString();
    EXPECT_EQ(test::ReportRows(app.state.Shell.FileNames[kSpacingResultsFile]), fromForm);
}

} // namespace
} // namespace lumivia
