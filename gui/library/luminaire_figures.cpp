/*
 * Collects one luminaire's flux and input power by asking several places in a fixed order and
 * keeping the first positive value for each figure. The two figures are settled independently, so
 * flux may come from one place and power from another, each with its source recorded beside it.
 * The text functions then turn the result into a long form naming the sources or a short form
 * without them. Nothing here is written back: data read from files lands in scratch objects that
 * are dropped.
 */
#include "luminaire_figures.h"

#include "library_add.h"
#include "luminaire_choice.h"
#include "luminaire_description.h"
#include "luminaire_history.h"
#include "text_fields.h"

#include <QDir>

namespace lumivia {

namespace {

// The same file as the history compares keys: blanks around and letter case ignored, a
// relative name taken in the application folder.
bool SameFile(const ShellState& shell, const QString& a, const QString& b)
{
    // The comparison is purely textual: separators are unified and "." and ".." steps folded, so
    // "data\..\a.ies" and "a.ies" match, without asking the disk.
    const auto whole = [&shell](const QString& path) {
        return QDir::cleanPath(QDir::fromNativeSeparators(InAppFolder(shell, path.trimmed())));
    };
    // A blank `a` matches nothing, not even another blank, so a record or description without a
    // path cannot lend its figures.
    return !a.trimmed().isEmpty() && whole(a).compare(whole(b), Qt::CaseInsensitive) == 0;
}

// Six significant digits hide the noise of widening a float: 10.58 is held as about 10.5799999 and
// still prints as "10.58".
QString FluxNumber(float klm)
{
    return QString::number(static_cast<double>(klm), 'g', 6);
}

QString PowerNumber(float watts)
{
    return QString::number(static_cast<double>(watts), 'g', 6);
}

} // namespace

QString FigureSourceText(FigureSource source)
{
    switch (source) {
    case FigureSource::None: break;
    case FigureSource::Library: return QStringLiteral("library");
    case FigureSource::Description: return QStringLiteral("description");
    case FigureSource::LuminairesUsed: return QStringLiteral("luminaires used");
    case FigureSource::PhotometryFile: return QStringLiteral("IES/LDT file");
    }
    return {};
}

QString FiguresText(const LuminaireFigures& figures)
{
    QString text = figures.Flux ? FluxNumber(*figures.Flux) + QStringLiteral(" Klms (") +
                                      FigureSourceText(figures.FluxFrom) + u')'
                                : QStringLiteral("flux not known");
    if (figures.PowerKnown())
        text += QStringLiteral(", ") + PowerNumber(figures.InputPower) + QStringLiteral(" W (") +
                FigureSourceText(figures.PowerFrom) + u')';
    else
        text += QStringLiteral(", power not known");
    return text;
}

QString FiguresShortText(const LuminaireFigures& figures)
{
    QString text = figures.Flux ? FluxNumber(*figures.Flux) + QStringLiteral(" Klms") : QStringLiteral("flux not known");
    return text + QStringLiteral(", ") +
           (figures.PowerKnown() ? PowerNumber(figures.InputPower) + QStringLiteral(" W")
                                 : QStringLiteral("power not known"));
}

LuminaireFigures FindLuminaireFigures(const ShellState& shell, const LibraryState& library, const QString& named,
                                      const LuminaireState* described, const std::optional<StatedFigures>& stated)
{
    LuminaireFigures figures;
    // Each figure has its own guard, so a later place can fill a gap but never replace a value. If
    // the library gives 10.58 Klms and no power, and the description gives 76.7 W, the flux is
    // marked Library and the power Description. Zero or negative values count as not known.
    const auto take = [&figures](std::optional<float> flux, float power, FigureSource source) {
        if (!figures.Flux && flux && *flux > 0.0f) {
            figures.Flux = flux;
            figures.FluxFrom = source;
        }
        if (!figures.PowerKnown() && power > 0.0f) {
            figures.InputPower = power;
            figures.PowerFrom = source;
        }
    };
    if (IsLibraryChoice(named.trimmed())) {
        const int code = static_cast<int>(LeadingNumber(named.trimmed().mid(1)));
        LuminaireState entry;
        // An extra-data file is used only while its code is still in the library. `entry` receives
        // the texts ReadExtraData also sets; they are not needed here.
        if (FindLibraryEntry(library, code) != 0)
            if (const std::optional<ExtraFigures> extra = ReadExtraData(ExtraDataPath(shell, code), entry))
                take(extra->flux, extra->inputPower.value_or(0.0f), FigureSource::Library);
    }
    if (described && SameFile(shell, described->CurrentITable, named))
        take(described->LumFlux, described->InputPower, FigureSource::Description);
    // The history file is read from disk only when a figure is still missing. A missing or damaged
    // history has no records, so the search goes on to the stated figures.
    if (!figures.Flux || !figures.PowerKnown()) {
        const HistoryFile history = ReadHistory(shell.FileNames[kLuminairesUsedFile]);
        for (const QString& record : history.records) {
            if (!SameFile(shell, record.left(kHistoryKeyLength), named))
                continue;
            LuminaireState remembered;
            ApplyHistoryRecord(record, remembered);
            take(remembered.LumFlux, remembered.InputPower, FigureSource::LuminairesUsed);
            // The first record of the file settles the matter, even if it leaves a figure open;
            // later duplicates are not consulted.
            break;
        }
    }
    if (stated)
        take(static_cast<float>(stated->FluxKlm), static_cast<float>(stated->InputPower), FigureSource::PhotometryFile);
    return figures;
}

QString UnknownFluxText(const QString& named)
{
    return named + QStringLiteral(": no lamp flux is known for this luminaire (it is not in the library with one, "
                                  "no description of it is remembered, and it is no IES or EULUMDAT file that "
                                  "states one); describe it with File > Open I-Table... first.");
}

} // namespace lumivia
