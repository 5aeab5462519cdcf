#include "safe_write.h"

#include <QSaveFile>

namespace lumivia {

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, WriteFault fault)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A full disk takes part of the data and then refuses the rest.
    const QByteArray written = fault == WriteFault::DiskFull ? bytes.left(bytes.size() / 2) : bytes;
    // The flush is checked here: the commit writes out what the file buffer still holds
    // but does not report a disk that refuses it, and would rename the cut file into place.
    if (file.write(written) != written.size() || !file.flush() || fault == WriteFault::DiskFull
        || fault == WriteFault::RenameRefused) {
        file.cancelWriting();
        file.commit();  // discards the temporary file; the old file stays
        return false;
    }
    return file.commit();
}

} // namespace lumivia
