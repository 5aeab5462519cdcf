#pragma once
// What the harnesses share: a scratch folder of this process for the readers that take a
// file, and the choice of reader in a harness that drives several.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fuzz {

// A folder of this process's own (parallel fuzzing processes never share one), removed
// when the process ends normally.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivia-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }

    // Writes the bytes as file `name` and returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }

    // Removes what an input left behind, so that every input starts from the same folder.
    void Clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
    }

private:
    std::filesystem::path path_;
};

inline const ScratchFolder& Scratch() {
    static const ScratchFolder folder;
    return folder;
}

// The first byte of the input picks one of `count` readers: the digit '0' + n picks reader
// n (the form the seeds use), any other byte its remainder.
inline std::size_t PickReader(std::uint8_t first, std::size_t count) {
    const std::size_t digit = first - std::size_t{'0'};
    return first >= '0' && digit < count ? digit : first % count;
}

}  // namespace fuzz
