// What the design calculation reads back: an engine report (VELOUT) read for its figures
// after the glare heading, and the collected multi-file results condensed.
// The first byte picks the reader: '0' the engine report, '1' the multi-file results.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "compliance.h"
#include "multi_files.h"
#include "text_file.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    if (fuzz::PickReader(data[0], 2) == 0) {
        const QString path = QString::fromStdString(scratch.Write("VELOUT", data + 1, size - 1));
        const lumivia::EngineResults results = lumivia::ReadEngineResults(path);
        (void)results;
    } else {
        const QString path = QString::fromStdString(scratch.Write("MultiResults.dat", data + 1, size - 1));
        if (const auto lines = lumivia::ReadTextLines(path)) lumivia::CondenseMultiResults(*lines);
        lumivia::CondenseMultiResultsFile(path);
    }
    return 0;
}
