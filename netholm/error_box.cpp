/*
 * Draws a warning-triangle control, registers the launcher's custom control classes by name, and
 * shows the launcher's error box. The box shows a main text, and its Cancel button, labelled
 * Details, leads to a message box holding the formatted detail text with an optional error number.
 */
#include "netholm/error_box.h"

#include "netholm/html_static.h"
#include "netholm/launcher_texts.h"
#include "netholm/res/resource.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "platform/ui/services.h"

namespace netholm {

void WarningIcon::OnPaint(ui::DC& dc)
{
    // A yellow triangle with a black exclamation mark, filled line by line.
    const ui::Rect& r = GetRect();
    int size = std::min(r.Width(), r.Height());
    for (int y = 0; y < size; ++y) {
        // Each row is 2*(y/2+1) pixels wide, centred: with size 32, row 0 is 2 px and row 31 spans
        // 0..32.
        int half = y / 2 + 1;
        dc.FillSolidRect({size / 2 - half, y, size / 2 + half, y + 1}, ui::Rgb(240, 190, 0));
    }
    // The bar is at least 2 px wide. With size 32 it is 4 px (left 14, right 18), the stroke runs
    // from row 10 to 23 and the dot from 25 to 29.
    int barWidth = std::max(2, size / 8);
    int left = size / 2 - barWidth / 2;
    int right = size / 2 + (barWidth + 1) / 2;
    dc.FillSolidRect({left, size / 3, right, size * 3 / 4 - 1}, ui::Rgb(0, 0, 0));
    dc.FillSolidRect({left, size * 3 / 4 + 1, right, size * 3 / 4 + 1 + barWidth}, ui::Rgb(0, 0, 0));
}

// Maps class names to factories, so dialog templates naming these classes get these controls; it
// must run before such dialogs are created.
void RegisterLauncherControls()
{
    ui::Dialog::RegisterControlClass("NetholmIcon", [] { return std::make_unique<WarningIcon>(); });
    ui::Dialog::RegisterControlClass("NetholmHtml", [] { return std::make_unique<HtmlStatic>(); });
}

CErrorBoxDlg::CErrorBoxDlg(unsigned mainText, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_ERROR_BOX), owner), mainText_(mainText)
{
}

bool CErrorBoxDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // A main text id of 0 leaves the label empty.
    SetDlgItemText(IDC_LIST_LABEL, mainText_ != 0 ? LangText(mainText_) : std::string());
    SetDlgItemText(ui::IDCANCEL, LangText(IDS_DETAILS));
    SetWindowText(LangText(IDS_APP_NAME));
    return true;
}

// The detail text takes first and second as its arguments; the error-number sentence is added only
// for a non-zero number.
std::string ErrorDetailText(unsigned detail, const std::string& first, const std::string& second, int errorNumber)
{
    std::string text = plat::FormatText(LangText(detail), {first, second});
    if (errorNumber != 0)
        text += plat::FormatText(LangText(IDS_ERROR_NUMBER), {errorNumber});
    return text;
}

void ShowErrorBox(unsigned detail, const std::string& first, const std::string& second, unsigned mainText,
                  int errorNumber)
{
    CErrorBoxDlg box(mainText);
    // OK closes quietly; any other result, such as the Details button, shows the detail text.
    if (box.DoModal() == ui::IDOK)
        return;
    ui::AfxMessageBox(ErrorDetailText(detail, first, second, errorNumber), ui::MB_OK);
}

}  // namespace netholm
