// The change log's event table.
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/res/resource.h"

namespace lifecycle {
namespace {

// One row per known kind, holding kind, string id and flag in that order. Rows run in ascending
// kind order; kind 32 has string id 0, and kinds such as 27 have no row at all.
constexpr ChangeLogEvent kChangeLogEvents[] = {
    {0, 45601, 1},  {1, 45602, 0},  {2, 45603, 0},  {3, 45604, 0},  {4, 45605, 0},  {5, 45606, 0},
    {6, 45607, 0},  {7, 45608, 0},  {8, 45609, 0},  {9, 45610, 0},  {10, 45611, 1}, {11, 45612, 1},
    {12, 45615, 1}, {13, 45616, 1}, {14, 45618, 1}, {15, 45617, 1}, {16, 45619, 1}, {17, 45620, 1},
    {18, 45614, 1}, {28, 45624, 0}, {30, 45625, 0}, {31, 45626, 0}, {32, 0, 0},     {33, 45627, 0},
    {34, 45628, 0}, {36, 45629, 0}, {37, 45649, 0}, {38, 45650, 0},
};

}  // namespace

std::optional<ChangeLogEvent> FindChangeLogEvent(int kind)
{
    for (const ChangeLogEvent& event : kChangeLogEvents)
        if (event.kind == kind) return event;
    return std::nullopt;
}

int ChangeLogEventTextId(int kind)
{
    const std::optional<ChangeLogEvent> event = FindChangeLogEvent(kind);
    // A kind without a row, such as the separator 27, falls back to IDS_EVENT_UNKNOWN.
    return event ? event->stringId : IDS_EVENT_UNKNOWN;
}

const std::vector<int>& ChangeLogBrowserKinds()
{
    // The list is built once, on the first call. Kind 32 is left out, and the other kinds keep the
    // table's ascending order.
    static const std::vector<int> kinds = [] {
        std::vector<int> list;
        for (const ChangeLogEvent& event : kChangeLogEvents)
            if (event.kind != 32) list.push_back(event.kind);
        return list;
    }();
    return kinds;
}

int ChangeLogCategory(std::optional<int> kind)
{
    // Example: kinds 2 and 18 have rows yet fall to 64, as does a line without kind.
    if (!kind) return 64;
    const int k = *kind;
    if (k == 0) return 1;
    if (k == 1) return 2;
    if (k >= 3 && k <= 9) return 16;
    if ((k >= 10 && k <= 17) || k == 30 || k == 37 || k == 38) return 32;
    return 64;
}

}  // namespace lifecycle
