#include "ldt_reader.h"

#include <QFileInfo>

#include <cmath>
#include <tuple>

namespace lumivia {

namespace {

// Header lines, 0-based: identification, type, symmetry, Mc, Dc, Ng, Dg, report, name,
// number, file, date/user, nine dimensions, DFF, LORL, conversion factor, tilt, lamp sets.
constexpr int kSymmetryLine = 2;
constexpr int kPlaneCountLine = 3;
constexpr int kGammaCountLine = 5;
constexpr int kNameLine = 8;
constexpr int kNumberLine = 9;
constexpr int kConversionLine = 23;
constexpr int kSetCountLine = 25;
constexpr int kLinesPerLampSet = 6;  // lamps, type, total flux, colour, rendering, watts

} // namespace

PhotometryRead ReadLdtLines(const QString& path, const QStringList& lines)
{
    PhotometryRead read;
    PhotometrySource& source = read.Source;
    source.Format = QStringLiteral("EULUMDAT");
    auto refuse = [&read, &path](const QString& problem) {
        read.Error = PhotometryError(path, problem);
        return read;
    };
    auto number = [&lines](int line, double& value) {
        QString text = lines.value(line).trimmed();
        text.replace(u',', u'.');
        bool ok = false;
        value = text.toDouble(&ok);
        return ok && std::isfinite(value);
    };
    auto needNumber = [&](int line, const QString& what, double& value) {
        if (line >= lines.size())
            return QStringLiteral("the file ends before the %1 (line %2).").arg(what).arg(line + 1);
        if (!number(line, value))
            return QStringLiteral("\"%1\" on line %2 where the %3 should be.")
                .arg(lines[line].trimmed()).arg(line + 1).arg(what);
        return QString();
    };

    double symmetryValue = 0;
    double mc = 0;
    double ng = 0;
    double conversion = 0;
    double sets = 0;
    for (const auto& [line, what, target] :
         {std::tuple{kSymmetryLine, "symmetry indicator", &symmetryValue},
          std::tuple{kPlaneCountLine, "number of C-planes", &mc},
          std::tuple{kGammaCountLine, "number of gamma angles", &ng},
          std::tuple{kConversionLine, "conversion factor", &conversion},
          std::tuple{kSetCountLine, "number of lamp sets", &sets}}) {
        const QString problem = needNumber(line, QString::fromLatin1(what), *target);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    const int symmetry = static_cast<int>(symmetryValue);
    if (symmetryValue != symmetry || symmetry < 0 || symmetry > 4)
        return refuse(QStringLiteral("the symmetry indicator is %1; 0 to 4 are defined.").arg(symmetryValue));
    if (mc < 1 || mc != std::floor(mc) || mc > 100000)
        return refuse(QStringLiteral("the number of C-planes is %1.").arg(mc));
    if (ng < 2 || ng != std::floor(ng) || ng > 100000)
        return refuse(QStringLiteral("the number of gamma angles is %1.").arg(ng));
    if (!(conversion > 0))
        return refuse(QStringLiteral("the conversion factor for the intensities is %1; it must be above 0.")
                          .arg(conversion));
    if (sets < 1 || sets != std::floor(sets) || sets > 1000)
        return refuse(QStringLiteral("the number of lamp sets is %1; at least one is needed.").arg(sets));

    // The intensities are per 1000 lm of the first (standard) lamp set. A negative lamp
    // count marks absolute photometry, whose flux field is then the luminaire's flux;
    // the arithmetic is the same.
    double lamps = 0;
    double setFlux = 0;
    for (const auto& [line, what, target] :
         {std::tuple{kSetCountLine + 1, "number of lamps", &lamps},
          std::tuple{kSetCountLine + 3, "total lamp flux", &setFlux}}) {
        const QString problem = needNumber(line, QString::fromLatin1(what), *target);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    if (!(setFlux > 0))
        return refuse(QStringLiteral("the lamp flux of the first lamp set is %1 lm; it must be above 0.")
                          .arg(setFlux));
    source.StatedLumens = setFlux;
    // The set's wattage is for the record only: a file without one still converts.
    if (double watts = 0; number(kSetCountLine + 6, watts) && watts > 0 && std::isfinite(watts))
        source.InputWatts = watts;
    if (lamps < 0)
        source.Notes << QStringLiteral("Absolute photometry (negative lamp count): the flux given, %1 lm, "
                                       "is the luminaire's.").arg(setFlux);

    source.Description = lines.value(kNameLine).trimmed();
    if (source.Description.isEmpty())
        source.Description = lines.value(kNumberLine).trimmed();
    if (source.Description.isEmpty())
        source.Description = QFileInfo(path).completeBaseName();

    // After the lamp sets: ten direct ratios, Mc C-angles, Ng gamma angles, intensities.
    const int dataLine = kSetCountLine + 1 + kLinesPerLampSet * static_cast<int>(sets);
    NumberStream numbers(lines.mid(dataLine), true);
    double value = 0;
    for (int k = 0; k < 10; ++k)
        if (!numbers.Next(value, QStringLiteral("direct ratios")))
            return refuse(numbers.Problem());
    const int planeCount = static_cast<int>(mc);
    const int gammaCount = static_cast<int>(ng);
    std::vector<double> cAngles;
    for (int k = 0; k < planeCount; ++k) {
        if (!numbers.Next(value, QStringLiteral("C-angles")))
            return refuse(numbers.Problem());
        cAngles.push_back(value);
    }
    PhotometricGrid& grid = source.Grid;
    for (int k = 0; k < gammaCount; ++k) {
        if (!numbers.Next(value, QStringLiteral("gamma angles")))
            return refuse(numbers.Problem());
        grid.GammaAngles.push_back(value);
    }
    for (int k = 1; k < gammaCount; ++k)
        if (!(grid.GammaAngles[k] > grid.GammaAngles[k - 1]))
            return refuse(QStringLiteral("the gamma angles must rise."));
    if (grid.GammaAngles.front() < 0 || grid.GammaAngles.back() > 180)
        return refuse(QStringLiteral("the gamma angles must lie within 0-180 degrees."));
    for (int k = 1; k < planeCount; ++k)
        if (!(cAngles[k] > cAngles[k - 1]) || cAngles[k] >= 360)
            return refuse(QStringLiteral("the C-angles must rise from 0 to below 360 degrees."));

    // The planes stored for each symmetry indicator, as indices into the C-angle list:
    //   0 no symmetry          all Mc planes, C 0 to 360 - Dc
    //   1 about the vertical   the first plane, serving every C
    //   2 about C 0-180        planes 1 to Mc/2 + 1, C 0 to 180
    //   3 about C 90-270       Mc/2 + 1 planes from plane 3 Mc/4 + 1 on, C 270 through 0 to 90
    //   4 about both planes    planes 1 to Mc/4 + 1, C 0 to 90
    int stored = planeCount;
    int start = 0;
    double expectFirst = 0;
    double expectLast = -1;
    switch (symmetry) {
    case 0: grid.Symmetry = DeclaredSymmetry::None; break;
    case 1: grid.Symmetry = DeclaredSymmetry::Rotational; stored = 1; break;
    case 2:
        grid.Symmetry = DeclaredSymmetry::AboutC0C180;
        stored = planeCount / 2 + 1;
        expectLast = 180;
        break;
    case 3:
        grid.Symmetry = DeclaredSymmetry::AboutC90C270;
        stored = planeCount / 2 + 1;
        start = 3 * planeCount / 4;
        expectFirst = 270;
        expectLast = 90;
        break;
    case 4:
        grid.Symmetry = DeclaredSymmetry::Quadrant;
        stored = planeCount / 4 + 1;
        expectLast = 90;
        break;
    }
    if ((symmetry == 2 || symmetry == 3) && planeCount % 2 != 0)
        return refuse(QStringLiteral("symmetry indicator %1 needs an even number of C-planes, not %2.")
                          .arg(symmetry).arg(planeCount));
    if ((symmetry == 3 || symmetry == 4) && planeCount % 4 != 0)
        return refuse(QStringLiteral("symmetry indicator %1 needs a number of C-planes divisible by 4, not %2.")
                          .arg(symmetry).arg(planeCount));
    for (int k = 0; k < stored; ++k)
        grid.CAngles.push_back(cAngles[(start + k) % planeCount]);
    if (symmetry != 1 && (!SameAngle(grid.CAngles.front(), expectFirst) ||
                          (expectLast >= 0 && !SameAngle(grid.CAngles.back(), expectLast))))
        return refuse(QStringLiteral("the C-planes stored for symmetry indicator %1 run from C %2 to C %3; "
                                     "the indicator calls for C %4 to C %5.")
                          .arg(symmetry)
                          .arg(grid.CAngles.front())
                          .arg(grid.CAngles.back())
                          .arg(expectFirst)
                          .arg(expectLast >= 0 ? expectLast : 360 - (360.0 / planeCount)));

    const double toCandela = conversion * setFlux / 1000.0;
    for (int c = 0; c < stored; ++c) {
        std::vector<double> plane;
        for (int g = 0; g < gammaCount; ++g) {
            if (!numbers.Next(value, QStringLiteral("intensities (%1 planes x %2 angles)").arg(stored).arg(gammaCount)))
                return refuse(numbers.Problem());
            if (value < 0)
                return refuse(QStringLiteral("a negative intensity (%1) at C %2, gamma %3.")
                                  .arg(value).arg(grid.CAngles[c]).arg(grid.GammaAngles[g]));
            if (!std::isfinite(value * toCandela))
                return refuse(QStringLiteral("the conversion factor %1 takes the intensity %2 at C %3, gamma %4 "
                                             "out of range.")
                                  .arg(conversion).arg(value).arg(grid.CAngles[c]).arg(grid.GammaAngles[g]));
            plane.push_back(value * toCandela);
        }
        grid.Candela.push_back(std::move(plane));
    }
    read.Ok = true;
    return read;
}

} // namespace lumivia
