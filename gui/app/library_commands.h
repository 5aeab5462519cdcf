#pragma once
// lumivia-tools' library commands, through the same library code as the dialogs:
//   library-list [--app-folder DIR]
//   library-add CODE ITABLE --description TEXT --lamp TEXT [--app-folder DIR]
//   library-extract CODE OUT [--app-folder DIR]
//   library-delete CODE [--app-folder DIR]
#include <QStringList>
#include <QTextStream>

namespace lumivia {

// True when `command` is one of the library commands.
bool IsLibraryCommand(const QString& command);

// Runs it with the arguments after the command name; the exit status (0 done, 1 refused
// or failed, 2 wrong usage).
int RunLibraryCommand(const QString& command, const QStringList& args, QTextStream& out, QTextStream& err);

// The usage lines of the library commands.
QString LibraryCommandsUsage();

} // namespace lumivia
