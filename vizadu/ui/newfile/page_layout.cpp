// The common layout of the new-file wizard pages.
#include "vizadu/ui/newfile/page_layout.h"

#include "platform/base/text.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/newfile/new_wiz_dialog.h"

namespace vizui::newwiz {

// Passes the UTF-8 literal through plat::Utf8ToAnsi, so page templates can be written with UTF-8
// source strings.
std::string A(const char* utf8) { return plat::Utf8ToAnsi(utf8); }

rc::ControlTemplate Hidden(rc::ControlTemplate control)
{
    // Clears only WS_VISIBLE and leaves every other style bit, so the control is still created but
    // not shown.
    control.style &= ~ui::WS_VISIBLE;
    return control;
}

rc::DialogTemplate PageTemplate(const char* titleUtf8)
{
    namespace b = ui::build;
    // The picture spans the whole 332 x 195 page; the title starts at kLeft 100 with width 224,
    // ending at 324.
    rc::DialogTemplate t = b::Template("", 332, 195, ui::WS_CHILD);
    t.controls = {
        b::Control(rc::ControlKind::Custom, kPagePicture, "", 0, 0, 332, 195, 0, "VedrinWizPicture"),
        b::LText(kPageTitle, A(titleUtf8), kLeft, 6, kWidth, 26),
    };
    return t;
}

}  // namespace vizui::newwiz
