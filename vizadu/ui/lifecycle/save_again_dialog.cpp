// The second question before closing without saving.
#include "vizadu/ui/lifecycle/save_again_dialog.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/string_ids.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

namespace {

// Window class name given to the icon control in the built template; CreateControl swaps that
// control for a SystemIconControl, matched by its id and not by this class.
constexpr const char* kSaveAgainIconClass = "VedrinSysIcon";

}  // namespace

rc::DialogTemplate SaveAgainTemplate()
{
    // A template with the same id found among the loaded resources wins, but only if it has
    // controls; an absent or empty one falls back to the template built below.
    if (const rc::DialogTemplate* own = rc::FindDialog(kSaveAgainTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template(rc::LoadString(kApplicationTitle), 262, 104);
    t.id = kSaveAgainTemplate;
    // The word pieces of the duration are kept as static texts in the dialog itself, so
    // DurationText reads them back with GetDlgItemText from the live window; each loses WS_VISIBLE
    // before it is appended.
    rc::ControlTemplate hidden[] = {
        b::LText(kSaveAgainMoreThanOne, "plus d'une %s", 0, 0, 10, 8),
        b::LText(kSaveAgainMoreThan, "plus de %d %s", 0, 0, 10, 8),
        b::LText(kSaveAgainMinute, "minute", 0, 0, 10, 8),
        b::LText(kSaveAgainMinutes, "minutes", 0, 0, 10, 8),
        b::LText(kSaveAgainHour, "heure", 0, 0, 10, 8),
        b::LText(kSaveAgainHours, "heures", 0, 0, 10, 8),
    };
    t.controls = {
        b::Control(rc::ControlKind::Custom, kSaveAgainIcon, "", 9, 9, 21, 20, 0, kSaveAgainIconClass),
        b::LText(kSaveAgainName, "", 40, 8, 214, 14),
        b::LText(kSaveAgainTime,
                 "Vous avez travaill\xE9 sur cette comptabilit\xE9 pendant %s sans enregistrer. ", 40, 28, 214, 18),
        b::LText(ui::IDC_STATIC,
                 "Que voulez-vous faire maintenant ?\nSi vous fermez sans enregistrer, vous risquez de perdre du travail.",
                 40, 50, 214, 26),
        b::PushButton(kSaveAgainClose, "Fermer sans enregistrer", 40, 82, 96, 14),
        b::DefPushButton(ui::IDCANCEL, "Annuler", 144, 82, 52, 14),
        b::PushButton(ui::ID_HELP, "Aide", 202, 82, 52, 14),
    };
    for (rc::ControlTemplate& control : hidden) {
        control.style &= ~static_cast<std::uint32_t>(ui::WS_VISIBLE);
        t.controls.push_back(control);
    }
    return t;
}

CSaveAgainDlg::CSaveAgainDlg(std::string name, lifecycle::UnsavedDuration duration, ui::Window* owner)
    : ui::Dialog(SaveAgainTemplate(), owner), name_(std::move(name)), duration_(duration)
{
    // The close button ends the dialog with its own id, 7, which Answer maps to closing without
    // saving; any other result maps to kCancel.
    OnControl(kSaveAgainClose, ui::BN_CLICKED, [this] { EndDialog(kSaveAgainClose); });
}

std::unique_ptr<ui::Window> CSaveAgainDlg::CreateControl(const rc::ControlTemplate& control)
{
    // Only the icon control is built here; every other control goes to the base dialog.
    if (control.id != kSaveAgainIcon) return ui::Dialog::CreateControl(control);
    auto icon = std::make_unique<SystemIconControl>();
    icon->SetIcon(LoadSystemIcon(kIconExclamation));
    return icon;
}

std::string CSaveAgainDlg::DurationText() const
{
    using Unit = lifecycle::UnsavedDuration::Unit;
    // Example: {kMinutes, 25} fills "plus de %d %s" with 25 and "minutes", giving "plus de 25
    // minutes"; kOneHour fills "plus d'une %s" with "heure", giving "plus d'une heure"; kNone
    // gives an empty text.
    switch (duration_.unit) {
    case Unit::kMinutes:
        return plat::FormatText(GetDlgItemText(kSaveAgainMoreThan), {duration_.count, GetDlgItemText(kSaveAgainMinutes)});
    case Unit::kOneHour:
        return plat::FormatText(GetDlgItemText(kSaveAgainMoreThanOne), {GetDlgItemText(kSaveAgainHour)});
    case Unit::kHours:
        return plat::FormatText(GetDlgItemText(kSaveAgainMoreThan), {duration_.count, GetDlgItemText(kSaveAgainHours)});
    case Unit::kNone: break;
    }
    return {};
}

bool CSaveAgainDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // Under two minutes the duration is kNone: the flag is set and the dialog ends with the close
    // id before anything is filled in, so the caller gets the same result as a click on "Fermer
    // sans enregistrer".
    if (duration_.unit == lifecycle::UnsavedDuration::Unit::kNone) {
        closedByItself_ = true;
        EndDialog(kSaveAgainClose);
        return false;
    }
    SetDlgItemText(kSaveAgainName, name_);
    if (ui::Window* name = GetDlgItem(kSaveAgainName)) {
        ui::Font bold = GetFont();
        bold.weight = 700;
        // Integer arithmetic: a height of 12 becomes 16, and a height of 13 becomes 17 (52 / 3,
        // rounded down).
        bold.height = bold.height * 4 / 3;
        name->SetFont(bold);
    }
    // Control 151's own template text is the format, and its %s receives DurationText; after this
    // call the placeholder is gone, so this call must not be repeated.
    SetDlgItemText(kSaveAgainTime, plat::FormatText(GetDlgItemText(kSaveAgainTime), {DurationText()}));
    // Enter must not close without saving: the focus and the default are on "Annuler".
    SetDefID(ui::IDCANCEL);
    GotoDlgCtrl(GetDlgItem(ui::IDCANCEL));
    // Returns false because the focus was set explicitly to "Annuler" just above.
    return false;
}

lifecycle::SaveAgainAnswer CSaveAgainDlg::Answer(int result) const
{
    // The end without the user outranks the result code, even though that result is also the close
    // id.
    if (closedByItself_) return lifecycle::SaveAgainAnswer::kClosedByItself;
    return result == kSaveAgainClose ? lifecycle::SaveAgainAnswer::kCloseWithoutSaving
                                     : lifecycle::SaveAgainAnswer::kCancel;
}

}  // namespace vizui
