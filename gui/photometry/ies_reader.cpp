#include "ies_reader.h"

#include <QFileInfo>
#include <QMap>

#include <cmath>

namespace lumivia {

namespace {

QString FormatOf(const QString& firstLine)
{
    const QString id = firstLine.trimmed().toUpper();
    if (id.startsWith(QLatin1String("IESNA:LM-63-")) || id.startsWith(QLatin1String("IES:LM-63-")))
        return QStringLiteral("IES LM-63-") + id.mid(id.indexOf(QLatin1String("LM-63-")) + 6).trimmed();
    if (id == QLatin1String("IESNA91"))
        return QStringLiteral("IES LM-63-1991");
    return QStringLiteral("IES LM-63-1986");
}

bool Ascending(const std::vector<double>& angles)
{
    for (std::size_t k = 1; k < angles.size(); ++k)
        if (!(angles[k] > angles[k - 1]))
            return false;
    return true;
}

// The luminaire's name: the keyword fields in order of preference, else the first line of
// free text of a file without keywords, else the file name.
QString DescriptionOf(const QMap<QString, QString>& keywords, const QStringList& freeText, const QString& path)
{
    for (const char* key : {"LUMINAIRE", "LUMCAT", "TEST"}) {
        const QString value = keywords.value(QString::fromLatin1(key)).trimmed();
        if (!value.isEmpty())
            return value;
    }
    for (const QString& line : freeText)
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return QFileInfo(path).completeBaseName();
}

} // namespace

PhotometryRead ReadIesLines(const QString& path, const QStringList& lines)
{
    PhotometryRead read;
    PhotometrySource& source = read.Source;
    auto refuse = [&read, &path](const QString& problem) {
        read.Error = PhotometryError(path, problem);
        return read;
    };

    // Header: the version line, keyword lines ("[KEY] value") or, in the 1986 layout, free text.
    source.Format = FormatOf(lines.value(0));
    const bool versioned = source.Format != QLatin1String("IES LM-63-1986");
    QMap<QString, QString> keywords;
    QStringList freeText;
    int tiltLine = -1;
    for (int i = versioned ? 1 : 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1String("TILT="), Qt::CaseInsensitive)) {
            tiltLine = i;
            break;
        }
        if (line.startsWith(u'[') && line.indexOf(u']') > 0) {
            const QString key = line.mid(1, line.indexOf(u']') - 1).trimmed().toUpper();
            if (!keywords.contains(key))
                keywords.insert(key, line.mid(line.indexOf(u']') + 1));
        } else {
            freeText << line;
        }
    }
    if (tiltLine < 0)
        return refuse(QStringLiteral("no TILT= line."));
    source.Description = DescriptionOf(keywords, freeText, path);

    NumberStream numbers(lines.mid(tiltLine + 1));
    double value = 0.0;
    auto next = [&numbers, &value](const QString& what) { return numbers.Next(value, what); };

    // The lamp's output against tilt does not change the intensities as measured; the
    // block is read so that the values after it are found, and is not applied.
    const QString tilt = lines[tiltLine].trimmed().mid(5).trimmed();
    if (tilt.compare(QLatin1String("INCLUDE"), Qt::CaseInsensitive) == 0) {
        if (!next(QStringLiteral("lamp-to-luminaire geometry of the TILT block")))
            return refuse(numbers.Problem());
        if (!next(QStringLiteral("number of tilt angles")))
            return refuse(numbers.Problem());
        const double pairs = value;
        if (pairs < 1 || pairs != std::floor(pairs) || pairs > 1000)
            return refuse(QStringLiteral("the TILT block gives %1 tilt angles.").arg(pairs));
        for (int k = 0; k < 2 * static_cast<int>(pairs); ++k)
            if (!next(k < pairs ? QStringLiteral("tilt angles") : QStringLiteral("tilt multiplying factors")))
                return refuse(numbers.Problem());
        source.Notes << QStringLiteral("TILT=INCLUDE: the lamp tilt factors were read and not applied "
                                       "(the intensities are used as measured).");
    } else if (tilt.compare(QLatin1String("NONE"), Qt::CaseInsensitive) != 0) {
        if (tilt.isEmpty())
            return refuse(QStringLiteral("the TILT= line names neither NONE, INCLUDE nor a file."));
        source.Notes << QStringLiteral("TILT=%1: the tilt file was not needed and not applied "
                                       "(the intensities are used as measured).").arg(tilt);
    }

    // Lamp line: lamps, lumens per lamp, multiplier, vertical and horizontal angle counts,
    // photometric type, units, width, length, height. Then ballast factor, a field
    // without effect here, input watts.
    double field[13] = {};
    static const char* const names[13] = {
        "number of lamps", "lumens per lamp", "candela multiplier", "number of vertical angles",
        "number of horizontal angles", "photometric type", "units type", "luminous width",
        "luminous length", "luminous height", "ballast factor", "ballast-lamp factor or file type",
        "input watts"};
    for (int k = 0; k < 13; ++k) {
        if (!next(QString::fromLatin1(names[k])))
            return refuse(numbers.Problem());
        field[k] = value;
    }
    const double lamps = field[0];
    const double lumensPerLamp = field[1];
    const double multiplier = field[2];
    const double verticalCount = field[3];
    const double horizontalCount = field[4];
    const double type = field[5];
    source.InputWatts = field[12] > 0 && std::isfinite(field[12]) ? field[12] : 0.0;
    if (type == 2 || type == 3)
        return refuse(QStringLiteral("type %1 photometry (photometric type %2) cannot be converted; "
                                     "an I-table needs type C photometry.")
                          .arg(type == 2 ? QStringLiteral("B") : QStringLiteral("A"))
                          .arg(type));
    if (type != 1)
        return refuse(QStringLiteral("the photometric type is %1; 1 (type C) is expected.").arg(type));
    if (verticalCount < 2 || verticalCount != std::floor(verticalCount) || verticalCount > 100000)
        return refuse(QStringLiteral("the number of vertical angles is %1.").arg(verticalCount));
    if (horizontalCount < 1 || horizontalCount != std::floor(horizontalCount) || horizontalCount > 100000)
        return refuse(QStringLiteral("the number of horizontal angles is %1.").arg(horizontalCount));
    if (!(multiplier > 0))
        return refuse(QStringLiteral("the candela multiplier is %1; it must be above 0.").arg(multiplier));
    // Absolute photometry (LM-63-2002 on) gives -1 lumens: the candela are the luminaire's own.
    if (lumensPerLamp == -1) {
        source.StatedLumens = 0.0;
    } else if (lumensPerLamp > 0 && lamps > 0) {
        source.StatedLumens = lamps * lumensPerLamp;
    } else {
        return refuse(QStringLiteral("the lamps and lumens per lamp are %1 and %2; both must be above 0, "
                                     "or the lumens -1 for absolute photometry.").arg(lamps).arg(lumensPerLamp));
    }

    PhotometricGrid& grid = source.Grid;
    const int nv = static_cast<int>(verticalCount);
    const int nh = static_cast<int>(horizontalCount);
    for (int k = 0; k < nv; ++k) {
        if (!next(QStringLiteral("vertical angles")))
            return refuse(numbers.Problem());
        grid.GammaAngles.push_back(value);
    }
    for (int k = 0; k < nh; ++k) {
        if (!next(QStringLiteral("horizontal angles")))
            return refuse(numbers.Problem());
        grid.CAngles.push_back(value);
    }
    if (!Ascending(grid.GammaAngles) || grid.GammaAngles.front() < 0 || grid.GammaAngles.back() > 180)
        return refuse(QStringLiteral("the vertical angles must rise from 0-180 degrees."));
    if (!Ascending(grid.CAngles))
        return refuse(QStringLiteral("the horizontal angles must rise."));

    // Horizontal angles (the C-planes of type C photometry) and the symmetry they declare.
    const double first = grid.CAngles.front();
    const double last = grid.CAngles.back();
    if (nh == 1)
        grid.Symmetry = DeclaredSymmetry::Rotational;
    else if (SameAngle(first, 0) && SameAngle(last, 90))
        grid.Symmetry = DeclaredSymmetry::Quadrant;
    else if (SameAngle(first, 0) && SameAngle(last, 180))
        grid.Symmetry = DeclaredSymmetry::AboutC0C180;
    else if (SameAngle(first, 90) && SameAngle(last, 270))
        grid.Symmetry = DeclaredSymmetry::AboutC90C270;
    else if (SameAngle(first, 0) && last > 180 && last <= 360 + 1e-6)
        grid.Symmetry = DeclaredSymmetry::None;
    else
        return refuse(QStringLiteral("horizontal angles from %1 to %2 degrees are not a type C layout "
                                     "(0-0, 0-90, 0-180, 90-270 or 0 to above 180).")
                          .arg(first)
                          .arg(last));

    for (int h = 0; h < nh; ++h) {
        std::vector<double> plane;
        for (int v = 0; v < nv; ++v) {
            if (!next(QStringLiteral("candela values (%1 x %2)").arg(nh).arg(nv)))
                return refuse(numbers.Problem());
            if (value < 0)
                return refuse(QStringLiteral("a negative candela value (%1) at horizontal angle %2, "
                                             "vertical angle %3.")
                                  .arg(value)
                                  .arg(grid.CAngles[h])
                                  .arg(grid.GammaAngles[v]));
            // A multiplier may take a value past what a number holds; the flux of such a
            // table would read as no light at all.
            if (!std::isfinite(value * multiplier))
                return refuse(QStringLiteral("the candela multiplier %1 takes the intensity %2 at horizontal angle "
                                             "%3, vertical angle %4 out of range.")
                                  .arg(multiplier)
                                  .arg(value)
                                  .arg(grid.CAngles[h])
                                  .arg(grid.GammaAngles[v]));
            plane.push_back(value * multiplier);
        }
        grid.Candela.push_back(std::move(plane));
    }
    read.Ok = true;
    return read;
}

} // namespace lumivia
