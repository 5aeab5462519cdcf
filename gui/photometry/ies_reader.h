#pragma once
// IES LM-63 files (the 1986 layout without a version line, 1991, 1995, 2002 and 2019):
// keyword lines, the TILT block, the lamp and ballast lines, the angles and the candela.
#include "photometry_source.h"

namespace lumivia {

// `lines` is the whole file; `path` names it in the messages.
PhotometryRead ReadIesLines(const QString& path, const QStringList& lines);

} // namespace lumivia
