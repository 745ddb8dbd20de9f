// Where the view's picture tests put their PNGs: the test output folder, else the build folder, never
// the shared temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace viewtest {

inline std::filesystem::path OutputFolder()
{
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    const std::filesystem::path folder = output != nullptr && *output != '\0' ? output : VEDRIN_BUILD_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace viewtest
