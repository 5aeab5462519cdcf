#pragma once
// The dialogs the main window opens that belong to other parts of the program. Each is a
// slot filled by the program when that part is built in; an empty slot makes the menu
// item say that the function is not available in this build. Tests fill them with fakes.
#include "platform/report_viewer.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace lumivia {

// An I-table saved by File > Import Photometry (IES/LDT)... that the user wants to open as
// the current luminaire, with the lamp flux the import normalised it by.
struct ImportedLuminaire {
    QString Path;
    double LampFluxKlm = 0.0;
};

struct ChildForms {
    // I-table selection (sets OpenCancelled when the user gives up).
    std::function<void()> GetFile;
    // Multi-file chooser (sets OpenCancelled when cancelled).
    std::function<void()> MultiFiles;
    // Luminaire description (sets LumDescBack when left with Back).
    std::function<void()> LumDesc;
    // Writes the multi-file luminaire description file.
    std::function<void()> WriteMultiFileDescription;
    std::function<void()> InsertLum;
    // Library list with the mode SelectLuminaire: 0 list, 2 delete, 3 change code number.
    std::function<void(int selectLuminaire)> ListLib;
    std::function<void(bool exportMode)> ImportExport;
    // I-table display: 'Y' with angles, 'N' as in the file or library.
    std::function<void(QChar mode)> ShowITable;
    std::function<void()> DisplayRtable;
    std::function<void()> JobAust;
    std::function<void()> JobNZ;
    // Spacing Calculation > Largest Compliant Spacing...: the search for the current job.
    std::function<void()> MaxSpacing;
    std::function<void()> Curve;
    std::function<void()> Manufact;
    // File > Import Photometry (IES/LDT)...: converts a photometric file and saves the
    // I-table. With offerOpen it asks whether to open the table as the current luminaire
    // and returns it when the user says yes.
    std::function<std::optional<ImportedLuminaire>(bool offerOpen)> ImportPhotometry;
    // Opens an imported I-table as the current luminaire: the luminaire description with
    // the lamp flux filled in (sets OpenCancelled when the description is given up). While
    // empty, the import does not offer it.
    std::function<void(const QString& path, double lampFluxKlm)> OpenImportedLuminaire;
    // The luminance map of a kept engine report, offered with View > VELOUT Files; nullopt
    // for a report without a luminance distribution.
    std::function<std::optional<ReportPicture>(const QString& veloutPath)> VeloutPicture;
};

} // namespace lumivia
