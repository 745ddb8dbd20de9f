/*
 * Gives each test a fresh folder, made by mkdtemp under the system temp folder, with data, runtime
 * and registry subfolders. The constructor points four environment variables at those subfolders
 * and remembers the old values; the destructor restores or unsets them and then deletes the
 * folder. WriteFile and ReadFile move whole files as raw bytes.
 */
#include "netholm/tests/test_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace netholm::testing {

namespace {
constexpr int kCount = 4;
const char* const kVariables[kCount] = {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "CORVANT_RUNTIME_DIR",
                                       "CORVANT_REGISTRY_DIR"};
}

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "netholm-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a test folder");
    path_ = pattern;
    const std::filesystem::path values[kCount] = {path_ / "data", path_ / "xdg-run", path_ / "run", path_ / "registry"};
    for (int i = 0; i < kCount; ++i) {
        if (const char* value = std::getenv(kVariables[i])) {
            // had_ tells the destructor whether to restore the variable or unset it.
            had_[i] = true;
            saved_[i] = value;
        }
        std::filesystem::create_directories(values[i]);
        std::filesystem::permissions(values[i], std::filesystem::perms::owner_all);
        ::setenv(kVariables[i], values[i].c_str(), 1);
    }
}

TestFolder::~TestFolder()
{
    for (int i = 0; i < kCount; ++i) {
        if (had_[i])
            ::setenv(kVariables[i], saved_[i].c_str(), 1);
        else
            ::unsetenv(kVariables[i]);
    }
    // The error_code form keeps removal from throwing inside the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace netholm::testing
