// A scratch file for harnesses whose reader takes a path: one per process, in the temporary folder,
// removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzfile {

class ScratchFile {
public:
    explicit ScratchFile(const std::string& suffix)
        : path_((std::filesystem::temp_directory_path() /
                 ("vedrin-fuzz-" + std::to_string(::getpid()) + suffix)).string())
    {
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's bytes; the path of the written file.
    const std::string& Write(const std::uint8_t* data, std::size_t size)
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();  // the harness itself failed, not the reader
        return path_;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace fuzzfile
