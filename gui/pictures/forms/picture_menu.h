#pragma once
// The pictures that the main window's reports carry: the polar curves with View > I-Table
// with Angles and I-Table as in File/Library, the luminance map with View > VELOUT Files.
#include "app_state.h"
#include "forms/photometry_menu.h"
#include "intensity_table.h"
#include "platform/desktop.h"

namespace lumivia {

// The main window's slots that the pictures fill: the I-table report with its polar curves
// replaces the photometric data's own, hence the photometry slots underneath.
struct PictureSlots : PhotometrySlots {
    // The luminance map of a kept engine report, offered with View > VELOUT Files; nullopt
    // for a report without a luminance distribution.
    std::function<std::optional<ReportPicture>(const QString& veloutPath)> VeloutPicture;
};

// Fills ShowITable (the I-table report with its polar curves) and VeloutPicture.
// `desktop` and `state` must outlive the slots.
void AddPictureForms(PictureSlots& children, const Desktop& desktop, AppState& state);

// The polar curves of an I-table as the picture of its report.
// `owner` names the luminaire in the picture's file name ("Lum3 - polar curves").
ReportPicture PolarReportPicture(const Desktop& desktop, const IntensityTable& table, const QString& owner = QString());

// The luminance map of an engine report; nullopt when the report holds no distribution.
std::optional<ReportPicture> LuminanceReportPicture(const Desktop& desktop, const QString& veloutPath);

} // namespace lumivia
