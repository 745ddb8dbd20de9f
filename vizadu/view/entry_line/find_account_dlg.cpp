/*
 * Finds accounts from typed text and runs the account-finder dialog. ComptesTrouves folds case and
 * accents on both sides and sorts the matches into three ranked groups. The dialog refills its
 * list box from it on each change of the typing field, storing each account pointer as the item's
 * data so that OK can read the chosen account back. It works over the caller's list, or over the
 * complete list when SetTousComptes was called and the box is checked. A preselection from
 * OnCompteChanged must come before DoModal, since OnInitDialog uses it to show the designation,
 * list everything and select that line; m_initialising keeps the edit notifications of this setup
 * from refilling the list.
 */
#include "vizadu/view/entry_line/find_account_dlg.h"

#include <algorithm>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/folding.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

constexpr int kPasPage = 8;  // lines Page Up and Page Down move by

std::string Plie(std::string text)
{
    vizui::MakeUpperNoAccents(text);
    return text;
}

// True when start matches at the beginning of title or right after a space; only spaces separate
// words, so a word after a hyphen or apostrophe is not found. Example: title "FRAIS DE PORT" and
// start "DE" match at position 6.
bool CommenceUnMot(const std::string& title, const std::string& start)
{
    for (std::size_t at = 0; at < title.size(); ++at)
        if ((at == 0 || title[at - 1] == ' ') && title.compare(at, start.size(), start) == 0) return true;
    return false;
}

}  // namespace

std::vector<Compte*> ComptesTrouves(const CVedrinDoc& doc, const std::vector<Compte*>& offered, const std::string& typed)
{
    const std::string start = Plie(typed);
    std::vector<Compte*> byNumber, byTitle, byWord;
    for (Compte* account : offered) {
        // Null entries and title accounts are dropped before any text is compared.
        if (account == nullptr || (account->flags & kCompteTitreFlag) != 0) continue;
        const std::string title = Plie(doc.GetCompteTitre(*account));
        // Each account goes into one group only, the first test it passes: number, then title
        // start, then word start. An empty typed text matches every number, so all accounts land
        // in the number group in the offered order.
        if (Plie(account->number).compare(0, start.size(), start) == 0)
            byNumber.push_back(account);
        else if (title.compare(0, start.size(), start) == 0)
            byTitle.push_back(account);
        else if (CommenceUnMot(title, start))
            byWord.push_back(account);
    }
    // The groups are joined in rank order, each keeping the offered order within it.
    byNumber.insert(byNumber.end(), byTitle.begin(), byTitle.end());
    byNumber.insert(byNumber.end(), byWord.begin(), byWord.end());
    return byNumber;
}

std::vector<Compte*> ComptesDuPlan(const CVedrinDoc& doc)
{
    std::vector<Compte*> accounts;
    const Vizadu* core = doc.GetVizadu();
    // A document with no core gives an empty list; slots for which GetCompteAtOrNull gives null
    // are left out.
    for (int i = 0; core != nullptr && i < core->comptes.count; ++i)
        if (Compte* account = GetCompteAtOrNull(core, i)) accounts.push_back(account);
    return accounts;
}

std::string ChoisitCompte(CVedrinDoc& doc, const std::string& current)
{
    return ChoisitCompte(doc, ComptesDuPlan(doc), current);
}

std::string ChoisitCompte(CVedrinDoc& doc, std::vector<Compte*> offered, const std::string& current)
{
    CFindCompteDlg finder(doc, std::move(offered));
    finder.OnCompteChanged(current);
    // Cancel and an OK without an account both give an empty string.
    return finder.DoModal() == ui::IDOK && finder.GetCompteTrouve() != nullptr ? finder.GetCompteTrouve()->number
                                                                               : std::string();
}

CFindCompteDlg::CFindCompteDlg(CVedrinDoc& doc, std::vector<Compte*> accounts)
    : ui::Dialog(TemplateOf(1709)), m_doc(doc), m_comptes(std::move(accounts))
{
}

void CFindCompteDlg::SetTousComptes(std::vector<Compte*> accounts)
{
    m_tous = std::move(accounts);
    m_tousDisponible = true;
}

void CFindCompteDlg::OnCompteChanged(const std::string& number)
{
    // An empty number clears the preselection without a lookup; an unknown number leaves it null
    // too, so the dialog opens with nothing selected.
    m_trouve = number.empty() ? nullptr : LookupCompte(m_doc, number.c_str());
}

bool CFindCompteDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ui::Window* all = GetDlgItem(kTrouverTous);
    ui::Window* typing = GetDlgItem(kTrouverTexte);
    ui::Window* list = GetDlgItem(kTrouverListe);
    if (!m_tousDisponible && all != nullptr && typing != nullptr && list != nullptr) {
        // Without a complete list the typing field takes the box's place and the list grows upwards.
        all->ShowWindow(false);
        // Example: with the box's top at 10 and the typing field's at 30, up is 20; the field
        // rises by 20, and the list's top rises by 20 while its bottom stays.
        const int up = typing->GetRect().top - all->GetRect().top;
        typing->MoveWindow(typing->GetRect().Offset(0, -up));
        ui::Rect taller = list->GetRect();
        taller.top -= up;
        list->MoveWindow(taller);
    }
    // A preselected account is offered even when the caller's list lacks it.
    if (m_trouve != nullptr && std::find(m_comptes.begin(), m_comptes.end(), m_trouve) == m_comptes.end())
        m_comptes.push_back(m_trouve);
    if (m_trouve != nullptr) {
        SetDlgItemText(kTrouverTexte, m_doc.GetCompteDesignation(m_trouve, false, 2));
        // The list is filled without selecting its first line; the loop below then selects the
        // preselected account's line and scrolls it to the top.
        Fill(false);
        if (ui::ListBox* box = GetListBox(kTrouverListe)) {
            for (int i = 0; i < box->GetCount(); ++i)
                if (reinterpret_cast<Compte*>(box->GetItemData(i)) == m_trouve) {
                    box->SetCurSel(i);
                    box->SetTopIndex(i);
                }
        }
    } else {
        Fill(true);
    }
    // Cleared only after the first fill, so the designation set above neither refills the list
    // through EN_CHANGE nor filters that first fill.
    m_initialising = false;
    if (ui::Edit* field = GetEdit(kTrouverTexte)) {
        field->SetFocus();
        // The whole text is selected so the first keystroke replaces it.
        field->SetSel(0, -1);
    }
    EnableOk();
    return false;
}

void CFindCompteDlg::Fill(bool selectFirst)
{
    ui::ListBox* box = GetListBox(kTrouverListe);
    if (box == nullptr) return;
    // The designation of a preselected account finds nothing by itself: the whole list is shown then.
    const std::string typed = m_trouve != nullptr && m_initialising ? std::string() : GetDlgItemText(kTrouverTexte);
    box->ResetContent();
    for (Compte* account : ComptesTrouves(m_doc, Offered(), typed)) {
        const int at = box->AddString(m_doc.GetCompteDesignation(account, false, 2));
        box->SetItemData(at, reinterpret_cast<ui::LPARAM>(account));
    }
    // An empty filter leaves the list unselected, so OK stays disabled until the user picks a
    // line.
    if (selectFirst && !typed.empty() && box->GetCount() > 0) box->SetCurSel(0);
    EnableOk();
}

void CFindCompteDlg::MoveSelection(int by)
{
    ui::ListBox* box = GetListBox(kTrouverListe);
    if (box == nullptr || box->GetCount() == 0) return;
    const int from = box->GetCurSel() < 0 ? (by > 0 ? -1 : 0) : box->GetCurSel();
    box->SetCurSel(std::clamp(from + by, 0, box->GetCount() - 1));
    EnableOk();
}

void CFindCompteDlg::EnableOk()
{
    const ui::ListBox* box = GetListBox(kTrouverListe);
    // OK is enabled exactly when a line is selected; each change of selection or contents calls
    // this.
    EnableDlgItem(ui::IDOK, box != nullptr && box->GetCurSel() >= 0);
}

bool CFindCompteDlg::PreTranslateMessage(unsigned message, ui::WPARAM wParam)
{
    const ui::Window* focus = ui::GetFocus();
    // Arrow and page keys typed in the text field move the list's selection instead, so the user
    // can choose without leaving the field; other keys, and keys in other controls, go on as
    // usual.
    if (message == ui::WM_KEYDOWN && focus != nullptr && focus == GetDlgItem(kTrouverTexte)) {
        switch (static_cast<int>(wParam)) {
        case ui::VK_UP: MoveSelection(-1); return true;
        case ui::VK_DOWN: MoveSelection(1); return true;
        case ui::VK_PRIOR: MoveSelection(-kPasPage); return true;
        case ui::VK_NEXT: MoveSelection(kPasPage); return true;
        default: break;
        }
    }
    return ui::Dialog::PreTranslateMessage(message, wParam);
}

bool CFindCompteDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (id == kTrouverTexte && code == ui::EN_CHANGE) {
        // Changes made during OnInitDialog are ignored; the first fill there already covers them.
        if (!m_initialising) Fill(true);
        return true;
    }
    if (id == kTrouverTous && code == ui::BN_CLICKED) {
        // Switching between the caller's list and the complete one refills the list with the same
        // typed text.
        m_tousComptes = IsDlgButtonChecked(kTrouverTous) == ui::BST_CHECKED;
        Fill(true);
        return true;
    }
    if (id == kTrouverListe && code == ui::LBN_SELCHANGE) {
        EnableOk();
        // The focus goes back to the text field after a click in the list, so typing can go on.
        if (ui::Window* field = GetDlgItem(kTrouverTexte)) field->SetFocus();
        return true;
    }
    if (id == kTrouverListe && code == ui::LBN_DBLCLK) {
        // A double-click acts as OK on the clicked line.
        OnOK();
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CFindCompteDlg::OnOK()
{
    const ui::ListBox* box = GetListBox(kTrouverListe);
    // With no line selected, OK does nothing and the dialog stays open.
    if (box == nullptr || box->GetCurSel() < 0) return;
    m_trouve = reinterpret_cast<Compte*>(box->GetItemData(box->GetCurSel()));
    EndDialog(ui::IDOK);
}

}  // namespace ventry
