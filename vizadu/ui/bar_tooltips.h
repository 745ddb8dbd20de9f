// The tooltip texts of a pane's controls: the control's string-table text "prompt\ntip\nformat",
// with a value inserted into the tip (or into the format when there is one), or a replacement that
// stands for the whole tip.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "platform/ui/messages.h"
#include "vizadu/text/small_collections.h"

namespace vizui {

// Tool flags of a tooltip notification.
inline constexpr unsigned TTF_IDISHWND = 0x0001;
inline constexpr unsigned TTF_CENTERTIP = 0x0002;

// The tooltip's request for a text (TTN_NEEDTEXT): the tool's window handle when TTF_IDISHWND is set,
// and an 80-character buffer for the answer.
struct ToolTipText {
    ui::NMHDR hdr;
    std::uint32_t tool = 0;      // window handle of the control with TTF_IDISHWND
    unsigned flags = 0;          // TTF_*
    const char* text = nullptr;  // the answer: points into `buffer`, or null when none is supplied
    char buffer[80] = {};
};

class CBarToolTips {
public:
    static constexpr int kMaxValueLength = 8;

    void AddId(std::uint16_t id) { ids_.AddUnique(id); }
    // Each id up to the end of the list.
    void AddIds(std::span<const std::uint16_t> ids);
    void SetValueText(std::uint16_t id, const std::string& text) { values_[id] = text; }
    void SetTipText(std::uint16_t id, const std::string& text) { tips_[id] = text; }
    void RemoveAll();

    // Fills the request for a registered control; always true (the pane's handler is done).
    bool OnNeedText(ToolTipText& request) const;

private:
    CUniqueWordArray ids_;
    std::map<std::uint16_t, std::string> values_;
    std::map<std::uint16_t, std::string> tips_;
};

}  // namespace vizui
