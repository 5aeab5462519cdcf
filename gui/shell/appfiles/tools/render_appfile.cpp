// Build-time renderer of the application folder's documents and pictures from their text
// sources in the repository:
//   render_appfile document <source.md|source.html> <output.pdf> <title>
//   render_appfile picture <source.svg> <output.bmp|.png> <width> <height>
// Documents are laid out by QTextDocument (Markdown or HTML, pictures relative to the
// source) on A4 pages with page numbers; pictures wider than the text are scaled down.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

int Fail(const QString& what)
{
    std::fprintf(stderr, "render_appfile: %s\n", qPrintable(what));
    return 1;
}

// The widest a picture is drawn, in the document's layout pixels (96 per inch): three
// quarters of the text width of an A4 page within the 2 cm margins print() keeps, so that
// a screenshot and the text about it tend to share a page.
constexpr double kPictureWidthPixels = 480.0;

// Scales every picture wider than kPictureWidthPixels down to that width.
void FitImages(QTextDocument& document, const QString& sourceFolder)
{
    QList<QPair<int, QTextImageFormat>> changes;  // position, new format
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = QUrl(format.name()).toLocalFile().isEmpty()
                                     ? sourceFolder + QLatin1Char('/') + format.name()
                                     : QUrl(format.name()).toLocalFile();
            const QImage image(name);
            if (image.isNull())
                continue;
            // Handed over as a resource: the copy of the document that print() lays out
            // does not look for files itself.
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const double width = qMin<double>(image.width(), kPictureWidthPixels);
            format.setWidth(width);
            format.setHeight(image.height() * width / image.width());
            changes.append({fragment.position(), format});
        }
    }
    for (const auto& [position, format] : changes) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

int RenderDocument(const QString& sourcePath, const QString& outputPath, const QString& title)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read ") + sourcePath);
    const QString text = QString::fromUtf8(source.readAll());
    const QString folder = QFileInfo(sourcePath).absolutePath();

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(folder + QLatin1Char('/')));
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setDefaultStyleSheet(QStringLiteral(
        "h1 { color: #1f3a5f; } h2 { color: #1f3a5f; } h3 { color: #1f3a5f; }"
        "code, pre { font-family: 'DejaVu Sans Mono'; } td, th { padding: 3px; }"));
    if (sourcePath.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive))
        document.setMarkdown(text);
    else
        document.setHtml(text);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    FitImages(document, folder);

    QPdfWriter writer(outputPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Lumivia"));
    // print() keeps 2 cm margins of its own and numbers the pages in them.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    // The layout works in screen-like pixels, so that the pictures keep their proportions
    // to the text.
    writer.setResolution(96);
    document.print(&writer);
    if (!QFileInfo(outputPath).isFile() || QFileInfo(outputPath).size() == 0)
        return Fail(QStringLiteral("cannot write ") + outputPath);
    return 0;
}

int RenderPicture(const QString& sourcePath, const QString& outputPath, int width, int height)
{
    QSvgRenderer renderer(sourcePath);
    if (!renderer.isValid())
        return Fail(QStringLiteral("not a drawing: ") + sourcePath);
    const bool opaque = outputPath.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
    QImage image(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QByteArray format = QFileInfo(outputPath).suffix().toUpper().toLatin1();
    // Written beside and renamed, so that a failed run leaves no half picture.
    const QString partial = outputPath + QStringLiteral(".part");
    if (!image.save(partial, format.constData()))
        return Fail(QStringLiteral("cannot write ") + outputPath);
    QFile::remove(outputPath);
    if (!QFile::rename(partial, outputPath))
        return Fail(QStringLiteral("cannot write ") + outputPath);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("document"))
        return RenderDocument(args[2], args[3], args[4]);
    if (args.size() == 6 && args[1] == QStringLiteral("picture")) {
        bool widthOk = false;
        bool heightOk = false;
        const int width = args[4].toInt(&widthOk);
        const int height = args[5].toInt(&heightOk);
        if (!widthOk || !heightOk || width <= 0 || height <= 0)
            return Fail(QStringLiteral("width and height must be positive whole numbers"));
        return RenderPicture(args[2], args[3], width, height);
    }
    return Fail(QStringLiteral("usage: render_appfile document <source> <output.pdf> <title> | "
                               "picture <source.svg> <output> <width> <height>"));
}
