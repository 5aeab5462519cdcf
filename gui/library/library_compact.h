#pragma once
// Taking back the records of deleted and replaced luminaires: the store is only ever
// appended to, so its 16-bit record numbers run out long before the library holds 300
// luminaires unless the records nobody uses are reclaimed.
#include "app_state.h"
#include "library_index_file.h"
#include "safe_write.h"

namespace lumivia {

// "The luminaire library file '<path>' is full: ..." for a store whose live luminaires
// leave no room.
QString LibraryStoreFullText(const QString& photometryPath);

// Rewrites the store with the records of the luminaires in the index only, in index
// order, and the index with their new record numbers (nothing else in a line changes;
// damaged lines stay as they are), both files replaced as one step; then the entries in
// memory follow and LastPhotomRecord is the store's new end. Refuses, changing nothing,
// when even then `roomFor` more records would not fit (the store is full), or when a
// luminaire's records lie past the store's end.
LibraryFilesChange CompactLibraryStore(const ShellState& shell, LibraryState& library, int roomFor,
                                       FileSetFault fault = {});

} // namespace lumivia
