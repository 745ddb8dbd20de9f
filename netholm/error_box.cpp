#include "netholm/error_box.h"

#include "netholm/html_static.h"
#include "netholm/launcher_texts.h"
#include "netholm/res/resource.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "platform/ui/services.h"

namespace netholm {

void LauncherIcon::SetKind(Kind kind)
{
    kind_ = kind;
    Invalidate();
}

void LauncherIcon::OnPaint(ui::DC& dc)
{
    const ui::Rect& r = GetRect();
    int size = std::min(r.Width(), r.Height());
    if (kind_ == Kind::Warning) {
        // A yellow triangle with a black exclamation mark, filled line by line.
        for (int y = 0; y < size; ++y) {
            int half = y / 2 + 1;
            dc.FillSolidRect({size / 2 - half, y, size / 2 + half, y + 1}, ui::Rgb(240, 190, 0));
        }
        int barWidth = std::max(2, size / 8);
        dc.FillSolidRect({size / 2 - barWidth / 2, size / 3, size / 2 + (barWidth + 1) / 2, size * 3 / 4 - 1},
                         ui::Rgb(0, 0, 0));
        dc.FillSolidRect({size / 2 - barWidth / 2, size * 3 / 4 + 1, size / 2 + (barWidth + 1) / 2,
                          size * 3 / 4 + 1 + barWidth},
                         ui::Rgb(0, 0, 0));
    } else {
        dc.FillSolidRect({0, 0, size, size}, ui::Rgb(0, 102, 204));
        ui::Font font;
        font.height = -(size * 2 / 3);
        font.weight = 700;
        dc.SelectFont(font);
        dc.SetTextColor(ui::Rgb(255, 255, 255));
        dc.SetBkMode(ui::TRANSPARENT);
        ui::Rect box{0, 0, size, size};
        dc.DrawText("N", box, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    }
}

void RegisterLauncherControls()
{
    ui::Dialog::RegisterControlClass("NetholmIcon", [] { return std::make_unique<LauncherIcon>(); });
    ui::Dialog::RegisterControlClass("NetholmHtml", [] { return std::make_unique<HtmlStatic>(); });
}

CErrorBoxDlg::CErrorBoxDlg(unsigned mainText, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_ERROR_BOX), owner), mainText_(mainText)
{
}

bool CErrorBoxDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (auto* icon = Item<LauncherIcon>(IDC_PAGE))
        icon->SetKind(LauncherIcon::Kind::Warning);
    SetDlgItemText(IDC_LIST_LABEL, mainText_ != 0 ? LangText(mainText_) : std::string());
    SetDlgItemText(ui::IDCANCEL, LangText(IDS_DETAILS));
    SetWindowText(LangText(IDS_APP_NAME));
    return true;
}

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
    if (box.DoModal() == ui::IDOK)
        return;
    ui::AfxMessageBox(ErrorDetailText(detail, first, second, errorNumber), ui::MB_OK);
}

}  // namespace netholm
