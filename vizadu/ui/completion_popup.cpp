/*
 * Filters a borrowed vector of strings against the text of a field in the owner window and shows
 * the matches in a list sized and placed just above an anchor rectangle. Refresh uses the silent
 * flag to learn whether anything matches without touching any control. FilterList then refills the
 * list, ranks matches and picks a selection, and Position fits the window to the rows. The entry
 * line passes keys and mouse messages through HandleKey and FilterMouseMessage. OnOK writes the
 * selected text, or its code, into the field and closes; the source vector must stay alive while
 * it is stored.
 */
#include "vizadu/ui/completion_popup.h"

#include <algorithm>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/text/text_words.h"

namespace vizui {

namespace {

constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int kWideWidth = 500;
constexpr int kMaxHeight = 300;
constexpr int kMargin = 5;
constexpr int kMinWidth = 150;
constexpr std::size_t kCodeLength = 25;

// Where the second blank-separated word starts; npos when there is none.
std::size_t SecondWord(std::string_view text) {
    // Example: "  512 Bank" skips two blanks, finds the blank after "512" and returns 6; "Bank"
    // alone returns npos.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return i;
    i = text.find(' ', i);
    if (i == std::string_view::npos) return i;
    i = text.find_first_not_of(' ', i);
    return i;
}

bool BeginsWithTyped(std::string_view text, std::string_view typed) { return StartsWithFolded(text, 0, typed, 0); }

bool EqualsFolded(std::string_view a, std::string_view b) { return CompareNoCaseNoAccents(a, b) == 0; }

}  // namespace

CIntelliSenseDlg::CIntelliSenseDlg(CompletionHost& host, ui::Window* parent)
    : ui::Dialog(ProgramDialog(kCompletionTemplate), parent), host_(host) {}

void CIntelliSenseDlg::SetAnchor(const ui::Rect& anchor, bool takeAnchorWidth) {
    anchor_ = anchor;
    takeAnchorWidth_ = takeAnchorWidth;
}

ui::ListBox* CIntelliSenseDlg::List() const { return GetListBox(kCompletionList); }

ui::Window* CIntelliSenseDlg::Field() const { return owner_ != nullptr ? owner_->GetDlgItem(fieldId_) : nullptr; }

bool CIntelliSenseDlg::Refresh(int fieldId, ui::Window* owner, const std::vector<std::string>* source) {
    fieldId_ = fieldId;
    owner_ = owner;
    source_ = source;
    // While silent_ is set, Fill and ShowAll leave the list alone and only settle noMatch_, so
    // this also works before the window exists.
    silent_ = true;
    const bool found = FilterList();
    silent_ = false;
    return found;
}

void CIntelliSenseDlg::EnsureCreated() {
    if (active_) return;
    // OnInitDialog sets active_ as well, so it is already true while creation runs.
    active_ = Create();
}

void CIntelliSenseDlg::Close() {
    if (!active_) return;
    active_ = false;
    DestroyWindow();
}

bool CIntelliSenseDlg::OnInitDialog() {
    active_ = true;
    ui::Dialog::OnInitDialog();
    if (ui::ListBox* list = List()) {
        ui::Font font = GetFont();
        const int size = host_.TextSize();
        // Text size 1 gives 10 points, 2 gives 12, any other value 8.
        font = ui::Font::FromPointSize(font.face, size == 1 ? 10 : size == 2 ? 12 : 8);
        list->SetFont(font);
    }
    OnControl(kCompletionList, ui::LBN_SELCHANGE, [this] {
        if (!active_) return;
        // Clicking an item hands the focus back to the field. The flag makes one FilterList call
        // during that focus change return at once without refilling, so the clicked selection
        // stays.
        skipNextFilter_ = true;
        if (ui::Window* field = Field()) field->SetFocus();
        skipNextFilter_ = false;
    });
    OnControl(kCompletionList, ui::LBN_DBLCLK, [this] { OnOK(); });
    ShowAll();
    Position();
    if (FilterList()) {
        ui::Font bold = ui::Font::FromPointSize("Arial", 9);
        bold.weight = 700;
        if (ui::Window* message = GetDlgItem(kCompletionNoMatch)) message->SetFont(bold);
    }
    return false;
}

void CIntelliSenseDlg::ShowAll() {
    noMatch_ = false;
    if (silent_ || source_ == nullptr) return;
    ui::ListBox* list = List();
    if (list == nullptr) return;
    list->ResetContent();
    for (const std::string& text : *source_) {
        if (!text.empty()) list->AddString(text);
    }
}

bool CIntelliSenseDlg::FilterList() {
    if (skipNextFilter_) {
        skipNextFilter_ = false;
        return true;
    }
    ui::Window* field = Field();
    const std::string typed = field != nullptr ? field->GetWindowText() : std::string();
    if (typed.empty()) {
        ShowAll();
        if (!silent_) Position();
    } else {
        // The entry text field always matches by words; other fields use the municipal rules only
        // when that mode is set.
        Fill(typed, fieldId_ == kEntryTextField ? Variant::Text : municipal_ ? Variant::Municipal : Variant::Standard);
    }
    if (noMatch_) return false;
    lastFilterText_ = typed;
    return true;
}

void CIntelliSenseDlg::Fill(const std::string& typed, Variant variant) {
    // With no list, the loop still runs, only to learn whether any text matches.
    ui::ListBox* list = silent_ ? nullptr : List();
    if (list != nullptr) list->ResetContent();
    bool any = false;
    int selected = -1;
    // Tiers rank a match from 1 (best) to 3; 4 stands for no selection yet.
    int selectedTier = 4;
    if (source_ != nullptr) {
        for (const std::string& text : *source_) {
            if (text.empty()) continue;
            int tier = 0;
            if (variant == Variant::Text) {
                // Entry text has no ranked selection: tier 1 for a text equal to the typed one
                // under CompareNoCaseNoAccents, tier 2 when ContainsWordStart accepts it.
                tier = EqualsFolded(text, typed) ? 1 : ContainsWordStart(text, typed) ? 2 : 0;
            } else {
                const std::size_t second = SecondWord(text);
                // Tier 1: the text begins with the typed text, or in municipal mode a text
                // starting with '.' matches after its dot. Tier 2: its second word begins with it,
                // or in municipal mode a typed '.' passes StartsWithDotCode. Tier 3:
                // ContainsWordStart accepts the part from the second word on. typed[0] exists
                // because FilterList calls Fill only with non-empty text.
                if (BeginsWithTyped(text, typed) ||
                    (variant == Variant::Municipal && !text.empty() && text[0] == '.' && StartsWithFolded(text, 1, typed, 0))) {
                    tier = 1;
                } else if ((second != std::string::npos && StartsWithFolded(text, second, typed, 0)) ||
                           (variant == Variant::Municipal && typed[0] == '.' && StartsWithDotCode(text, typed))) {
                    tier = 2;
                } else if (second != std::string::npos && ContainsWordStart(std::string_view(text).substr(second), typed)) {
                    tier = 3;
                }
            }
            if (tier == 0) continue;
            const bool wasAny = any;
            any = true;
            if (list == nullptr) continue;
            const int index = list->AddString(text);
            // Example: a selection at index 2 and a new text sorted into index 1 push the selected
            // item to 3.
            if (selected >= 0 && index <= selected) ++selected;  // the sorted list moved the selection down
            if (variant == Variant::Text) continue;
            // Only the first tier-1 match in source order wins. A tier-2 match is taken only while
            // no tier 1 is chosen. A tier-3 match is taken only when it is the very first match,
            // so each list with a match gets a selection.
            const bool take = (tier == 1 && selectedTier > 1) || (tier == 2 && selectedTier > 2) || (tier == 3 && !wasAny);
            if (take) {
                selected = index;
                selectedTier = tier;
            }
        }
    }
    if (list != nullptr && any) {
        if (variant == Variant::Text) {
            // For entry text the selection goes to the first sorted item beginning with the typed
            // text, else to the first one ContainsWordStart accepts.
            for (int i = 0; i < list->GetCount() && selected < 0; ++i) {
                if (BeginsWithTyped(list->GetText(i), typed)) selected = i;
            }
            for (int i = 0; i < list->GetCount() && selected < 0; ++i) {
                if (ContainsWordStart(list->GetText(i), typed)) selected = i;
            }
        }
        list->SetCurSel(selected);
    }
    noMatch_ = !any;
    if (any && !silent_) Position();
}

int CIntelliSenseDlg::ItemHeight() const {
    ui::RecordingDC dc({0, 0, 10000, 10000}, &ui::CurrentFontMetrics());  // the metrics of the screen in use
    ui::ListBox* list = List();
    dc.SelectFont(list != nullptr ? list->GetFont() : GetFont());
    // Kept at least 1 so that VisibleRows never divides by zero.
    return std::max(1, dc.GetTextMetrics().height);
}

// Example: a 110-pixel window with 5-pixel margins and 16-pixel rows gives 6 rows.
int CIntelliSenseDlg::VisibleRows() const { return std::max(1, (GetRect().Height() - 2 * kMargin) / ItemHeight()); }

void CIntelliSenseDlg::Position() {
    if (silent_ || !IsCreated()) return;
    ui::ListBox* list = List();
    ui::Window* message = GetDlgItem(kCompletionNoMatch);
    ui::Window* icon = GetDlgItem(kCompletionIcon);
    const bool matches = !noMatch_;
    // Starts as the largest box, 500 wide and 300 high, with its bottom on the anchor's top.
    ui::Rect r{anchor_.left, anchor_.top - kMaxHeight, anchor_.left + kWideWidth, anchor_.top};
    if (takeAnchorWidth_ && matches) r.right = anchor_.right;
    const int itemHeight = ItemHeight();
    if (matches) {
        if (list != nullptr) list->ShowWindow(true);
        if (message != nullptr) message->ShowWindow(false);
        if (icon != nullptr) icon->ShowWindow(false);
        const int count = list != nullptr ? list->GetCount() : 0;
        // Shrinks to the rows plus one spare row less 4 pixels. Example: 3 rows of 16 pixels give
        // 60 instead of 300.
        if (count * itemHeight < r.Height()) r.top = r.bottom - count * itemHeight - itemHeight + 4;
    } else {
        if (list != nullptr) list->ShowWindow(false);
        if (message != nullptr) message->ShowWindow(true);
        if (icon != nullptr) {
            icon->ShowWindow(true);
            // Without matches the height comes from the icon's place in the template: twice its
            // top plus its bottom.
            r.top = r.bottom - 2 * icon->GetRect().top - icon->GetRect().bottom;
        }
    }
    // Grows the box by the margin on every side, then moves it up by the margin, so its bottom
    // stays on the anchor's top.
    r = r.Inflate(kMargin, kMargin).Offset(0, -kMargin);
    const ui::Rect work = GetMonitorWorkArea();
    // Only the no-match box is pushed left to stay inside the monitor's work area.
    if (!matches && r.right > work.right) r = r.Offset(work.right - r.right, 0);
    if (r.Width() < kMinWidth) r.right += kVerticalScrollBarWidth;
    MoveWindow(r);
    if (list != nullptr) {
        list->MoveWindow({kMargin, kMargin, r.Width() - kMargin, r.Height() - kMargin});
        // Scrolls so the selection sits about mid-list. Example: selection 10 with 6 visible rows
        // puts row 7 on top.
        if (list->GetCurSel() >= 0) list->SetTopIndex(std::max(0, list->GetCurSel() - VisibleRows() / 2));
    }
}

bool CIntelliSenseDlg::HandleKey(int virtualKey) {
    if (!active_) return false;
    switch (virtualKey) {
        case ui::VK_TAB:
            // The busy mark is held only around the commit. Answering false leaves the Tab key
            // unconsumed.
            host_.SetCompletionBusy(true);
            OnOK();
            host_.SetCompletionBusy(false);
            return false;
        case ui::VK_RETURN: {
            // Return is consumed only when the list had matches; the pop-up closes either way.
            const bool consumed = !noMatch_;
            OnOK();
            return consumed;
        }
        case ui::VK_ESCAPE:
            OnCancel();
            return true;
        case ui::VK_UP:
        case ui::VK_DOWN:
            MoveSelection(virtualKey, 1);
            return true;
        default:
            return false;
    }
}

void CIntelliSenseDlg::MoveSelection(int virtualKey, int step) {
    ui::ListBox* list = List();
    if (list == nullptr) return;
    const int count = list->GetCount();
    if (count == 0) return;
    // Step 0 means a page: one row less than the visible rows, but at least 1.
    if (step == 0) step = std::max(1, VisibleRows() - 1);
    const int selection = list->GetCurSel();
    int next = 0;
    switch (virtualKey) {
        case ui::VK_DOWN: next = selection + step; break;
        // With no selection, Page Down lands as if the first item were selected. Example: step 5
        // gives index 5.
        case VK_NEXT: next = selection + step + (selection < 0 ? 1 : 0); break;
        case ui::VK_UP: next = selection - step; break;
        case VK_PRIOR: next = selection - step; break;
        default: return;
    }
    if (next < 0) {
        // From no selection, moving back wraps to the end. Example: in 10 items, Up with step 1
        // gives 9 and Page Up with step 5 gives 4. A selection already near the top stops at 0.
        next = selection >= 0 ? 0 : virtualKey == ui::VK_UP ? count - step : count - 1 - step;
        next = std::max(0, next);
    }
    if (next >= count) next = count - 1;
    list->SetCurSel(next);
    // After Page Up from no selection, the new item is also scrolled to the top.
    if (virtualKey == VK_PRIOR && selection < 0) list->SetTopIndex(next);
}

void CIntelliSenseDlg::ScrollList(int virtualKey, int lines) {
    ui::ListBox* list = List();
    if (list == nullptr) return;
    if (lines <= 0) lines = VisibleRows();
    const bool back = virtualKey == VK_PRIOR || virtualKey == ui::VK_UP;
    const bool forward = virtualKey == VK_NEXT || virtualKey == ui::VK_DOWN;
    if (!back && !forward) return;
    // Moves the view only and leaves the selection as it is. The top index never goes below 0.
    list->SetTopIndex(std::max(0, list->GetTopIndex() + (back ? -lines : lines)));
}

ui::LRESULT CIntelliSenseDlg::FilterMouseMessage(unsigned message, ui::Point screenPoint, ui::LRESULT result) {
    if (!active_) return result;
    constexpr unsigned WM_NCLBUTTONDOWN = 0x00A1, WM_NCRBUTTONDOWN = 0x00A4, WM_NCMBUTTONDOWN = 0x00A7;
    constexpr unsigned WM_SYSKEYDOWN = 0x0104, WM_RBUTTONDOWN = 0x0204, WM_MBUTTONDOWN = 0x0207;
    const bool leftPress = message == ui::WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN;
    if (leftPress) {
        if (ui::ListBox* list = List()) {
            // The list's rectangle is offset by the pop-up's top-left corner before it is tested
            // against the screen point.
            const ui::Rect listOnScreen = list->GetRect().Offset(GetRect().left, GetRect().top);
            if (listOnScreen.Contains(screenPoint)) return result;
        }
    }
    switch (message) {
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        case WM_SYSKEYDOWN:
        case ui::WM_COMMAND:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            Close();
            break;
        default:
            break;
    }
    return result;
}

std::string CIntelliSenseDlg::CodeOf(const std::string& text) const {
    const std::string head = text.substr(0, kCodeLength);
    const std::string special = host_.SpecialAccountText();
    // Tries leading parts from one character shorter than the first 25 characters downward, so the
    // longest known code wins. Example: "512000 Bank" tries "512000 Ban", "512000 Ba" and so on,
    // and returns "512000" when that is an account number.
    for (std::size_t n = head.size(); n-- > 0;) {
        const std::string part = head.substr(0, n);
        if (fieldId_ == kCentreField) {
            if (host_.IsCentreName(part)) return part;
        } else if (part == special || host_.IsAccountNumber(part)) {
            return part;
        }
    }
    return std::string();
}

void CIntelliSenseDlg::OnOK() {
    if (!active_) return;
    ui::ListBox* list = List();
    ui::Window* field = Field();
    if (list == nullptr || list->GetCurSel() < 0 || field == nullptr) {
        // With nothing to take, the pop-up just closes.
        Close();
        return;
    }
    std::string chosen = list->GetText(list->GetCurSel());
    // Code fields receive only the code, with its spaces trimmed.
    if (host_.IsCodeField(fieldId_)) {
        chosen = CodeOf(chosen);
        TrimSpaces(chosen);
    }
    // An unchanged text is not rewritten, so the host's follow-up steps run only on a real change.
    // Afterwards the caret goes to the end of the new text.
    if (field->GetWindowText() != chosen) {
        field->SetWindowText(chosen);
        host_.CompletionWritten(fieldId_);
        if (auto* edit = dynamic_cast<ui::Edit*>(field)) {
            const int end = static_cast<int>(chosen.size());
            edit->SetSel(end, end);
        }
    }
    Close();
}

void CIntelliSenseDlg::OnCancel() { Close(); }

}  // namespace vizui
