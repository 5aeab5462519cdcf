#include "forms/open_imported_luminaire.h"

#include "config_records.h"
#include "forms/frm_lum_desc.h"
#include "luminaire_choice.h"
#include "shown_numbers.h"

#include <QLineEdit>

#include <cmath>

namespace lumivia {

void OpenImportedLuminaire(const LibraryContext& context, const QString& path, double lampFluxKlm,
                           double inputPowerW)
{
    AppState& state = *context.state;
    LuminaireState& lum = state.Luminaire;
    // The luminaire shown before stays whole when this one is given up.
    const LuminaireState before = lum;
    const auto giveUp = [&lum, &before] {
        lum = before;
        lum.OpenCancelled = 1;
    };
    const Reported<bool> accepted = AcceptITableChoice(state.Shell, state.Library, path, lum);
    context.desktop.messages->Show(accepted.notices);
    if (!accepted.result) {
        giveUp();
        return;
    }
    // Whole lumens, as the import reports them; the field rounds what it cannot hold.
    lum.LumFlux = static_cast<float>(std::round(lampFluxKlm * 1000.0) / 1000.0);
    lum.LumDescBack = 0;
    {
        FrmLumDesc description(context);
        description.Field(LumDescField::Flux)->setText(ShownNumber(lum.LumFlux));
        if (inputPowerW > 0.0 && inputPowerW <= kMostInputPower)
            description.Field(LumDescField::InputPower)->setText(ShownNumber(static_cast<float>(inputPowerW)));
        context.Run(description);
        // Closed without OK (Escape) is the same as Back.
        if (description.result() != QDialog::Accepted)
            lum.LumDescBack = 1;
    }
    if (lum.LumDescBack == 1) {
        giveUp();
        return;
    }
    lum.OpenCancelled = 0;
    WriteConfigRecord(state.Shell.FileNames[kUserFile], 1, LastLuminaireRecord(lum));
}

} // namespace lumivia
