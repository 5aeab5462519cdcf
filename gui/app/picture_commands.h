#pragma once
// lumivia-tools' picture commands, drawn by the same code as the program's windows:
//   plot-polar ITABLE OUT        the polar intensity curves of an I-table
//   plot-luminance VELOUT OUT    the luminance map of an engine report
// The format follows OUT's extension: .png, .svg or .pdf.
#include <QStringList>
#include <QTextStream>

namespace lumivia {

bool IsPictureCommand(const QString& command);

// Runs it with the arguments after the command name; the exit status (0 written, 1 refused
// or failed, 2 wrong usage).
int RunPictureCommand(const QString& command, const QStringList& args, QTextStream& out, QTextStream& err);

QString PictureCommandsUsage();

} // namespace lumivia
