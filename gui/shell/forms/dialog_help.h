#pragma once
// F1 in any window of the program opens the help file at that window's own section. The
// windows are known by their object names (the forms' names); the report viewer answers F1
// itself, with the help context of its report.
#include "app_state.h"
#include "platform/desktop.h"

#include <QObject>
#include <QString>

class QWidget;

namespace lumivia {

// The help context of a window by its object name; 0 for a window without a section of its
// own (the help opens at the contents then).
int DialogHelpContext(const QString& objectName);

// The context for F1 pressed in `widget`: that of the nearest window, from the widget up
// through its parents, that has a section; 99 (the contents) when none has.
int HelpContextFor(const QWidget* widget);

// Installed on the application: answers F1 in every window but the report viewer.
class DialogHelpFilter : public QObject {
public:
    DialogHelpFilter(const Desktop& desktop, const ShellState& shell, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Desktop desktop_;
    const ShellState& shell_;
};

} // namespace lumivia
