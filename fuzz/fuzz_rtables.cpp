// Road-surface R-tables. The first byte picks the reader (see PickReader): '0' the text
// form of one table imported into a fresh R-table file, '1' the R-table file itself
// (RTables2005.DAT) as the job writer, the display and the import read it.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtable_block.h"
#include "rtable_import.h"
#include "rtable_records.h"

#include "fuzz_support.h"

namespace {

using namespace lumivia;

// A table text the import accepts: 20 rows of 29 values.
std::string ValidTableText() {
    std::string text;
    for (int beta = 0; beta < rtables::kBetaCount; ++beta) {
        for (int t = 0; t < rtables::kTanGammaCount; ++t) text += std::to_string(100 + beta + t) + (t < 28 ? "," : "\n");
    }
    return text;
}

void ImportText(const fuzz::ScratchFolder& scratch, const std::uint8_t* data, std::size_t size) {
    const std::string emptyFile(rtables::kRecordBytes, '\0');  // the index alone
    const QString rtablePath = QString::fromStdString(
        scratch.Write("RTables2005.DAT", reinterpret_cast<const std::uint8_t*>(emptyFile.data()), emptyFile.size()));
    const QString tablePath = QString::fromStdString(scratch.Write("table.csv", data, size));
    const int number = static_cast<int>(size % rtables::kTableNumbers);
    // An imported table must be there for the job writer afterwards.
    if (ImportRTable(rtablePath, number, tablePath, false).Ok &&
        (CheckRTablePresent(rtablePath, number) != RTablePresence::Present ||
         RTableBlockLines(static_cast<float>(number), rtablePath)->size() != 1 + 3 * rtables::kBetaCount))
        std::abort();
}

void ReadRecordFile(const fuzz::ScratchFolder& scratch, const std::uint8_t* data, std::size_t size) {
    const QString rtablePath = QString::fromStdString(scratch.Write("RTables2005.DAT", data, size));
    for (int number = 0; number < rtables::kTableNumbers; ++number) CheckRTablePresent(rtablePath, number);
    // The block of one table, as a job or the display writes it.
    const int number = static_cast<int>(size % rtables::kTableNumbers);
    RTableBlockLines(static_cast<float>(number), rtablePath);
    // A table added to this file, as the import would add one.
    static const std::string text = ValidTableText();
    const QString tablePath = QString::fromStdString(
        scratch.Write("table.csv", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (ImportRTable(rtablePath, number, tablePath, true).Ok &&
        CheckRTablePresent(rtablePath, number) != RTablePresence::Present)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    if (fuzz::PickReader(data[0], 2) == 0)
        ImportText(scratch, data + 1, size - 1);
    else
        ReadRecordFile(scratch, data + 1, size - 1);
    return 0;
}
