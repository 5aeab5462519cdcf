#pragma once
// The main window's menu tree as plain state: which items are enabled and checked, and
// the rules that change them. The main window mirrors it onto its menu bar.
#include <QString>

#include <array>
#include <functional>

namespace lumivia {

enum class MenuItem {
    MnuFFile, MnuOpen, MnuImportPhotometry, MnuMulti, MnuLibrary, MnuInsert, MnuDelete, MnuChange, MnuList,
    MnuExport, MnuImport, MnuExtract, MnuRoad, MnuExit,
    MnuView, MnuIAngle, MnuIfile, MnuRtable, MnuLast, MnuListLib, MnuLtps, MnuVelout,
    MnuSpace, MnuSpaceCalc, MnuMaxSpacing,
    MnuTools, MnuCurve, MnuComp, MnuManuf,
    MnuHelp, MnuIndex, MnuTutorial, MnuHistory, MnuTerm, MnuAbout,
    Count
};

inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::Count);

// The control name of an item ("MnuOpen").
QString MenuItemName(MenuItem item);

class MainMenu {
public:
    bool IsEnabled(MenuItem item) const { return enabled_[Index(item)]; }
    bool IsChecked(MenuItem item) const { return checked_[Index(item)]; }
    void SetEnabled(MenuItem item, bool on);
    void SetChecked(MenuItem item, bool on);

    // Called after every change so that the window can repaint its menu bar.
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // --- rules -------------------------------------------------------------------
    // File, View, Spacing Calculation, Tools and Help off.
    void DisableTopMenu();
    // File, View, Tools and Help on; Spacing Calculation on only when a luminaire is ready.
    void EnableTopMenu(bool luminaireReady);
    // Start-up: the library menus off when the index is missing; the I-table views and
    // Spacing Calculation off, Last Calculation Results on, Help off without a help file.
    void ApplyStartUpState(bool libraryIndexMissing, bool helpFileMissing);
    // VELOUT Files only in Australia mode.
    void ApplyCountry(int countryMode);
    // After File > Open I-Table... was cancelled.
    void ApplySelectionCancelled(bool libraryIndexMissing, bool helpFileMissing);
    // After a luminaire (or a multi-file set) was chosen.
    void ApplyLuminaireSelected(bool multiFileMode);
    // In multi-file mode, after the file set was confirmed or left with Back.
    void ApplyMultiFileChosen();
    // Multi File Mode switched off.
    void ApplyMultiFileOff(bool libraryIndexMissing, bool helpFileMissing);

private:
    static int Index(MenuItem item) { return static_cast<int>(item); }
    void Changed()
    {
        if (changed_)
            changed_();
    }

    std::array<bool, kMenuItemCount> enabled_ = [] {
        std::array<bool, kMenuItemCount> all{};
        all.fill(true);
        return all;
    }();
    std::array<bool, kMenuItemCount> checked_{};
    std::function<void()> changed_;
};

} // namespace lumivia
