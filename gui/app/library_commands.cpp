#include "library_commands.h"

#include "console_messages.h"
#include "file_helpers.h"
#include "library_add.h"
#include "library_edit.h"
#include "library_extract.h"
#include "library_index.h"
#include "library_index_file.h"
#include "library_list.h"
#include "luminaire_choice.h"
#include "luminaire_description.h"
#include "message_catalogue.h"
#include "text_fields.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>

namespace lumivia {

namespace {

struct LibraryArgs {
    QString appFolder;
    QString description;
    QString lamp;
    QString flux;
    QString power;
    QStringList positional;
};

bool Parse(const QStringList& args, LibraryArgs& parsed)
{
    parsed.appFolder = QCoreApplication::applicationDirPath();
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString* value = arg == QLatin1String("--app-folder")    ? &parsed.appFolder
                       : arg == QLatin1String("--description") ? &parsed.description
                       : arg == QLatin1String("--lamp")        ? &parsed.lamp
                       : arg == QLatin1String("--flux")        ? &parsed.flux
                       : arg == QLatin1String("--power")       ? &parsed.power
                                                               : nullptr;
        if (value) {
            if (++i >= args.size())
                return false;
            *value = args[i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            parsed.positional << arg;
        }
    }
    return true;
}

// The part of start-up the library needs: the paths, the manufacturer names and the index.
bool LoadLibrary(const QString& appFolder, AppState& state, ConsoleMessages& messages)
{
    ShellState& shell = state.Shell;
    shell.AppPath = QDir(appFolder).absolutePath() + QDir::separator();
    // Scratch files of a change that was killed, as the desktop program's start clears them.
    RemoveStaleScratchFiles(shell.AppPath, QDateTime::currentDateTime());
    shell.LibraryIndexPath = shell.AppPath + QStringLiteral("SLINDEX.DAT");
    shell.LibraryPhotometryPath = shell.AppPath + QStringLiteral("SLPHOTOM.DAT");
    shell.ManufacturersPath = shell.AppPath + QStringLiteral("Lumivia-Manufacturers.cfg");
    const QString names = FileExists(shell.ManufacturersPath)
                              ? shell.ManufacturersPath
                              : shell.AppPath + QStringLiteral("Lumivia-Manufacturers.cf_");
    if (const auto lines = ReadTextLines(names))
        for (int i = 0; i < 8 && i < lines->size(); ++i)
            shell.ManufacturerNames[i + 1] = lines->at(i).trimmed();
    for (const QString& path : {shell.LibraryIndexPath, shell.LibraryPhotometryPath}) {
        if (!FileExists(path)) {
            messages.Inform(kErrorTitle, MessageIcon::Critical, ErrorMessageText(kMsgFileNotFound, 0, path));
            return false;
        }
    }
    const LibraryIndexLoad load = LoadLibraryIndex(shell.LibraryIndexPath, state.Library);
    if (load.overflow) {
        messages.Inform(kErrorTitle, MessageIcon::Critical,
                        ErrorMessageText(kMsgTooManyLuminaires, kMaxLibraryEntries + 1, shell.LibraryIndexPath));
        messages.Inform(kErrorTitle, MessageIcon::Critical,
                        ErrorMessageText(kMsgOnlyFirstUsed, kMaxLibraryEntries, shell.LibraryIndexPath));
    }
    if (load.damagedLines > 0)
        messages.Inform(kApplicationTitle, MessageIcon::Warning,
                        DamagedLibraryIndexText(shell.LibraryIndexPath, load.damagedLines));
    return true;
}

// The entry of an enabled code given on the command line; message 5 when there is none.
int EntryOf(const QString& codeText, const AppState& state, ConsoleMessages& messages)
{
    const int code = static_cast<int>(LeadingNumber(codeText));
    const int entry = FindLibraryEntry(state.Library, code);
    if (entry == 0)
        messages.Inform(kErrorTitle, MessageIcon::Critical, ErrorMessageText(kMsgLuminaireNotFound, code, QString()));
    return entry;
}

int List(AppState& state, QTextStream& out)
{
    const auto entries = ReadListedEntries(state.Shell.LibraryIndexPath);
    for (const QString& line : LibraryListLines(entries.value_or(std::vector<LibraryEntry>{}), 0,
                                                state.Shell.ManufacturerNames))
        out << line << "\n";
    return 0;
}

int Add(const LibraryArgs& args, AppState& state, ConsoleMessages& messages)
{
    if (args.positional.size() != 2)
        return 2;
    InsertLumInput input;
    input.code = args.positional[0];
    input.fileName = QDir::current().absoluteFilePath(args.positional[1]);
    input.description = args.description;
    input.lampType = args.lamp;
    // The code names its manufacturer.
    const int digit = ManufacturerDigit(static_cast<int>(LeadingNumber(input.code)));
    if (digit == 0 && !input.code.trimmed().isEmpty()) {
        messages.Inform(kErrorTitle, MessageIcon::Critical,
                        ErrorMessageText(kMsgCodeOutsideManufacturerRange, 0, QString()));
        return 1;
    }
    input.manufacturer = digit > 0 ? state.Shell.ManufacturerNames[digit] : QStringLiteral("?");
    // The luminaire's own flux and power, kept with the entry: checked before anything is added.
    ExtraFigures figures;
    if (!args.flux.isEmpty()) {
        const std::optional<double> flux = PlainNumber(args.flux);
        if (!flux || *flux < 1.0 || *flux > 1000.0) {
            messages.Show(ErrorNotice(kMsgFluxOutOfRange));
            return 1;
        }
        figures.flux = static_cast<float>(*flux);
    }
    if (!args.power.isEmpty()) {
        const std::optional<double> power = PlainNumber(args.power);
        if (!power || !(*power > 0.0) || *power > kMostInputPower) {
            messages.Inform(kErrorTitle, MessageIcon::Critical, InputPowerRangeText());
            return 1;
        }
        figures.inputPower = static_cast<float>(*power);
    }
    const InsertLumResult result = AddLuminaire(state.Shell, state.Library, input);
    messages.Show(result.notices);
    if (!result.added)
        return 1;
    if (figures.flux || figures.inputPower) {
        LuminaireState described;
        described.StoresCode.clear();
        described.LightSource = -1;
        described.LumClassType = 0;
        described.IPRating = 0;
        const QString extraPath = ExtraDataPath(state.Shell, result.code);
        if (!WriteTextLines(extraPath, {ExtraDataLine(described, figures)})) {
            messages.Inform(kApplicationTitle, MessageIcon::Warning,
                            QStringLiteral("The luminaire data file '") + extraPath +
                                QStringLiteral("' could not be written; the flux and power of this library "
                                               "luminaire are not kept."));
            return 1;
        }
    }
    return 0;
}

int Extract(const LibraryArgs& args, AppState& state, ConsoleMessages& messages)
{
    if (args.positional.size() != 2)
        return 2;
    const int entry = EntryOf(args.positional[0], state, messages);
    if (entry == 0)
        return 1;
    const QString out = QDir::current().absoluteFilePath(args.positional[1]);
    const LibraryExtract extract = ExtractLibraryITable(state.Shell, state.Library, entry, out);
    if (!extract.Ok) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical, extract.Error);
        return 1;
    }
    return 0;
}

int Delete(const LibraryArgs& args, AppState& state, ConsoleMessages& messages)
{
    if (args.positional.size() != 1)
        return 2;
    const int entry = EntryOf(args.positional[0], state, messages);
    if (entry == 0)
        return 1;
    const int code = state.Library.LibraryEntries[entry - 1].Code;
    if (const LibraryFilesChange change = DeleteLibraryLuminaire(state.Shell, state.Library, code); !change) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical, change.error);
        return 1;
    }
    messages.Inform(kApplicationTitle, MessageIcon::Information,
                    QStringLiteral("Luminaire code no.") + QStringLiteral(" %1").arg(code)
                        + QStringLiteral(" deleted from the library."));
    return 0;
}

} // namespace

bool IsLibraryCommand(const QString& command)
{
    return command == QLatin1String("library-list") || command == QLatin1String("library-add")
        || command == QLatin1String("library-extract") || command == QLatin1String("library-delete");
}

QString LibraryCommandsUsage()
{
    return QStringLiteral(
        "  lumivia-tools library-list [--app-folder DIR]\n"
        "      lists the luminaires of the library as the list dialog shows them\n"
        "  lumivia-tools library-add CODE ITABLE --description TEXT --lamp TEXT [--flux KLM] [--power W]\n"
        "                           [--app-folder DIR]\n"
        "      adds an I-table file as luminaire CODE (its thousands digit names the manufacturer),\n"
        "      with its lamp flux in kilolumens and its input power in watts when given\n"
        "  lumivia-tools library-extract CODE OUT [--app-folder DIR]\n"
        "      writes luminaire CODE as the I-table file OUT\n"
        "  lumivia-tools library-delete CODE [--app-folder DIR]\n"
        "      deletes luminaire CODE from the library index\n"
        "The library is SLINDEX.DAT and SLPHOTOM.DAT in the application folder (default: the\n"
        "program's folder).\n");
}

int RunLibraryCommand(const QString& command, const QStringList& args, QTextStream& out, QTextStream& err)
{
    LibraryArgs parsed;
    if (!Parse(args, parsed))
        return 2;
    ConsoleMessages messages(out, err);
    AppState state;
    if (!LoadLibrary(parsed.appFolder, state, messages))
        return 1;
    int status = 2;
    if (command == QLatin1String("library-list"))
        status = parsed.positional.isEmpty() ? List(state, out) : 2;
    else if (command == QLatin1String("library-add"))
        status = Add(parsed, state, messages);
    else if (command == QLatin1String("library-extract"))
        status = Extract(parsed, state, messages);
    else if (command == QLatin1String("library-delete"))
        status = Delete(parsed, state, messages);
    return status;
}

} // namespace lumivia
