#pragma once
// Running the engine: one program at a time from the application folder, waited for with a
// time limit on the monotonic clock while window events go on.
#include "app_state.h"
#include "platform/desktop.h"

#include <QString>

#include <cstdint>

namespace lumivia {

inline constexpr std::int32_t kEngineTimeLimit = 20;     // seconds
inline constexpr std::int32_t kTimedOutCode = 4444;
inline constexpr std::int32_t kTimedOutOverMidnightCode = 3333;

// Starts `command` (no shell, no arguments) in workingFolder and waits for it. `limit` is
// the time limit in whole seconds, measured on the clock's monotonic reading; on a
// time-out the program is killed and limit becomes 4444 (a wait across midnight is no
// different, so 3333 no longer arises). Returns false only when the program could not be
// started or watched.
bool RunAndWait(ProcessRunner& processes, Clock& clock, const QString& command,
                const QString& workingFolder, std::int32_t& limit, ProcessResult* ended = nullptr);

// Why an engine run gave no report to read, from how its process ended: that it could not
// be started, was killed by a signal or ended with a failure code (the engine's own codes
// name a job it could not read, a report it could not write). Empty when it ended normally.
QString EngineProcessFault(const QString& enginePath, const ProcessResult& ended);

// Who to tell about an engine that hangs: the first line of "Lumivia-Support.cfg" in the
// application folder, or the supplier in general.
QString SupportContact(const QString& appPath);

// "Program '<engine>' timed out! (<code>)" and the request to report it.
QString EngineTimeOutMessage(const QString& enginePath, std::int32_t code, const QString& contact);

// Shows the time-out message; the caller must then end the program.
void ShowEngineTimeOut(const Desktop& desktop, const ShellState& shell, std::int32_t code,
                       const QString& supportContact);

// A file of the run that could not be written (`problem` as the scratch writers give it):
// the message says which and why; the caller must then end the program.
QString RunFileFaultText(const QString& problem);
void ShowRunFileFault(const Desktop& desktop, const QString& problem);

enum class EngineRunStatus { Finished, StartFailed, TimedOut, InputNotWritten };

// Copies the job to the engine's input file and runs the engine with the 20-second limit.
// A time-out, or an input file that cannot be written, shows its message; the caller must
// then end the program. The report tells what the engine made of the job; `fault` (when
// given) says why there is none to read (see EngineProcessFault), and is empty when the
// engine ended normally.
EngineRunStatus RunEngine(const Desktop& desktop, const ShellState& shell, const QString& jobPath,
                          const QString& supportContact, QString* fault = nullptr);

} // namespace lumivia
