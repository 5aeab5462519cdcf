#pragma once
// The luminaire description: what the dialog shows for each source of I-table, the checks
// of its OK button in their order, and the per-luminaire extra data of library luminaires.
#include "app_state.h"
#include "platform/desktop.h"
#include "safe_write.h"

#include <QString>

#include <functional>
#include <optional>

namespace lumivia {

// What the dialog is loaded with. `values` holds the texts and numbers its fields show;
// the global state is changed by OK only (IPRating excepted, which the options set).
struct LumDescLoad {
    LuminaireState values;
    // A flux remembered for this luminaire: its history record, its library entry, or the
    // last confirmed luminaire when that was the same one. Without one the flux field
    // starts empty: another luminaire's flux is no guess for this one. The input power
    // field shows values.InputPower when it is above 0 (known) and is empty otherwise.
    bool fluxKnown = false;
    // Multi-file mode: every file of the set brings its own flux and power to the run, so
    // the set's description has neither.
    bool perFileFigures = false;
    QString header;          // "Header line read from I-Table file:"
    bool library = false;    // a library luminaire: header hidden, texts fixed
    QString problem;         // a message to show after loading (a damaged file), or empty
};

// Multi-file mode: the description kept in the multi-file settings file, or the defaults.
// A file: its header line, then the history record of the same path (letter case
// ignored). A library luminaire: its I-table extracted to "#" + code in the application
// folder, the library description and the extra-data file (its own flux, maintenance
// factor, upcast angle and input power when the entry keeps them).
LumDescLoad LoadLumDesc(const AppState& state);

// "SLPH" + the 4-digit code + ".dat" in the application folder.
QString ExtraDataPath(const ShellState& shell, int code);
// One line: "stores code",light source,classification type,IP rating,flux,maintenance
// factor,upcast angle,input power. The four numbers after the IP rating came later; each
// may be empty (not known), and the input power is left off when it is not known.
QString ExtraDataLine(const LuminaireState& lum);

// What an extra-data file says of its luminaire beyond the four first fields: each figure
// only when the file gives it.
struct ExtraFigures {
    std::optional<float> flux;         // kilolumens
    std::optional<float> maintFactor;
    std::optional<float> upcast;       // degrees
    std::optional<float> inputPower;   // watts
};

// The line with the four first fields of `lum` and only the figures given.
QString ExtraDataLine(const LuminaireState& lum, const ExtraFigures& figures);

// Reads StoresCode, LightSource, LumClassType and IPRating, and the figures the line
// goes on with (older files stop after the IP rating); nullopt (values untouched) when
// the file is missing or unreadable.
std::optional<ExtraFigures> ReadExtraData(const QString& path, LuminaireState& lum);

// The fields as the user left them.
struct LumDescInput {
    QString description;
    QString lampType;
    QString storesCode;
    QString flux;
    QString maintFactor;
    QString upcast;
    QString inputPower;      // may be empty: the power is not known
    int ipRating = 0;        // 5, 6, or 0 when neither option is chosen
    int lightSource = -1;    // the first chosen option, -1 none
};

enum class LumDescField { None, Flux, MaintFactor, Upcast, Description, LampType, StoresCode, InputPower };

// The refusal of an input power field that holds something other than a number of watts
// above 0 and up to kMostInputPower.
QString InputPowerRangeText();

// "[ Maximum Maintenance Factor = 0.7 ]" for IP5x, "... 0.8 ]" for IP6x, empty otherwise.
QString IpLimitText(int ipRating);

// OK: the checks in order (messages 8, 35, 50, 36, 51, 52, 37, the input power, 53 and the
// comma guard), each passing value stored at once (in multi-file mode there is no flux or
// power to check: each file brings its own); then, outside multi-file mode, the extra-data file of
// a library luminaire, the I-table check, the history and the upward waste light ratio
// (`status` shows the progress text and clears it). Returns the field to select after a
// failure, or None when the dialog may close, with the messages the dialog shows: a
// failure's, and the warnings of files that could not be written.
// A number field holding anything but one complete number gets its field's range
// message. The comma guard is for typed texts: a library luminaire's description and
// lamp type are the library's and are taken as they are.
Reported<LumDescField> ConfirmLumDesc(AppState& state, const LumDescInput& input,
                                      const std::function<void(const QString&)>& status = {},
                                      WriteFault fault = WriteFault::None);

} // namespace lumivia
