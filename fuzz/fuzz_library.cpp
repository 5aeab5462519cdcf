// The luminaire library as start-up and the library dialogs take it in: the index
// (SLINDEX.DAT) with the photometry store (SLPHOTOM.DAT) behind it, every entry's table read
// and extracted as an I-table; and the history of luminaire descriptions.
// The first byte picks the file: '0' the index and store (the input is split at its first
// byte 0x1E: index text before, store bytes after), '1' the description history.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app_state.h"
#include "library_extract.h"
#include "library_index.h"
#include "library_store.h"
#include "luminaire_history.h"

#include "fuzz_support.h"

namespace {

void IndexAndStore(const fuzz::ScratchFolder& scratch, const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\x1e');
    const std::string index = bytes.substr(0, split);
    const std::string store = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    const QString indexPath = QString::fromStdString(
        scratch.Write("SLINDEX.DAT", reinterpret_cast<const std::uint8_t*>(index.data()), index.size()));
    const QString storePath = QString::fromStdString(
        scratch.Write("SLPHOTOM.DAT", reinterpret_cast<const std::uint8_t*>(store.data()), store.size()));

    lumivia::LibraryState library;
    lumivia::LoadLibraryIndex(indexPath, library);
    lumivia::ShellState shell;
    shell.AppPath = QString::fromStdString(scratch.Path(""));
    shell.LibraryIndexPath = indexPath;
    shell.LibraryPhotometryPath = storePath;
    for (int i = 1; i <= library.LibraryCount && i <= 8; ++i) {
        lumivia::ReadLibraryTable(storePath, library.LibraryEntries[static_cast<std::size_t>(i - 1)]);
        lumivia::ExtractLibraryITable(shell, library, i, QString::fromStdString(scratch.Path("EXTRACT.CIE")));
    }
}

void History(const fuzz::ScratchFolder& scratch, const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(scratch.Write("Lumivia-LuminairesUsed.dat", data, size));
    const lumivia::HistoryFile history = lumivia::ReadHistory(path);
    if (!history.problem.isEmpty()) return;
    lumivia::HistoryKeys(history);
    for (const QString& record : history.records) {
        lumivia::LuminaireState luminaire;
        lumivia::ApplyHistoryRecord(record, luminaire);
    }
    // Updating a readable history rewrites it whole.
    lumivia::LuminaireState chosen;
    chosen.CurrentITable = QStringLiteral("LUM3.CIE");
    QString problem;
    lumivia::UpdateHistory(path, chosen, problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    scratch.Clear();
    if (fuzz::PickReader(data[0], 2) == 0)
        IndexAndStore(scratch, data + 1, size - 1);
    else
        History(scratch, data + 1, size - 1);
    return 0;
}
