// The notice of a file held by another user.
#include "vizadu/ui/lifecycle/file_is_open_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/services.h"
#include "vizadu/ui/string_ids.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

namespace {

// Shows the notice that an accounting file is in use or cannot be written, as a Yes/No dialog.
// FileIsOpenTemplate returns a template found by rc::FindDialog if it has controls, and otherwise
// builds the layout in code. The constructor hands that template to ui::Dialog and maps each
// button to EndDialog with that button's own id. CreateControl turns the custom icon control into
// a SystemIconControl. OnInitDialog puts the name stored by SetFileName into the text, so
// SetFileName has to be called before the dialog initialises.
constexpr const char* kFileIsOpenIconClass = "VedrinSysIcon";

}  // namespace

rc::DialogTemplate FileIsOpenTemplate()
{
    // A found template with no controls counts as absent, so the built-in layout is used instead.
    if (const rc::DialogTemplate* own = rc::FindDialog(kFileIsOpenTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template(rc::LoadString(kApplicationTitle), 236, 92);
    t.id = kFileIsOpenTemplate;
    t.controls = {
        b::Control(rc::ControlKind::Custom, kFileIsOpenIcon, "", 9, 9, 21, 20, 0, kFileIsOpenIconClass),
        b::LText(kFileIsOpenText,
                 "La comptabilit\xE9 \"%1\" est actuellement utilis\xE9" "e par une autre personne ou vous n'avez pas "
                 "les droits n\xE9" "cessaires pour modifier le fichier.",
                 40, 9, 188, 34),
        b::LText(kFileIsOpenQuestion,
                 "Voulez-vous ouvrir cette comptabilit\xE9 en\nconsultation ? Vous ne pourrez pas faire de \n"
                 "modifications dans cette comptabilit\xE9.",
                 40, 44, 188, 26),
        b::DefPushButton(ui::IDYES, "&Oui", 118, 72, 52, 14),
        b::PushButton(ui::IDNO, "&Non", 176, 72, 52, 14),
    };
    return t;
}

CFileIsOpenDlg::CFileIsOpenDlg(ui::Window* owner) : ui::Dialog(FileIsOpenTemplate(), owner)
{
    // The end result is the button's id, which OpensReadOnly reads later.
    OnControl(ui::IDYES, ui::BN_CLICKED, [this] { EndDialog(ui::IDYES); });
    OnControl(ui::IDNO, ui::BN_CLICKED, [this] { EndDialog(ui::IDNO); });
}

std::unique_ptr<ui::Window> CFileIsOpenDlg::CreateControl(const rc::ControlTemplate& control)
{
    // Every control except the icon is created by the base class.
    if (control.id != kFileIsOpenIcon) return ui::Dialog::CreateControl(control);
    auto icon = std::make_unique<SystemIconControl>();
    icon->SetIcon(LoadSystemIcon(kIconExclamation));
    return icon;
}

bool CFileIsOpenDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // The template text is read back from the control and its "%1" is replaced by name_. The
    // message text therefore lives only in the template.
    SetDlgItemText(kFileIsOpenText, ui::FormatMessageText(GetDlgItemText(kFileIsOpenText), {name_}));
    SetDefID(ui::IDYES);
    return true;
}

}  // namespace vizui
