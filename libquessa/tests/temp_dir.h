// A fresh folder per test, removed with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quessa::test {

// Not copyable, so only one object removes the folder.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quessa-test-XXXXXX").string();
        // mkdtemp replaces XXXXXX in place with a unique suffix and creates the folder; the
        // pattern must be writable, hence data() on a non-const string.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Restores owner access on the folder itself so remove_all can delete its entries even if
        // a test took that access away. The error_code overloads keep the destructor from
        // throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // An empty name gives the folder itself; otherwise the name is appended and may contain
    // subfolders.
    std::string str(const std::string& name = {}) const { return (name.empty() ? path_ : path_ / name).string(); }

    // Creates missing parent folders, so names like sub/inner work. The temporary stream closes at
    // the end of the statement, so the bytes are on disk when write returns.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Reads the whole file as bytes; a missing file yields an empty string, which polling loops treat
// as not yet written.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quessa::test
