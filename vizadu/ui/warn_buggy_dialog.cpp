// The warning after a load that found erroneous multiple entries.
#include "vizadu/ui/warn_buggy_dialog.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/ui/string_ids.h"

namespace vizui {

namespace {

// The icons are placed in pixels at run time, whatever dialog units the template gives them.
constexpr int kIconX = 12;                     // pixels from the dialog's left edge
constexpr const char* kIconClass = "VedrinMark";

// The journal's mark of an erroneous multiple entry: a red square with a gap for a mutilated one, an
// orange square with an unequal sign for an unbalanced one.
class ErroneousMark : public ui::CustomControl {
public:
    explicit ErroneousMark(int icon) : icon_(icon) {}
    void OnPaint(ui::DC& dc) override
    {
        // The mark is drawn in the largest square that fits at the top-left corner; with a side of
        // 16, third is 5 and the margin third / 2 is 2.
        const int side = std::min(GetRect().Width(), GetRect().Height());
        const ui::Rect r{0, 0, side, side};
        const bool mutilated = icon_ == kIconMutilated;
        dc.FillSolidRect(r, mutilated ? ui::Rgb(200, 30, 30) : ui::Rgb(235, 140, 0));
        const ui::Colour white = ui::Rgb(255, 255, 255);
        const int third = side / 3;
        if (mutilated) {
            // A bar broken in its middle: lines are missing.
            dc.FillSolidRect({third / 2, side / 2 - 1, side / 2 - 2, side / 2 + 2}, white);
            dc.FillSolidRect({side / 2 + 2, side / 2 - 1, side - third / 2, side / 2 + 2}, white);
        } else {
            // Two bars and a slash: the sides are not equal.
            dc.FillSolidRect({third / 2, third, side - third / 2, third + 2}, white);
            dc.FillSolidRect({third / 2, side - third - 2, side - third / 2, side - third}, white);
            // The slash is drawn as one dot 2 pixels wide per row, placed at x = side - y: for a
            // side of 16 it covers rows 2 to 13, with x going from 14 down to 3.
            for (int y = third / 2; y < side - third / 2; ++y) {
                const int x = side - y;
                dc.FillSolidRect({x - 1, y, x + 1, y + 1}, white);
            }
        }
    }

private:
    int icon_;
};

rc::ControlTemplate Mark(int id, int y)
{
    // A 16 by 16 custom control at x 7 in dialog units; OnInitDialog later moves it beside its
    // text.
    return ui::build::Control(rc::ControlKind::Custom, id, "", 7, y, 16, 16, 0, kIconClass);
}

}  // namespace

rc::DialogTemplate WarnBuggyTemplate()
{
    // The resource is used only when it exists and holds controls; an empty one falls back to the
    // built-in layout.
    if (const rc::DialogTemplate* own = rc::FindDialog(kWarnBuggyTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    // The built-in layout is captioned with the program's title and measures 300 by 196 dialog
    // units.
    rc::DialogTemplate t = b::Template(rc::LoadString(kApplicationTitle), 300, 196);
    t.id = kWarnBuggyTemplate;
    t.controls = {
        Mark(kWarnBuggyWarningIcon, 7),
        b::LText(kWarnBuggyText, "Vedrin Vizadubilit\xE9 a d\xE9" "couvert des \xE9" "critures erron\xE9" "es dans le journal. Ces \xE9" "critures apparaissent dans le journal avec un petit symbole dans la marge de droite.", 35, 7, 258, 26),
        b::LText(kWarnBuggySearch, "Pour chercher ces \xE9" "critures dans le journal, utilisez la commande Edition-Rechercher et activez l'option \"Cherche des \xE9" "critures multiples erronn\xE9" "es\".", 35, 38, 258, 26),
        b::LText(ui::IDC_STATIC, "Signification des symboles:", 35, 72, 258, 10),
        Mark(kWarnBuggyMutilatedIcon, 88),
        b::LText(kWarnBuggyMutilated, "Les \xE9" "critures qui apparaissent avec ce symbole dans la marge de droite sont des \xE9" "critures multiples mutil\xE9" "es. Eliminez ces \xE9" "critures et proc\xE9" "dez aux rectifications n\xE9" "cessaires.", 35, 88, 258, 34),
        Mark(kWarnBuggyUnbalancedIcon, 126),
        b::LText(kWarnBuggyUnbalanced, "Les \xE9" "critures qui apparaissent avec ce symbole dans la marge de droite sont des \xE9" "critures multiples non balanc\xE9" "es. V\xE9rifiez ces \xE9" "critures et proc\xE9" "dez aux rectifications n\xE9" "cessaires. La balance de l'\xE9" "criture multiple sera automatiquement recalcul\xE9" "e.", 35, 126, 258, 34),
        b::DefPushButton(ui::IDOK, "OK", 185, 174, 50, 14),
        b::PushButton(ui::ID_HELP, "Aide", 243, 174, 50, 14),
    };
    return t;
}

CWarnBuggyDlg::CWarnBuggyDlg(ui::Window* owner) : ui::Dialog(WarnBuggyTemplate(), owner)
{
    // The Aide button does nothing unless onHelp is set.
    OnControl(ui::ID_HELP, ui::BN_CLICKED, [this] {
        if (onHelp) onHelp();
    });
}

std::unique_ptr<ui::Window> CWarnBuggyDlg::CreateControl(const rc::ControlTemplate& control)
{
    switch (control.id) {
    // The warning icon is the system's exclamation icon, the two marks are drawn by ErroneousMark,
    // and every other control is created by the base dialog.
    case kWarnBuggyWarningIcon: {
        auto icon = std::make_unique<vizui::SystemIconControl>();
        icon->SetIcon(vizui::LoadSystemIcon(vizui::kIconExclamation));
        return icon;
    }
    case kWarnBuggyMutilatedIcon: return std::make_unique<ErroneousMark>(kIconMutilated);
    case kWarnBuggyUnbalancedIcon: return std::make_unique<ErroneousMark>(kIconUnbalanced);
    default: return ui::Dialog::CreateControl(control);
    }
}

bool CWarnBuggyDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ui::Font bold = GetFont();
    // Weight 700 is bold, and only the search instructions get it.
    bold.weight = 700;
    if (ui::Window* search = GetDlgItem(kWarnBuggySearch)) search->SetFont(bold);
    // Each icon stands at the top of its text, a fixed distance from the dialog's edge.
    const std::pair<int, int> icons[] = {{kWarnBuggyWarningIcon, kWarnBuggyText},
                                          {kWarnBuggyMutilatedIcon, kWarnBuggyMutilated},
                                          {kWarnBuggyUnbalancedIcon, kWarnBuggyUnbalanced}};
    // An icon or text missing from the template is skipped; each icon keeps its size and takes the
    // top of its text, at kIconX from the left edge.
    for (const auto& [iconId, textId] : icons) {
        ui::Window* icon = GetDlgItem(iconId);
        const ui::Window* text = GetDlgItem(textId);
        if (icon == nullptr || text == nullptr) continue;
        const ui::Rect r = icon->GetRect();
        icon->MoveWindow({kIconX, text->GetRect().top, kIconX + r.Width(), text->GetRect().top + r.Height()});
    }
    // OK is made the default button.
    SetDefID(ui::IDOK);
    return true;
}

}  // namespace vizui
