#pragma once
// File > Import Photometry (IES/LDT)...: converts a manufacturer's photometric file into an
// I-table, shows what was done (format, symmetry, turn, flux figures), lets the user
// override the turn and choose the lamp lumens when the file's intensities exceed them,
// and saves the table beside the file or where the user says.
#include "app_state.h"
#include "photometry_import.h"
#include "platform/desktop.h"

#include <QDialog>

#include <functional>

#include <memory>
#include <optional>

namespace Ui {
class FrmImportPhotometry;
}

namespace lumivia {

// An I-table saved by File > Import Photometry (IES/LDT)... that the user wants to open as
// the current luminaire, with the lamp flux the import normalised it by and the input power
// the file states (0 when it states none).
struct ImportedLuminaire {
    QString Path;
    double LampFluxKlm = 0.0;
    double InputPowerW = 0.0;
};

} // namespace lumivia

namespace lumivia {

class FrmImportPhotometry : public QDialog {
public:
    // `sourcePath` is the photometric file; with `offerOpen` a successful save asks
    // whether to open the table as the current luminaire.
    FrmImportPhotometry(const Desktop& desktop, AppState& state, const QString& sourcePath, bool offerOpen,
                        QWidget* parent = nullptr);
    ~FrmImportPhotometry() override;

    // The conversion as the form's choices stand, and the text shown.
    const PhotometryImport& Current() const { return import_; }
    QString SummaryText() const;
    bool LumensChoiceShown() const;
    bool SaveEnabled() const;

    // The controls' actions, callable from tests without a click. Turn: -1 from the
    // street side, else 0, 90, 180 or 270.
    void SetTurn(int turn);
    enum class LumensChoice { Stated, LuminaireFlux, Other };
    void ChooseLumens(LumensChoice choice, const QString& otherLumens = QString());
    void SetOutputPath(const QString& path);
    QString OutputPath() const;
    void Browse();
    // Writes the table; true when it was saved (the dialog is then accepted).
    bool Save();

    // Set after a save when the user chose to open the table as the current luminaire.
    const std::optional<ImportedLuminaire>& OpenRequest() const { return openRequest_; }

private:
    void Refresh();
    PhotometryImportOptions Options() const;

    std::unique_ptr<Ui::FrmImportPhotometry> ui_;
    Desktop desktop_;
    AppState& state_;
    QString sourcePath_;
    bool offerOpen_;
    PhotometryImport import_;
    // Whether the lumens choice was needed by the file as first read.
    bool lumensNeeded_ = false;
    std::optional<ImportedLuminaire> openRequest_;
};

// The whole action: the open-file dialog, a refusal reported, or the form shown: by `run`
// when given (a test works the form without an event loop), else modally. Returns the
// table to open when the user asked for it.
std::optional<ImportedLuminaire> ImportPhotometryFromUser(const Desktop& desktop, AppState& state, QWidget* parent,
                                                          bool offerOpen,
                                                          const std::function<void(QDialog&)>& run = {});

// The same for a file already chosen (a photometric file picked where an I-table was asked
// for): a refusal reported, or the form shown.
std::optional<ImportedLuminaire> ImportPhotometryFile(const Desktop& desktop, AppState& state, QWidget* parent,
                                                      const QString& path, bool offerOpen,
                                                      const std::function<void(QDialog&)>& run = {});

} // namespace lumivia
