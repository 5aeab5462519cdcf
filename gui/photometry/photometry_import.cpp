#include "photometry_import.h"

#include "itable_resample.h"
#include "itable_writer.h"
#include "uwlr_geometry.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace lumivia {

namespace {

// Light output ratios up to this are measurement and integration noise, not an error.
constexpr double kLorTolerance = 1.01;

QString Lumens(double lumens)
{
    return QStringLiteral("%1 lm").arg(std::llround(lumens));
}

QString Percent(double ratio)
{
    return QString::number(ratio * 100.0, 'f', 1) + QStringLiteral(" %");
}

QString Degrees(double angle)
{
    return QString::number(angle) + QChar(0x00B0);
}

QString SymmetryText(const PhotometrySource& source)
{
    const PhotometricGrid& grid = source.Grid;
    const QString counts = QStringLiteral("%1 C-planes, %2 gamma angles %3-%4")
                               .arg(grid.CAngles.size())
                               .arg(grid.GammaAngles.size())
                               .arg(grid.GammaAngles.front())
                               .arg(Degrees(grid.GammaAngles.back()));
    QString kind;
    switch (grid.Symmetry) {
    case DeclaredSymmetry::None: kind = QStringLiteral("none"); break;
    case DeclaredSymmetry::Rotational: kind = QStringLiteral("about the vertical axis"); break;
    case DeclaredSymmetry::Quadrant: kind = QStringLiteral("about the C 0-180 and C 90-270 planes"); break;
    case DeclaredSymmetry::AboutC0C180: kind = QStringLiteral("about the C 0-180 plane"); break;
    case DeclaredSymmetry::AboutC90C270: kind = QStringLiteral("about the C 90-270 plane"); break;
    }
    return kind + QStringLiteral(" (") + counts + QStringLiteral(")");
}

} // namespace

bool PhotometryImport::OutputAboveLamp() const
{
    return !Absolute() && SourceFlux > Source.StatedLumens * kLorTolerance;
}

QString DefaultITablePath(const QString& sourcePath)
{
    const QFileInfo info(sourcePath);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".cie"));
}

PhotometryImport ImportPhotometry(const QString& path, const PhotometryImportOptions& options)
{
    PhotometryImport import;
    import.Path = path;
    if (options.Turn && *options.Turn != 0 && *options.Turn != 90 && *options.Turn != 180 && *options.Turn != 270) {
        import.Error = PhotometryError(path, QStringLiteral("the turn must be 0, 90, 180 or 270 degrees, not %1.")
                                                 .arg(*options.Turn));
        return import;
    }
    if (options.Lumens && !(*options.Lumens > 0.0 && std::isfinite(*options.Lumens))) {
        import.Error = PhotometryError(path, QStringLiteral("the lamp lumens to normalise by must be above 0."));
        return import;
    }
    PhotometryRead read = ReadPhotometryFile(path);
    if (!read.Ok) {
        import.Error = read.Error;
        return import;
    }
    import.Source = std::move(read.Source);

    const FullDistribution distribution(import.Source.Grid);
    import.SourceFlux = distribution.Flux();
    if (!std::isfinite(import.SourceFlux)) {
        import.Error = PhotometryError(
            path, QStringLiteral("the intensities are out of range: the luminaire's flux cannot be calculated from them."));
        return import;
    }
    if (!(import.SourceFlux > 0.0)) {
        import.Error = PhotometryError(path, QStringLiteral("the intensities give no light."));
        return import;
    }
    import.Street = DetectStreetSide(distribution);
    import.AutomaticTurn = import.Street.Found ? TurnForStreetSide(import.Street.Direction) : 0;
    import.TurnChosen = options.Turn.has_value();
    import.Turn = options.Turn.value_or(import.AutomaticTurn);

    import.LumensChosen = options.Lumens.has_value();
    if (options.Lumens) {
        import.Lumens = *options.Lumens;
    } else if (import.Absolute()) {
        // Absolute photometry: the luminaire's own flux is the lamp flux.
        import.Lumens = std::round(import.SourceFlux);
    } else if (import.OutputAboveLamp()) {
        import.Status = PhotometryImportStatus::NeedsLumens;
        import.Error = PhotometryError(
            path, QStringLiteral("the intensities give %1, more than the %2 of lamp lumens the file states "
                                 "(light output ratio %3); choose the lamp lumens to normalise by.")
                      .arg(Lumens(import.SourceFlux), Lumens(import.Source.StatedLumens),
                           Percent(import.SourceFlux / import.Source.StatedLumens)));
        return import;
    } else {
        import.Lumens = import.Source.StatedLumens;
    }

    ITableResample resampled =
        ResampleToITable(distribution, import.Source.Grid.Symmetry, import.Turn, import.Lumens);
    if (!resampled.Ok) {
        import.Error = PhotometryError(path, resampled.Problem + QStringLiteral(" Normalise by more lamp lumens."));
        return import;
    }
    import.Table = resampled.Table;
    import.Table.LumNumber = 1;
    import.Table.Description = ITableDescription(import.Source.Description);
    import.TableFlux = IntegrateUwlr(import.Table, 0.0f).Total;
    import.Status = PhotometryImportStatus::Converted;
    return import;
}

QStringList PhotometryImportSummary(const PhotometryImport& import)
{
    QStringList lines;
    lines << QStringLiteral("File: ") + QDir::toNativeSeparators(import.Path);
    if (import.Status == PhotometryImportStatus::Refused) {
        lines << QStringLiteral("Not converted: ") + import.Error;
        return lines;
    }
    const PhotometrySource& source = import.Source;
    lines << QStringLiteral("Format: ") + source.Format + QStringLiteral(", type C photometry");
    lines << QStringLiteral("Luminaire: ") + source.Description;
    lines << QStringLiteral("Symmetry in the file: ") + SymmetryText(source);
    const StreetSide& street = import.Street;
    if (street.Found)
        lines << QStringLiteral("Street side: C %1 of the file (%2; house side %3)")
                     .arg(street.Direction)
                     .arg(Lumens(street.StreetFlux), Lumens(street.HouseFlux));
    else
        lines << QStringLiteral("Street side: none clear (brightest half %1, opposite half %2)")
                     .arg(Lumens(street.StreetFlux), Lumens(street.HouseFlux));
    const int streetInFile = ((90 - import.Turn) % 360 + 360) % 360;
    QString turn = QStringLiteral("Turn: %1 ").arg(Degrees(import.Turn));
    if (import.TurnChosen)
        turn += QStringLiteral("(chosen; from the street side it would be %1)").arg(Degrees(import.AutomaticTurn));
    else if (street.Found)
        turn += QStringLiteral("(from the street side)");
    else
        turn += QStringLiteral("(no street side: the file's orientation kept)");
    lines << turn + QStringLiteral(": C %1 of the file is C 90 of the I-table (towards the road)").arg(streetInFile);

    if (import.Absolute())
        lines << QStringLiteral("Lamp lumens stated: none (absolute photometry)");
    else
        lines << QStringLiteral("Lamp lumens stated: ") + Lumens(source.StatedLumens);
    QString flux = QStringLiteral("Luminaire flux from the intensities: ") + Lumens(import.SourceFlux);
    if (!import.Absolute())
        flux += QStringLiteral(" (light output ratio %1)").arg(Percent(import.SourceFlux / source.StatedLumens));
    lines << flux;
    if (import.Status == PhotometryImportStatus::NeedsLumens) {
        lines << QStringLiteral("Normalised by: to be chosen (the intensities give more flux than the lamp "
                                "lumens stated)");
    } else {
        QString by = QStringLiteral("Normalised by: ") + Lumens(import.Lumens);
        if (import.LumensChosen)
            by += QStringLiteral(" (chosen)");
        else if (import.Absolute())
            by += QStringLiteral(" (the luminaire's own flux, offered as the lamp flux)");
        else
            by += QStringLiteral(" (the lamp lumens stated)");
        lines << by;
        lines << QStringLiteral("I-table: %1, flux %2 per 1000 lamp lumens (light output ratio %3)")
                     .arg(import.Table.SymmetryFlag == 1
                              ? QStringLiteral("27 C-planes (symmetric about its 90-270 plane)")
                              : QStringLiteral("52 C-planes"))
                     .arg(Lumens(import.TableFlux), Percent(import.TableFlux / 1000.0));
        lines << QStringLiteral("Lamp flux for the luminaire description: %1 klm")
                     .arg(QString::number(import.LampFluxKlm(), 'f', 3));
        if (source.InputWatts > 0.0)
            lines << QStringLiteral("Input power for the luminaire description: %1 W").arg(source.InputWatts);
    }
    lines << source.Notes;
    return lines;
}

} // namespace lumivia
