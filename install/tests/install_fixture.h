// A temporary root for the installer's tests: the registry, the XDG folders, the home folder and the
// temporary folder all point into it while a test runs, so nothing reaches the real profile. The
// root is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/services.h"

namespace inst::test {

// The constructor redirects the variables into a fresh folder, and the destructor restores them
// and deletes the tree. It is not copyable because a copy would restore and delete twice.
class TempRoot {
public:
    TempRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "install-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why pattern.data() is passed and not a
        // copy.
        root_ = ::mkdtemp(pattern.data());
        for (const char* sub : {"home", "data", "config", "registry", "runtime", "tmp", "cache"})
            std::filesystem::create_directories(root_ / sub);
        // The XDG base-directory rules expect the runtime folder to be readable by its owner only.
        std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
        Set("HOME", root_ / "home");
        Set("XDG_DATA_HOME", root_ / "data");
        Set("XDG_CONFIG_HOME", root_ / "config");
        Set("XDG_CACHE_HOME", root_ / "cache");
        // The system-wide data list also points into the root, so lookups there stay inside it
        // too.
        Set("XDG_DATA_DIRS", root_ / "data");
        Set("XDG_RUNTIME_DIR", root_ / "runtime");
        Set("CORVANT_RUNTIME_DIR", root_ / "runtime" / "corvant");
        Set("CORVANT_REGISTRY_DIR", root_ / "registry");
        Set("TMPDIR", root_ / "tmp");
        Set("CORVANT_INSTALL_SCOPE", "user");
        Set("XDG_DESKTOP_DIR", root_ / "home" / "Desktop");
    }
    ~TempRoot()
    {
        // Restoring in reverse means a name set twice ends with the value it had before the first
        // Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        std::error_code error;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(root_, error);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& Path() const { return root_; }
    std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }
    // The variables a child process needs to see the same root.
    std::vector<std::pair<std::string, std::optional<std::string>>> Environment() const { return environment_; }

    // Parent folders are created on demand; binary mode stops any newline translation.
    static void Write(const std::filesystem::path& path, const std::string& content)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A missing file yields an empty string, because the unopened stream ends at once.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    // The old value, or nullopt when the variable was unset, goes to saved_ so the destructor can
    // restore or unset it. The new value goes to environment_ for child processes.
    void Set(const char* name, const std::filesystem::path& value)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
        environment_.emplace_back(name, value.string());
    }

    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment_;
};

// Message boxes answered with their default button, as Enter would; every request is kept.
class DefaultAnswers : public ui::Services {
public:
    // The destructor resets the services to nullptr, not to whatever was registered before.
    DefaultAnswers() { ui::SetServices(this); }
    ~DefaultAnswers() override { ui::SetServices(nullptr); }
    int MessageBox(ui::Window*, const ui::MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return ui::MessageBoxDefault(request.type);
    }
    // Every dialog answers nullopt, as though cancelled.
    std::optional<ui::FileDialogResult> ChooseFile(ui::Window*, const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(ui::Window*, const ui::FolderRequest&) override { return std::nullopt; }
    std::optional<ui::Colour> ChooseColour(ui::Window*, const ui::ColourRequest&) override { return std::nullopt; }
    std::optional<ui::FontResult> ChooseFont(ui::Window*, const ui::FontRequest&) override { return std::nullopt; }

    std::vector<std::string> texts;
};

}  // namespace inst::test
