/*
 * Shows a message dialog built from a program template with a painted white control inserted
 * first. CreateControl supplies that area and the icon control. OnInitDialog measures the message
 * and check texts, then grows the dialog and moves the text, check box, OK button and white area
 * by the overflow. OK and Cancel read the check box before closing. MessageDialog copies the check
 * state in before the dialog runs and out after it closes.
 */
#include "vizadu/ui/message_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/ui/string_ids.h"

namespace vizui {

namespace {

// Width added to the measured check text for the box and as a gap before OK.
constexpr int kCheckPadding = 20;
constexpr int kWhiteArea = 0x7FF0;  // the painted white area behind the message; no template control

// A function-local static, so a template set once applies to every later dialog.
int& TemplateId() {
    static int id = 130;
    return id;
}

// The white area behind the icon and the text.
class WhiteArea : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override { dc.FillSolidRect({0, 0, GetRect().Width(), GetRect().Height()}, ui::Rgb(255, 255, 255)); }
};

ui::Size TextExtent(const ui::Font& font, const std::string& text) {
    ui::RecordingDC dc({0, 0, 10000, 10000}, &ui::CurrentFontMetrics());  // the metrics of the screen in use
    dc.SelectFont(font);
    ui::Rect r{0, 0, 0, 0};
    // DT_CALCRECT grows r to the text's size without drawing; DT_NOPREFIX keeps '&' literal.
    dc.DrawText(text, r, ui::DT_CALCRECT | ui::DT_NOPREFIX);
    return {r.Width(), r.Height()};
}

rc::DialogTemplate WithWhiteArea(rc::DialogTemplate t) {
    rc::ControlTemplate area;
    area.kind = rc::ControlKind::Custom;
    area.className = "VizuiMessageArea";
    area.id = kWhiteArea;
    area.style = ui::WS_CHILD | ui::WS_VISIBLE;
    t.controls.insert(t.controls.begin(), area);  // first: painted under the others
    return t;
}

}  // namespace

void SetMessageDialogTemplate(int templateId) { TemplateId() = templateId; }

CMessageDialog::CMessageDialog(std::string message, unsigned style, std::string checkText, ui::Window* owner)
    : ui::Dialog(WithWhiteArea(ProgramDialog(TemplateId())), owner),
      message_(std::move(message)),
      checkText_(std::move(checkText)),
      icon_(IconOfStyle(style)) {
    OnControl(kMessageOk, ui::BN_CLICKED, [this] { OnOK(); });
}

std::unique_ptr<ui::Window> CMessageDialog::CreateControl(const rc::ControlTemplate& control) {
    if (control.id == kWhiteArea) return std::make_unique<WhiteArea>();
    if (control.id == kMessageIcon) return std::make_unique<SystemIconControl>();
    return ui::Dialog::CreateControl(control);
}

bool CMessageDialog::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    ui::Window* text = GetDlgItem(kMessageText);
    ui::Window* ok = GetDlgItem(kMessageOk);
    ui::Window* check = GetDlgItem(kMessageCheck);
    // Without the text or the OK control, the dialog keeps its template layout.
    if (text == nullptr || ok == nullptr) return true;

    const ui::Rect textRect = text->GetRect();
    const ui::Size extent = TextExtent(GetFont(), message_);
    // Sizes only grow; a short message keeps the template's size.
    int dw = std::max(0, extent.cx - textRect.Width());
    const int dh = std::max(0, extent.cy - textRect.Height());
    if (check != nullptr) {
        if (!checkText_.empty()) {
            const ui::Rect c = check->GetRect();
            const int width = TextExtent(GetFont(), checkText_).cx + kCheckPadding;
            check->MoveWindow({c.left, c.top + dh, c.left + width, c.bottom + dh});
            check->SetWindowText(checkText_);
            const int checkRight = c.left + width;
            // When the check box ends beyond the text, the width grows so OK fits to its right.
            // For example, text right 200, check left 36 and width 250, and OK 50 wide give dw =
            // 286 + 50 + 20 - 200 = 156.
            if (textRect.right + dw < checkRight) dw = checkRight + ok->GetRect().Width() + kCheckPadding - textRect.right;
            CheckDlgButton(kMessageCheck, checkState_ != 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
        } else {
            check->ShowWindow(false);
        }
    }
    const ui::Rect r = GetRect();
    // The dialog grows at the right and bottom by the same amounts as the text.
    MoveWindow({r.left, r.top, r.right + dw, r.bottom + dh});
    text->MoveWindow({textRect.left, textRect.top, textRect.right + dw, textRect.bottom + dh});
    text->SetWindowText(message_);
    ui::Rect okRect = ok->GetRect().Offset(dw, dh);
    if (checkText_.empty()) {
        const int width = okRect.Width();
        // Without a check box, OK is centred horizontally in the dialog.
        okRect.left = (GetRect().Width() - width) / 2;
        okRect.right = okRect.left + width;
    }
    ok->MoveWindow(okRect);
    // The white area ends as far above OK as OK ends above the dialog's bottom, which keeps the
    // strip's margins equal.
    whiteHeight_ = okRect.top - (GetRect().Height() - okRect.bottom);
    if (ui::Window* area = GetDlgItem(kWhiteArea)) area->MoveWindow({0, 0, GetRect().Width(), whiteHeight_});
    if (auto* icon = Item<SystemIconControl>(kMessageIcon)) icon->SetIcon(icon_);
    const std::string title = rc::LoadString(kApplicationTitle);
    // The title is replaced only when the string table has one.
    if (!title.empty()) SetWindowText(title);
    SetDefID(kMessageOk);
    return true;
}

void CMessageDialog::ReadCheck() {
    // Without a check box, checkState_ keeps the value set before the dialog ran.
    if (!checkText_.empty()) checkState_ = IsDlgButtonChecked(kMessageCheck) == ui::BST_CHECKED ? 1 : 0;
}

void CMessageDialog::OnOK() {
    ReadCheck();
    EndDialog(ui::IDOK);
}

void CMessageDialog::OnCancel() {
    ReadCheck();
    EndDialog(ui::IDCANCEL);
}

int MessageDialog(const std::string& message, unsigned style, const std::string& checkText, int* checkState,
                  ui::Window* owner) {
    CMessageDialog dialog(message, style, checkText, owner);
    if (checkState != nullptr) dialog.SetCheckState(*checkState);
    const int result = dialog.DoModal();
    // Written back only when a check box was shown.
    if (!checkText.empty() && checkState != nullptr) *checkState = dialog.CheckState();
    return result;
}

}  // namespace vizui
