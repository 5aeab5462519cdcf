#pragma once
// Small IES LM-63 and EULUMDAT files for the import tests, with intensities from a
// function of the file's own C (horizontal) angle and gamma (vertical) angle.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lumivia::test {

using Distribution = std::function<double(double c, double gamma)>;

inline std::vector<double> Steps(double from, double to, double step)
{
    std::vector<double> angles;
    for (double a = from; a <= to + 1e-9; a += step)
        angles.push_back(a);
    return angles;
}

inline QString Numbers(const std::vector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 10);
    return texts.join(u' ');
}

struct IesFile {
    QString version = QStringLiteral("IESNA:LM-63-2002");
    QStringList keywords{QStringLiteral("[TEST] T-1"), QStringLiteral("[LUMINAIRE] TEST ROAD LUMINAIRE")};
    QString tilt = QStringLiteral("TILT=NONE");
    QStringList tiltBlock;
    double lamps = 1;
    double lumens = 1000;    // per lamp; -1 for absolute photometry
    double multiplier = 1;
    int type = 1;            // 1 C, 2 B, 3 A
    std::vector<double> vertical = Steps(0, 180, 2.5);
    std::vector<double> horizontal = Steps(0, 355, 5);
    Distribution candela = [](double, double) { return 100.0; };  // file values before the multiplier

    QStringList Lines() const
    {
        QStringList lines;
        if (!version.isEmpty())
            lines << version;
        lines << keywords << tilt << tiltBlock;
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 2 0.5 0.3 0")
                     .arg(lamps).arg(lumens).arg(multiplier).arg(vertical.size()).arg(horizontal.size()).arg(type);
        lines << QStringLiteral("1.0 1.0 60");
        lines << Numbers(vertical) << Numbers(horizontal);
        for (double h : horizontal) {
            std::vector<double> plane;
            for (double v : vertical)
                plane.push_back(candela(h, v));
            lines << Numbers(plane);
        }
        return lines;
    }
};

// The C-angles the EULUMDAT symmetry indicator stores, in file order.
inline std::vector<double> LdtStoredPlanes(int symmetry, const std::vector<double>& all)
{
    const int mc = static_cast<int>(all.size());
    std::vector<double> stored;
    switch (symmetry) {
    case 1: stored = {all[0]}; break;
    case 2: stored.assign(all.begin(), all.begin() + mc / 2 + 1); break;
    case 3:
        for (int k = 0; k <= mc / 2; ++k)
            stored.push_back(all[(3 * mc / 4 + k) % mc]);
        break;
    case 4: stored.assign(all.begin(), all.begin() + mc / 4 + 1); break;
    default: stored = all;
    }
    return stored;
}

struct LdtFile {
    int symmetry = 0;
    double planeStep = 5;
    std::vector<double> gammas = Steps(0, 180, 2.5);
    double lamps = 1;        // negative: absolute photometry
    double flux = 1000;      // total lamp flux of the first set
    double conversion = 1;
    Distribution intensity = [](double, double) { return 100.0; };  // cd per 1000 lm

    QStringList Lines() const
    {
        const std::vector<double> planes = Steps(0, 360 - planeStep, planeStep);
        QStringList lines{QStringLiteral("Test Lighting Ltd"), QStringLiteral("3"), QString::number(symmetry),
                          QString::number(planes.size()), QString::number(planeStep),
                          QString::number(gammas.size()), QStringLiteral("0"), QStringLiteral("RPT-1"),
                          QStringLiteral("TEST LDT LUMINAIRE"), QStringLiteral("TL-1"), QStringLiteral("test.ldt"),
                          QStringLiteral("2024")};
        for (int k = 0; k < 9; ++k)
            lines << QStringLiteral("100");
        lines << QStringLiteral("100") << QStringLiteral("100") << QString::number(conversion) << QStringLiteral("0");
        lines << QStringLiteral("1") << QString::number(lamps) << QStringLiteral("LED") << QString::number(flux)
              << QStringLiteral("4000") << QStringLiteral("70") << QStringLiteral("50");
        for (int k = 0; k < 10; ++k)
            lines << QStringLiteral("0.5");
        for (double c : planes)
            lines << QString::number(c);
        for (double g : gammas)
            lines << QString::number(g);
        for (double c : LdtStoredPlanes(symmetry, planes))
            for (double g : gammas)
                lines << QString::number(intensity(c, g), 'g', 10);
        return lines;
    }
};

} // namespace lumivia::test
