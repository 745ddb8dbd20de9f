// What Qt peer tests share: the folder for their artifacts ($VEDRIN_TEST_OUTPUT, set by ctest, else
// the build folder) and the offscreen application.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_driver.h"

namespace qttest {

inline std::filesystem::path OutputDir() {
    const char* env = std::getenv("VEDRIN_TEST_OUTPUT");
    std::filesystem::path dir = env != nullptr && *env != '\0' ? env : VEDRIN_BUILD_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

inline void StartQt() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
}

}  // namespace qttest
