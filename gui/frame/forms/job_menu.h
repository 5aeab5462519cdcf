#pragma once
// File > Open Job..., Save Job As... and the five most recent jobs: a job kept in a file of
// the user's choice (job_file.h), opened again as the program's own job and luminaire.
#include "app_state.h"
#include "platform/desktop.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace lumivia {

class JobMenu final : public QObject {
public:
    // The items go into `fileMenu` before `before`. `opened` is called after a job became
    // the program's own, with whether its luminaire can be shown as chosen.
    JobMenu(QMenu& fileMenu, QAction* before, AppState& state, const Desktop& desktop,
            std::function<void(bool luminaireReady)> opened);

    void SaveJobAs();
    void OpenJob();
    // Opens a job file; false (and told) when it cannot be used.
    bool OpenJobFile(const QString& path);
    // At start: the most recent job, when there is one; a job file that is gone is taken off
    // the list.
    void ReopenLastJob();

    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    const QList<QAction*>& RecentActions() const { return recent_; }

private:
    bool RefusedInMultiFileMode(const QString& what) const;
    void Remember(const QString& path);
    void Forget(const QString& path);
    void RebuildRecent();

    QMenu& menu_;
    QAction* before_;
    AppState& state_;
    const Desktop& desktop_;
    std::function<void(bool)> opened_;
    QAction* open_ = nullptr;
    QAction* save_ = nullptr;
    QAction* recentEnd_ = nullptr;
    QList<QAction*> recent_;
};

// Whether the job's luminaire can be used as chosen: its I-table file is there, or its
// library code is in the library.
bool JobLuminaireAvailable(const AppState& state);

} // namespace lumivia
