/*
 * Turns an I-table or an engine report into a picture file for the command line. A command passes
 * through the same stages: the arguments and the target's format are checked, the source is read
 * into a diagram or map, and that is drawn as a Picture which one shared function saves. Errors go
 * to the error stream with status 1, while status 2 prints nothing and leaves the help text to the
 * caller. Drawing needs a GUI application, so the caller asks for the command's kind before it
 * creates one.
 */
#include "picture_commands.h"

#include "console_messages.h"
#include "luminance_map.h"
#include "polar_diagram.h"

#include <QDir>

namespace lumivia {

namespace {

// SavePicture answers with the text of the problem, and an empty text means the picture was saved.
// The result is the exit status of the whole command.
int Write(const Picture& picture, const QString& out, QTextStream& stdOut, QTextStream& err)
{
    const QString problem = SavePicture(picture, out);
    if (!problem.isEmpty()) {
        err << "lumivia-tools: " << QDir::toNativeSeparators(out) << ": " << problem << ".\n";
        return 1;
    }
    stdOut << "Written: " << QDir::toNativeSeparators(out) << "\n";
    return 0;
}

} // namespace

bool IsPictureCommand(const QString& command)
{
    // The names here must match those handled by RunPictureCommand, which treats whatever is not
    // plot-polar as plot-luminance.
    return command == QLatin1String("plot-polar") || command == QLatin1String("plot-luminance");
}

int RunPictureCommand(const QString& command, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // These commands take no options, so a leading double dash is a usage error and not a file
    // name.
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return 2;
    const QString& source = args[0];
    const QString& target = args[1];
    // Refuse a format before any work, so that nothing is read in vain.
    if (PictureFormatOf(target) == PictureFormat::Unknown) {
        err << "lumivia-tools: " << QDir::toNativeSeparators(target)
            << ": the picture's format follows the extension: .png, .svg or .pdf.\n";
        return 1;
    }
    if (command == QLatin1String("plot-polar")) {
        ConsoleMessages messages(out, err);
        const PolarDiagramRead read = ReadPolarDiagram(source);
        // Shown before the result is tested, so that messages from reading appear even when the
        // read failed.
        messages.Show(read.Messages);
        if (!read.Ok) {
            err << "lumivia-tools: " << QDir::toNativeSeparators(source) << ": " << read.Error << ".\n";
            return 1;
        }
        return Write(PolarPicture(read.Diagram), target, out, err);
    }
    const LuminanceMapRead read = ReadLuminanceMap(source);
    if (!read.Ok) {
        err << "lumivia-tools: " << QDir::toNativeSeparators(source) << ": " << read.Error << ".\n";
        return 1;
    }
    return Write(LuminanceMapPicture(read.Map), target, out, err);
}

QString PictureCommandsUsage()
{
    return QStringLiteral(
        "  lumivia-tools plot-polar ITABLE OUT\n"
        "      draws the polar intensity curves of an I-table (C 0-180 along the road, C 90-270\n"
        "      across it, and the plane of maximum intensity)\n"
        "  lumivia-tools plot-luminance VELOUT OUT\n"
        "      draws the luminance map of an engine report's first observer entry\n"
        "      OUT's extension picks the format: .png, .svg or .pdf\n");
}

} // namespace lumivia
