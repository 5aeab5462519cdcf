/*
 * Keeps the job items of the File menu and moves jobs between files and the running program's
 * state. Opening reads a job file, makes it the current job, records its path and reports through
 * the callback whether the luminaire is usable; saving writes the current state and records the
 * path. The recent list is held in the places file, not in memory, so each change is written there
 * and the menu is then rebuilt from it. The menu, application state and desktop services are held
 * by reference and must outlive this object.
 */
#include "forms/job_menu.h"

#include "file_helpers.h"
#include "forms/report_names.h"
#include "job_file.h"
#include "library_add.h"
#include "luminaire_choice.h"
#include "places.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace lumivia {

// A library choice is tested first because it is judged by its index, which must be above 0, and
// not by a file. Other choices are looked up as files in the application folder.
bool JobLuminaireAvailable(const AppState& state)
{
    const LuminaireState& lum = state.Luminaire;
    if (IsLibraryChoice(lum.CurrentITable))
        return lum.SelectedLibIndex > 0;
    return FileExists(InAppFolder(state.Shell, lum.CurrentITable));
}

JobMenu::JobMenu(QMenu& fileMenu, QAction* before, AppState& state, const Desktop& desktop,
                 std::function<void(bool)> opened)
    : QObject(&fileMenu), menu_(fileMenu), before_(before), state_(state), desktop_(desktop), opened_(std::move(opened))
{
    open_ = new QAction(QStringLiteral("Open &Job..."), &menu_);
    open_->setObjectName(QStringLiteral("MnuOpenJob"));
    save_ = new QAction(QStringLiteral("Save Job &As..."), &menu_);
    save_->setObjectName(QStringLiteral("MnuSaveJob"));
    // Each insertion lands directly in front of before_, so the order of these calls is the order
    // in the menu: Open, Save, separator, recent jobs, separator.
    menu_.insertAction(before_, open_);
    menu_.insertAction(before_, save_);
    menu_.insertSeparator(before_);
    // The recent jobs sit between the two separators; the second shows only with some.
    recentEnd_ = menu_.insertSeparator(before_);
    connect(open_, &QAction::triggered, this, [this] { OpenJob(); });
    connect(save_, &QAction::triggered, this, [this] { SaveJobAs(); });
    // Needs recentEnd_ to exist already, since the recent items are inserted in front of it.
    RebuildRecent();
}

// Returns true once the user has been told, so the caller only has to stop. The text in what
// completes the sentence, as in "Cannot save a job when in Multi File Mode."
bool JobMenu::RefusedInMultiFileMode(const QString& what) const
{
    if (state_.MultiFile.MultiFileMode == 0)
        return false;
    desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                              QStringLiteral("Cannot ") + what + QStringLiteral(" when in Multi File Mode."));
    return true;
}

void JobMenu::SaveJobAs()
{
    if (RefusedInMultiFileMode(QStringLiteral("save a job")))
        return;
    const std::optional<QString> chosen = AskSaveName(*desktop_.files, QStringLiteral("Save Job As"),
                                                      JobFileName(state_.Job), kJobFileFilter, kJobFileSuffix,
                                                      FileKind::Jobs);
    if (!chosen)
        return;
    // An absolute path keeps the recent entry valid when the current directory changes later.
    const QString path = QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath());
    if (!WriteJobFile(path, JobFileOf(state_))) {
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Critical,
                                  QStringLiteral("The job could not be written to '") + path + QStringLiteral("'."));
        return;
    }
    // Reached only after a successful write, so a failed save does not enter the recent list.
    Remember(path);
}

void JobMenu::OpenJob()
{
    if (RefusedInMultiFileMode(QStringLiteral("open a job")))
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Open Job");
    request.kind = FileKind::Jobs;
    request.filter = kJobFileFilter;
    request.fileMustExist = true;
    request.keepCurrentDirectory = true;
    // A name of blanks only counts as a cancelled dialog.
    if (const std::optional<QString> chosen = desktop_.files->OpenFile(request); chosen && !chosen->trimmed().isEmpty())
        OpenJobFile(QDir::toNativeSeparators(QFileInfo(chosen->trimmed()).absoluteFilePath()));
}

bool JobMenu::OpenJobFile(const QString& path)
{
    // Checked here as well as in OpenJob, because the recent items and ReopenLastJob come straight
    // to this method.
    if (RefusedInMultiFileMode(QStringLiteral("open a job")))
        return false;
    if (!QFileInfo(path).isFile()) {
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("The job file '") + path +
                                      QStringLiteral("' is not there any more; it is taken off the recent jobs."));
        Forget(path);
        return false;
    }
    QString problem;
    // The file is read completely before the state is touched, so an unreadable job leaves the
    // current one in place. Its path also stays on the recent list, unlike that of a missing file.
    const std::optional<JobFile> job = ReadJobFile(path, &problem);
    if (!job) {
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Critical, problem);
        return false;
    }
    // A failure here only concerns the folder's saved copy, so the user is warned and opening goes
    // on.
    if (!UseJobFile(state_, *job))
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("The job is open, but it could not be saved as this folder's job in '") +
                                      state_.Shell.FileNames[kSavedInputsFile] + QStringLiteral("'."));
    Remember(path);
    // Must follow UseJobFile, as it examines the luminaire now in the state. A missing luminaire
    // does not fail the opening: the callback gets false, but the method still returns true.
    const bool ready = JobLuminaireAvailable(state_);
    if (!ready)
        desktop_.messages->Inform(kApplicationTitle, MessageIcon::Warning,
                                  QStringLiteral("The job's luminaire '") + state_.Luminaire.CurrentITable +
                                      QStringLiteral("' cannot be found: choose it with File > Open I-Table..."));
    if (opened_)
        opened_(ready);
    return true;
}

void JobMenu::ReopenLastJob()
{
    const Places places = ReadPlaces(PlacesPath(state_.Shell));
    if (places.RecentJobs.isEmpty())
        return;
    // Only the first entry is considered; if its file is gone, the next one is not tried.
    const QString last = places.RecentJobs.first();
    if (!QFileInfo(last).isFile()) {
        Forget(last);  // quietly: nothing of it was in use
        return;
    }
    OpenJobFile(last);
}

void JobMenu::Remember(const QString& path)
{
    const QString file = PlacesPath(state_.Shell);
    Places places = ReadPlaces(file);
    AddRecentJob(places, path);
    WritePlaces(file, places);
    // Must come after WritePlaces, because the rebuild reads the list back from the file.
    RebuildRecent();
}

void JobMenu::Forget(const QString& path)
{
    const QString file = PlacesPath(state_.Shell);
    Places places = ReadPlaces(file);
    RemoveRecentJob(places, path);
    WritePlaces(file, places);
    RebuildRecent();
}

void JobMenu::RebuildRecent()
{
    for (QAction* action : recent_) {
        menu_.removeAction(action);
        // Deletion is deferred because this can run inside the triggered signal of the very action
        // being removed, whose handler still holds the path in use.
        action->deleteLater();
    }
    recent_.clear();
    const Places places = ReadPlaces(PlacesPath(state_.Shell));
    int number = 0;
    for (const QString& path : places.RecentJobs) {
        ++number;
        QString shown = QFileInfo(path).fileName();
        // A single & would mark a shortcut key, so "A&B.lvj" as first entry becomes "&1 A&&B.lvj".
        // The name is appended after arg() has run, so a % in it is not taken as a placeholder.
        shown.replace(u'&', QStringLiteral("&&"));
        auto* action = new QAction(QStringLiteral("&%1 ").arg(number) + shown, &menu_);
        action->setObjectName(QStringLiteral("MnuRecentJob%1").arg(number));
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenJobFile(path); });
        menu_.insertAction(recentEnd_, action);
        recent_ << action;
    }
    recentEnd_->setVisible(!recent_.isEmpty());
}

} // namespace lumivia
