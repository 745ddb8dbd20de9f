// A sandbox for the shell's tests: a fresh folder that holds the registry, the user's data and
// configuration folders and the temporary folder, all redirected through the environment for the
// test's scope and removed with it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

namespace apptest {

class Sandbox {
public:
    Sandbox()
        : registry_("CORVANT_REGISTRY_DIR", dir_.str("registry").c_str()),
          data_("XDG_DATA_HOME", dir_.str("data").c_str()),
          config_("XDG_CONFIG_HOME", dir_.str("config").c_str()),
          runtime_("XDG_RUNTIME_DIR", MakeRuntime(dir_).c_str()),
          documents_("XDG_DOCUMENTS_DIR", dir_.str("documents").c_str()),
          temp_("TMPDIR", dir_.str().c_str())
    {
    }
    const std::filesystem::path& Path() const { return dir_.path(); }
    std::string Str(const std::string& name = {}) const { return dir_.str(name); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const { return dir_.write(name, bytes); }

private:
    static std::string MakeRuntime(const quessa::test::TempDir& dir)
    {
        const std::filesystem::path runtime = dir.path() / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        return runtime.string();
    }

    quessa::test::TempDir dir_;
    quessa::test::EnvGuard registry_;
    quessa::test::EnvGuard data_;
    quessa::test::EnvGuard config_;
    quessa::test::EnvGuard runtime_;
    quessa::test::EnvGuard documents_;
    quessa::test::EnvGuard temp_;
};

// Where a test puts the pictures it renders: the folder VEDRIN_TEST_OUTPUT names, to be looked at,
// else the sandbox, which goes with the test.
inline std::filesystem::path PictureFolder(const Sandbox& sandbox)
{
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    const std::filesystem::path folder = output != nullptr && *output != '\0' ? output : sandbox.Path();
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace apptest
