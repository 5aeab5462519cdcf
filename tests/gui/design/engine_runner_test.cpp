// RunAndWait and RunEngine with the real process runner, a stand-in engine program and a
// scripted clock: a normal run, a hanging engine, a wait across midnight or a change of
// the local time, a program that cannot be started, and one that crashes.
#include "engine_runner.h"

#include "design_test_support.h"
#include "platform/qt/qt_system.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

// Two clocks, each reading moving its clock on by `step` seconds: the wall clock's seconds
// since midnight, which wrap at midnight and jump when the local time is put forward or
// back, and a monotonic clock, which only moves forward.
class ScriptedClock final : public Clock {
public:
    ScriptedClock(double start, double step) : now_(start), step_(step) {}
    double SecondsSinceMidnight() override
    {
        const double reading = now_;
        now_ += step_ + jump_;
        jump_ = 0;
        if (now_ >= 86400.0)
            now_ -= 86400.0;
        if (now_ < 0)
            now_ += 86400.0;
        return reading;
    }
    double MonotonicSeconds() override
    {
        const double reading = monotonic_;
        monotonic_ += step_;
        ++reads_;
        return reading;
    }
    QDateTime Now() override { return QDateTime(QDate(2011, 5, 21), QTime(12, 0)); }
    // The wall clock moves `seconds` further at its next reading.
    void JumpWallClock(double seconds) { jump_ = seconds; }
    double now() const { return now_; }
    double monotonic() const { return monotonic_; }
    int reads() const { return reads_; }

private:
    double now_;
    double step_;
    double jump_ = 0;
    double monotonic_ = 1000.0;
    int reads_ = 0;
};

struct EngineFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path() + QDir::separator(); }
    void Mode(const char* mode)
    {
        test::WriteFileLines(dir.filePath(QStringLiteral("fake-engine.mode")), {QString::fromLatin1(mode)});
    }
};

const QString kFakeEngine = QStringLiteral(FAKE_ENGINE_PATH);

TEST(RunAndWait, FinishedProgramKeepsTheLimit)
{
    EngineFolder folder;
    folder.Mode("report");
    test::WriteFileLines(folder.dir.filePath(QStringLiteral("fake-engine.report")), {QStringLiteral("REPORT")});
    ScriptedClock clock(43200, 0.001);
    QtProcessRunner runner(clock);
    std::int32_t limit = kEngineTimeLimit;
    EXPECT_TRUE(RunAndWait(runner, clock, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kEngineTimeLimit);
    EXPECT_EQ(test::FileLines(folder.dir.filePath(QStringLiteral("VELOUT"))), QStringList({QStringLiteral("REPORT")}));
}

TEST(RunAndWait, HangingProgramIsKilledAtTheLimitWith4444)
{
    EngineFolder folder;
    folder.Mode("sleep");
    ScriptedClock clock(43200, 1.0);
    QtProcessRunner runner(clock);
    std::int32_t limit = kEngineTimeLimit;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(RunAndWait(runner, clock, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kTimedOutCode);
    // The clock, not the wall: the 60-second program was given up well before that.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_GE(clock.monotonic(), 1021.0);
    EXPECT_LT(clock.monotonic(), 1024.0);
}

// The limit is measured on the monotonic clock: midnight needs no special case, and a
// wait across it times out after its 20 seconds like any other.
TEST(RunAndWait, WaitAcrossMidnightTimesOutAfterTwentySecondsWith4444)
{
    EngineFolder folder;
    folder.Mode("sleep");
    ScriptedClock clock(86390, 1.0);
    QtProcessRunner runner(clock);
    std::int32_t limit = kEngineTimeLimit;
    EXPECT_TRUE(RunAndWait(runner, clock, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kTimedOutCode);
    EXPECT_GE(clock.monotonic(), 1021.0);
    EXPECT_LT(clock.monotonic(), 1024.0);
}

// The local time put forward an hour (or back) during a run neither ends a working engine
// nor lets a hanging one run for an hour.
TEST(RunAndWait, DaylightSavingChangeDuringARunIsNoTimeOut)
{
    EngineFolder folder;
    test::WriteFileLines(folder.dir.filePath(QStringLiteral("fake-engine.report")), {QStringLiteral("R")});
    folder.Mode("pause");
    ScriptedClock forward(7199, 0.0001);
    forward.JumpWallClock(3600);
    QtProcessRunner runner(forward);
    std::int32_t limit = kEngineTimeLimit;
    EXPECT_TRUE(RunAndWait(runner, forward, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kEngineTimeLimit);
    EXPECT_EQ(test::FileLines(folder.dir.filePath(QStringLiteral("VELOUT"))), QStringList({QStringLiteral("R")}));

    folder.Mode("sleep");
    ScriptedClock back(10799, 1.0);
    back.JumpWallClock(-3600);
    QtProcessRunner backRunner(back);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(RunAndWait(backRunner, back, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kTimedOutCode);
    EXPECT_LT(timer.elapsed(), 30000);
}

TEST(RunAndWait, StartRoundedUpToMidnightDoesNotTimeOutAtOnce)
{
    EngineFolder folder;
    folder.Mode("pause");  // long enough for the wait to look at the clock
    test::WriteFileLines(folder.dir.filePath(QStringLiteral("fake-engine.report")), {QStringLiteral("R")});
    ScriptedClock clock(86399.6, 0.0001);
    QtProcessRunner runner(clock);
    std::int32_t limit = kEngineTimeLimit;
    EXPECT_TRUE(RunAndWait(runner, clock, kFakeEngine, folder.path(), limit));
    EXPECT_EQ(limit, kEngineTimeLimit);
}

TEST(RunAndWait, ProgramThatCannotStartCrashesOrFailsIsTold)
{
    EngineFolder folder;
    ScriptedClock clock(43200, 0.001);
    QtProcessRunner runner(clock);
    std::int32_t limit = kEngineTimeLimit;
    EXPECT_FALSE(RunAndWait(runner, clock, folder.dir.filePath(QStringLiteral("no-such-engine")), folder.path(), limit));
    EXPECT_EQ(limit, kEngineTimeLimit);
    for (const char* mode : {"crash", "status", "nothing"}) {
        folder.Mode(mode);
        EXPECT_TRUE(RunAndWait(runner, clock, kFakeEngine, folder.path(), limit)) << mode;
        EXPECT_EQ(limit, kEngineTimeLimit) << mode;
    }
}

TEST(RunEngine, TimeOutShowsTheMessageWithTheSupportContact)
{
    test::DesignApp app;
    test::WriteFileLines(app.Path(QStringLiteral("fake-engine.mode")), {QStringLiteral("sleep")});
    test::WriteFileLines(app.Path(QStringLiteral("Lumivia-Support.cfg")), {QString(), QStringLiteral("help@example.com")});
    app.state.Shell.EnginePath = kFakeEngine;
    ScriptedClock clock(43200, 1.0);
    QtProcessRunner runner(clock);
    Desktop desktop = app.desktop();
    desktop.clock = &clock;
    desktop.processes = &runner;
    test::WriteFileLines(app.Path(QStringLiteral("job.tmp")), {QStringLiteral(" 3JOB")});

    const QString contact = SupportContact(app.state.Shell.AppPath);
    EXPECT_EQ(contact, QStringLiteral("help@example.com"));
    EXPECT_EQ(RunEngine(desktop, app.state.Shell, app.Path(QStringLiteral("job.tmp")), contact), EngineRunStatus::TimedOut);
    EXPECT_EQ(test::FileLines(app.state.Shell.EngineInputPath), QStringList({QStringLiteral(" 3JOB")}));
    ASSERT_EQ(app.fake.messages().size(), 1u);
    EXPECT_EQ(app.fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(app.fake.messages()[0].text,
              QStringLiteral("Program '") + kFakeEngine + QStringLiteral("' timed out! (4444)\n\n"
                             "Please report this problem to the developer: contact help@example.com."));
    EXPECT_EQ(SupportContact(QStringLiteral("/nonexistent/")), QStringLiteral("the supplier of your copy of Lumivia"));
}

} // namespace
} // namespace lumivia
