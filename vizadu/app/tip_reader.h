// The tips of "Tip of the day": one tip per line of the tips file, blank, indented and ';' lines
// skipped, read on from where the last opening stopped (the section "Tip" of the profile keeps the
// position), from the start again when the file's status time stamp changed, and round to the first
// tip after the last.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "vizadu/app/app_settings.h"

namespace vapp {

inline constexpr char kTipSection[] = "Tip";
inline constexpr int kStrTipFileMissing = 57700;
inline constexpr int kStrTipFileCorrupt = 57701;

class CTipReader {
public:
    // Opens the file and reads the tip that follows the stored position.
    CTipReader(const std::string& path, ProfileSection tipSettings);
    // Stores the position of the tip after the one shown.
    ~CTipReader();
    CTipReader(const CTipReader&) = delete;
    CTipReader& operator=(const CTipReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The tip shown, without its line break; the message text when the file is missing or holds no tip.
    const std::string& TipText() const { return tip_; }
    // Reads the next tip. A file that holds no tip is read through once and reported once as corrupt.
    void NextTip();

    // The file's status time stamp as the profile keeps it ("Thu Dec 17 09:30:00 2026").
    static std::string StatusStamp(std::FILE* file);

private:
    void ReportCorrupt();

    ProfileSection settings_;
    std::FILE* file_ = nullptr;
    std::string tip_;
    bool corruptReported_ = false;
};

}  // namespace vapp
