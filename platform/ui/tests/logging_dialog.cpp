/*
 * Turns each command, notification, timer tick and vertical scroll that reaches the dialog into
 * one text line appended to log, then passes the message on to the Dialog base. NotificationName
 * maps a code to its symbolic name. It checks codes that mean the same for every sender first,
 * then the codes of the sender's WindowKind, and falls back to "code N". Entries are pushed before
 * the base handler runs, so anything that handler triggers is logged after them. OnNotify also
 * answers the four changing-style notifications with a refusal when refuseChanges is set.
 */
#include "platform/ui/tests/logging_dialog.h"

#include "platform/ui/common_controls.h"

namespace ui::test {

// Command codes of different control families reuse the same values, so the sender's kind chooses
// the table. Custom is read like Button. An unmatched code falls through to the text form: code 7
// from a Static gives "code 7".
std::string NotificationName(WindowKind kind, int code) {
    switch (code) {
        case NM_CLICK: return "NM_CLICK";
        case NM_DBLCLK: return "NM_DBLCLK";
        case LVN_ITEMCHANGING: return "LVN_ITEMCHANGING";
        case LVN_ITEMCHANGED: return "LVN_ITEMCHANGED";
        case LVN_INSERTITEM: return "LVN_INSERTITEM";
        case LVN_DELETEITEM: return "LVN_DELETEITEM";
        case LVN_COLUMNCLICK: return "LVN_COLUMNCLICK";
        case TVN_SELCHANGING: return "TVN_SELCHANGING";
        case TVN_SELCHANGED: return "TVN_SELCHANGED";
        case TVN_ITEMEXPANDING: return "TVN_ITEMEXPANDING";
        case TVN_ITEMEXPANDED: return "TVN_ITEMEXPANDED";
        case TCN_SELCHANGING: return "TCN_SELCHANGING";
        case TCN_SELCHANGE: return "TCN_SELCHANGE";
        case UDN_DELTAPOS: return "UDN_DELTAPOS";
        case MCN_SELCHANGE: return "MCN_SELCHANGE";
        case MCN_SELECT: return "MCN_SELECT";
        case DTN_DATETIMECHANGE: return "DTN_DATETIMECHANGE";
        default: break;
    }
    // Only the codes below depend on the sender's kind; the notify codes above are matched
    // whatever the kind.
    switch (kind) {
        case WindowKind::Edit:
            switch (code) {
                case EN_SETFOCUS: return "EN_SETFOCUS";
                case EN_KILLFOCUS: return "EN_KILLFOCUS";
                case EN_CHANGE: return "EN_CHANGE";
                case EN_UPDATE: return "EN_UPDATE";
                case EN_MAXTEXT: return "EN_MAXTEXT";
            }
            break;
        case WindowKind::Button:
        case WindowKind::Custom:
            if (code == BN_CLICKED) return "BN_CLICKED";
            if (code == BN_DOUBLECLICKED) return "BN_DOUBLECLICKED";
            break;
        case WindowKind::Static:
            if (code == STN_CLICKED) return "STN_CLICKED";
            break;
        case WindowKind::ComboBox:
            switch (code) {
                case CBN_SELCHANGE: return "CBN_SELCHANGE";
                case CBN_SETFOCUS: return "CBN_SETFOCUS";
                case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
                case CBN_EDITCHANGE: return "CBN_EDITCHANGE";
                case CBN_EDITUPDATE: return "CBN_EDITUPDATE";
                case CBN_DROPDOWN: return "CBN_DROPDOWN";
                case CBN_CLOSEUP: return "CBN_CLOSEUP";
            }
            break;
        case WindowKind::ListBox:
            switch (code) {
                case LBN_SELCHANGE: return "LBN_SELCHANGE";
                case LBN_DBLCLK: return "LBN_DBLCLK";
                case LBN_SETFOCUS: return "LBN_SETFOCUS";
                case LBN_KILLFOCUS: return "LBN_KILLFOCUS";
            }
            break;
        default:
            break;
    }
    return "code " + std::to_string(code);
}

bool LoggingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // lParam carries the sending control, or null for a command without one, which is logged as
    // "<id> command"; low word 101 with high word EN_CHANGE from an Edit gives "101 EN_CHANGE".
    auto* from = reinterpret_cast<Window*>(lParam);
    const int id = LowWord(wParam);
    log.push_back(std::to_string(id) + " " + (from != nullptr ? NotificationName(from->Kind(), HighWord(wParam)) : "command"));
    return Dialog::OnCommand(wParam, lParam);
}

bool LoggingDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    std::string entry = std::to_string(header->idFrom) + " " + NotificationName(header->hwndFrom->Kind(), header->code);
    // action holds the cause; the tests expect 0 for a program selection and 1 for a mouse one.
    if (header->code == TVN_SELCHANGED) entry += " cause " + std::to_string(reinterpret_cast<NMTREEVIEW*>(header)->action);
    if (header->code == LVN_ITEMCHANGED) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
        // Example: row 1 going from unselected to selected logs "150 LVN_ITEMCHANGED item 1 state
        // 0->2".
        entry += " item " + std::to_string(nm->iItem) + " state " + std::to_string(nm->uOldState) + "->" + std::to_string(nm->uNewState);
    }
    log.push_back(entry);
    // If the base handles the notification, its result stands and no refusal is written.
    if (Dialog::OnNotify(wParam, lParam, result)) return true;
    // A non-zero result refuses the pending change; every other code gets 0, and the notification
    // always counts as handled.
    const bool refusable = header->code == LVN_ITEMCHANGING || header->code == TVN_SELCHANGING ||
                           header->code == TCN_SELCHANGING || header->code == UDN_DELTAPOS;
    *result = refusable && refuseChanges ? 1 : 0;
    return true;
}

void LoggingDialog::OnTimer(int timerId) { log.push_back("timer " + std::to_string(timerId)); }

LRESULT LoggingDialog::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) {
        auto* from = reinterpret_cast<Window*>(lParam);
        // The sender is the spin, and the high word is the new position, so a step to 3 logs "180
        // WM_VSCROLL 3"; a null sender logs id 0.
        log.push_back(std::to_string(from != nullptr ? from->GetDlgCtrlID() : 0) + " WM_VSCROLL " + std::to_string(HighWord(wParam)));
    }
    return Dialog::WindowProc(message, wParam, lParam);
}

}  // namespace ui::test
