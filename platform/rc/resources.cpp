// Small queries on the resource records.
#include "platform/rc/resources.h"

#include <algorithm>
#include <strings.h>

namespace rc {

// Scans a fixed table with strcasecmp, so "button", "BUTTON" and "Button" all give Button. Any
// name not in the table, the empty name included, falls through to Custom; the caller keeps the
// spelling in ControlTemplate::className.
ControlKind ControlKindOfClass(const std::string& className)
{
    static const struct {
        const char* name;
        ControlKind kind;
    } kClasses[] = {
        {"Static", ControlKind::Static},
        {"Button", ControlKind::Button},
        {"Edit", ControlKind::Edit},
        {"ComboBox", ControlKind::ComboBox},
        {"ListBox", ControlKind::ListBox},
        {"ScrollBar", ControlKind::ScrollBar},
        {"SysListView32", ControlKind::ListView},
        {"SysTreeView32", ControlKind::TreeView},
        {"SysTabControl32", ControlKind::Tab},
        {"msctls_progress32", ControlKind::Progress},
        {"msctls_updown32", ControlKind::Spin},
        {"SysMonthCal32", ControlKind::MonthCalendar},
        {"SysDateTimePick32", ControlKind::DatePicker},
    };
    for (const auto& c : kClasses) {
        if (strcasecmp(c.name, className.c_str()) == 0)
            return c.kind;
    }
    return ControlKind::Custom;
}

// Linear search in script order, so when several controls share an id (for example labels at
// IDC_STATIC) the earliest one is returned. The pointer points into `controls` and is valid only
// while that vector is unchanged.
const ControlTemplate* DialogTemplate::FindControl(int controlId) const
{
    auto it = std::find_if(controls.begin(), controls.end(),
                           [controlId](const ControlTemplate& c) { return c.id == controlId; });
    return it == controls.end() ? nullptr : &*it;
}

}  // namespace rc
