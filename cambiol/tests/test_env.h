// A private folder per test, with the registry, the named objects and the user folders of the program
// redirected into it, so that no test touches a real profile; everything is removed when it ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/registry.h"

namespace cambiol::test {

class TestEnv {
public:
    TestEnv() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cambiol-test-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        Set("CORVANT_REGISTRY_DIR", (root_ / "registry").string());
        Set("CORVANT_RUNTIME_DIR", (root_ / "run").string());
        Set("XDG_CONFIG_HOME", (root_ / "config").string());
        Set("XDG_DATA_HOME", (root_ / "data").string());
        std::filesystem::create_directories(root_ / "tables");
        // No test reaches the real rates server: unless a test points elsewhere, downloads meet a
        // closed local port at once.
        const plat::RegKey setup = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\ExchangeRates\\Setup");
        setup.SetString("RatesServerHost", "127.0.0.1");
        setup.SetString("RatesServerPort", "9");
    }
    ~TestEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::error_code ec;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Tables() const { return root_ / "tables"; }
    std::string Table(const std::string& name = "change.tcc") const { return (Tables() / name).string(); }

    void Set(const std::string& name, const std::string& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace cambiol::test
