// The change log's events: the string that names each kind and the browser's filter category of it.
#pragma once

#include <optional>
#include <vector>

namespace lifecycle {

struct ChangeLogEvent {
    int kind;
    int stringId;  // 0: an empty text
    int flag;
};
inline constexpr int kEventSeparator = 27;      // an empty line after the lines of one operation

std::optional<ChangeLogEvent> FindChangeLogEvent(int kind);
// The text's string id of a kind; 45623 for a kind without row.
int ChangeLogEventTextId(int kind);
// The event kinds the log browser offers, in kind order.
const std::vector<int>& ChangeLogBrowserKinds();
// The filter category of a kind: 1, 2, 16, 32 or 64 (any kind without row, and a line without kind).
int ChangeLogCategory(std::optional<int> kind);

}  // namespace lifecycle
