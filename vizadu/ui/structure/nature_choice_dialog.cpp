/*
 * Picks one account nature from a list view. OnInitDialog makes the columns and loads every nature
 * into m_toutes, and those NatureUtilisee reports as used into m_utilisees; RemplitListe shows one
 * of the two, narrowed by m_filtre through FiltreNature, and clears the selection. m_selection
 * follows the list's selected row: Selectionne and the LVN_ITEMCHANGED handler keep it up to date,
 * and m_selecting stops the notifications that RemplitListe and Selectionne themselves cause from
 * being handled. The search box does not narrow the list: Cherche moves the selection to the next
 * or previous match, going round the ends. OnOK keeps the selected nature for GetNature.
 */
#include "vizadu/ui/structure/nature_choice_dialog.h"

#include <algorithm>

#include "platform/ui/data_exchange.h"
#include "platform/ui/listview.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_words.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

namespace {

constexpr AnchorPair kAnchorsChoixNature[] = {{kNatListe, kAnchorRight | kAnchorBottom},
                                              {kNatCacheVides, kAnchorTop | kAnchorBottom},
                                              {ui::IDOK, 0x0F},
                                              {ui::IDCANCEL, 0x0F},
                                              {0, 0}};
// Widths of the code, title and comment columns, in the order of the titles inserted in
// OnInitDialog.
constexpr int kLargeursColonnesNature[] = {80, 280, 200};

}  // namespace

CCShowNatureDlg::CCShowNatureDlg(CVedrinDoc& doc)
    : ResizableDialog(ProgramDialog(kTemplateChoixNature), kAnchorsChoixNature, kTemplateChoixNature, true), m_doc(doc)
{
}

bool CCShowNatureDlg::FiltreNature(const CNatureCompte& nature, const std::string& text) const
{
    if (text.empty()) return true;
    const std::string& title = nature.GetTitre(m_doc.GetLangueCourante());
    // Titles are tested both from their start and from any word start, but codes only from their
    // start.
    return StartsWithFolded(title, 0, text, 0) || ContainsWordStart(title, text) ||
           StartsWithFolded(nature.GetCode(), 0, text, 0);
}

const CNatureCompte* CCShowNatureDlg::NatureAt(int index) const
{
    const auto* list = Item<ui::ListView>(kNatListe);
    // The item data is the nature pointer that RemplitListe stored; a negative index or no list
    // gives null.
    return list != nullptr && index >= 0 ? reinterpret_cast<const CNatureCompte*>(list->GetItemData(index)) : nullptr;
}

bool CCShowNatureDlg::OnInitDialog()
{
    // The base's result is kept and returned, after the list is built, to report the focus.
    const bool focus = ResizableDialog::OnInitDialog();
    if (auto* list = Item<ui::ListView>(kNatListe)) {
        list->SetExtendedStyle(list->GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT);
        list->SetTheme("Explorer");
        const int titles[] = {kNatTitreNumero, kNatTitreLibelle, kNatTitreCommentaire};
        for (int i = 0; i < 3; ++i) list->InsertColumn(i, GetDlgItemText(titles[i]), 0, kLargeursColonnesNature[i]);
    }
    for (CNatureCompte* nature : GetNaturesCompte(m_doc, false)) {
        m_toutes.push_back(nature);
        // The used natures keep the order of the full list, so hiding the unused ones does not
        // reorder the rest.
        if (NatureUtilisee(m_doc, nature->GetCode())) m_utilisees.push_back(nature);
    }
    // Read from the check box after the base initialisation, rather than from cacheVides.
    m_cache = IsDlgButtonChecked(kNatCacheVides) == ui::BST_CHECKED;
    RemplitListe();
    return focus;
}

void CCShowNatureDlg::DoDataExchange(ui::DataExchange& dx)
{
    int box = cacheVides != 0 ? 1 : 0;
    ui::DDX_Check(dx, kNatCacheVides, box);
    // cacheVides is written only when data is saved; any nonzero value checks the box.
    if (dx.SaveAndValidate()) cacheVides = static_cast<std::uint32_t>(box);
}

void CCShowNatureDlg::RemplitListe()
{
    auto* list = Item<ui::ListView>(kNatListe);
    if (list == nullptr) return;
    m_selecting = true;
    list->DeleteAllItems();
    const int langue = m_doc.GetLangueCourante();
    for (CNatureCompte* nature : m_cache ? m_utilisees : m_toutes) {
        if (!FiltreNature(*nature, m_filtre)) continue;
        // Rows are appended in the vector's order, each carrying its nature as item data.
        const int index = list->InsertItem(list->GetItemCount(), nature->GetCode(), reinterpret_cast<ui::LPARAM>(nature));
        list->SetItemText(index, 1, nature->GetTitre(langue));
        list->SetItemText(index, 2, nature->GetTexte(langue));
    }
    m_selecting = false;
    // Any earlier selection is dropped, and OK stays off until a row is selected again.
    m_selection = -1;
    EnableDlgItem(ui::IDOK, false);
}

void CCShowNatureDlg::Selectionne(int index)
{
    auto* list = Item<ui::ListView>(kNatListe);
    if (list == nullptr) return;
    m_selecting = true;
    // Every selected row is cleared first, so exactly one row is left selected.
    for (int i = list->GetNextSelected(-1); i >= 0; i = list->GetNextSelected(i))
        list->SetItemState(i, 0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    list->SetItemState(index, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    list->EnsureVisible(index);
    m_selecting = false;
    m_selection = index;
    EnableDlgItem(ui::IDOK, true);
}

void CCShowNatureDlg::OnFiltreChange()
{
    // The nature stays remembered while a filter hides it, so that it is chosen again when it shows.
    if (m_selection >= 0) m_avantRemplissage = NatureAt(m_selection);
    m_filtre = GetDlgItemText(kNatFiltre);
    RemplitListe();
    auto* list = Item<ui::ListView>(kNatListe);
    if (m_avantRemplissage != nullptr && list != nullptr) {
        const int index = list->FindItemByData(reinterpret_cast<ui::LPARAM>(m_avantRemplissage));
        if (index >= 0) Selectionne(index);
    }
    // OK follows whether Selectionne found the nature in the new list.
    EnableDlgItem(ui::IDOK, m_selection >= 0);
}

void CCShowNatureDlg::OnRechercheChange()
{
    const std::string text = GetDlgItemText(kNatRecherche);
    const auto* list = Item<ui::ListView>(kNatListe);
    bool any = false;
    // Stops at the first match; an empty text, or a list with no match, disables both search
    // buttons.
    for (int i = 0; !text.empty() && list != nullptr && i < list->GetItemCount() && !any; ++i)
        any = FiltreNature(*NatureAt(i), text);
    EnableDlgItem(kNatSuivant, any);
    EnableDlgItem(kNatPrecedent, any);
}

void CCShowNatureDlg::Cherche(bool forward)
{
    const std::string text = GetDlgItemText(kNatRecherche);
    const auto* list = Item<ui::ListView>(kNatListe);
    if (text.empty() || list == nullptr) return;
    const int count = list->GetItemCount();
    if (count == 0) return;
    // From the line after (before) the selection round to the one before (after) it; the selection
    // itself is never the answer. Without one, from the first (last) line.
    const int start = m_selection >= 0 ? m_selection : (forward ? -1 : count);
    // Example: with 5 rows and row 3 selected, a forward search visits 4, 0, 1, 2 (four steps);
    // with no selection, a backward one starts at 5 and visits 4, 3, 2, 1, 0.
    const int steps = m_selection >= 0 ? count - 1 : count;
    for (int step = 1; step <= steps; ++step) {
        // Adding count before the second modulo brings negative values into range: going back one
        // step from row 0 gives (-1 % 5 + 5) % 5 = 4.
        const int index = ((forward ? start + step : start - step) % count + count) % count;
        if (FiltreNature(*NatureAt(index), text)) {
            Selectionne(index);
            return;
        }
    }
}

bool CCShowNatureDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam), code = ui::HighWord(wParam);
    if (code == ui::EN_CHANGE && id == kNatFiltre) {
        OnFiltreChange();
        return true;
    }
    if (code == ui::EN_CHANGE && id == kNatRecherche) {
        OnRechercheChange();
        return true;
    }
    if (code == ui::BN_CLICKED) {
        switch (id) {
        case kNatSuivant: Cherche(true); return true;
        case kNatPrecedent: Cherche(false); return true;
        case kNatCacheVides:
            // Switching the option refills the list, which drops the selection; unlike a filter
            // change, the previous nature is not selected again.
            m_cache = IsDlgButtonChecked(kNatCacheVides) == ui::BST_CHECKED;
            RemplitListe();
            return true;
        default: break;
        }
    }
    return ResizableDialog::OnCommand(wParam, lParam);
}

bool CCShowNatureDlg::OnNotify(ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result)
{
    const auto* header = reinterpret_cast<const ui::NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kNatListe) return ResizableDialog::OnNotify(wParam, lParam, result);
    // Changes made while m_selecting is set are consumed without touching m_selection.
    if (header->code == ui::LVN_ITEMCHANGED && !m_selecting) {
        const auto* change = reinterpret_cast<const ui::NMLISTVIEW*>(lParam);
        if ((change->uChanged & ui::LVIF_STATE) != 0) {
            const bool now = (change->uNewState & ui::LVIS_SELECTED) != 0;
            const bool before = (change->uOldState & ui::LVIS_SELECTED) != 0;
            if (now && !before) m_selection = change->iItem;
            // A row being deselected clears m_selection only when it is the tracked row, so the
            // order of the notifications when the selection moves does not matter.
            if (!now && before && m_selection == change->iItem) m_selection = -1;
            EnableDlgItem(ui::IDOK, m_selection >= 0);
        }
        return true;
    }
    if (header->code == ui::NM_DBLCLK) {
        // A double click goes through OnOK, which ignores it when no row is selected.
        OnOK();
        return true;
    }
    return ResizableDialog::OnNotify(wParam, lParam, result);
}

void CCShowNatureDlg::OnOK()
{
    // A double click on the empty area below the lines chooses nothing.
    if (m_selection < 0) return;
    // The pointer was stored from the non-const m_toutes, so casting the const away gives back the
    // caller's own nature.
    m_choisie = const_cast<CNatureCompte*>(NatureAt(m_selection));
    ResizableDialog::OnOK();
}

}  // namespace vizui
