#pragma once
// The upward waste light ratio of an I-table file at an upcast angle, with its cache.
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace lumivia {

struct Desktop;
struct ShellState;

// Errors of ComputeUwlr, shown as "Error <n> encountered during calculation of UWLR".
enum UwlrError : int {
    kUwlrNoFile = 3,          // the I-table file does not exist
    kUwlrBadUpcast = 4,       // upcast outside -180 to 180 degrees
    kUwlrBadTable = 5,        // the I-table fails the layout check
    kUwlrUnreadableValue = 6, // a value of the table cannot be read
};

QString UwlrErrorText(int error);

// The share in percent of the luminaire's flux above the horizontal when it is tilted by
// `upcast` degrees. `cachePrefix` is the cache path without "dat" (UwlrFilePrefix).
// Results are cached per file (its whole path, time stamp, size and content hash) and
// upcast, except for library luminaires (names beginning with "#"). On an error nullopt,
// with the layout check's messages and the error's in the notices. The scratch copy of the
// table goes into a folder of its own in the system's temporary folder.
Reported<std::optional<float>> ComputeUwlr(const QString& cachePrefix, const QString& iTablePath, float upcast);

// The same, showing its messages at once, for the calculation runs.
std::optional<float> ComputeUwlr(const Desktop& desktop, ShellState& shell, const QString& cachePrefix,
                                 const QString& iTablePath, float upcast);

} // namespace lumivia
