// An I-table file as the program takes it in: the layout check writes the separated
// working copy, the reader takes the values from the copy, and the upward waste light
// ratio and the I-table display work on what was read.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "app_state.h"
#include "intensity_table.h"
#include "itable_check.h"
#include "itable_report.h"
#include "uwlr_geometry.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    const QString source = QString::fromStdString(scratch.Write("ITABLE.CIE", data, size));
    const QString copy = QString::fromStdString(scratch.Path("tf000001.tmp"));

    // The check's messages (TAB, negative values) are only handed back, never shown.
    if (lumivia::ConvertITable(source, copy).code != lumivia::kITableValid) return 0;

    // The display reads the table as it is in the file, the UWLR expanded to 52 planes.
    const lumivia::IntensityTableRead asInFile = lumivia::ReadIntensityTable(copy, false);
    if (asInFile.Ok) {
        lumivia::LuminaireState luminaire;
        luminaire.ITableLumNumber = asInFile.Table.LumNumber;
        lumivia::ITableReportLines(u'Y', asInFile.Table, luminaire);
        lumivia::ITableReportLines(u'N', asInFile.Table, luminaire);
    }
    const lumivia::IntensityTableRead expanded = lumivia::ReadIntensityTable(copy, true);
    if (expanded.Ok) {
        // Any upcast the luminaire form accepts (-180 to 180 degrees), varied with the input.
        const float upcast = static_cast<float>(size % 361) - 180.0f;
        lumivia::IntegrateUwlr(expanded.Table, upcast);
    }
    return 0;
}
