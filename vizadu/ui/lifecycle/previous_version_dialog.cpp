// The choice of an earlier version of a file.
#include "vizadu/ui/lifecycle/previous_version_dialog.h"

#include <strings.h>

#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/text/text_functions.h"
#include "libquessa/paths.h"

namespace vizui {

namespace {

// Lists the backup copies of a file and returns the one chosen for restoring.
// PreviousVersionTemplate builds the visible controls plus six hidden labels whose texts
// FillVersions, the Avancé toggle and OnOK read back. FillVersions rebuilds both the list and
// versions_ from copies_, tagging each line with its index in versions_. OnOK asks the replace
// question unless noQuestion_ is set, then stores the chosen copy, date and line.
constexpr int kFirstDayName = 56000;  // "dimanche"

// Comparison ignores case.
bool NameIs(const std::string& name, const char* wanted) { return ::strcasecmp(name.c_str(), wanted) == 0; }

}  // namespace

rc::DialogTemplate PreviousVersionTemplate()
{
    if (const rc::DialogTemplate* own = rc::FindDialog(kPreviousVersionTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template("Restituer une version pr\xE9" "c\xE9" "dente", 282, 170);
    t.id = kPreviousVersionTemplate;
    t.controls = {
        b::LText(kPrevExplanation, "Les versions pr\xE9" "c\xE9" "dentes suivantes du fichier \"%s\" sont disponibles :",
                 7, 7, 268, 18),
        b::List(kPrevList, 7, 27, 268, 114, ui::LBS_NOTIFY | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP),
        b::PushButton(kPrevAdvanced, "Avanc\xE9", 7, 149, 50, 14),
        b::DefPushButton(ui::IDOK, "Restituer", 113, 149, 50, 14),
        b::PushButton(ui::IDCANCEL, "Annuler", 169, 149, 50, 14),
        b::PushButton(ui::ID_HELP, "Aide", 225, 149, 50, 14),
    };
    rc::ControlTemplate hidden[] = {
        b::LText(kPrevAutomatic, "Sauvegarde automatique du", 0, 0, 10, 8),
        b::LText(kPrevQuestion,
                 "Voulez-vous remplacer le fichier actuel \"%s\" par\n\n%s?\n\nATTENTION: cette op\xE9ration est "
                 "irr\xE9versible.",
                 0, 0, 10, 8),
        b::LText(kPrevSaved, "Version enregistr\xE9" "e le", 0, 0, 10, 8),
        b::LText(kPrevUnsaved, "Version non enregistr\xE9" "e du", 0, 0, 10, 8),
        b::LText(kPrevNormalText, "Normal", 0, 0, 10, 8),
        b::LText(kPrevAdvancedText, "Avanc\xE9", 0, 0, 10, 8),
    };
    for (rc::ControlTemplate& control : hidden) {
        control.style &= ~static_cast<std::uint32_t>(ui::WS_VISIBLE);
        t.controls.push_back(control);
    }
    return t;
}

// Day names sit at consecutive string ids from kFirstDayName, so dayOfWeek 3 gives id 56003. %2d
// pads day 5 to " 5", and %02d turns minute 7 into "07".
std::string FormatVersionDate(std::int64_t fileTime)
{
    const plat::LocalTime local = plat::LocalTimeFromFileTime(fileTime);
    return plat::FormatText("%s, %2d. %s %04d, %02d:%02d",
                            {rc::LoadString(kFirstDayName + local.dayOfWeek), local.day, GetMonthName(local.month),
                             local.year, local.hour, local.minute});
}

COpenPrecedDlg::COpenPrecedDlg(std::vector<BackupCopy> copies, std::string path, bool noQuestion, ui::Window* owner)
    : ui::Dialog(PreviousVersionTemplate(), owner), copies_(std::move(copies)), path_(std::move(path)),
      name_(GetFileTitlePart(path_.c_str())), noQuestion_(noQuestion)
{
    OnControl(kPrevList, ui::LBN_SELCHANGE, [this] { UpdateRestore(); });
    OnControl(kPrevList, ui::LBN_DBLCLK, [this] { OnOK(); });
    OnControl(kPrevAdvanced, ui::BN_CLICKED, [this] {
        auto* list = static_cast<ui::ListBox*>(GetDlgItem(kPrevList));
        const int selected = list->GetCurSel();
        const int count = list->GetCount();
        // The button's caption switches between the texts of the two hidden labels.
        advanced_ = !advanced_;
        SetDlgItemText(kPrevAdvanced, GetDlgItemText(advanced_ ? kPrevNormalText : kPrevAdvancedText));
        FillVersions();
        // The line count and order depend only on copies_, so an unchanged count means the old
        // index still points at the same version.
        if (list->GetCount() == count && selected >= 0) list->SetCurSel(selected);
        UpdateRestore();
    });
}

void COpenPrecedDlg::FillVersions()
{
    auto* list = static_cast<ui::ListBox*>(GetDlgItem(kPrevList));
    list->ResetContent();
    versions_.clear();
    bool savedListed = false;
    const auto add = [&](const BackupCopy& copy, int label, int at) {
        Version v;
        v.copy = copy;
        v.date = FormatVersionDate(copy.lastWrite);
        const std::string text = GetDlgItemText(label);
        v.line = text + " " + v.date;
        v.description = text + "\n" + v.date;
        if (advanced_ && label != kPrevUnsaved)
            v.line += plat::FormatText(" (%d)", {static_cast<std::uint32_t>(copy.size)});
        // A negative at appends the line; otherwise the line is inserted at that position,
        // shifting the lines below it.
        const int index = at < 0 ? list->AddString(v.line) : list->InsertString(at, v.line);
        list->SetItemData(index, static_cast<ui::LPARAM>(versions_.size()));
        versions_.push_back(std::move(v));
    };
    for (const BackupCopy& copy : copies_) {
        // "Autosav.bak" copies are left out of the first pass and added in the second.
        if (NameIs(copy.name, "Autosav.bak")) continue;
        const bool saved = NameIs(copy.name, "Autosave.bak");
        savedListed = savedListed || saved;
        add(copy, saved ? kPrevSaved : kPrevAutomatic, -1);
    }
    for (const BackupCopy& copy : copies_)
        if (NameIs(copy.name, "Autosav.bak")) add(copy, kPrevUnsaved, savedListed ? 1 : 0);
}

void COpenPrecedDlg::UpdateRestore()
{
    const auto* list = static_cast<ui::ListBox*>(GetDlgItem(kPrevList));
    // The restore button is enabled only while a line is selected.
    if (ui::Window* restore = GetDlgItem(ui::IDOK)) restore->EnableWindow(list->GetCurSel() >= 0);
}

bool COpenPrecedDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    FillVersions();
    SetDlgItemText(kPrevExplanation, plat::FormatText(GetDlgItemText(kPrevExplanation), {name_}));
    UpdateRestore();
    return true;
}

void COpenPrecedDlg::OnOK()
{
    const auto* list = static_cast<ui::ListBox*>(GetDlgItem(kPrevList));
    const int selected = list->GetCurSel();
    if (selected < 0) return;
    // The item data, not the list position, indexes versions_, because inserted lines shift
    // positions.
    const Version& version = versions_[static_cast<std::size_t>(list->GetItemData(selected))];
    if (!noQuestion_) {
        const std::string question =
            plat::FormatText(GetDlgItemText(kPrevQuestion), {name_, version.description});
        // No is the default button; any answer other than Yes leaves the dialog open.
        if (ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES) return;
    }
    chosen_ = version.copy;
    chosenDate_ = version.date;
    chosenLine_ = version.line;
    EndDialog(ui::IDOK);
}

}  // namespace vizui
