#pragma once
// The main window: banner, luminaire panel, picture and flag, and the menu tree from which
// every function is reached. Start-up runs inside it through the StartUpWindow interface.
#include "app_state.h"
#include "forms/child_forms.h"
#include "forms/job_menu.h"
#include "main_menu.h"
#include "platform/desktop.h"
#include "startup.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <memory>

class QAction;

namespace Ui {
class FrmLumivia;
}

namespace lumivia {

class FrmLumivia : public QMainWindow, public StartUpWindow {
    Q_OBJECT

public:
    FrmLumivia(AppState& state, MainMenu& menu, const Desktop& desktop, ChildForms children,
               QWidget* parent = nullptr);
    ~FrmLumivia() override;

    // How the program ends at once (Options' Quit); the default quits the event loop.
    void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
    // The About box: shows title and text with OK and Help; true when Help was pressed.
    using AboutBox = std::function<bool(const QString& title, const QString& text)>;
    void SetAboutBox(AboutBox box) { aboutBox_ = std::move(box); }
    static bool StandardAboutBox(QWidget* parent, const QString& title, const QString& text);

    // --- StartUpWindow -------------------------------------------------------------------
    void SetCaption(const QString& caption) override;
    void PlaceAndDress(int leftTwips, int topTwips) override;
    void ShowWindow() override;
    void ShowWelcome() override;
    void ShowOptions() override;
    void ShowCountryFlag(int countryMode) override;
    void FinishLayout() override;

    // --- menu actions (the menu items call these) ------------------------------------
    void OpenITable();
    void ImportPhotometry();
    void ToggleMultiFileMode();
    void ShowLastResults();
    void ShowLtpTable();
    void ShowVeloutFile();
    void SpacingCalculation();
    void LargestCompliantSpacing();
    void OptionsFromMenu();
    void HelpContents();
    enum class HelpDocument { UserGuide, UpdateHistory, Terminology };
    void ShowHelpDocument(HelpDocument document);
    void ShowAbout();
    void ExitProgram();
    // File > Open Job..., Save Job As... and the recent jobs.
    JobMenu& Jobs() { return *jobMenu_; }
    // At start, after the start-up: the last job and its luminaire again.
    void ReopenLastJob();

    QAction* MenuAction(MenuItem item) const;
    bool BannerVisible() const;
    bool PanelVisible() const;
    bool MultiFileLabelVisible() const;
    QString PanelText(const char* valueName) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Closes the program's other windows and ends its event loop.
    void EndWithEveryWindow();
    void ConnectMenus();
    void SyncMenus();
    void HideBanner();
    // Runs an action between DisableTopMenu and EnableTopMenu.
    void Wrapped(const std::function<void()>& action);
    // Runs a later part's dialog, or says that it is not in this build.
    void RunChild(const std::function<void()>& child);
    void NotAvailable();
    void FillPanel();
    // The panel and menus of a luminaire just chosen (File > Open, or an imported table).
    void ShowChosenLuminaire();
    void ApplyCountry();
    void RestoreLuminaireBeforeMulti();
    void LayoutPictures();
    void ShowReportFile(int helpContext, const QString& path, bool alwaysViewer);
    bool LibraryIndexMissing() const;
    bool HelpFileMissing() const;
    int TwipsX(int twips) const;
    int TwipsY(int twips) const;

    std::unique_ptr<Ui::FrmLumivia> ui_;
    AppState& state_;
    MainMenu& menu_;
    const Desktop& desktop_;
    ChildForms children_;
    std::function<void()> endProgram_;
    AboutBox aboutBox_;
    bool exiting_ = false;
    JobMenu* jobMenu_ = nullptr;  // owned by the File menu
    // The luminaire shown when multi-file mode was switched on: shown again when it ends.
    std::optional<LuminaireState> luminaireBeforeMulti_;
};

} // namespace lumivia
