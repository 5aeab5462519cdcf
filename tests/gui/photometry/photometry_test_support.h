#pragma once
// Small builders for the photometry tests: a temporary application folder and I-table
// texts in the CIE/TRAVLUM layout.
#include "app_state.h"
#include "intensity_table.h"
#include "platform/fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace lumivia::test {

// A fresh application folder with a fake desktop and shell state pointing at it.
struct TempApp {
    QTemporaryDir dir;
    FakeDesktop fake;
    AppState state;

    TempApp()
    {
        state.Shell.AppPath = dir.path() + QDir::separator();
        state.Shell.UwlrFilePrefix = Path(QStringLiteral("Lumivia-Uwlr104."));
        state.Shell.RTablePath = Path(QStringLiteral("RTables2005.DAT"));
        state.Shell.FileNames[kWorkFile] = Path(QStringLiteral("Lumivia-Work.tmp"));
        state.Shell.FileNames[kViewerScratchFile] = Path(QStringLiteral("Lumivia-Report.tmp"));
        fake.SetClockStep(0.01);
    }
    QString Path(const QString& name) const { return state.Shell.AppPath + name; }
    Desktop desktop() { return fake.desktop(); }
};

inline QString HeaderLine(int number, int flag, const QString& text, int grid = 0)
{
    return QStringLiteral("%1%2%3").arg(number, 4).arg(flag, 4).arg(grid, 4) + QString(8, u' ') + text;
}

// Values 17 to a line, each right-aligned in 4 columns.
inline QStringList ValueLines(const std::vector<int>& values)
{
    QStringList lines;
    QString line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        line += QStringLiteral("%1").arg(values[i], 4);
        if ((i + 1) % 17 == 0) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// 36 x planes values from a function of the 0-based gamma and plane index.
inline std::vector<int> TableValues(int planes, const std::function<int(int, int)>& value)
{
    std::vector<int> values;
    for (int g = 0; g < kGammaCount; ++g)
        for (int p = 0; p < planes; ++p)
            values.push_back(value(g, p));
    return values;
}

// A table as the library writes it: number 1234, 40 characters of text.
inline QStringList LibraryTable(int flag, const std::function<int(int, int)>& value)
{
    QStringList lines{HeaderLine(1234, flag, QStringLiteral("LIBRARY LUMINAIRE TEXT 40 CHARACTERS ..."))};
    lines << ValueLines(TableValues(flag == 1 ? kHalfPlaneCount : kFullPlaneCount, value));
    return lines;
}

inline void WriteLines(const QString& path, const QStringList& lines, const char* eol = "\r\n")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    for (const QString& line : lines)
        file.write(line.toLatin1() + eol);
}

inline QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace lumivia::test
