// The warnings of the chart checks at open.
#include "vizadu/ui/lifecycle/chart_warning_dialogs.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "vizadu/ui/string_ids.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

namespace {

constexpr const char* kChartWarningIconClass = "VedrinSysIcon";

rc::DialogTemplate ChartWarningTemplate(int id, const char* heading, const char* footer)
{
    // A non-empty template of this id in the module wins over the layout below.
    if (const rc::DialogTemplate* own = rc::FindDialog(id); own != nullptr && !own->controls.empty()) return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template(rc::LoadString(kApplicationTitle), 260, 176);
    t.id = id;
    // The icon is a custom control of its own class, made by CreateControl; the heading and list
    // sit to its right and the footer is fixed text.
    t.controls = {
        b::Control(rc::ControlKind::Custom, kChartWarningIcon, "", 9, 9, 21, 20, 0, kChartWarningIconClass),
        b::LText(kChartWarningHeading, heading, 40, 9, 212, 26),
        b::List(kChartWarningList, 40, 38, 212, 88, ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP),
        b::LText(ui::IDC_STATIC, footer, 40, 130, 212, 20),
        b::DefPushButton(ui::IDOK, "OK", 202, 155, 50, 14),
    };
    return t;
}

}  // namespace

rc::DialogTemplate WrnTvaCodesTemplate()
{
    // The heading is set in the template here; CWrnTVACodesDlg passes an empty heading, so this
    // text stays.
    return ChartWarningTemplate(kWrnTvaCodesTemplate, "Les codes TVA suivants ont des num\xE9ros de compte incorrects :",
                                "Utilisez la commande \"Codes TVA\" du menu \"Options\" pour effectuer les corrections.");
}

rc::DialogTemplate WrnGroupsTemplate()
{
    // The template's heading is empty; CWrnGrpSelfDlg fills it from its message.
    return ChartWarningTemplate(kWrnGroupsTemplate, "",
                                "La commande \"V\xE9rifie plan comptable\" du menu Vizadu vous permet ensuite de "
                                "v\xE9rifier si le plan comptable est en ordre.");
}

CChartWarningDlg::CChartWarningDlg(rc::DialogTemplate dialogTemplate, std::vector<std::string> lines,
                                   std::string heading, ui::Window* owner)
    : ui::Dialog(std::move(dialogTemplate), owner), lines_(std::move(lines)), heading_(std::move(heading))
{
}

std::unique_ptr<ui::Window> CChartWarningDlg::CreateControl(const rc::ControlTemplate& control)
{
    // Only the icon control is built here, as a system icon control showing the exclamation icon;
    // every other control is left to the base dialog.
    if (control.id != kChartWarningIcon) return ui::Dialog::CreateControl(control);
    auto icon = std::make_unique<SystemIconControl>();
    icon->SetIcon(LoadSystemIcon(kIconExclamation));
    return icon;
}

bool CChartWarningDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // An empty heading_ leaves the template's text in control 159.
    if (!heading_.empty()) SetDlgItemText(kChartWarningHeading, heading_);
    // If control 117 is not a list box, no lines are listed.
    if (auto* list = dynamic_cast<ui::ListBox*>(GetDlgItem(kChartWarningList)))
        for (const std::string& line : lines_) list->AddString(line);
    return true;
}

// A messageId of 0 gives an empty heading, so the template's empty heading remains.
CWrnGrpSelfDlg::CWrnGrpSelfDlg(std::vector<std::string> accounts, int messageId, ui::Window* owner)
    : CChartWarningDlg(WrnGroupsTemplate(), std::move(accounts), messageId != 0 ? rc::LoadString(messageId) : std::string(),
                       owner)
{
}

}  // namespace vizui
