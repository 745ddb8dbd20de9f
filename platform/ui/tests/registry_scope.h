// A scratch registry for a test: while the scope lives the hives are kept in a fresh folder below the
// temporary folder. Afterwards the folder is removed and the variable that chose it is restored, so a
// later test of the same program neither writes into the removed folder (making it again, left behind)
// nor into the user's own profile.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace demo {

class RegistryScope {
public:
    RegistryScope()
    {
        if (const char* old = std::getenv(kVariable))
            previous_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "demo-registry-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch registry folder: " + pattern);
        dir_ = pattern;
        ::setenv(kVariable, dir_.c_str(), 1);
    }
    ~RegistryScope()
    {
        if (previous_)
            ::setenv(kVariable, previous_->c_str(), 1);
        else
            ::unsetenv(kVariable);
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

private:
    static constexpr const char* kVariable = "CORVANT_REGISTRY_DIR";
    std::filesystem::path dir_;
    std::optional<std::string> previous_;
};

}  // namespace demo
