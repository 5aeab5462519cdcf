// lumivia-tools: command-line companion of the desktop program for photometric data.
//   lumivia-tools import-rtable [--replace] [--file <R-table file>] <number> <table file>
//   lumivia-tools list-rtables [--file <R-table file>]
//   lumivia-tools import-photometry [--turn 0|90|180|270] [--lumens N] [--out FILE.cie] FILE
//   lumivia-tools library-list | library-add | library-extract | library-delete (library_commands.h)
//   lumivia-tools plot-polar ITABLE OUT | plot-luminance VELOUT OUT (picture_commands.h)
// The R-table file defaults to RTables2005.DAT next to this program (the application
// folder).
#include "file_helpers.h"
#include "itable_writer.h"
#include "library_commands.h"
#include "picture_commands.h"
#include "photometry_import.h"
#include "rtable_block.h"
#include "rtable_import.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>

#include "console_streams.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace lumivia;

// Prints the whole help text to the error stream and gives back 2, so a caller can end with
// "return Usage();". The flush is here because several paths in main return this value directly,
// without going through Finish.
int Usage()
{
    Err() << "usage:\n"
             "  lumivia-tools import-rtable [--replace] [--file <R-table file>] <number> <table file>\n"
             "      adds a road surface's R-table (20 rows of 29 values of r x 10000, one row per\n"
             "      beta angle) as table <number> (0-25); --replace overwrites a table present\n"
             "  lumivia-tools list-rtables [--file <R-table file>]\n"
             "      lists the table numbers and whether each is in the file\n"
             "  lumivia-tools import-photometry [--turn 0|90|180|270] [--lumens N] [--out FILE.cie] FILE\n"
             "      converts an IES LM-63 or EULUMDAT file into an I-table (FILE with .cie by\n"
             "      default); --turn overrides the turn found from the street side, --lumens\n"
             "      sets the lamp lumens to normalise by\n"
             "The R-table file defaults to "
          << kRTableFileName << " in the program's folder.\n"
          << LibraryCommandsUsage() << PictureCommandsUsage();
    Err().flush();
    return 2;
}

// One set of options serves the three commands that main dispatches itself. ParseOptions fills it
// without knowing the command, so an option that the command does not read has no effect:
// list-rtables accepts --replace and ignores it.
struct Options {
    QString rtablePath;
    bool replace = false;
    // Optional, so that "not given" stays apart from a real 0: --turn 0 is a choice, while no
    // --turn leaves the turn to the import.
    std::optional<int> turn;
    std::optional<double> lumens;
    // Empty means not given; ImportPhotometryCommand then derives the path from the source file.
    QString out;
    QStringList positional;
};

// Walks the arguments once, left to right. An option with a value takes the next argument whatever
// it looks like, and a repeated option keeps its last value. False means wrong usage, and the
// caller shows the help; how many positional arguments are right is left to each command.
bool ParseOptions(const QStringList& args, Options& options)
{
    // The default goes in first so that --file can replace it. The application object must exist
    // by now, because the program's folder is asked of it.
    options.rtablePath = QDir(QCoreApplication::applicationDirPath()).filePath(kRTableFileName);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--replace")) {
            options.replace = true;
        } else if (args[i] == QLatin1String("--file")) {
            if (++i >= args.size())
                return false;
            options.rtablePath = args[i];
        } else if (args[i] == QLatin1String("--turn")) {
            bool ok = false;
            // A missing value needs no test of its own: with --turn as the last argument toInt is
            // not called, ok stays false and the parse fails just as for "--turn abc". --lumens
            // below works the same way.
            const int turn = ++i < args.size() ? args[i].toInt(&ok) : 0;
            if (!ok)
                return false;
            options.turn = turn;
        } else if (args[i] == QLatin1String("--lumens")) {
            bool ok = false;
            const double lumens = ++i < args.size() ? args[i].toDouble(&ok) : 0.0;
            if (!ok)
                return false;
            options.lumens = lumens;
        } else if (args[i] == QLatin1String("--out")) {
            if (++i >= args.size())
                return false;
            options.out = args[i];
        } else if (args[i].startsWith(QLatin1String("--"))) {
            // Only a double dash marks an option. A number such as -1 therefore lands among the
            // positional arguments, where ImportCommand refuses it with its own message.
            return false;
        } else {
            options.positional << args[i];
        }
    }
    return true;
}

// Exit status 2 stands for a wrong number of arguments, 1 for a refused number or a failed import,
// 0 for a table stored.
int ImportCommand(const Options& options)
{
    if (options.positional.size() != 2)
        return Usage();
    bool ok = false;
    const int number = options.positional[0].toInt(&ok);
    // ok has to be tested as well as the range: toInt gives 0 for text such as "x" or "1.5", and 0
    // is a valid table number.
    if (!ok || number < 0 || number > 25) {
        Err() << "lumivia-tools: the table number must be a whole number from 0 to 25, not '"
              << options.positional[0] << "'.\n";
        return 1;
    }
    const RTableImportResult result =
        ImportRTable(options.rtablePath, number, options.positional[1], options.replace);
    if (!result.Ok) {
        Err() << "lumivia-tools: " << result.Error << "\n";
        return 1;
    }
    Out() << (result.Replaced ? "Replaced" : "Added") << " road surface " << RoadSurfaceLabel(number)
          << " (table " << number << ", \"" << RTableName(number) << "\") in "
          << QDir::toNativeSeparators(options.rtablePath) << ".\n";
    return 0;
}

int ListCommand(const Options& options)
{
    if (!options.positional.isEmpty())
        return Usage();
    for (int number = 0; number <= 25; ++number) {
        const RTablePresence presence = CheckRTablePresent(options.rtablePath, number);
        // A missing file ends the list with status 1. Since this is met at number 0, the user gets
        // the error alone and not 26 rows of "absent".
        if (presence == RTablePresence::FileMissing) {
            Err() << "lumivia-tools: Cannot find file '" << options.rtablePath << "'\n";
            return 1;
        }
        // The field width of a text stream stays set for whatever follows, so it goes back to 0
        // right after the number. Table 7 prints as "  7" and table 12 as " 12", which keeps the
        // columns aligned.
        Out() << qSetFieldWidth(3) << Qt::right << number << qSetFieldWidth(0) << "  "
              << (presence == RTablePresence::Present ? "present " : "absent  ")
              << RTableName(number);
        // The table number is also the index into the list of road surfaces. The list may be
        // shorter than 26 entries, and at() must not be called beyond its end.
        if (number < RoadSurfaceList().size())
            Out() << "  (offered as " << RoadSurfaceList().at(number).trimmed() << ")";
        Out() << "\n";
    }
    return 0;
}

// Converts in memory first and writes last, so a refused file or missing lumens leaves the output
// path untouched.
int ImportPhotometryCommand(const Options& options)
{
    if (options.positional.size() != 1)
        return Usage();
    const QString source = options.positional[0];
    PhotometryImportOptions importOptions;
    importOptions.Turn = options.turn;
    importOptions.Lumens = options.lumens;
    const PhotometryImport import = ImportPhotometry(source, importOptions);
    if (import.Status == PhotometryImportStatus::Refused) {
        Err() << "lumivia-tools: " << import.Error << "\n";
        return 1;
    }
    // The summary comes before the lumens test on purpose: when lumens are needed, the user still
    // sees what was read from the file and can choose a figure from it.
    for (const QString& line : PhotometryImportSummary(import))
        Out() << line << "\n";
    if (import.Status == PhotometryImportStatus::NeedsLumens) {
        // Both suggestions are rounded to whole lumens, so a flux of 3499.6 is offered as --lumens
        // 3500 and can be typed back as shown.
        Err() << "lumivia-tools: " << import.Error << " Give them with --lumens (for example --lumens "
              << qRound64(import.Source.StatedLumens) << " for the lamp lumens stated, or --lumens "
              << qRound64(import.SourceFlux) << " for the luminaire's flux).\n";
        return 1;
    }
    const QString out = options.out.isEmpty() ? DefaultITablePath(source) : options.out;
    if (!WriteITableFile(out, import.Table)) {
        Err() << "lumivia-tools: the I-table cannot be written to " << QDir::toNativeSeparators(out) << ".\n";
        return 1;
    }
    Out() << "Written: " << QDir::toNativeSeparators(out) << "\n";
    return 0;
}

// Output that never reached its destination (a full disk, a closed pipe) is a failure.
int Finish(int status)
{
    // The stream buffers its text, so a failed write may show only once it is flushed. Reading the
    // status before this line could report success for output that was lost.
    Out().flush();
    const bool written = Out().status() == QTextStream::Ok;
    if (!written)
        Err() << "lumivia-tools: the output could not be written.\n";
    Err().flush();
    // A failure already reported keeps its own status; only a 0 is turned into 1 when the output
    // was lost.
    return status == 0 && !written ? 1 : status;
}

} // namespace

// The order matters: the kind of application is chosen from the raw argv, then the application is
// built, then the arguments are checked and dispatched. Picture and library commands get their
// arguments unparsed; the remaining commands share ParseOptions.
int main(int argc, char** argv)
{
    // Pictures are drawn with fonts, which need the GUI application; without a display it
    // draws offscreen.
    const bool drawing = argc > 1 && IsPictureCommand(QString::fromLocal8Bit(argv[1]));
    // Must come before the application is built, as Qt picks its platform plugin in the
    // constructor. A value set by the user is kept.
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    // Checked before any argument is used, so that no command works with a file name that was
    // decoded wrongly.
    if (const QString shown = NonUtf8Argument(argc, argv); !shown.isEmpty()) {
        Err() << "lumivia-tools: " << NonUtf8ArgumentText(shown) << "\n";
        Err().flush();
        return 1;
    }
    QStringList args = QCoreApplication::arguments();
    // The first entry is the program's own name.
    args.removeFirst();
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (drawing) {
        const int status = RunPictureCommand(command, args, Out(), Err());
        // Status 2 is the command's request for the help text. Other results pass through Finish,
        // which can still turn a success into a failure.
        return status == 2 ? Usage() : Finish(status);
    }
    if (IsLibraryCommand(command)) {
        const int status = RunLibraryCommand(command, args, Out(), Err());
        return status == 2 ? Usage() : Finish(status);
    }
    Options options;
    // Comes after the picture and library branches because an option unknown to ParseOptions is
    // refused as wrong usage.
    if (!ParseOptions(args, options))
        return Usage();
    int status = 2;
    if (command == QLatin1String("import-rtable"))
        status = ImportCommand(options);
    else if (command == QLatin1String("list-rtables"))
        status = ListCommand(options);
    else if (command == QLatin1String("import-photometry"))
        status = ImportPhotometryCommand(options);
    else
        status = Usage();
    return Finish(status);
}
