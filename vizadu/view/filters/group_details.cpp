/*
 * Lists the accounts that entries carrying a given group number (mode 0) or reference number (any
 * other mode) are posted to, and hands the chosen account's number back in `compte`. The
 * constructor wires the list so that a selection enables OK and a double click on a selected item
 * acts as OK. OnInitDialog fills the list and the title, and OnOK reads the selected item back.
 * Each list item stores a `Compte` pointer taken from the core's account map, so those accounts
 * must outlive the open dialog.
 */
#include "vizadu/view/filters/group_details.h"

#include <cstring>
#include <set>

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"

namespace vfilter {
namespace {

constexpr int kListeComptes = 117;
constexpr int kTitre = 158;
constexpr int kTitreReference = 159;
constexpr int kLargeurNumero = 10;  // characters the account numbers are padded to
// The anchor list ends with a {0, 0} pair; the account list gets its own value, the three buttons
// share another.
constexpr vizui::AnchorPair kAncresDetails[] = {{kListeComptes, 0x0A}, {1, 0x03}, {2, 0x03}, {57670, 0x03}, {0, 0}};

}  // namespace

CNumGroupeDetailsDlg::CNumGroupeDetailsDlg(CVedrinDoc& doc, int mode, std::string numero)
    : vizui::ResizableDialog(*rc::FindDialog(kTemplateDetailsGroupe), kAncresDetails, kTemplateDetailsGroupe, true),
      m_doc(doc), m_mode(mode), m_numero(std::move(numero))
{
    OnControl(kListeComptes, ui::LBN_SELCHANGE, [this] {
        EnableDlgItem(ui::IDOK, GetListBox(kListeComptes)->GetCurSel() >= 0);
    });
    OnControl(kListeComptes, ui::LBN_DBLCLK, [this] {
        if (GetListBox(kListeComptes)->GetCurSel() >= 0) OnOK();
    });
}

bool CNumGroupeDetailsDlg::OnInitDialog()
{
    const bool focus = vizui::ResizableDialog::OnInitDialog();
    ui::ListBox& list = *GetListBox(kListeComptes);
    // The accounts of the entries carrying the number, the placeholder sides left out.
    std::set<Compte*> comptes;
    if (Vizadu* core = m_doc.GetVizadu()) {
        PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* entry, int) {
            const char* texte = m_mode == 0 ? entry->group : entry->reference;
            // An empty number matches nothing, so even entries whose text is empty list no
            // account.
            if (m_numero.empty() || m_numero != texte) return true;
            for (const char* number : {entry->debitAccount, entry->creditAccount})
                if (Compte* account = CompteMapGet(core, number)) comptes.insert(account);
            return true;
        });
    }
    for (Compte* account : comptes)
        list.SetItemData(list.AddString(m_doc.GetCompteDesignation(account, false, kLargeurNumero)),
                         reinterpret_cast<ui::LPARAM>(account));
    std::string titre = GetDlgItemText(m_mode == 0 ? kTitre : kTitreReference);
    // Only the first "%s" is replaced. The reference title is read from its own control but is
    // always written into the group title control.
    if (const auto at = titre.find("%s"); at != std::string::npos) titre.replace(at, 2, m_numero);
    SetDlgItemText(kTitre, titre);
    // OK stays off until the selection handler sees an item chosen.
    EnableDlgItem(ui::IDOK, false);
    return focus;
}

void CNumGroupeDetailsDlg::OnOK()
{
    const ui::ListBox& list = *GetListBox(kListeComptes);
    const int selected = list.GetCurSel();
    if (selected < 0) return;
    // The item data is the `Compte` pointer stored when the list was filled.
    compte = reinterpret_cast<const Compte*>(list.GetItemData(selected))->number;
    vizui::ResizableDialog::OnOK();
}

}  // namespace vfilter
