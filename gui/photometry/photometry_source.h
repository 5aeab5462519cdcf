#pragma once
// A photometric file as read: its format, the luminaire it describes, the lamp lumens it
// states and its intensities in candela on the file's own C-gamma grid.
#include "photometric_grid.h"

#include <QString>
#include <QStringList>

namespace lumivia {

struct PhotometrySource {
    QString Format;          // "IES LM-63-2002", "EULUMDAT", ...
    QString Description;     // the luminaire as the file names it
    PhotometricGrid Grid;    // candela for the stated lamp lumens (absolute: as measured)
    // Total lamp lumens the intensities belong to; 0 for absolute photometry, whose
    // intensities belong to the luminaire itself.
    double StatedLumens = 0.0;
    // Watts the luminaire draws as the file states them: an IES file's input watts, a
    // EULUMDAT file's wattage (with ballast) of the lamp set its intensities belong to.
    // 0 when the file gives none.
    double InputWatts = 0.0;
    QStringList Notes;       // what the reader passed over on purpose (tilt data)
};

struct PhotometryRead {
    bool Ok = false;
    QString Error;           // names the file and the problem
    PhotometrySource Source;
};

// Reads an IES LM-63 or EULUMDAT file; the format is told by the content (an IES file
// has a "TILT=" line), not by the extension.
PhotometryRead ReadPhotometryFile(const QString& path);

// What a file chosen as an I-table really is when it is a manufacturer's photometric file:
// "IES" for a ".ies" file or one with a TILT= line among its first lines, "EULUMDAT" for a
// ".ldt" file; empty for anything else (an I-table, or a file that is neither).
QString RawPhotometryKind(const QString& path);

// Angles read from a file that name the same direction.
inline bool SameAngle(double a, double b)
{
    return a - b < 1e-6 && b - a < 1e-6;
}

// "<file name>: <problem>", the form of every refusal.
QString PhotometryError(const QString& path, const QString& problem);

// A whitespace-separated number stream, as both formats carry their numbers.
class NumberStream {
public:
    // With decimalComma set, "0,5" reads as 0.5 (EULUMDAT files from some sources).
    explicit NumberStream(const QStringList& lines, bool decimalComma = false);
    // False at the end of the data or on text that is not a number; `what` names the
    // value for the message.
    bool Next(double& value, const QString& what);
    const QString& Problem() const { return problem_; }

private:
    QStringList tokens_;
    int next_ = 0;
    QString problem_;
};

} // namespace lumivia
