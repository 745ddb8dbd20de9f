// "Ouverture SOS".
#include "vizadu/ui/lifecycle/open_sos_dialog.h"

#include "libquessa/paths.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"

namespace vizui {

namespace {

// Lets the user choose a file to bring back from its backup folder. OpenSosTemplate builds the
// list and buttons plus two hidden labels whose texts become the two fixed list entries.
// OnInitDialog adds the recent files tagged kRecentFile, then separators and the fixed entries
// tagged with their Choice values; SelectedValue reads these tags back. OnOK ends the dialog only
// for a real entry. It first checks a recent file through the host_ callbacks and records choice_,
// path_ and closedDocument_ for the caller.
constexpr int kNoPreviousVersionOfFile = 41353;
constexpr int kOpenAndModified = 46000;
constexpr int kOpenCloseIt = 46001;
// 1 is none of the Choice values, so a separator line can never be taken by OK or by a double
// click.
constexpr int kSeparatorValue = 1;

}  // namespace

rc::DialogTemplate OpenSosTemplate()
{
    if (const rc::DialogTemplate* own = rc::FindDialog(kOpenSosTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template("Ouverture SOS", 236, 150, rc::WS_THICKFRAME);
    t.id = kOpenSosTemplate;
    t.controls = {
        b::LText(ui::IDC_STATIC, "Choisissez la comptabilit\xE9 \xE0 r\xE9" "cup\xE9rer :", 7, 7, 222, 10),
        b::List(kOpenSosList, 7, 19, 222, 104, ui::LBS_NOTIFY | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP),
        b::DefPushButton(ui::IDOK, "OK", 67, 129, 50, 14),
        b::PushButton(ui::IDCANCEL, "Annuler", 123, 129, 50, 14),
        b::PushButton(ui::ID_HELP, "Aide", 179, 129, 50, 14),
    };
    rc::ControlTemplate hidden[] = {
        b::LText(kOpenSosAnyFile, "< comptabilit\xE9 quelconque >", 0, 0, 10, 8),
        b::LText(kOpenSosLostFiles, "< recherche de comptabilit\xE9 perdues >", 0, 0, 10, 8),
    };
    for (rc::ControlTemplate& control : hidden) {
        // Cleared WS_VISIBLE keeps these labels hidden; they exist only to carry texts for
        // GetDlgItemText.
        control.style &= ~static_cast<std::uint32_t>(ui::WS_VISIBLE);
        t.controls.push_back(control);
    }
    return t;
}

COpenSOSMRUDlg::COpenSOSMRUDlg(std::vector<std::string> recent, std::function<std::string(const std::string&)> display,
                               OpenSosHost host, ui::Window* owner)
    : ui::Dialog(OpenSosTemplate(), owner), recent_(std::move(recent)), display_(std::move(display)), host_(std::move(host))
{
    OnControl(kOpenSosList, ui::LBN_SELCHANGE, [this] {
        const int value = SelectedValue();
        GetDlgItem(ui::IDOK)->EnableWindow(value >= 0 && value != kSeparatorValue);
    });
    OnControl(kOpenSosList, ui::LBN_DBLCLK, [this] { OnOK(); });
}

int COpenSOSMRUDlg::SelectedValue() const
{
    const auto* list = static_cast<const ui::ListBox*>(GetDlgItem(kOpenSosList));
    const int selected = list->GetCurSel();
    // -1 means no selection. Otherwise the result is the line's tag, not its position.
    return selected < 0 ? -1 : static_cast<int>(list->GetItemData(selected));
}

bool COpenSOSMRUDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    auto* list = static_cast<ui::ListBox*>(GetDlgItem(kOpenSosList));
    const auto add = [list](const std::string& text, int value) { list->SetItemData(list->AddString(text), value); };
    for (const std::string& path : recent_) {
        const std::string shown = display_ ? display_(path) : path;
        // Listing stops at the first path shown as empty, so later paths are left out. Because the
        // list is unsorted, a recent line's position equals its index in recent_, and OnOK relies
        // on that.
        if (shown.empty()) break;
        add(shown, kRecentFile);
    }
    add("", kSeparatorValue);
    add(GetDlgItemText(kOpenSosAnyFile), kAnyFile);
    add("", kSeparatorValue);
    add(GetDlgItemText(kOpenSosLostFiles), kLostFiles);
    GetDlgItem(ui::IDOK)->EnableWindow(false);
    return true;
}

void COpenSOSMRUDlg::OnOK()
{
    const int value = SelectedValue();
    if (value < 0 || value == kSeparatorValue) return;
    if (value != kRecentFile) {
        choice_ = static_cast<Choice>(value);
        EndDialog(ui::IDOK);
        return;
    }
    const auto* list = static_cast<const ui::ListBox*>(GetDlgItem(kOpenSosList));
    const std::string path = recent_[static_cast<std::size_t>(list->GetCurSel())];
    // The host_ callbacks are called without checks, so they must be set whenever a recent file
    // can be chosen. Without copies the dialog stays open.
    if (!host_.hasCopies(path)) {
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(kNoPreviousVersionOfFile), {path}), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (host_.isOpen(path)) {
        const std::string name = GetFileTitlePart(path.c_str());
        // An open document with changes blocks the choice. One without changes is closed only if
        // the user answers Yes.
        if (host_.isModified(path)) {
            ui::AfxMessageBox(plat::FormatText(rc::LoadString(kOpenAndModified), {name}), ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        if (ui::AfxMessageBox(plat::FormatText(rc::LoadString(kOpenCloseIt), {name}), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
            ui::IDYES)
            return;
        host_.closeDocument(path);
        closedDocument_ = true;
    }
    choice_ = kRecentFile;
    path_ = path;
    EndDialog(ui::IDOK);
}

}  // namespace vizui
