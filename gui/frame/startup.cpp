#include "startup.h"

#include "config_records.h"
#include "file_helpers.h"
#include "history_migration.h"
#include "library_index.h"
#include "message_catalogue.h"
#include "saved_inputs.h"
#include "settings_files.h"
#include "text_fields.h"
#include "text_file.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivia {

namespace {

const QString kTitle = QStringLiteral("V Category Lighting");

bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

StartUp::StartUp(AppState& state, MainMenu& menu, const Desktop& desktop,
                 StartUpWindow& window)
    : state_(state), menu_(menu), desktop_(desktop), window_(window)
{
}

StartUpOutcome StartUp::End(StartUpEnd reason)
{
    endReason_ = reason;
    return StartUpOutcome::Ended;
}

StartUpOutcome StartUp::Run(const QString& executableFolder)
{
    ShellState& shell = state_.Shell;
    MessageService& messages = *desktop_.messages;

    // 1. Version, window size and colours are the start values of the state.
    // 2. One running copy only.
    if (!desktop_.instance->TryAcquire()) {
        messages.Inform(kTitle, MessageIcon::Critical,
                        QStringLiteral("Another session of the Corvane - V Category Lighting "
                                       "(Lumivia)program is already running on this PC.\n\n"
                                       "Cannot start another copy on this PC."));
        return End(StartUpEnd::AnotherInstance);
    }
    // 3.-5. The application folder, proven writable, becomes the current directory.
    shell.AppPath = MakeAppPath(executableFolder, shell.NetworkSharePrefix);
    if (!CheckWriteAccess())
        return End(StartUpEnd::FolderNotWritable);
    SetCurrentDirectory();
    RemoveStaleScratchFiles(shell.AppPath, desktop_.clock->Now());
    // 6.-10. Paths.
    SetPaths();
    // 11.-13. Manufacturer defaults and printed output.
    shell.ManufacturerNames = ShellState::DefaultManufacturerNames();
    shell.LeftMargin = 0;
    shell.PrintFontName = QStringLiteral("Courier New");
    shell.PrintFontSize = 10;
    if (FileExists(shell.FileNames[kOutputSettingsFile]))
        ReadOutputSettings(shell.FileNames[kOutputSettingsFile], shell);
    // 14.-16. Files of older installations.
    MigrateOlderFiles();
    // 17. Manufacturer names; 18. outreach texts.
    ReadManufacturerNames();
    ReadOutreachTexts(shell.OutreachPath, state_.Job);
    // 19. Titles.
    shell.MainTitle = QStringLiteral("CORVANE - V Category Lighting - ") + shell.StandardPart1;
    window_.SetCaption(shell.MainTitle);
    // 20. Company name.
    ReadCompanyName();
    // 21. Library files, restored from the backups when either is missing.
    int errors = RestoreLibraryFiles();
    // 22. Initial menu state.
    menu_.ApplyStartUpState(!FileExists(shell.LibraryIndexPath), !FileExists(shell.HelpFilePath));
    // 23.-25. Place, dress and show the window.
    PlaceWindow();
    window_.ShowWindow();
    // 26. Welcome, unless the user asked not to see it again.
    if (!FileExists(shell.FileNames[kSkipStartupFile]))
        window_.ShowWelcome();
    // 27. A company name is required.
    if (shell.CompanyName.isEmpty()) {
        messages.Inform(kApplicationTitle, MessageIcon::Critical,
                        QStringLiteral("Your Company Name has not been entered into this "
                                       "software.\n\nAfter clicking 'Ok' please enter your "
                                       "Company Name into the field shown on the screen."));
        window_.ShowOptions();
        if (shell.CompanyName.isEmpty())
            return End(StartUpEnd::NoCompanyName);
    }
    // 28. The engine and the help document are mandatory.
    errors += CheckMandatoryPrograms();
    if (errors > 0) {
        ShowError(messages, kMsgProgramTerminated, 0, QString());
        DeleteFileIfExists(shell.FileNames[kWorkFile]);
        return End(StartUpEnd::MissingFiles);
    }
    // 29. Country.
    menu_.SetEnabled(MenuItem::MnuVelout, true);
    if (FileExists(shell.FileNames[kCountryFile]))
        shell.CountryMode = ReadCountryMode(shell.FileNames[kCountryFile]);
    if (shell.CountryMode == 1) {
        window_.ShowCountryFlag(1);
        menu_.ApplyCountry(1);
    }
    // 30. Library index.
    LoadLibrary();
    // 31. Saved job inputs, or the defaults. A saved value its field cannot hold is not
    // loaded into the forms (they would show a category 99 as V3 and run it so): the user is
    // told which field and value, once, and starts from the defaults.
    const auto useDefaults = [this] {
        const JobState outreach = state_.Job;
        state_.Luminaire = LuminaireState{};
        state_.Job = JobState{};
        state_.Job.JobOutreach1 = outreach.JobOutreach1;
        state_.Job.JobOutreach2 = outreach.JobOutreach2;
    };
    if (FileExists(shell.FileNames[kSavedInputsFile])) {
        QString problem;
        if (ReadSavedInputs(shell.FileNames[kSavedInputsFile], state_.Luminaire, state_.Job, &problem))
            problem = OutOfRangeSavedValue(state_.Luminaire, state_.Job);
        if (!problem.isEmpty()) {
            useDefaults();
            messages.Inform(kTitle, MessageIcon::Warning,
                            QStringLiteral("The job saved in '") + shell.FileNames[kSavedInputsFile] +
                                QStringLiteral("' cannot be used (") + problem +
                                QStringLiteral(").\n\nThe default job and luminaire are used instead."));
        }
    } else {
        useDefaults();
    }
    // 32. The older engine allows wider carriageways.
    if (shell.LegacyEngine == 1)
        messages.Inform(kTitle, MessageIcon::Information,
                        QStringLiteral("This Version of the V Category software will allow "
                                       "carriageway widths of upto 36 metres."));
    // 33. Final layout and menus.
    window_.FinishLayout();
    menu_.EnableTopMenu(shell.LuminaireReady == 1);
    return StartUpOutcome::Running;
}

bool StartUp::CheckWriteAccess()
{
    const QString probe = state_.Shell.AppPath + QStringLiteral("00000000.tmp");
    // A probe left by a killed run (or a link planted in its place, which is removed, never
    // followed) goes first; the probe is then created anew, exclusively.
    if (QFileInfo(probe).isSymLink() || QFileInfo(probe).isFile())
        QFile::remove(probe);
    QFile file(probe);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
           && file.write("Testing read/write access to application path\r\n") > 0;
    file.close();
    ok = ok && file.error() == QFileDevice::NoError && QFile::remove(probe);
    if (!ok) {
        desktop_.messages->Inform(
            kTitle, MessageIcon::Warning,
            QStringLiteral("In order for the V Category software to fully function Read/Write "
                           "access is required to the Application folder:\n\n    ")
                + state_.Shell.AppPath
                + QStringLiteral("\n\nA check has been made and access has been denied.\n\n"
                                 "Please contact your IT support area to enable full "
                                 "Read/Write access to this folder, program will now "
                                 "terminate."));
    }
    return ok;
}

void StartUp::SetCurrentDirectory()
{
    const QString& appPath = state_.Shell.AppPath;
    if (!SamePath(QDir::currentPath(), appPath))
        QDir::setCurrent(appPath);
}

void StartUp::SetPaths()
{
    SetApplicationPaths(state_.Shell, *desktop_.clock);
}

void StartUp::MigrateOlderFiles()
{
    const ShellState& s = state_.Shell;
    const QString& app = s.AppPath;
    DeleteFileIfExists(app + QStringLiteral("Zepharc.exe"));
    // Settings of the sibling product.
    if (!FileExists(s.FileNames[kCompanyFile]) && FileExists(app + QStringLiteral("Quaytel.cfg")))
        QFile::copy(app + QStringLiteral("Quaytel.cfg"), s.FileNames[kCompanyFile]);
    if (!FileExists(s.FileNames[kUserFile]) && FileExists(app + QStringLiteral("Quaytel-user.cfg")))
        QFile::copy(app + QStringLiteral("Quaytel-user.cfg"), s.FileNames[kUserFile]);
    // The older luminaire history.
    if (!FileExists(s.FileNames[kLuminairesUsedFile])) {
        DeleteFileIfExists(app + QStringLiteral("UWLR104.dat"));
        if (FileExists(app + QStringLiteral("LuminaireDescriptions.dat")))
            MigrateLuminaireHistory(app + QStringLiteral("LuminaireDescriptions.dat"),
                                    s.FileNames[kLuminairesUsedFile]);
    }
}

void StartUp::ReadManufacturerNames()
{
    ShellState& s = state_.Shell;
    const QString backup = s.AppPath + QStringLiteral("Lumivia-Manufacturers.cf_");
    if (!FileExists(s.ManufacturersPath)) {
        if (!FileExists(backup))
            return;
        QFile::copy(backup, s.ManufacturersPath);
    }
    const auto lines = ReadTextLines(s.ManufacturersPath);
    if (!lines)
        return;
    for (int i = 0; i < 8 && i < lines->size(); ++i)
        s.ManufacturerNames[i + 1] = lines->at(i).trimmed();
}

void StartUp::ReadCompanyName()
{
    const QString name = lumivia::ReadCompanyName(state_.Shell.FileNames[kCompanyFile]);
    if (!name.isEmpty())
        state_.Shell.CompanyName = name;
}

int StartUp::RestoreLibraryFiles()
{
    const ShellState& s = state_.Shell;
    const QString indexBackup = s.AppPath + QStringLiteral("SLINDEX.DA_");
    const QString photometryBackup = s.AppPath + QStringLiteral("SLPHOTOM.DA_");
    // Only a file that is not there at all is restored: one that is there but cannot be read
    // (a folder in its place, a broken link, a permission) is the user's library, which the
    // defaults must never replace.
    const auto absent = [](const QString& path) {
        const QFileInfo info(path);
        return !info.exists() && !info.isSymLink();
    };
    const bool indexAbsent = absent(s.LibraryIndexPath);
    const bool photometryAbsent = absent(s.LibraryPhotometryPath);
    const bool unreadablePresent = (!indexAbsent && !FileExists(s.LibraryIndexPath))
                                   || (!photometryAbsent && !FileExists(s.LibraryPhotometryPath));
    if ((indexAbsent || photometryAbsent) && !unreadablePresent && FileExists(indexBackup)
        && FileExists(photometryBackup)) {
        // The pair is always restored together; a failed copy leaves the file missing.
        QFile::remove(s.LibraryIndexPath);
        QFile::remove(s.LibraryPhotometryPath);
        QFile::copy(indexBackup, s.LibraryIndexPath);
        QFile::copy(photometryBackup, s.LibraryPhotometryPath);
    }
    int errors = 0;
    for (const QString& path : {s.LibraryIndexPath, s.LibraryPhotometryPath}) {
        if (absent(path)) {
            ShowError(*desktop_.messages, kMsgFileNotFound, 0, path);
            ++errors;
        } else if (!FileExists(path)) {
            QFile file(path);
            const QString cause = QFileInfo(path).isDir() ? QStringLiteral("it is a folder")
                                  : file.open(QIODevice::ReadOnly) ? QString()
                                                                   : file.errorString();
            desktop_.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                      QStringLiteral("The library file '") + path +
                                          QStringLiteral("' cannot be read") +
                                          (cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')') +
                                          QStringLiteral(". Nothing has been changed: put the file right, or remove it "
                                                         "to start again from the supplied library."));
            ++errors;
        }
    }
    return errors;
}

void StartUp::PlaceWindow()
{
    ScreenInfo& screen = *desktop_.screen;
    const QRect area = screen.WorkArea();
    const int areaLeft = screen.PixelsToTwipsX(area.left());
    const int areaTop = screen.PixelsToTwipsY(area.top());
    const int areaWidth = screen.PixelsToTwipsX(area.width());
    const int areaHeight = screen.PixelsToTwipsY(area.height());
    int left = std::max(0, (areaWidth - kMainWindowWidthTwips) / 2 + areaLeft);
    int top = std::max(0, (areaHeight - kMainWindowHeightTwips) / 2 + areaTop);
    // The position saved at the last exit, when it is complete.
    const QStringList fields = SplitFields(ReadConfigRecord(state_.Shell.FileNames[kUserFile], 5));
    if (fields.size() == 2) {
        // A damaged record (a number no screen has) keeps the window centred.
        const double savedLeft = LeadingNumber(fields[0]);
        const double savedTop = LeadingNumber(fields[1]);
        const auto usable = [](double twips) { return std::isfinite(twips) && std::fabs(twips) <= 1.0e7; };
        if (usable(savedLeft) && usable(savedTop)) {
            left = static_cast<int>(savedLeft);
            top = static_cast<int>(savedTop);
            // Saved on a screen that is gone (a monitor removed since): brought onto the
            // nearest screen instead of opening where nobody can see it.
            const QRect frame(screen.TwipsToPixelsX(left), screen.TwipsToPixelsY(top),
                              screen.TwipsToPixelsX(kMainWindowWidthTwips),
                              screen.TwipsToPixelsY(kMainWindowHeightTwips));
            const QPoint visible = KeepOnScreen(frame, screen.ScreenAreas());
            if (visible != frame.topLeft()) {
                left = screen.PixelsToTwipsX(visible.x());
                top = screen.PixelsToTwipsY(visible.y());
            }
        }
    }
    window_.PlaceAndDress(left, top);
}

int StartUp::CheckMandatoryPrograms()
{
    const ShellState& s = state_.Shell;
    int errors = 0;
    for (const QString& path : {s.EnginePath, s.HelpFilePath}) {
        if (!FileExists(path)) {
            ShowError(*desktop_.messages, kMsgFileNotFound, 0, path);
            ++errors;
        }
    }
    return errors;
}

void StartUp::LoadLibrary()
{
    const QString& path = state_.Shell.LibraryIndexPath;
    const LibraryIndexLoad load = LoadLibraryIndex(path, state_.Library);
    if (load.overflow) {
        ShowError(*desktop_.messages, kMsgTooManyLuminaires, kMaxLibraryEntries + 1, path);
        ShowError(*desktop_.messages, kMsgOnlyFirstUsed, kMaxLibraryEntries, path);
    }
    if (load.damagedLines > 0)
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  DamagedLibraryIndexText(path, load.damagedLines));
}

} // namespace lumivia
