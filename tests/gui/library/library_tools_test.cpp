// lumivia-tools' library commands: a symmetric and a full I-table added to a copy of the
// application folder, listed, extracted back, deleted and listed again.
#include "library_test_support.h"

#include <QProcess>

namespace lumivia {
namespace {

using test::Pattern;
using test::TempLibrary;

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun Tools(const QStringList& args, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(LUMIVIA_TOOLS_PATH), args + QStringList{"--app-folder", folder});
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(LibraryToolsTest, AddListExtractDeleteRoundTrip)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    test::WriteLines(lib.state.Shell.ManufacturersPath, {"Lumina", "Roadlite"});
    lib.WriteTable("sym.cie", 1, Pattern);
    lib.WriteTable("full.cie", 0, Pattern);

    ToolRun run = Tools({"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Luminaire code no. 2345 added to Library.\n");
    run = Tools({"library-add", "1001", "full.cie", "--description", "WIDE", "--lamp", "400W MH"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath),
              "2345,1,0,\"ROADSTAR            150W HPS\",0.1,1,36\r\n"
              "1001,0,0,\"WIDE                400W MH\",0.1,37,108\r\n");

    // The dialog's checks and messages, on standard error.
    run = Tools({"library-add", "2345", "sym.cie", "--description", "AGAIN", "--lamp", "X"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: LUMINAIRE CODE NO. 2345 ALREADY IN USE\n");
    run = Tools({"library-add", "2346", "sym.cie", "--description", "NO LAMP"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: Field is empty, must contain data\n");

    run = Tools({"library-list"}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n"
                       "2345  Roadlite         ROADSTAR             150W HPS\n");

    for (const auto& [code, flag] : {std::pair{"2345", 1}, std::pair{"1001", 0}}) {
        const QString out = QStringLiteral("out%1.cie").arg(code);
        run = Tools({"library-extract", code, out}, folder);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString copy = lib.Path("copy.tmp");
        ASSERT_EQ(ConvertITable(lib.fake, lib.Path(out), copy), kITableValid);
        const IntensityTableRead read = ReadIntensityTable(copy, false);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(read.Table.LumNumber, QString(code).toInt());
        EXPECT_EQ(read.Table.SymmetryFlag, flag);
        for (int g = 0; g < 36; ++g)
            for (int p = 0; p < (flag == 1 ? 27 : 52); ++p)
                ASSERT_EQ(read.Table.Values[g][p], Pattern(g, p));
    }

    run = Tools({"library-delete", "2345"}, folder);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = Tools({"library-list"}, folder);
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n");
    run = Tools({"library-extract", "2345", "gone.cie"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lumivia-tools: Cannot find luminaire socde no. 2345\n");
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath).size(), 108 * 54);

    // A damaged line is named, left out, and kept in the file by the next rewrite.
    QFile index(lib.state.Shell.LibraryIndexPath);
    ASSERT_TRUE(index.open(QIODevice::Append));
    index.write("1002,0,0,\"UNCLOSED,0.1,1,36\r\n");
    index.close();
    run = Tools({"library-list"}, folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "lumivia-tools: The luminaire library index '" + lib.state.Shell.LibraryIndexPath +
                           "' holds 1 damaged line, which is left out of the library; the file itself is kept as it is.\n");
    EXPECT_EQ(run.out, "1001  Lumina           WIDE                 400W MH\n");
    run = Tools({"library-delete", "1001"}, folder);
    EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), "1002,0,0,\"UNCLOSED,0.1,1,36\r\n");
}

TEST(LibraryToolsTest, AddRefusesACommaInTheTextsAndLeavesTheLibraryAsItWas)
{
    TempLibrary lib;
    const QString folder = lib.dir.path();
    lib.WriteTable("sym.cie", 1, Pattern);
    ToolRun run = Tools({"library-add", "2345", "sym.cie", "--description", "ROADSTAR", "--lamp", "150W HPS"}, folder);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray index = test::ReadBytes(lib.state.Shell.LibraryIndexPath);
    const QByteArray store = test::ReadBytes(lib.state.Shell.LibraryPhotometryPath);

    for (const QStringList& texts : {QStringList{"ROADSTAR, SEMI", "150W HPS"}, QStringList{"ROADSTAR", "150W,HPS"}}) {
        run = Tools({"library-add", "2346", "sym.cie", "--description", texts[0], "--lamp", texts[1]}, folder);
        EXPECT_NE(run.status, 0) << texts.join('|').toStdString();
        EXPECT_EQ(run.err, "lumivia-tools: A comma (',') is not allowed in the text field/s on the screen.  "
                           "Please remove it and continue with the program.\n");
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryIndexPath), index);
        EXPECT_EQ(test::ReadBytes(lib.state.Shell.LibraryPhotometryPath), store);
    }
}

} // namespace
} // namespace lumivia
