// Helpers of the platform tests that start children and redirect the registry and runtime folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat::testing {

// The helper program built beside the test program.
std::filesystem::path ChildProgram();

// A fresh folder, removed with everything in it at the end of the scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets (or with no value removes) an environment variable for the scope, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A name no other test run uses.
std::string UniqueName(const std::string& stem);

}  // namespace plat::testing
