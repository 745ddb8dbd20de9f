// The program's own work in the message loop's idle time: autosave passes over the open documents at
// the interval the settings give, measured on the 32-bit millisecond tick so that its wrap after
// 49.7 days does not stop them.
#pragma once

#include <cstdint>
#include <functional>

namespace vapp {

// What an open document offers the idle work; the document's life cycle implements it.
class AutoSavingDocument {
public:
    virtual ~AutoSavingDocument() = default;
    // Writes the autosave copy when the document has unsaved changes and may be written; false when
    // the copy could not be written.
    virtual bool AutoSave() = 0;
};

class CIdleWork {
public:
    // `autoSaveAll` gives every open document its autosave.
    explicit CIdleWork(std::function<void()> autoSaveAll) : autoSaveAll_(std::move(autoSaveAll)) {}

    // One idle pass. With autosave on, a pass is made when more than the interval (minutes) has gone
    // by since the last one; the first idle after start makes one. Answers whether a pass ran.
    bool Run(bool autoSave, std::uint32_t intervalMinutes);

private:
    std::function<void()> autoSaveAll_;
    std::uint32_t lastAutoSaveTick_ = 0;
};

}  // namespace vapp
