// Picture files: each format written by Qt's own writers and readable again, the picture
// window's save dialog through the desktop layer, and the command-line plots.
#include "forms/frm_picture.h"
#include "picture_file.h"
#include "pictures_test_support.h"
#include "platform/fake_desktop.h"

#include "../file_size_limit.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumivia {
namespace {

// A green square on the left half.
Picture Square()
{
    Picture picture;
    picture.name = QStringLiteral("Square");
    picture.aspect = 2.0;
    // The shapes are worked out from the area passed in, so the same picture can be painted at the
    // size of each format. Colouring one half only makes a mirrored or shifted result visible.
    picture.paint = [](QPainter& painter, const QRectF& area) {
        painter.fillRect(area, Qt::white);
        painter.fillRect(QRectF(area.x(), area.y(), area.width() / 2, area.height()), QColor(0, 160, 0));
    };
    return picture;
}

struct PictureFiles : ::testing::Test {
    QTemporaryDir dir;
    FakeDesktop fake;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PictureFiles, EachFormatHoldsThePicture)
{
    // SavePicture returns an empty string on success and otherwise the reason for the failure. The
    // upper-case extension shows that the format is chosen regardless of case.
    ASSERT_EQ(SavePicture(Square(), Path("a.PNG")), QString());
    const QImage png(Path("a.PNG"));
    // The width is 1600 and the height follows from the aspect: 1600 / 2.0 = 800. The colour
    // border is then at x = 800, between the two pixels looked at below.
    ASSERT_EQ(png.size(), QSize(1600, 800));
    EXPECT_EQ(png.pixelColor(400, 400), QColor(0, 160, 0));
    EXPECT_EQ(png.pixelColor(1200, 400), QColor(Qt::white));

    ASSERT_EQ(SavePicture(Square(), Path("a.svg")), QString());
    QSvgRenderer svg(Path("a.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 1600, 800));

    ASSERT_EQ(SavePicture(Square(), Path("a.pdf")), QString());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(Path("a.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    const QSizeF page = pdf.pagePointSize(0);
    EXPECT_GT(page.width(), page.height());  // a wide picture on a landscape page
    const QImage rendered = pdf.render(0, QSize(842, 595));
    // Pixel 200 of 842 lies well inside the left half of the page; the tolerance of 10 allows for
    // the colours of PDF rendering.
    EXPECT_TRUE(test::Near(rendered.pixelColor(200, 150), QColor(0, 160, 0), 10));

    EXPECT_FALSE(SavePicture(Square(), Path("a.bmp")).isEmpty());
    // A missing folder is an error in each format and isn't created on the way.
    for (const char* name : {"no/such/dir/a.png", "no/such/dir/a.svg", "no/such/dir/a.pdf"})
        EXPECT_FALSE(SavePicture(Square(), Path(QString::fromLatin1(name))).isEmpty()) << name;
}

// The picture window fits the screen with its buttons: 1000 pixels across where there is room,
// less on a small screen (1366 x 768 leaves about 1366 x 728 for windows); the shape is kept.
TEST(PictureWindow, FitsTheScreenWithItsButtons)
{
    // The height is the picture's, width / aspect, plus 60 pixels for the buttons: 1000 / 1.0 + 60
    // = 1060 and 1000 / 2.0 + 60 = 560. An invalid screen size sets no limit.
    EXPECT_EQ(PictureWindowSize(1.0, QSize()), QSize(1000, 1060));
    EXPECT_EQ(PictureWindowSize(2.0, QSize(1920, 1040)), QSize(1000, 560));
    for (const double aspect : {1.0, 1.4, 1.23, 3.0}) {
        const QSize size = PictureWindowSize(aspect, QSize(1366, 728));
        EXPECT_LE(size.width(), 1366 - 40) << aspect;
        EXPECT_LE(size.height(), 728 - 60) << aspect;
        // The buttons' 60 pixels come off before the shape is compared. At aspect 1.0 the window
        // may be 728 - 60 = 668 high, which leaves 608 for the picture and so a width of about 608
        // instead of 1000.
        EXPECT_NEAR(static_cast<double>(size.width()) / (size.height() - 60), aspect, 0.01) << aspect;
    }
}

TEST_F(PictureFiles, SaveDialogOffersTheFormatsAndReportsRefusals)
{
    FrmPicture window(fake.desktop(), Square(), QStringLiteral("Square"));
    // A queued answer stands for what the user picks in the next file dialog, so it has to be
    // queued before SavePictureAs is called.
    fake.QueueFile(Path("curves"));  // no extension: PNG
    EXPECT_EQ(window.SavePictureAs(), PictureSaveResult::Saved);
    ASSERT_EQ(fake.dialogs().size(), 1u);
    const FileDialogRequest& request = fake.dialogs()[0].request;
    EXPECT_EQ(request.title, "Save Picture");
    EXPECT_EQ(request.presetName, "Square.png");
    EXPECT_TRUE(request.filter.contains("(*.png)|*.png") && request.filter.contains("(*.svg)|*.svg") &&
                request.filter.contains("(*.pdf)|*.pdf"));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_FALSE(QImage(Path("curves.png")).isNull());

    // An empty answer is a cancelled dialog. It must stay silent: the two messages counted below
    // belong to the unsupported extension and the missing folder.
    fake.QueueFile(std::nullopt);
    EXPECT_EQ(window.SavePictureAs(), PictureSaveResult::Cancelled);
    fake.QueueFile(Path("curves.gif"));
    EXPECT_EQ(window.SavePictureAs(), PictureSaveResult::Failed);
    fake.QueueFile(Path("gone/curves.svg"));
    EXPECT_EQ(window.SavePictureAs(), PictureSaveResult::Failed);
    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(fake.messages()[0].text.contains(".png, .svg or .pdf"));
    EXPECT_FALSE(QFile::exists(Path("curves.gif")));
}

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun Tools(const QStringList& args)
{
    QProcess tools;
    tools.start(QStringLiteral(LUMIVIA_TOOLS_PATH), args);
    // The exit code and the collected output are complete only once the process has ended, so the
    // wait comes before they are read.
    tools.waitForFinished(60000);
    return {tools.exitCode(), QString::fromLocal8Bit(tools.readAllStandardOutput()),
            QString::fromLocal8Bit(tools.readAllStandardError())};
}

TEST_F(PictureFiles, CommandLinePlotsWriteTheFormatOfTheExtension)
{
    const QString iTable = QStringLiteral(SAMPLE_LUMINAIRE_FILE);
    const QString velout = QStringLiteral(EXAMPLES_DIR "/design/staggered-case/VELOUT");
    const ToolRun polar = Tools({"plot-polar", iTable, Path("polar.png")});
    EXPECT_EQ(polar.status, 0) << polar.err.toStdString();
    EXPECT_EQ(QImage(Path("polar.png")).size(), QSize(1600, 1200));
    const ToolRun map = Tools({"plot-luminance", velout, Path("map.svg")});
    EXPECT_EQ(map.status, 0) << map.err.toStdString();
    EXPECT_TRUE(QSvgRenderer(Path("map.svg")).isValid());
    const ToolRun pdf = Tools({"plot-luminance", velout, Path("map.pdf")});
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    QPdfDocument document;
    EXPECT_EQ(document.load(Path("map.pdf")), QPdfDocument::Error::None);
    // The words can be found in the PDF only if they were written as text and not as plain
    // outlines.
    EXPECT_TRUE(document.getAllText(0).text().contains("Figures of the report"));

    // Status 1 stands for a request that could not be carried out, and status 2 for a wrong call,
    // here one without an output file.
    const struct {
        QStringList args;
        int status;
        QString error;
    } refused[] = {
        {{"plot-polar", iTable, Path("polar.bmp")}, 1, ".png, .svg or .pdf"},
        {{"plot-polar", Path("none.cie"), Path("p.png")}, 1, "cannot find the I-table file"},
        {{"plot-polar", velout, Path("p.png")}, 1, "not an I-table"},
        {{"plot-luminance", iTable, Path("m.png")}, 1, "no luminance distribution"},
        {{"plot-luminance", velout}, 2, "usage"},
        {{"plot-luminance", Path("cut-VELOUT"), Path("cut.png")}, 1, "incomplete"},
    };
    // An engine report cut in the middle of its last figure.
    {
        // The block ends before the commands run, and that closes the cut file and flushes it to
        // disk. Otherwise the tool could find it empty or shorter than intended.
        QFile whole(velout);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QByteArray bytes = whole.readAll();
        bytes.chop(3);  // "0.63\n\n" becomes "0.6"
        QFile cut(Path("cut-VELOUT"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes);
    }
    for (const auto& r : refused) {
        const ToolRun run = Tools(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(r.error)) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("polar.bmp")));
    EXPECT_FALSE(QFile::exists(Path("cut.png")));
}

// A file name in a single-byte code page (not UTF-8, which is what the system takes file
// names in) is shown as its letters and named as the cause, not as "lat\uFFFD1" that is
// not found.
TEST_F(PictureFiles, AFileNameThatIsNotUtf8IsShownAndNamedAsTheCause)
{
    QFile::copy(QStringLiteral(EXAMPLES_DIR "/design/staggered-case/VELOUT"), Path("velout"));
    // The shell builds the name itself: printf turns octal 351 into the single byte 0xE9, and the
    // digit 1 after it is an ordinary character. The tool's path arrives as $0, and exec replaces
    // the shell with the tool, so the exit code is the tool's own.
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    // The name's bytes as a Latin-1 system writes "lat\u00E91.velout"; Qt cannot pass them.
    shell.start(QStringLiteral("/bin/sh"),
                {"-c", "cp velout \"$(printf 'lat\\3511.velout')\" && exec \"$0\" plot-luminance "
                       "\"$(printf 'lat\\3511.velout')\" map.png",
                 QStringLiteral(LUMIVIA_TOOLS_PATH)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("'lat\u00E91.velout'"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("not UTF-8"))) << err.toStdString();
    // U+FFFD is what decoding the byte as UTF-8 would leave in place of the letter.
    EXPECT_FALSE(err.contains(QChar(0xFFFD))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("map.png")));
}

// A disk that takes only the start of a picture: the command fails, naming the file, and the
// picture there before is left as it was.
TEST_F(PictureFiles, APictureTheDiskCutsShortFailsAndLeavesTheOldFile)
{
    const QString velout = QStringLiteral(EXAMPLES_DIR "/design/staggered-case/VELOUT");
    for (const char* name : {"map.png", "map.svg", "map.pdf"}) {
        SCOPED_TRACE(name);
        const QString target = Path(QLatin1String(name));
        // The first run, without a limit, puts a complete picture in place that the failing run
        // has to preserve.
        ASSERT_EQ(Tools({"plot-luminance", velout, target}).status, 0);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();
        // The picture must be well over the limit of 4096 bytes set below, or the second run could
        // fit and would not fail.
        ASSERT_GT(before.size(), 8192);
        QProcess tools;
        // The limit has to be set before start, as it is meant for the new process from its first
        // write on.
        test::LimitFileSize(tools, 4096);
        tools.start(QStringLiteral(LUMIVIA_TOOLS_PATH), {"plot-luminance", velout, target});
        ASSERT_TRUE(tools.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tools.readAllStandardError());
        EXPECT_EQ(tools.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String("could not be written"))) << err.toStdString();
        QFile after(target);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        // The filter matches any file name that contains the target's name, hidden files included,
        // so a partly written file left beside the target under a longer name would raise the
        // count above 1.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QLatin1String(name)).size(), 1);
    }
}

} // namespace
} // namespace lumivia
