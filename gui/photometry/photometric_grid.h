#pragma once
// A luminaire's intensity distribution as a photometric file gives it: C-planes, gamma
// angles and the candela at each node, with the symmetry the file declares. Intensities
// between nodes are bilinear, circular in C and zero outside the measured gamma range.
#include <vector>

namespace lumivia {

// Every format read here counts C (IES: the horizontal angle H) counter-clockwise seen
// from above, as the I-table does; only the zero direction differs between files.
enum class DeclaredSymmetry {
    None,          // every plane of the turn is given
    Rotational,    // one plane serves every C
    Quadrant,      // C 0-90 given; mirrored about the C 0-180 and the C 90-270 planes
    AboutC0C180,   // C 0-180 given; C and 360 - C alike
    AboutC90C270,  // C 90-270 (or 270-90 through 0) given; C and 180 - C alike
};

struct PhotometricGrid {
    std::vector<double> CAngles;                 // degrees, in the file's order
    std::vector<double> GammaAngles;             // degrees, ascending, within 0-180
    std::vector<std::vector<double>> Candela;    // [plane][gamma]
    DeclaredSymmetry Symmetry = DeclaredSymmetry::None;
};

// The distribution over a whole turn: the declared symmetry unfolded, the planes sorted
// in [0, 360). Fluxes are exact integrals of the bilinear interpolation, in lumens when
// the values are candela.
class FullDistribution {
public:
    explicit FullDistribution(const PhotometricGrid& grid);

    double IntensityAt(double c, double gamma) const;
    double Flux() const;
    // The flux of the sector that runs counter-clockwise from cFrom to cTo (at most a turn).
    double SectorFlux(double cFrom, double cTo) const;

    const std::vector<double>& Planes() const { return planes_; }

private:
    // Integral of I sin(gamma) d(gamma) at any C, linear between the planes.
    double PlaneIntegralAt(double c) const;
    // The planes around c: lower index, upper index and the weight of the upper one.
    void Bracket(double c, int& lower, int& upper, double& weight) const;

    std::vector<double> planes_;
    std::vector<double> gammas_;
    std::vector<std::vector<double>> values_;
    std::vector<double> planeIntegrals_;
};

// An angle brought into [0, 360).
double WrapDegrees(double angle);

} // namespace lumivia
