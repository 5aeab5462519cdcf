#pragma once
// The luminaires of a run or a ranking, each as the user named it, the I-table the engine is
// given for it and its own lamp flux and input power. Manufacturers' IES and EULUMDAT files
// are taken as they are: converted with the import's rules (street side and turn found from
// the file, lamp lumens as stated) into an I-table of the run's own, which lives in a
// private scratch folder for as long as the run and is never written beside the file.
#include "app_state.h"
#include "luminaire_figures.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace lumivia {

// Which lamp lumens normalise a photometric file whose intensities give more flux than the
// lamp lumens it states (a light output ratio above 100 %): none chosen refuses such a file,
// naming it; the lumens stated, or the luminaire's own flux from its intensities.
enum class LumensPolicy { None, Stated, Luminaire };

// "stated" or "luminaire"; nullopt for anything else.
std::optional<LumensPolicy> ParseLumensPolicy(const QString& text);

// An IES (".ies") or EULUMDAT (".ldt") file, letter case ignored.
bool IsPhotometryFile(const QString& path);

// The photometric files a run can take from a folder: I-tables (".cie") and IES and
// EULUMDAT files, letter case ignored, sorted by name (byte order); full paths.
QStringList PhotometryFilesIn(const QString& folder);

struct RunLuminaire {
    QString Named;            // as the user named it: reported
    QString Table;            // the I-table the run opens (the file itself for an I-table)
    LuminaireFigures Figures;
};

// The I-tables of a run's IES and EULUMDAT files, kept while the object lives.
class ConvertedTables {
public:
    explicit ConvertedTables(LumensPolicy policy = LumensPolicy::None);
    ~ConvertedTables();
    ConvertedTables(const ConvertedTables&) = delete;
    ConvertedTables& operator=(const ConvertedTables&) = delete;

    struct Opened {
        QString table;                        // the I-table to open; empty on a refusal
        std::optional<StatedFigures> stated;  // what the file states, for a converted file
        QString problem;                      // why the file cannot be taken, naming it
    };
    // An I-table as it is; an IES or EULUMDAT file converted (once per path).
    Opened Open(const QString& path);

private:
    LumensPolicy policy_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::vector<std::pair<QString, Opened>> opened_;
};

// The luminaires named, each with its table and its own flux and power (see
// FindLuminaireFigures; `described` is the current luminaire's description, which counts for
// its own file). Refused, with every file at fault named one per line, when a file cannot be
// converted or no place knows its flux: nothing is to run then. A file that is not there is
// passed on as it is named, for the run's check of its inputs to refuse.
struct RunLuminaires {
    std::vector<RunLuminaire> Luminaires;
    QStringList Problems;
    bool Ok() const { return Problems.isEmpty(); }
};
RunLuminaires ResolveRunLuminaires(const AppState& state, const QStringList& named, const LuminaireState* described,
                                   ConvertedTables& tables);

} // namespace lumivia
