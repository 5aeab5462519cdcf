/*
 * Holds the rules that switch menu items on and off as the program changes state. Each rule sets
 * its flags in the arrays and then calls the changed handler once, so the window sees only the
 * finished result. Rules touch just the items they name and leave the others as earlier rules set
 * them, so the outcome depends on the order of calls.
 */
#include "main_menu.h"

namespace lumivia {

QString MenuItemName(MenuItem item)
{
    // Indexed by the enum value, so the names must stay in the enum's order: MnuMulti has value 3
    // and finds the fourth name. MenuItem::Count is not an item and must not be passed.
    static const char* const names[kMenuItemCount] = {
        "MnuFFile", "MnuOpen", "MnuImportPhotometry", "MnuMulti", "MnuLibrary", "MnuInsert", "MnuDelete",
        "MnuChange", "MnuList", "MnuExport", "MnuImport", "MnuExtract", "MnuRoad", "MnuExit",
        "MnuView", "MnuIAngle", "MnuIfile", "MnuRtable", "MnuLast", "MnuListLib",
        "MnuLtps", "MnuVelout",
        "MnuSpace", "MnuSpaceCalc", "MnuMaxSpacing",
        "MnuTools", "MnuCurve", "MnuComp", "MnuManuf",
        "MnuHelp", "MnuIndex", "MnuTutorial", "MnuHistory", "MnuTerm", "MnuAbout"};
    return QString::fromLatin1(names[static_cast<int>(item)]);
}

// The handler runs even when the flag already had this value, so a handler that calls a setter
// would call itself again.
void MainMenu::SetEnabled(MenuItem item, bool on)
{
    enabled_[Index(item)] = on;
    Changed();
}

void MainMenu::SetChecked(MenuItem item, bool on)
{
    checked_[Index(item)] = on;
    Changed();
}

// Only the flags of the five top menus change; the items below them keep theirs for when the menus
// return.
void MainMenu::DisableTopMenu()
{
    for (MenuItem item : {MenuItem::MnuFFile, MenuItem::MnuView, MenuItem::MnuSpace,
                          MenuItem::MnuTools, MenuItem::MnuHelp})
        enabled_[Index(item)] = false;
    Changed();
}

void MainMenu::EnableTopMenu(bool luminaireReady)
{
    for (MenuItem item : {MenuItem::MnuFFile, MenuItem::MnuView, MenuItem::MnuTools,
                          MenuItem::MnuHelp})
        enabled_[Index(item)] = true;
    // Without a luminaire the Spacing menu is left as it was, not switched off.
    if (luminaireReady)
        enabled_[Index(MenuItem::MnuSpace)] = true;
    Changed();
}

void MainMenu::ApplyStartUpState(bool libraryIndexMissing, bool helpFileMissing)
{
    // As after a cancelled selection, except that the last job may be shown.
    enabled_[Index(MenuItem::MnuLast)] = true;
    // This call also notifies the window, so the flag above must be set before it.
    ApplySelectionCancelled(libraryIndexMissing, helpFileMissing);
}

void MainMenu::ApplyCountry(int countryMode)
{
    // Mode 1 is New Zealand; any other value leaves both items on.
    enabled_[Index(MenuItem::MnuVelout)] = countryMode != 1;
    // Multi-file mode calculates Australian jobs only.
    enabled_[Index(MenuItem::MnuMulti)] = countryMode != 1;
    Changed();
}

void MainMenu::ApplySelectionCancelled(bool libraryIndexMissing, bool helpFileMissing)
{
    // The missing-file flags only ever switch items off here; false leaves the present state
    // alone.
    if (libraryIndexMissing) {
        enabled_[Index(MenuItem::MnuLibrary)] = false;
        enabled_[Index(MenuItem::MnuListLib)] = false;
    }
    enabled_[Index(MenuItem::MnuIAngle)] = false;
    enabled_[Index(MenuItem::MnuIfile)] = false;
    enabled_[Index(MenuItem::MnuSpace)] = false;
    if (helpFileMissing)
        enabled_[Index(MenuItem::MnuHelp)] = false;
    Changed();
}

void MainMenu::ApplyLuminaireSelected(bool multiFileMode)
{
    // In multi-file mode these six items go off, otherwise they come on. The Spacing menu comes on
    // either way.
    for (MenuItem item : {MenuItem::MnuIAngle, MenuItem::MnuIfile, MenuItem::MnuRtable,
                          MenuItem::MnuLast, MenuItem::MnuListLib, MenuItem::MnuLtps})
        enabled_[Index(item)] = !multiFileMode;
    enabled_[Index(MenuItem::MnuSpace)] = true;
    Changed();
}

// Both items stay off until ApplyMultiFileOff brings them back.
void MainMenu::ApplyMultiFileChosen()
{
    enabled_[Index(MenuItem::MnuOpen)] = false;
    enabled_[Index(MenuItem::MnuLibrary)] = false;
    Changed();
}

void MainMenu::ApplyMultiFileOff(bool libraryIndexMissing, bool helpFileMissing)
{
    checked_[Index(MenuItem::MnuMulti)] = false;
    enabled_[Index(MenuItem::MnuOpen)] = true;
    enabled_[Index(MenuItem::MnuExit)] = true;
    enabled_[Index(MenuItem::MnuLibrary)] = true;
    // Must follow the line that switches the library menu on, or a missing index would have no
    // effect.
    if (libraryIndexMissing) {
        enabled_[Index(MenuItem::MnuLibrary)] = false;
        enabled_[Index(MenuItem::MnuListLib)] = false;
    }
    enabled_[Index(MenuItem::MnuView)] = true;
    // Leaving the mode leaves no luminaire chosen, so the I-table views and Spacing stay off until
    // ApplyLuminaireSelected runs.
    enabled_[Index(MenuItem::MnuIAngle)] = false;
    enabled_[Index(MenuItem::MnuIfile)] = false;
    enabled_[Index(MenuItem::MnuSpace)] = false;
    enabled_[Index(MenuItem::MnuLast)] = true;
    // The View items a set of files switched off are back, as at start.
    enabled_[Index(MenuItem::MnuRtable)] = true;
    enabled_[Index(MenuItem::MnuLtps)] = true;
    enabled_[Index(MenuItem::MnuListLib)] = !libraryIndexMissing;
    if (helpFileMissing)
        enabled_[Index(MenuItem::MnuHelp)] = false;
    Changed();
}

} // namespace lumivia
