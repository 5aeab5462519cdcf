#pragma once
// EULUMDAT files: the fixed header lines, the lamp sets, and the C-planes the symmetry
// indicator calls for.
#include "photometry_source.h"

namespace lumivia {

// `lines` is the whole file; `path` names it in the messages.
PhotometryRead ReadLdtLines(const QString& path, const QStringList& lines);

} // namespace lumivia
