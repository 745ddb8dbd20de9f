// The notice of a file of a newer program version.
#include "vizadu/ui/lifecycle/newer_file_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/string_ids.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

namespace {

// Shows the warning that a file comes from a newer program version and offers a single update
// button. NewerFileTemplate returns a found template if it has controls, and otherwise builds an
// icon, two texts and the button. CreateControl turns the custom icon control into a
// SystemIconControl showing the exclamation icon. The button calls update_ without ending the
// dialog.
constexpr const char* kNewerFileIconClass = "VedrinSysIcon";

}  // namespace

rc::DialogTemplate NewerFileTemplate()
{
    // A found template with no controls is treated as absent.
    if (const rc::DialogTemplate* own = rc::FindDialog(kNewerFileTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template(rc::LoadString(kApplicationTitle), 236, 96);
    t.id = kNewerFileTemplate;
    t.controls = {
        b::Control(rc::ControlKind::Custom, kNewerFileIcon, "", 9, 9, 21, 20, 0, kNewerFileIconClass),
        b::LText(kNewerFileText,
                 "Ce fichier a \xE9t\xE9 cr\xE9\xE9 avec une version plus r\xE9" "cente de Vedrin Vizadubilit\xE9 et ne "
                 "peut pas \xEAtre lu avec votre version actuelle.",
                 40, 9, 188, 26),
        b::LText(-1,
                 "Vous pouvez obtenir la derni\xE8re version de Vedrin Vizadubilit\xE9 en cliquant le bouton "
                 "ci-dessous.",
                 40, 40, 188, 18),
        b::PushButton(kNewerFileUpdate, "Mise \xE0 jour par internet", 76, 70, 110, 14),
    };
    return t;
}

CIncompatDlg::CIncompatDlg(std::function<void()> update, ui::Window* owner)
    : ui::Dialog(NewerFileTemplate(), owner), update_(std::move(update))
{
    // An empty update_ makes the button do nothing. EndDialog is never called, so the notice stays
    // open.
    OnControl(kNewerFileUpdate, ui::BN_CLICKED, [this] {
        if (update_) update_();
    });
}

std::unique_ptr<ui::Window> CIncompatDlg::CreateControl(const rc::ControlTemplate& control)
{
    // Every control except the icon is created by the base class.
    if (control.id != kNewerFileIcon) return ui::Dialog::CreateControl(control);
    auto icon = std::make_unique<SystemIconControl>();
    icon->SetIcon(LoadSystemIcon(kIconExclamation));
    return icon;
}

}  // namespace vizui
