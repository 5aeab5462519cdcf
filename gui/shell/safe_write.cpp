#include "safe_write.h"

#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace lumivia {

namespace {

namespace fs = std::filesystem;

fs::path NativePath(const QString& path)
{
    return fs::path(path.toStdU16String());
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A second name for the old file: a hard link where the file system has them, else a copy.
bool KeepAside(const fs::path& path, const fs::path& kept)
{
    std::error_code ec;
    fs::remove(kept, ec);
    fs::create_hard_link(path, kept, ec);
    if (!ec)
        return true;
    ec.clear();
    return fs::copy_file(path, kept, fs::copy_options::overwrite_existing, ec) && !ec;
}

} // namespace

bool WriteAllBytes(QFileDevice& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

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

FileSetChange FileSetBytes(const QString& path, const QByteArray& bytes)
{
    return {path, [bytes](const QString& scratchPath, WriteFault fault) {
                return ReplaceFileContents(scratchPath, bytes, fault);
            }};
}

FileSetChange FileSetRemoval(const QString& path)
{
    return {path, {}};
}

FileSetResult ReplaceFileSet(const std::vector<FileSetChange>& changes, FileSetFault fault)
{
    const std::size_t count = changes.size();
    const auto faultOf = [&fault](std::size_t i) {
        return fault.file == static_cast<int>(i) ? fault.fault : WriteFault::None;
    };
    std::vector<fs::path> targets;
    for (const FileSetChange& change : changes)
        targets.push_back(NativePath(change.path));
    std::vector<fs::path> scratch(count);  // new contents not yet in place
    std::vector<fs::path> kept(count);     // second names of the old files
    std::vector<bool> existed(count, false);

    FileSetResult result;
    const auto fail = [&](std::size_t i) {
        std::error_code ec;
        for (std::size_t j = 0; j < count; ++j) {
            if (!scratch[j].empty())
                fs::remove(scratch[j], ec);
            if (!kept[j].empty())
                fs::remove(kept[j], ec);
        }
        result.failedPath = changes[i].path;
        return result;
    };

    // 1. The new contents beside the old files; nothing has changed yet.
    for (std::size_t i = 0; i < count; ++i) {
        if (!changes[i].write)
            continue;
        const QString path = changes[i].path + QStringLiteral(".new");
        scratch[i] = NativePath(path);
        std::error_code ec;
        fs::remove(scratch[i], ec);
        if (!changes[i].write(path, faultOf(i) == WriteFault::DiskFull ? WriteFault::DiskFull : WriteFault::None))
            return fail(i);
    }
    // 2. Every old file keeps a second name until the set is complete.
    for (std::size_t i = 0; i < count; ++i) {
        existed[i] = Exists(targets[i]);
        if (!existed[i])
            continue;
        kept[i] = NativePath(changes[i].path + QStringLiteral(".old"));
        if (!KeepAside(targets[i], kept[i]))
            return fail(i);
    }
    // 3. The new files take their places; a failure puts back those already changed.
    for (std::size_t i = 0; i < count; ++i) {
        std::error_code ec;
        bool done = false;
        if (changes[i].write) {
            if (faultOf(i) != WriteFault::RenameRefused) {
                fs::rename(scratch[i], targets[i], ec);
                done = !ec;
            }
            if (done)
                scratch[i].clear();
        } else if (faultOf(i) == WriteFault::None) {
            done = !existed[i] || (fs::remove(targets[i], ec) && !ec);
        }
        if (done)
            continue;
        for (std::size_t j = i; j-- > 0;) {
            std::error_code back;
            if (existed[j]) {
                fs::rename(kept[j], targets[j], back);
                if (back)
                    result.restored = false;
                kept[j].clear();  // put back, or left for the user under its second name
            } else if (changes[j].write) {
                fs::remove(targets[j], back);
                if (back)
                    result.restored = false;
            }
        }
        return fail(i);
    }
    // 4. The set is complete: the old files go.
    for (const fs::path& path : kept) {
        std::error_code ec;
        if (!path.empty())
            fs::remove(path, ec);
    }
    result.ok = true;
    return result;
}

} // namespace lumivia
