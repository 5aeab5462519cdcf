#pragma once
// The dialogs the main window opens that belong to other parts of the program: every
// room's slots in one. Each is a slot filled by the program when that part is built in; an
// empty slot makes the menu item say that the function is not available in this build.
// Tests fill them with fakes.
#include "forms/design_menu.h"
#include "forms/frm_curve.h"
#include "forms/library_menu.h"
#include "forms/multi_file_menu.h"
#include "forms/picture_menu.h"

namespace lumivia {

struct ChildForms : PictureSlots, LibrarySlots, DesignSlots, MultiFileSlots, CurveSlots {
};

} // namespace lumivia
