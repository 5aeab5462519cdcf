#include "run_luminaires.h"

#include "design_job_runner.h"
#include "itable_writer.h"
#include "photometry_import.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace lumivia {

std::optional<LumensPolicy> ParseLumensPolicy(const QString& text)
{
    if (text == QLatin1String("stated"))
        return LumensPolicy::Stated;
    if (text == QLatin1String("luminaire"))
        return LumensPolicy::Luminaire;
    return std::nullopt;
}

bool IsPhotometryFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("ies"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("ldt"), Qt::CaseInsensitive) == 0;
}

QStringList PhotometryFilesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable)) {
        if (!IsPhotometryFile(info.fileName()) &&
            info.suffix().compare(QLatin1String("cie"), Qt::CaseInsensitive) != 0)
            continue;
        files << QDir::toNativeSeparators(info.absoluteFilePath());
    }
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return files;
}

ConvertedTables::ConvertedTables(LumensPolicy policy) : policy_(policy) {}

ConvertedTables::~ConvertedTables() = default;

ConvertedTables::Opened ConvertedTables::Open(const QString& path)
{
    if (!IsPhotometryFile(path))
        return {path, std::nullopt, QString()};
    for (const auto& [source, opened] : opened_)
        if (source == path)
            return opened;
    Opened opened;
    const auto done = [&] {
        opened_.emplace_back(path, opened);
        return opened;
    };
    PhotometryImport import = ImportPhotometry(path);
    if (import.Status == PhotometryImportStatus::NeedsLumens && policy_ != LumensPolicy::None) {
        PhotometryImportOptions options;
        options.Lumens = policy_ == LumensPolicy::Stated ? import.Source.StatedLumens : std::round(import.SourceFlux);
        import = ImportPhotometry(path, options);
    }
    switch (import.Status) {
    case PhotometryImportStatus::Converted:
        break;
    case PhotometryImportStatus::NeedsLumens:
        opened.problem = import.Error + QStringLiteral(" Give --lumens-policy stated or luminaire, or import it with "
                                                       "File > Import Photometry (IES/LDT)... and choose there.");
        return done();
    case PhotometryImportStatus::Refused:
        opened.problem = import.Error;
        return done();
    }
    if (!scratch_)
        scratch_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumivia-photometry-XXXXXX"));
    // Each table in a folder of its own, under the file's own name: the run's kept reports
    // are named after the table as they are after an I-table file.
    const QString folder = scratch_->isValid() ? scratch_->filePath(QString::number(opened_.size() + 1)) : QString();
    const QString table = folder + u'/' + QFileInfo(path).fileName();
    if (folder.isEmpty() || !QDir().mkpath(folder) || !WriteITableFile(table, import.Table)) {
        opened.problem = QDir::toNativeSeparators(path) +
                         QStringLiteral(": its I-table cannot be written to the scratch folder in ") +
                         QDir::toNativeSeparators(QDir::tempPath()) + u'.';
        return done();
    }
    opened.table = QDir::toNativeSeparators(table);
    opened.stated = StatedFigures{import.LampFluxKlm(), import.Source.InputWatts};
    return done();
}

RunLuminaires ResolveRunLuminaires(const AppState& state, const QStringList& named, const LuminaireState* described,
                                   ConvertedTables& tables)
{
    RunLuminaires run;
    for (const QString& name : named) {
        // A file that is not there is left to the run's own check, which names it as such.
        if (!QFileInfo(PathInAppFolder(state.Shell.AppPath, name)).isFile()) {
            run.Luminaires.push_back({name, name, {}});
            continue;
        }
        const ConvertedTables::Opened opened =
            tables.Open(IsPhotometryFile(name) ? PathInAppFolder(state.Shell.AppPath, name) : name);
        if (!opened.problem.isEmpty()) {
            run.Problems << opened.problem;
            continue;
        }
        RunLuminaire luminaire{name, opened.table,
                               FindLuminaireFigures(state.Shell, state.Library, name, described, opened.stated)};
        if (!luminaire.Figures.Flux) {
            run.Problems << UnknownFluxText(name);
            continue;
        }
        run.Luminaires.push_back(std::move(luminaire));
    }
    if (!run.Ok())
        run.Luminaires.clear();
    return run;
}

} // namespace lumivia
