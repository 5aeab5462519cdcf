/*
 * Turns the luminaire part of the application state into the strings of the panel. In multi-file
 * mode the table, flux and UWLR of the single luminaire are replaced by general wording, while the
 * other texts still come from it.
 */
#include "luminaire_texts.h"

#include "format_right.h"

namespace lumivia {

// The index is the position in the array, so the order is fixed and the upper limit must change
// with its length.
QString LightSourceName(int index)
{
    static const char* const names[] = {"MV", "MH", "HPS", "LPS", "T5", "CFL", "LED", "Other"};
    if (index < 0 || index > 7)
        return {};
    return QString::fromLatin1(names[index]);
}

namespace {

// "0.0#": one or two decimals.
QString OneOrTwoDecimals(float value)
{
    // Two decimals are written and one final zero is dropped: 0.85 stays, 0.80 becomes "0.8" and
    // 1.00 becomes "1.0".
    QString text = QString::number(static_cast<double>(value), 'f', 2);
    if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

} // namespace

LuminairePanelTexts PanelTexts(const AppState& state)
{
    const LuminaireState& lum = state.Luminaire;
    const bool multi = state.MultiFile.MultiFileMode != 0;
    LuminairePanelTexts texts;
    texts.iTable = multi ? QStringLiteral("Various files from ") + state.MultiFile.MultiFileFolder
                         : lum.CurrentITable;
    // In multi-file mode every file runs with its own lamp flux, not the description's.
    texts.flux = (multi ? QStringLiteral(" each file's own") : SignedSingleText(lum.LumFlux) + QStringLiteral(" Klms"))
               + QStringLiteral("      Maintenance Factor:  ")
               + OneOrTwoDecimals(lum.MaintFactor) + QStringLiteral("      Upcast Angle: ")
               + SignedSingleText(lum.UpcastAngle) + QStringLiteral(" \u00b0");
    texts.description = lum.LumDescription;
    texts.lampType = lum.LampType;
    texts.storesCode = lum.StoresCode;
    texts.uwlr = multi ? QStringLiteral("n/a")
                       : QString::number(static_cast<double>(lum.UwlrPercent), 'f', 2);
    texts.lightSource = LightSourceName(lum.LightSource);
    return texts;
}

} // namespace lumivia
