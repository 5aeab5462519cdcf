#pragma once
// The dialogs the main window opens that belong to other parts of the program. Each is a
// slot filled by the program when that part is built in; an empty slot makes the menu
// item say that the function is not available in this build. Tests fill them with fakes.
#include <QChar>

#include <functional>

namespace lumivia {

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
    std::function<void()> Curve;
    std::function<void()> Manufact;
};

} // namespace lumivia
