#include "platform/fake_desktop.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_system.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivia {
namespace {

TEST(PlatformFakeDesktop, AnswersFromTheScriptThenWithDefaults)
{
    FakeDesktop fake;
    fake.QueueMessageAnswer(MessageAnswer::No);
    fake.QueueFile(QStringLiteral("/tmp/a.txt"));
    fake.QueuePrintChoice(PrintChoice{3, true});

    MessageService& messages = fake;
    EXPECT_EQ(messages.ShowMessage("File exists", MessageIcon::Question, MessageButtons::YesNoCancel, "q"),
              MessageAnswer::No);
    EXPECT_EQ(fake.SaveFile({QStringLiteral("Save"), {}, {}, {}}), QStringLiteral("/tmp/a.txt"));
    const auto choice = fake.ShowPrintDialog(1);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->copies, 3);
    EXPECT_EQ(fake.unscriptedAnswers(), 0);

    // Script exhausted: first button for questions, cancel for dialogs, each counted.
    EXPECT_EQ(messages.ShowMessage("t", MessageIcon::Question, MessageButtons::YesNo, "q2"),
              MessageAnswer::Yes);
    EXPECT_FALSE(fake.OpenFile({}).has_value());
    EXPECT_FALSE(fake.ShowPrintDialog(1).has_value());
    EXPECT_EQ(fake.unscriptedAnswers(), 3);
    EXPECT_EQ(fake.dialogs().size(), 4u);
    EXPECT_EQ(fake.dialogs()[1].number, 1);  // preset copies recorded
}

TEST(PlatformFakeDesktop, ClockStepsAndWrapsAtMidnight)
{
    FakeDesktop fake;
    fake.SetNow(QDateTime(QDate(2011, 1, 9), QTime(23, 59, 59)));
    fake.SetClockStep(0.75);
    EXPECT_DOUBLE_EQ(fake.SecondsSinceMidnight(), 86399.0);
    EXPECT_DOUBLE_EQ(fake.SecondsSinceMidnight(), 86399.75);
    EXPECT_DOUBLE_EQ(fake.SecondsSinceMidnight(), 0.5);
    EXPECT_EQ(fake.Now().date(), QDate(2011, 1, 10));
}

TEST(PlatformFakeDesktop, PrinterRecordsPagesColumnsAndStyles)
{
    FakeDesktop fake;
    auto doc = fake.StartDocument();
    doc->SetFont("Courier New", 10);
    doc->SetPortrait();
    doc->SetBold(true);
    doc->PrintLine(2, "heading");
    doc->SetBold(false);
    doc->EndLine();
    doc->NewPage();
    doc->PrintLine(0, "body");
    EXPECT_TRUE(doc->EndDocument());

    ASSERT_EQ(fake.printedDocuments().size(), 1u);
    const FakePrintedDocument& printed = fake.printedDocuments()[0];
    EXPECT_EQ(printed.fontFamily, "Courier New");
    EXPECT_TRUE(printed.portrait);
    EXPECT_TRUE(printed.ended);
    EXPECT_EQ(printed.pageCount, 2);
    ASSERT_EQ(printed.lines.size(), 3u);
    EXPECT_TRUE(printed.lines[0].bold);
    EXPECT_EQ(printed.lines[0].column, 2);
    EXPECT_TRUE(printed.lines[1].text.isEmpty());
    EXPECT_EQ(printed.lines[2].page, 2);
}

TEST(PlatformClock, ElapsedTimeSurvivesMidnight)
{
    EXPECT_DOUBLE_EQ(ElapsedSeconds(100.0, 102.5), 2.5);
    EXPECT_DOUBLE_EQ(ElapsedSeconds(86399.0, 1.0), 2.0);
}

class PlatformProcessRunner : public ::testing::Test {
protected:
    QString Script(const QString& name, const QByteArray& body)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    QTemporaryDir dir;
    SystemClock clock;
    QtProcessRunner runner{clock};
};

TEST_F(PlatformProcessRunner, RunsInTheWorkingFolderAndReportsTheExitCode)
{
    const QString program = Script("engine.sh", "pwd > where.txt; [ $# -eq 0 ] || exit 9; exit 3");
    const ProcessResult result = runner.RunAndWait(program, dir.path(), 20);
    EXPECT_EQ(result.status, ProcessResult::Status::Exited);
    EXPECT_EQ(result.exitCode, 3);
    QFile where(dir.filePath("where.txt"));
    ASSERT_TRUE(where.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(where.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
}

TEST_F(PlatformProcessRunner, TellsStartFailureAndTimeOutApart)
{
    EXPECT_EQ(runner.RunAndWait(dir.filePath("missing-engine"), dir.path(), 20).status,
              ProcessResult::Status::StartFailed);

    // The fake clock jumps a minute per reading, so the limit passes at once.
    FakeDesktop fake;
    fake.SetClockStep(60.0);
    QtProcessRunner fastClockRunner(fake);
    const QString sleeper = Script("sleeper.sh", "exec sleep 30");
    EXPECT_EQ(fastClockRunner.RunAndWait(sleeper, dir.path(), 20).status,
              ProcessResult::Status::TimedOut);
}

TEST(PlatformInstanceLock, SecondInstanceIsRefused)
{
    QTemporaryDir dir;
    QtInstanceLock first("test.lock", dir.path());
    QtInstanceLock second("test.lock", dir.path());
    EXPECT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());
    EXPECT_FALSE(second.TryAcquire());
}

} // namespace
} // namespace lumivia
