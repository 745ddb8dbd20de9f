// A private folder for one test, removed with everything in it when the test ends; the launcher's
// data, runtime and registry folders are pointed into it so that no test touches the user's own.
#pragma once

#include <filesystem>
#include <string>

namespace netholm::testing {

class TestFolder {
public:
    TestFolder();   // makes the folder and points XDG_DATA_HOME, XDG_RUNTIME_DIR and the
                    // suite's runtime and registry folders into it
    ~TestFolder();  // removes it and puts the variables back
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder the launcher keeps its program copies in.
    std::filesystem::path ProgramFolder() const { return path_ / "data" / "Corvant" / "Tolmera"; }

private:
    std::filesystem::path path_;
    std::string saved_[4];
    bool had_[4] = {false, false, false, false};
};

// Writes a file whole (creating its folder).
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace netholm::testing
