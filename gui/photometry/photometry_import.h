#pragma once
// Import of a manufacturer's photometric file (IES LM-63 or EULUMDAT) as an I-table:
// read, find the street side, turn, normalise to the lamp lumens, resample, and say what
// was done.
#include "intensity_table.h"
#include "photometry_source.h"
#include "street_side.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumivia {

struct PhotometryImportOptions {
    std::optional<int> Turn;       // 0, 90, 180 or 270; from the street side when empty
    std::optional<double> Lumens;  // lamp lumens to normalise by; from the file when empty
};

enum class PhotometryImportStatus {
    Converted,    // Table holds the I-table
    NeedsLumens,  // the intensities give more flux than the lamp lumens stated: choose
    Refused,      // Error says why
};

struct PhotometryImport {
    PhotometryImportStatus Status = PhotometryImportStatus::Refused;
    QString Error;             // names the file and the problem (Refused, NeedsLumens)
    QString Path;
    PhotometrySource Source;
    StreetSide Street;
    int AutomaticTurn = 0;
    int Turn = 0;
    bool TurnChosen = false;
    double SourceFlux = 0.0;   // lumens given by the file's intensities
    double Lumens = 0.0;       // the lamp lumens the table is normalised by
    bool LumensChosen = false;
    IntensityTable Table;      // all 52 planes filled; SymmetryFlag 1 means 27 are written
    double TableFlux = 0.0;    // the I-table's flux in lumens per 1000 lamp lumens

    bool Absolute() const { return Source.StatedLumens <= 0.0; }
    // The stated lamp lumens are below the flux of the intensities (beyond 1 % for
    // measurement and integration).
    bool OutputAboveLamp() const;
    double LampFluxKlm() const { return Lumens / 1000.0; }
};

PhotometryImport ImportPhotometry(const QString& path, const PhotometryImportOptions& options = {});

// What was done, one fact a line: format, luminaire, symmetry, street side, turn, the flux
// figures and the I-table's form.
QStringList PhotometryImportSummary(const PhotometryImport& import);

// The I-table beside its source: same folder and name, extension ".cie".
QString DefaultITablePath(const QString& sourcePath);

} // namespace lumivia
