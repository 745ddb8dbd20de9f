/*
 * Implements property sheets as a dialog whose template is built at DoModal time around the
 * largest page, with a tab row or a wizard button row. Pages are created on first activation and
 * attached to the sheet. Tab notifications and button commands both go through the pages'
 * OnKillActive and OnSetActive and their OK, Cancel, Apply and wizard hooks. The active_ index is
 * the state both paths share, and DoModal destroys the page windows afterwards so the next run
 * starts fresh.
 */
#include "platform/ui/property_sheet.h"

#include <algorithm>

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"

namespace ui {

namespace {
constexpr int kMargin = 7;     // dialog units
constexpr int kTabHeight = 14; // dialog units of the tab row
constexpr int kButtonCx = 50;
constexpr int kButtonCy = 14;
}  // namespace

// ---- PropertyPage

PropertyPage::PropertyPage(rc::DialogTemplate pageTemplate, std::string caption)
    : Dialog(std::move(pageTemplate)), caption_(caption.empty() ? Template().caption : std::move(caption)) {
    // A page is placed inside the sheet, so the popup and caption styles of its template give way
    // to a child style.
    ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD);
}

bool PropertyPage::OnSetActive() { return true; }

bool PropertyPage::OnKillActive() { return UpdateData(true); }

// The default Apply commits the page the way OK does and never refuses.
bool PropertyPage::OnApply() {
    OnOK();
    return true;
}

int PropertyPage::OnWizardBack() { return 0; }

int PropertyPage::OnWizardNext() { return 0; }

bool PropertyPage::OnWizardFinish() { return true; }

void PropertyPage::SetModified(bool changed) {
    modified_ = changed;
    // Before the sheet's window exists only the flag changes; OnInitDialog later resets every
    // page's flag and disables Apply.
    if (sheet_ != nullptr && sheet_->IsCreated()) sheet_->EnableDlgItem(ID_APPLY_NOW, changed);
}

// ---- PropertySheet

PropertySheet::PropertySheet(std::string caption, Window* owner, int startPage)
    : Dialog(build::Template(std::move(caption), 100, 50), owner), start_(startPage) {}

void PropertySheet::AddPage(PropertyPage* page) {
    // The sheet keeps only the pointer, so the caller must keep the page alive while the sheet
    // uses it.
    page->sheet_ = this;
    pages_.push_back(page);
}

PropertyPage* PropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

// Sized to the largest page in each direction. Example: pages of 200x120 and 180x140 give 200x140,
// placed at {11, 25, 211, 165} with tabs, or at {7, 7, 207, 147} in wizard form.
Rect PropertySheet::PageArea() const {
    int cx = 0;
    int cy = 0;
    for (const PropertyPage* p : pages_) {
        cx = std::max(cx, p->Template().cx);
        cy = std::max(cy, p->Template().cy);
    }
    const int top = wizard_ ? kMargin : kMargin + kTabHeight + 4;
    const int left = wizard_ ? kMargin : kMargin + 4;
    return {left, top, left + cx, top + cy};
}

rc::DialogTemplate PropertySheet::Layout() const {
    const Rect area = PageArea();
    const int buttonCount = wizard_ ? 4 : (noApply_ ? 2 : 3);
    // Wide enough for both the page area with its right margin and the button row. Tabbed with
    // Apply and the area above: max(211 + 11, 14 + 3 * 54 - 4) = 222, with buttons at y 176 and a
    // height of 197.
    const int width = std::max(area.right + (wizard_ ? kMargin : kMargin + 4), 2 * kMargin + buttonCount * (kButtonCx + 4) - 4);
    const int buttonsY = area.bottom + (wizard_ ? 12 : 11);
    rc::DialogTemplate t = build::Template(GetWindowText(), width, buttonsY + kButtonCy + kMargin);
    struct ButtonSpec {
        int id;
        std::string text;
    };
    std::vector<ButtonSpec> buttons;
    if (wizard_) {
        // An etched line separates the wizard's pages from its buttons.
        t.controls.push_back(build::Control(rc::ControlKind::Static, IDC_STATIC, "", kMargin, area.bottom + 5,
                                            area.Width(), 1, SS_ETCHEDHORZ));
        buttons = {{ID_WIZBACK, "< &Pr\xE9" "c\xE9" "dent"}, {ID_WIZNEXT, "&Suivant >"}, {ID_WIZFINISH, "Terminer"},
                   {IDCANCEL, "Annuler"}};
    } else {
        t.controls.push_back(build::Control(rc::ControlKind::Tab, kSheetTabId, "", kMargin, kMargin, width - 2 * kMargin,
                                            area.bottom - kMargin + 4, WS_TABSTOP));
        // Custom texts are indexed OK, Apply, Cancel, as SetButtonTexts documents; a missing entry
        // falls back to the built-in text.
        auto text = [&](size_t i, const char* standard) { return i < buttonTexts_.size() ? buttonTexts_[i] : std::string(standard); };
        buttons = {{IDOK, text(0, "OK")}, {IDCANCEL, text(2, "Annuler")}};
        if (!noApply_) buttons.push_back({ID_APPLY_NOW, text(1, "Appli&quer")});
    }
    // Buttons are right-aligned and 4 units apart: for the 222-wide sheet with three buttons, x
    // starts at 57 and the last button ends at 215, on the right margin.
    int x = width - kMargin - static_cast<int>(buttons.size()) * (kButtonCx + 4) + 4;
    for (const ButtonSpec& b : buttons) {
        rc::ControlTemplate c = (b.id == IDOK || b.id == ID_WIZNEXT) ? build::DefPushButton(b.id, b.text, x, buttonsY, kButtonCx, kButtonCy)
                                                                      : build::PushButton(b.id, b.text, x, buttonsY, kButtonCx, kButtonCy);
        t.controls.push_back(c);
        x += kButtonCx + 4;
    }
    return t;
}

int PropertySheet::DoModal() {
    SetTemplate(Layout());
    // No page is active until OnInitDialog activates one, so GetActivePage answers null until
    // then.
    active_ = -1;
    const int result = Dialog::DoModal();
    // The pages live on; their windows go with the sheet's.
    for (PropertyPage* p : pages_) {
        if (p->IsCreated()) p->DestroyWindows();
    }
    return result;
}

bool PropertySheet::OnInitDialog() {
    if (auto* tab = Item<Tab>(kSheetTabId)) {
        for (const PropertyPage* p : pages_) tab->InsertItem(tab->GetItemCount(), p->Caption());
    }
    if (!noApply_) EnableDlgItem(ID_APPLY_NOW, false);
    for (PropertyPage* p : pages_) p->modified_ = false;
    // The start page is clamped into range: 5 with three pages gives 2; with no pages, Activate(0)
    // finds nothing and no page is shown.
    Activate(std::clamp(start_, 0, std::max(0, GetPageCount() - 1)));
    return true;
}

bool PropertySheet::Activate(int index) {
    PropertyPage* page = GetPage(index);
    if (page == nullptr) return false;
    // The first activation creates the page's windows and places them over the page area,
    // converted from dialog units to pixels.
    if (!page->IsCreated()) {
        AttachChild(page);
        page->CreateWindows();
        page->MoveWindow(MapDialogRect(PageArea()));
    }
    // A refusal leaves the previous page shown and active_ unchanged, though a newly created page
    // keeps its windows.
    if (!page->OnSetActive()) return false;
    if (PropertyPage* old = GetActivePage(); old != nullptr && old != page) old->ShowWindow(false);
    active_ = index;
    page->ShowWindow(true);
    if (auto* tab = Item<Tab>(kSheetTabId)) tab->SetCurSel(index);
    if (wizard_) {
        // Until the page says otherwise: Back except on the first page, Next except on the last.
        SetWizardButtons((index > 0 ? PSWIZB_BACK : 0) | (index + 1 < GetPageCount() ? PSWIZB_NEXT : PSWIZB_FINISH));
    }
    return true;
}

bool PropertySheet::SetActivePage(int index) {
    if (GetPage(index) == nullptr) return false;
    if (index == active_) return true;
    if (PropertyPage* current = GetActivePage(); current != nullptr && !current->OnKillActive()) return false;
    return Activate(index);
}

// PSWIZB_DISABLEDFINISH shows Finish in place of Next but disabled; the default button is
// whichever of the two is shown.
void PropertySheet::SetWizardButtons(unsigned flags) {
    EnableDlgItem(ID_WIZBACK, (flags & PSWIZB_BACK) != 0);
    EnableDlgItem(ID_WIZNEXT, (flags & PSWIZB_NEXT) != 0);
    const bool finish = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    ShowDlgItem(ID_WIZFINISH, finish);
    ShowDlgItem(ID_WIZNEXT, !finish);
    EnableDlgItem(ID_WIZFINISH, (flags & PSWIZB_FINISH) != 0);
    SetDefID(finish ? ID_WIZFINISH : ID_WIZNEXT);
}

// Answers the first page with that template id, or -1 when none has it.
int PropertySheet::PageIndexOfTemplate(int templateId) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (pages_[static_cast<size_t>(i)]->Template().id == templateId) return i;
    }
    return -1;
}

void PropertySheet::OnSheetOk() {
    PropertyPage* current = GetActivePage();
    // The active page may refuse to be left, which keeps the sheet open with no page committed.
    if (current != nullptr && !current->OnKillActive()) return;
    for (PropertyPage* p : pages_) {
        if (p->IsCreated()) p->OnOK();
    }
    EndDialog(IDOK);
}

void PropertySheet::OnSheetApply() {
    PropertyPage* current = GetActivePage();
    if (current != nullptr && !current->OnKillActive()) return;
    for (PropertyPage* p : pages_) {
        // The first page that refuses stops Apply; the pages after it are not applied, and the
        // modified flags and the Apply button stay as they were.
        if (p->IsCreated() && !p->OnApply()) return;
    }
    for (PropertyPage* p : pages_) p->modified_ = false;
    EnableDlgItem(ID_APPLY_NOW, false);
}

void PropertySheet::OnWizardStep(bool forward) {
    PropertyPage* current = GetActivePage();
    if (current == nullptr) return;
    const int answer = forward ? current->OnWizardNext() : current->OnWizardBack();
    if (answer == -1) return;
    // Zero steps to the adjacent page, and any other answer is looked up as a template id. A step
    // past either end or an unknown id finds no page, and nothing changes.
    const int target = answer == 0 ? active_ + (forward ? 1 : -1) : PageIndexOfTemplate(answer);
    if (GetPage(target) != nullptr) SetActivePage(target);
}

bool PropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HighWord(wParam) == BN_CLICKED) {
        switch (LowWord(wParam)) {
            case IDOK:
                OnSheetOk();
                return true;
            case IDCANCEL:
                for (PropertyPage* p : pages_) {
                    // Cancel asks no page whether it may be left; each created page just gets
                    // OnCancel.
                    if (p->IsCreated()) p->OnCancel();
                }
                EndDialog(IDCANCEL);
                return true;
            case ID_APPLY_NOW:
                OnSheetApply();
                return true;
            case ID_WIZBACK:
                OnWizardStep(false);
                return true;
            case ID_WIZNEXT:
                OnWizardStep(true);
                return true;
            case ID_WIZFINISH:
                // Finish commits only if the active page agrees, and the sheet then ends with
                // ID_WIZFINISH rather than IDOK.
                if (GetActivePage() != nullptr && GetActivePage()->OnWizardFinish()) {
                    for (PropertyPage* p : pages_) {
                        if (p->IsCreated()) p->OnOK();
                    }
                    EndDialog(ID_WIZFINISH);
                }
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(wParam, lParam);
}

bool PropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->idFrom == kSheetTabId && header->code == TCN_SELCHANGING) {
        // The page being left may keep the user on it.
        PropertyPage* current = GetActivePage();
        *result = current != nullptr && !current->OnKillActive() ? 1 : 0;
        return true;
    }
    if (header->idFrom == kSheetTabId && header->code == TCN_SELCHANGE) {
        const int wanted = Item<Tab>(kSheetTabId)->GetCurSel();
        // When the chosen page refuses activation, the tab selection goes back to the page that is
        // still active.
        if (!Activate(wanted)) Item<Tab>(kSheetTabId)->SetCurSel(active_);
        *result = 0;
        return true;
    }
    return Dialog::OnNotify(wParam, lParam, result);
}

}  // namespace ui
