// A manufacturer's photometry file (IES LM-63 or EULUMDAT) as the import takes it in: the
// format told by content, read, turned to the street side, resampled, normalised, and the
// I-table written; then the written table goes through the program's own check.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "itable_check.h"
#include "itable_writer.h"
#include "photometry_import.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    const QString source = QString::fromStdString(scratch.Write("LUMINAIRE.IES", data, size));

    lumivia::PhotometryImport import = lumivia::ImportPhotometry(source);
    if (import.Status == lumivia::PhotometryImportStatus::NeedsLumens) {
        // The user then picks a figure: the file's own lumens, as the dialog offers first.
        lumivia::PhotometryImportOptions options;
        options.Lumens = 1000.0;
        import = lumivia::ImportPhotometry(source, options);
    }
    lumivia::PhotometryImportSummary(import);
    if (import.Status != lumivia::PhotometryImportStatus::Converted) return 0;

    const QString table = QString::fromStdString(scratch.Path("LUMINAIRE.CIE"));
    if (!lumivia::WriteITableFile(table, import.Table)) return 0;
    lumivia::ConvertITable(table, QString::fromStdString(scratch.Path("tf000001.tmp")));
    return 0;
}
