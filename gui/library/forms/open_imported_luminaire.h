#pragma once
// An I-table just saved by File > Import Photometry (IES/LDT)... opened as the current
// luminaire: the luminaire description as after File > Open, with the import's lamp flux.
#include "forms/library_context.h"

#include <QString>

namespace lumivia {

// Chooses the file as the I-table selection's Next would (CurrentITable, ITableLumNumber),
// sets LumFlux to the lamp flux (kilolumens) and opens the description with that flux in
// its flux field, over a flux remembered for the same path: the table was just normalised
// by it. The input power the file states (watts; 0 when none) fills the power field the
// same way. OK stores the last luminaire record as after File > Open. Back, or a file the
// selection refuses, sets OpenCancelled and leaves the luminaire state as it was before.
void OpenImportedLuminaire(const LibraryContext& context, const QString& path, double lampFluxKlm,
                           double inputPowerW = 0.0);

} // namespace lumivia
