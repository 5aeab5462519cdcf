#pragma once
// A temporary application folder, the scripted desktop and a recording main window for
// the start-up, shutdown, options and main window tests.
#include "app_state.h"
#include "config_records.h"
#include "main_menu.h"
#include "platform/fake_desktop.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace lumivia::testing {

// The ASSERT returns from this helper alone, so after a failed open the calling test still runs
// on, already marked as failed.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a test cannot tell it from an empty one by
    // the bytes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One index line of the library.
inline QByteArray IndexLine(int code, int first, int last)
{
    return QStringLiteral("%1,1,0,\"Luminaire %1         250W HPS\",.1,%2,%3\r\n")
        .arg(code).arg(first).arg(last).toLatin1();
}

struct RecordingWindow : StartUpWindow {
    QStringList calls;
    int leftTwips = -1;
    int topTwips = -1;
    std::function<void()> onOptions;

    void SetCaption(const QString& caption) override { calls << QStringLiteral("caption: ") + caption; }
    void PlaceAndDress(int left, int top) override
    {
        leftTwips = left;
        topTwips = top;
        calls << QStringLiteral("place");
    }
    void ShowWindow() override { calls << QStringLiteral("show"); }
    void ShowWelcome() override { calls << QStringLiteral("welcome"); }
    // The callback runs inside the call, so a test can act while the options are being shown.
    void ShowOptions() override
    {
        calls << QStringLiteral("options");
        if (onOptions)
            onOptions();
    }
    void ShowCountryFlag(int countryMode) override
    {
        calls << QStringLiteral("flag %1").arg(countryMode);
    }
    void FinishLayout() override { calls << QStringLiteral("finish"); }
};

// A complete application folder that starts without any question.
class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousDir_ = QDir::currentPath();
        // A moving clock, so that the two scratch names differ.
        fake_.SetClockStep(0.25);
        ASSERT_TRUE(dir_.isValid());
        app_ = dir_.path() + QLatin1Char('/');
        WriteFile(app_ + "SLINDEX.DAT", IndexLine(1001, 1, 36));
        // The size must match the index line above: records 1 to 36 of 54 bytes each make 1944
        // bytes.
        WriteFile(app_ + "SLPHOTOM.DAT", QByteArray(36 * 54, '\0'));
        WriteFile(app_ + "travlum", "#!/bin/sh\n");
        WriteFile(app_ + "Lumivia-Help.html", "<html></html>\n");
        WriteFile(app_ + "Lumivia-SkipStartup.txt", "Skip startup screen for the Lumivia software\r\n");
        ASSERT_TRUE(WriteConfigRecord(app_ + "Lumivia.cfg", 1, QStringLiteral("Acme Lighting")));
    }
    // Runs before the members are destroyed, so the process is back in its old folder when dir_
    // removes the temporary one.
    void TearDown() override { QDir::setCurrent(previousDir_); }

    StartUpOutcome RunStartUp()
    {
        desktop_ = fake_.desktop();
        StartUp startUp(state_, menu_, desktop_, window_);
        const StartUpOutcome outcome = startUp.Run(dir_.path());
        // Copied out because startUp ends with this call, while the tests look at the reason
        // afterwards.
        endReason_ = startUp.endReason();
        return outcome;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const FakeMessage& m : fake_.messages())
            texts << m.text;
        return texts;
    }

    QTemporaryDir dir_;
    QString app_;
    QString previousDir_;
    FakeDesktop fake_;
    Desktop desktop_;
    AppState state_;
    MainMenu menu_;
    RecordingWindow window_;
    StartUpEnd endReason_ = StartUpEnd::None;
};

} // namespace lumivia::testing
