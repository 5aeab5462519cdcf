// The help document has a section for every help context number the program's code uses:
// the reports handed to the viewer, the help key of dialogs and the Help menu. The numbers
// are found in the sources, so that a new report without a help section fails here.
#include "platform/help_and_documents.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Help context numbers in one source text: literal arguments of ShowReport,
// ShowReportInViewer (second to last argument), the main window's ShowReportFile (first)
// and ShowHelp (last), and named constants of report and help contexts.
QSet<int> ContextsIn(const QString& source)
{
    static const QRegularExpression calls(
        QStringLiteral(R"((?:ShowReport|ShowReportInViewer)\([^;]*?,\s*(\d+)\s*,[^,;]*\)\s*;)"));
    static const QRegularExpression mainWindow(QStringLiteral(R"(ShowReportFile\(\s*(\d+)\s*,)"));
    static const QRegularExpression help(QStringLiteral(R"(ShowHelp\([^;]*?,\s*(\d+)\s*\)\s*;)"));
    static const QRegularExpression constants(
        QStringLiteral(R"(constexpr\s+int\s+k\w*(?:Context|Report|Help)\w*\s*=\s*(\d+)\s*;)"));
    QSet<int> found;
    for (const QRegularExpression* pattern : {&calls, &mainWindow, &help, &constants}) {
        auto it = pattern->globalMatch(source);
        while (it.hasNext())
            found.insert(it.next().captured(1).toInt());
    }
    return found;
}

TEST(HelpContexts, EveryContextInTheCodeHasASection)
{
    QSet<int> contexts;
    QDirIterator files(QStringLiteral(LUMIVIA_SOURCE_DIR "/gui"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        contexts += ContextsIn(ReadText(files.next()));
    // The scan finds the contexts of every kind of use.
    for (int known : {99, 33, 82, 32, 97, 3100, 29, 9999, 382})
        EXPECT_TRUE(contexts.contains(known)) << known;

    const QString html = ReadText(QStringLiteral(LUMIVIA_SOURCE_DIR "/gui/shell/appfiles/Lumivia-Help.html"));
    ASSERT_FALSE(html.isEmpty());
    for (int context : contexts)
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(lumivia::HelpAnchorName(context))))
            << "no help section for context " << context;
}

TEST(HelpContexts, ScanReadsEachKindOfUse)
{
    const QSet<int> found = ContextsIn(QStringLiteral(
        "ShowReport(desktop, state.MultiFile, 97, reportPath);\n"
        "ShowReportInViewer(context_.desktop, 3100, multi.MultiResultsPath);\n"
        "desktop_.help->ShowHelp(state_.Shell.HelpFilePath, 33);\n"
        "inline constexpr int kCurveReportContext = 382;\n"
        "inline constexpr int kResultListSize = 10;\n"
        "ShowReportFile(82, state_.Shell.FileNames[kSpacingResultsFile], false);\n"
        "ShowReport(desktop, multi, helpContext, path);\n"));
    EXPECT_EQ(found, (QSet<int>{97, 3100, 33, 382, 82}));
}

} // namespace
