/*
 * Connects picture drawing to the main window's reports. AddPictureForms fills two slots with
 * functions that build a picture when a report is opened. Both end in ReportPictureWithWindow,
 * which adds the button and the window, and NamedFor ties the picture to its luminaire or report
 * file.
 */
#include "forms/picture_menu.h"

#include "forms/frm_picture.h"
#include "itable_report.h"
#include "luminance_map.h"
#include "places.h"
#include "polar_diagram.h"

#include <QFileInfo>

namespace lumivia {

ReportPicture PolarReportPicture(const Desktop& desktop, const IntensityTable& table, const QString& owner)
{
    const PolarDiagram diagram = MakePolarDiagram(table);
    return ReportPictureWithWindow(desktop, NamedFor(PolarPicture(diagram), owner), QStringLiteral("&Polar Curves..."),
                                   QStringLiteral("Polar Curves - ") + diagram.description);
}

std::optional<ReportPicture> LuminanceReportPicture(const Desktop& desktop, const QString& veloutPath)
{
    const LuminanceMapRead read = ReadLuminanceMap(veloutPath);
    // A report that cannot be read and one without a usable distribution end alike: no picture,
    // and the reader's error text is not passed on.
    if (!read.Ok)
        return std::nullopt;
    return ReportPictureWithWindow(desktop, NamedFor(LuminanceMapPicture(read.Map), QFileInfo(veloutPath).fileName()), QStringLiteral("&Luminance Map..."),
                                   QStringLiteral("Luminance Map - ") + read.Map.title);
}

void AddPictureForms(PictureSlots& children, const Desktop& desktop, AppState& state)
{
    children.ShowITable = [&desktop, &state](QChar mode) {
        desktop.messages->Show(ShowITable(desktop, state, mode, [&desktop, &state](const IntensityTable& table) {
            // The current I-table is looked up when the report asks for its picture, not when the
            // slot is filled, so the name follows a later change of luminaire.
            return PolarReportPicture(desktop, table, LuminaireFileTitle(state.Luminaire.CurrentITable));
        }));
    };
    children.VeloutPicture = [&desktop](const QString& veloutPath) {
        return LuminanceReportPicture(desktop, veloutPath);
    };
}

} // namespace lumivia
