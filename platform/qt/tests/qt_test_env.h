// What Qt peer tests share: the folder for their artifacts ($VEDRIN_TEST_OUTPUT, set by ctest, else
// the build folder) and the offscreen application.
#pragma once

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>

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

// Saves the dialog as a PNG of the artifacts folder (its path printed) and answers how many of its
// pixels are darker than mid grey: a picture with text and frames has many; -1 when nothing was saved.
inline int SaveDialogPicture(ui::Dialog& dialog, const char* name) {
    const std::filesystem::path png = OutputDir() / name;
    if (!qtpeer::SaveDialogPng(dialog, png.string())) return -1;
    std::cout << name << ": " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

}  // namespace qttest
