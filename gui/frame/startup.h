#pragma once
// The program's start-up: fixes the application folder, fills the global state from the
// files of that folder, repairs what older installations left, checks the mandatory files
// and brings up the main window. Plain logic over the state, the menu model, the desktop
// layer and a small window interface, so that it runs headless against any folder.
#include "app_paths.h"
#include "app_state.h"
#include "main_menu.h"
#include "platform/desktop.h"

#include <functional>

namespace lumivia {

// Main window size at start-up, in twips.
inline constexpr int kMainWindowWidthTwips = 9500;
inline constexpr int kMainWindowHeightTwips = 8500;

// What start-up asks of the main window while it loads.
class StartUpWindow {
public:
    virtual ~StartUpWindow() = default;
    virtual void SetCaption(const QString& caption) = 0;
    // Places the window (twips, desktop coordinates) and dresses it: colours, picture,
    // banner. Not yet visible.
    virtual void PlaceAndDress(int leftTwips, int topTwips) = 0;
    virtual void ShowWindow() = 0;
    // Modal forms shown during start-up.
    virtual void ShowWelcome() = 0;
    virtual void ShowOptions() = 0;
    // Shows the flag of the country (0 Australia, 1 New Zealand).
    virtual void ShowCountryFlag(int countryMode) = 0;
    // The last step: hide the multi-file label, position the flag.
    virtual void FinishLayout() = 0;
};

enum class StartUpOutcome { Running, Ended };

// Why start-up ended the program (for the record and the tests).
enum class StartUpEnd {
    None, AnotherInstance, FolderNotWritable, NoCompanyName, MissingFiles
};

class StartUp {
public:
    StartUp(AppState& state, MainMenu& menu, const Desktop& desktop, StartUpWindow& window);

    // Runs every step in order. Ended: the program must end now (messages already shown).
    StartUpOutcome Run(const QString& executableFolder);
    StartUpEnd endReason() const { return endReason_; }

private:
    bool CheckWriteAccess();
    void SetCurrentDirectory();
    void SetPaths();
    void MigrateOlderFiles();
    void ReadManufacturerNames();
    void ReadCompanyName();
    int RestoreLibraryFiles();
    void PlaceWindow();
    int CheckMandatoryPrograms();
    void LoadLibrary();
    StartUpOutcome End(StartUpEnd reason);

    AppState& state_;
    MainMenu& menu_;
    const Desktop& desktop_;
    StartUpWindow& window_;
    StartUpEnd endReason_ = StartUpEnd::None;
};

} // namespace lumivia
