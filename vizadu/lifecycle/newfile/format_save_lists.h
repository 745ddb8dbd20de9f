// What an older file format would do to the document: the information it cannot hold (vital or not)
// and, below the lowest format that can hold the document at all, the causes that forbid it. The
// save-format dialog shows these lists for the format the user picks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVedrinDoc;

namespace newfile {

// The document's features and usage as the format choice sees them, taken once.
struct FormatUsage;

class FormatSaveLists {
public:
    explicit FormatSaveLists(CVedrinDoc& doc);
    ~FormatSaveLists();
    FormatSaveLists(const FormatSaveLists&) = delete;
    FormatSaveLists& operator=(const FormatSaveLists&) = delete;

    // The lowest format number that can hold the document (0 when any can).
    std::uint16_t MinVersion() const { return minVersion_; }
    // The texts (code page) of what the format loses; vital or non-vital information.
    std::vector<std::string> FillFormatSaveList(std::uint16_t version, bool vital) const;
    // The texts of the causes that prevent the format.
    std::vector<std::string> ListFormatBlockers(std::uint16_t version) const;

private:
    std::unique_ptr<FormatUsage> usage_;
    std::uint16_t minVersion_ = 0;
};

}  // namespace newfile
