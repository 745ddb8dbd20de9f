/*
 * Reads and writes one list view's column widths as a comma-separated string under the current
 * user's hive. The list is looked up in the dialog at each call.
 */
#include "vizadu/ui/column_widths.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/registry.h"
#include "platform/ui/application.h"
#include "platform/ui/listview.h"

namespace vizui {

std::string DialogProfileSection() {
    const ui::WinApp* app = ui::AfxGetApp();
    // Without an application object, or with an empty profile key, a fixed default key is used.
    const std::string key = app != nullptr && !app->ProfileKey().empty() ? app->ProfileKey() : "Software\\Corvant\\Vedrin32";
    return key + "\\Dialog";
}

CColumnWidths::CColumnWidths(ui::Dialog& dialog, int dialogId, int listId)
    : dialogId_(dialogId), listId_(listId), dialog_(&dialog) {}

std::string CColumnWidths::ValueName(int dialogId, int listId) {
    char name[48];
    std::snprintf(name, sizeof name, "ColWidth:%d:%d", dialogId, listId);
    return name;
}

bool CColumnWidths::Restore() {
    auto* list = dialog_->Item<ui::ListView>(listId_);
    if (list == nullptr) return false;
    const plat::RegKey section = plat::Registry::Open(plat::Hive::CurrentUser, DialogProfileSection());
    const std::string text = section.GetString(ValueName(dialogId_, listId_));
    if (text.empty()) return false;
    std::vector<std::uint16_t> values;
    // Splits on every comma; a piece that is not a number reads as 0. Example: "3,80,120,60" gives
    // 3, 80, 120, 60.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        values.push_back(static_cast<std::uint16_t>(std::atoi(part.c_str())));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const int count = list->GetColumnCount();
    // The first value must equal the current column count, and at least that many widths must
    // follow. Extra values are ignored.
    if (static_cast<int>(values.size()) < count + 1 || values[0] != count) return false;
    for (int k = 0; k < count; ++k) list->SetColumnWidth(k, values[static_cast<std::size_t>(k) + 1]);
    return true;
}

bool CColumnWidths::Save() {
    auto* list = dialog_->Item<ui::ListView>(listId_);
    const int count = list != nullptr ? list->GetColumnCount() : 0;
    // Example: three columns of 80, 120 and 60 give "3,80,120,60". No list gives "0,", which
    // Restore accepts only for a list with no columns.
    std::string text = std::to_string(count) + ",";
    for (int k = 0; k < count; ++k) {
        if (k > 0) text += ',';
        text += std::to_string(list->GetColumnWidth(k));
    }
    plat::Registry::Create(plat::Hive::CurrentUser, DialogProfileSection()).SetString(ValueName(dialogId_, listId_), text);
    return true;
}

}  // namespace vizui
