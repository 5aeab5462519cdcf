#pragma once
// A luminaire's own lamp flux and input power, for the runs that take many luminaires at once
// (multi-file runs and rankings): each product is calculated with its own flux, never with
// the flux of the luminaire described last.
#include "app_state.h"

#include <QString>

#include <optional>

namespace lumivia {

// Where a figure was found, in the order the places are asked.
enum class FigureSource {
    None,
    Library,         // the library entry's own data ("#" and its code)
    Description,     // the current luminaire's description, when it is of the same file
    LuminairesUsed,  // the description remembered for the file in the history
    PhotometryFile,  // the IES or EULUMDAT file itself
};

// "library", "description", "luminaires used", "IES/LDT file"; empty for None.
QString FigureSourceText(FigureSource source);

struct LuminaireFigures {
    std::optional<float> Flux;   // kilolumens; none when no place knows it
    FigureSource FluxFrom = FigureSource::None;
    float InputPower = 0.0f;     // watts; 0 when no place knows it
    FigureSource PowerFrom = FigureSource::None;

    bool PowerKnown() const { return InputPower > 0.0f; }
};

// "10.58 Klms (IES/LDT file), 76.7 W (IES/LDT file)"; "power not known" for a power no place
// knows.
QString FiguresText(const LuminaireFigures& figures);
// "10.58 Klms, 76.7 W" or "10.58 Klms, power not known".
QString FiguresShortText(const LuminaireFigures& figures);

// What a photometric file states of its luminaire: the lamp lumens its table was normalised
// by (kilolumens) and its input power (watts, 0 when none).
struct StatedFigures {
    double FluxKlm = 0.0;
    double InputPower = 0.0;
};

// The flux and power of the luminaire `named` (a file path as the run names it, or "#" and
// a library code), each from the first place that knows it: the library entry, the current
// luminaire's description when `described` is of the same file, the history of luminaires
// used, then what the photometric file states (`stated`, for IES and EULUMDAT files). Paths
// are compared as the history compares them (letter case and surrounding blanks ignored),
// relative ones taken in the application folder.
LuminaireFigures FindLuminaireFigures(const ShellState& shell, const LibraryState& library, const QString& named,
                                      const LuminaireState* described,
                                      const std::optional<StatedFigures>& stated = std::nullopt);

// The refusal of a luminaire whose flux no place knows.
QString UnknownFluxText(const QString& named);

} // namespace lumivia
