/*
 * Edits one entry's own distribution as a list of Ligne copies. OnInitDialog copies an existing
 * code's lines into m_lignes and the list box, EditPart runs a CCenterPartDlg to add or change a
 * line, and Supprime removes one. Each list item's data points at its Ligne in m_lignes, so the
 * list and the vector have to change together. The centre itself is untouched until OnOK: in
 * percent mode it checks the total with PartsFontCent, then replaces the centre's lines in list
 * order and, for a new code, names it, marks it manual and inserts it into the document's list.
 */
#include "vizadu/ui/structure/manual_distribution_dialog.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/ui/structure/cost_centre_part_dialog.h"

namespace vizui {

namespace {

constexpr int kErrTotalPourcent = 41333;

}  // namespace

// A line of the list: a copy of a distribution line that the list owns until OK.
struct CRepManuelDlg::Ligne : PercentRecord {
    // A copy, so edits made before Cancel never reach the centre.
    CentreRepartition part;
    float Percent() const override { return part.share; }
    std::string RecordText() const override { return part.text; }
};

bool PartsFontCent(const std::vector<float>& shares)
{
    // Hundredths added as integers: 33.33 + 33.33 + 33.34 is 100 whatever single precision makes of it.
    long long hundredths = 0;
    // For example, 33.334 rounds to 3333 hundredths, and three of them make 9999, which is refused
    // even though a total shown to two decimals reads 100.00.
    for (float share : shares) hundredths += std::llround(static_cast<double>(share) * 100.0);
    // An empty list never makes 100.
    return !shares.empty() && hundredths == 10000;
}

CRepManuelDlg::CRepManuelDlg(CVedrinDoc& doc, CCentreCharge& centre, bool existing)
    : ui::Dialog(ProgramDialog(kTemplateRepartitionManuelle)), m_doc(doc), m_centre(centre), m_existing(existing)
{
}

CRepManuelDlg::~CRepManuelDlg() = default;

int CRepManuelDlg::AddLigne(Ligne& ligne)
{
    ui::ListBox* list = GetListBox(kRepListe);
    // Returns -1 without a list box; otherwise it returns the new line's index, which EditPart
    // selects.
    return list == nullptr ? -1 : ListBoxAddValueLine(*list, *this, kRepTotal, ligne, GetCentreNom(m_doc, ligne.part.target));
}

bool CRepManuelDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // Read-only comes from the document's locked state and disables adding, removing, "Codes" and
    // OK.
    m_readOnly = m_doc.IsMonnaiesVerrouillees();
    if (m_existing) {
        for (std::size_t i = 0; i < m_centre.GetRepartitionCount(); ++i) {
            // Each line is held through a unique_ptr, so its address, stored in the list item,
            // stays valid when m_lignes grows.
            auto ligne = std::make_unique<Ligne>();
            ligne->part = m_centre.GetRepartitionAt(i);
            AddLigne(*ligne);
            m_lignes.push_back(std::move(ligne));
        }
        SetWindowText(GetDlgItemText(kRepTitreModification));
    }
    // A shareMode of 0 means parts; any other value shows percent.
    CheckRadioButton(kRepParts, kRepPourcent, m_centre.shareMode == 0 ? kRepParts : kRepPourcent);
    EnableDlgItem(kRepAjouter, !m_readOnly);
    EnableDlgItem(kRepCodes, !m_readOnly);
    EnableButtons();
    return true;
}

void CRepManuelDlg::EnableButtons()
{
    const ui::ListBox* list = GetListBox(kRepListe);
    const bool selected = list != nullptr && list->GetCurSel() >= 0;
    EnableDlgItem(kRepModifier, selected);
    EnableDlgItem(kRepSupprimer, selected && !m_readOnly);
    // OK needs at least one line, whatever is selected.
    EnableDlgItem(ui::IDOK, !m_readOnly && list != nullptr && list->GetCount() > 0);
}

void CRepManuelDlg::EditPart(bool modify)
{
    ui::ListBox* list = GetListBox(kRepListe);
    if (list == nullptr) return;
    const int selected = list->GetCurSel();
    // A Ligne is looked up only when changing a line; an add starts from an empty editor.
    Ligne* ligne = modify && selected >= 0 ? reinterpret_cast<Ligne*>(list->GetItemData(selected)) : nullptr;
    if (modify && ligne == nullptr) return;
    CCenterPartDlg editor(m_doc);
    editor.distribue = m_centre.GetId();
    // Every line's target is passed, the changed one's included; the editor's modification flag
    // lets that one stay on offer.
    for (const auto& other : m_lignes) editor.dejaPris.push_back(other->part.target);
    editor.pourcent = IsDlgButtonChecked(kRepPourcent) == ui::BST_CHECKED;
    editor.lectureSeule = m_readOnly;
    editor.modification = modify;
    if (ligne != nullptr) {
        editor.cible = ligne->part.target;
        editor.part = ligne->part.share;
        editor.texte = ligne->part.text;
    }
    // runModal lets the caller run the editor another way; without it the editor runs through
    // DoModal.
    if ((runModal ? runModal(editor) : editor.DoModal()) != ui::IDOK) return;
    if (ligne == nullptr) {
        // The new Ligne is made only after OK, so a cancelled add leaves nothing behind.
        m_lignes.push_back(std::make_unique<Ligne>());
        ligne = m_lignes.back().get();
    } else {
        // A changed line is removed and added again with its new values, so its place in the list
        // is set by AddLigne.
        list->DeleteString(selected);
    }
    ligne->part.target = editor.cible;
    ligne->part.share = editor.part;
    ligne->part.text = editor.texte;
    list->SetCurSel(AddLigne(*ligne));
    EnableButtons();
}

void CRepManuelDlg::Supprime()
{
    ui::ListBox* list = GetListBox(kRepListe);
    if (list == nullptr || list->GetCurSel() < 0) return;
    // The Ligne's address is read before the list item goes, and it is freed only after the total
    // is refreshed from the remaining lines.
    const auto* ligne = reinterpret_cast<const Ligne*>(list->GetItemData(list->GetCurSel()));
    ListBoxDeleteItem(*list, list->GetCurSel());
    if (ui::Window* total = GetDlgItem(kRepTotal)) ShowListPercentSum(*list, *total);
    std::erase_if(m_lignes, [ligne](const std::unique_ptr<Ligne>& held) { return held.get() == ligne; });
    EnableButtons();
}

bool CRepManuelDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam), code = ui::HighWord(wParam);
    if (id == kRepListe) {
        if (code == ui::LBN_SELCHANGE) EnableButtons();
        if (code == ui::LBN_DBLCLK) EditPart(true);
        return true;
    }
    if (code != ui::BN_CLICKED) return ui::Dialog::OnCommand(wParam, lParam);
    switch (id) {
    case kRepAjouter: EditPart(false); return true;
    case kRepModifier: EditPart(true); return true;
    case kRepSupprimer: Supprime(); return true;
    case kRepCodes:
        // "Codes" leaves through OnCancel, so nothing is stored; the caller reads BackToCodes to
        // show the list of codes again.
        m_backToCodes = true;
        OnCancel();
        return true;
    default: return ui::Dialog::OnCommand(wParam, lParam);
    }
}

void CRepManuelDlg::OnOK()
{
    const bool percent = IsDlgButtonChecked(kRepPourcent) == ui::BST_CHECKED;
    // In read-only mode or with no line, OK does nothing and the dialog stays open.
    if (m_readOnly || m_lignes.empty()) return;
    if (percent) {
        std::vector<float> shares;
        for (const auto& ligne : m_lignes) shares.push_back(ligne->part.share);
        if (!PartsFontCent(shares)) {
            ui::AfxMessageBox(rc::LoadString(kErrTotalPourcent), ui::MB_OK | ui::MB_ICONWARNING);
            return;
        }
    }
    // Cleared only after the percent check passes, so a refused total leaves the centre's lines as
    // they were.
    m_centre.ClearRepartition();
    // In the list's order, as the lines are shown; lines to one target are merged into one.
    const ui::ListBox* list = GetListBox(kRepListe);
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
        m_centre.AddRepartition(std::make_unique<CentreRepartition>(reinterpret_cast<const Ligne*>(list->GetItemData(i))->part));
    if (!m_existing) {
        m_centre.SetName(kCodeRepartitionManuelle);
        m_centre.manuel = 1;
        m_centre.kind = CCentreCharge::kRepartition;
        // Every manual distribution carries the same code: no test of the name.
        if (m_centre.DoInsertInList(m_doc.Listes().centres, false) != CIDObject::kInserted) return;
    }
    // Set after the insertion, and only when the dialog is about to end with OK.
    m_centre.shareMode = percent ? 1 : 0;
    EndDialog(ui::IDOK);
}

}  // namespace vizui
