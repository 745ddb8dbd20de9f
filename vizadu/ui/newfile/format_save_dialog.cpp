// The save-format dialog.
#include "vizadu/ui/newfile/format_save_dialog.h"

#include "platform/base/cformat.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/lifecycle/newfile/format_save_lists.h"
#include "vizadu/ui/newfile/page_layout.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

using newwiz::A;
using newwiz::Hidden;
namespace b = ui::build;

namespace {

constexpr int kHelp = 57670;

// Replaces the list's content with one item per line. Each embedded '\n' becomes a space so an
// item stays on one row, and three leading spaces indent it: "Comptes\nanalytiques" shows as "
// Comptes analytiques". An empty vector leaves the list empty.
void Fill(ui::ListBox& list, const std::vector<std::string>& lines)
{
    list.ResetContent();
    // Each line is taken by value, so replacing its line breaks leaves the caller's vector
    // unchanged.
    for (std::string line : lines) {
        // One line per item: the text's own line breaks become blanks, indented like a list.
        for (char& c : line)
            if (c == '\n') c = ' ';
        list.AddString("   " + line);
    }
}

}  // namespace

// The list, icon and explanation sit above the marker at y 84; the two lists of lost information
// sit below it. The hidden zero-sized texts are read back with GetDlgItemText, and the "%s" in
// them is filled with a version label at run time.
rc::DialogTemplate FormatSaveTemplate()
{
    rc::DialogTemplate t = b::Template(A("Format d'enregistrement"), 300, 236);
    t.id = kFormatSaveTemplate;
    t.controls = {
        b::LText(ui::IDC_STATIC, A("Choisissez le format dans lequel le fichier sera enregistré :"), 7, 7, 220, 10),
        b::List(kFormatList, 7, 19, 110, 60, ui::LBS_NOTIFY | ui::WS_VSCROLL),
        b::PushButton(ui::IDOK, "OK", 243, 7, 50, 14),
        b::PushButton(ui::IDCANCEL, "Annuler", 243, 24, 50, 14),
        b::PushButton(kHelp, "Aide", 243, 41, 50, 14),
        b::Control(rc::ControlKind::Custom, kFormatIcon, "", 125, 19, 20, 20, 0, "VedrinIcon"),
        b::LText(kFormatExplanation, "", 150, 19, 88, 62),
        Hidden(b::LText(kFormatMarker, "", 7, 84, 286, 2)),
        b::LText(kFormatVitalLabel, A("Informations vitales :"), 7, 90, 286, 10),
        b::List(kFormatVitalList, 7, 101, 286, 56, ui::WS_VSCROLL),
        b::LText(kFormatOtherLabel, A("Informations non vitales :"), 7, 162, 286, 10),
        b::List(kFormatOtherList, 7, 173, 286, 56, ui::WS_VSCROLL),
        Hidden(b::LText(kFormatTemplateVersion, "Version %s", 0, 0, 10, 8)),
        Hidden(b::LText(kFormatTemplateLost, A("Les informations suivantes seront supprimées ou modifiées dans le fichier enregistré car la version %s ne sait pas les gérer. Les soldes des comptes ne seront en aucun cas touchés:"), 0, 0, 10, 8)),
        Hidden(b::LText(kFormatTemplateRefused, A("Votre fichier ne peut pas être enregistré dans le format %s pour les raisons suivantes:"), 0, 0, 10, 8)),
        Hidden(b::LText(kFormatTemplateCauses, A("Causes d'incompatibilité :"), 0, 0, 10, 8)),
        Hidden(b::LText(kFormatTemplateVital, A("Informations vitales :"), 0, 0, 10, 8)),
        Hidden(b::LText(kFormatTemplateClose, "Fermer", 0, 0, 10, 8)),
    };
    return t;
}

CFormatSaveDlg::CFormatSaveDlg(ui::Window* owner) : ui::Dialog(FormatSaveTemplate(), owner)
{
    // Because the format list has LBS_NOTIFY, each change of selection recomputes what the chosen
    // format would cost.
    OnControl(kFormatList, ui::LBN_SELCHANGE, [this] { ShowConsequences(); });
}

CFormatSaveDlg::~CFormatSaveDlg() = default;

std::unique_ptr<ui::Window> CFormatSaveDlg::CreateControl(const rc::ControlTemplate& control)
{
    // The template's custom "VedrinIcon" control becomes the system exclamation icon; every other
    // control is built the usual way.
    return control.id == kFormatIcon ? MakeSystemIconControl(kIconExclamation) : ui::Dialog::CreateControl(control);
}

bool CFormatSaveDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    expander_.Init(*this, true, -1, kFormatMarker, -1);
    expander_.Collapse();
    // m_pDoc must be set before the dialog runs, because it is dereferenced here. The lists are
    // built once from the document, and MinVersion is the lowest version the books can be written
    // in.
    lists_ = std::make_unique<newfile::FormatSaveLists>(*m_pDoc);
    m_minVersion = lists_->MinVersion();
    ui::ListBox* formats = GetListBox(kFormatList);
    const std::string version = GetDlgItemText(kFormatTemplateVersion);
    // Rows are added until the label function returns nullptr. A row's index is therefore the
    // index that ShowConsequences later passes to GetFormatVersionNumber.
    for (int row = 0; fileformat::GetFormatVersionLabel(row) != nullptr; ++row)
        formats->AddString(plat::FormatText(version, {fileformat::GetFormatVersionLabel(row)}));
    // Both rectangles are taken before anything moves. vitalRect_ is the vital list's own place;
    // stretchedRect_ keeps its top and reaches down to the bottom of the other list.
    vitalRect_ = GetDlgItem(kFormatVitalList)->GetRect();
    stretchedRect_ = vitalRect_;
    stretchedRect_.bottom = GetDlgItem(kFormatOtherList)->GetRect().bottom;
    formats->SetCurSel(0);
    // The consequences of the first row are shown at once, before the user touches the list.
    ShowConsequences();
    if (m_bViewOnly) {
        SetDlgItemText(ui::IDOK, GetDlgItemText(kFormatTemplateClose));
        ShowDlgItem(ui::IDCANCEL, false);
    }
    return true;
}

void CFormatSaveDlg::ShowConsequences()
{
    const int row = GetListBox(kFormatList)->GetCurSel();
    // With no selection (row -1), the display stays as it was.
    if (row < 0) return;
    const char* label = fileformat::GetFormatVersionLabel(row);
    m_chosenVersion = fileformat::GetFormatVersionNumber(row);
    ui::ListBox* vital = GetListBox(kFormatVitalList);
    ui::ListBox* other = GetListBox(kFormatOtherList);
    // A format older than the minimum is refused. With m_minVersion 5, version 4 is refused and
    // version 5 is listed with its losses.
    const bool refused = m_chosenVersion < m_minVersion;
    if (refused) {
        Fill(*vital, lists_->ListFormatBlockers(m_chosenVersion));
        other->ResetContent();
        // In viewing mode OK is the "Fermer" button, so it stays enabled even for a refused
        // format.
        if (!m_bViewOnly) EnableDlgItem(ui::IDOK, false);
        SetDlgItemText(kFormatVitalLabel, GetDlgItemText(kFormatTemplateCauses));
        EnableDlgItem(kFormatOtherLabel, false);
        EnableDlgItem(kFormatOtherList, false);
        SetDlgItemText(kFormatExplanation, plat::FormatText(GetDlgItemText(kFormatTemplateRefused), {label}));
        // The causes take the space of both lists, because the non-vital list means nothing for a
        // refused format.
        vital->MoveWindow(stretchedRect_);
    } else {
        SetDlgItemText(kFormatExplanation, plat::FormatText(GetDlgItemText(kFormatTemplateLost), {label}));
        Fill(*vital, lists_->FillFormatSaveList(m_chosenVersion, true));
        Fill(*other, lists_->FillFormatSaveList(m_chosenVersion, false));
        SetDlgItemText(kFormatVitalLabel, GetDlgItemText(kFormatTemplateVital));
        // The vital list goes back to its own place, since an earlier refused selection may have
        // stretched it.
        vital->MoveWindow(vitalRect_);
        EnableDlgItem(ui::IDOK, true);
        EnableDlgItem(kFormatOtherLabel, true);
        EnableDlgItem(kFormatOtherList, true);
    }
    // The lower part expands only when something is listed. When nothing is, OK is enabled again
    // even in the refused branch.
    if (vital->GetCount() > 0 || other->GetCount() > 0) {
        EnableDlgItem(kFormatVitalList, true);
        expander_.Expand();
        // The non-vital label and list are hidden for a refused format, so the stretched causes
        // list has the space to itself.
        ShowDlgItem(kFormatOtherLabel, !refused);
        ShowDlgItem(kFormatOtherList, !refused);
    } else {
        EnableDlgItem(kFormatVitalList, false);
        expander_.Collapse();
        EnableDlgItem(ui::IDOK, true);
    }
    // Cancel stays hidden in viewing mode after every change of selection.
    if (m_bViewOnly) ShowDlgItem(ui::IDCANCEL, false);
}

}  // namespace vizui
