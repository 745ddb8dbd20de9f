// Account designations and titles as the dialogs and lists show them, the level combos, the account
// list box of the account-filter dialogs, the titles of the journal presentations and the text of a
// favourite in the favourites lists.
#include "platform/ui/lists.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace {
// Titles are cut to this many bytes before they are stored.
constexpr int kTitreMax = 120;
}  // namespace

std::string CVedrinDoc::GetCompteTitre(Compte& account) const
{
    return account.GetTitre(m_core);
}

void CVedrinDoc::SetCompteTitre(Compte& account, const std::string& title) const
{
    // A longer title is cut to its first 120 bytes, so the stored title never exceeds kTitreMax.
    account.SetTitre(m_core, title.substr(0, kTitreMax).c_str());
}

std::string CVedrinDoc::GetCompteDesignation(Compte* account, bool withCurrency, int width) const
{
    if (!account) return {};
    std::string text = account->GetNumeroTitre(m_core, width);
    // The currency suffix is added only on request and only for an account with a non-zero
    // currency. If that currency id is not in the currency list, the text still ends with " / "
    // and an empty name.
    if (withCurrency && account->currency != 0) {
        const CIDObject* currency = m_listes.monnaies.GetById(account->currency);
        text += " / " + (currency ? currency->GetName() : std::string());
    }
    return text;
}

std::string CVedrinDoc::GetDesignationNumero(const std::string& number, bool withCurrency, int width) const
{
    Compte* account = nullptr;
    // Gives an empty designation when there is no engine core or when the number is not in the
    // account map.
    if (!m_core || CompteMapFind(m_core, number.c_str(), &account, false) != 0) return {};
    return GetCompteDesignation(account, withCurrency, width);
}

void CVedrinDoc::FillComboNiveaux(ui::ComboBox& combo, int level, bool withNone) const
{
    const int deepest = m_core ? vedrin_niveau_max(m_core) : 0;
    combo.ResetContent();
    // The shown text and the item data can differ. For example, with deepest 3 and withNone false,
    // the texts are 1 to 4 and their data 0 to 3.
    auto add = [&](int text, int data) { combo.SetItemData(combo.AddString(std::to_string(text)), data); };
    if (withNone) {
        combo.SetItemData(combo.AddString(Texte(IDS_NO_LEVEL)), 0);
        for (int data = 1; data <= deepest; ++data) add(data, data);
    } else {
        for (int data = 0; data <= deepest; ++data) add(data + 1, data);
    }
    // The last item is selected when no item's data equals level. If several match, the last match
    // wins.
    int selected = combo.GetCount() - 1;
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == level) selected = i;
    combo.SetCurSel(selected);
}

void CVedrinDoc::FillListeComptes(const std::vector<Compte*>& accounts, ui::ListBox& list, bool movementFilter) const
{
    list.ResetContent();
    for (Compte* a : accounts) {
        // Intermediate result accounts are never listed. With movementFilter, an account is also
        // left out when its credit total is zero and its debit total is not.
        if (a->flags & kCompteResultatInter) continue;
        if (movementFilter && a->credit == 0 && a->debit != 0) continue;
        const int row = list.AddString(" " + GetCompteDesignation(a, true, 2));
        // Each row's data is the account pointer itself, so the accounts must outlive the list's
        // use of it.
        list.SetItemData(row, reinterpret_cast<ui::LPARAM>(a));
    }
}

std::string CVedrinDoc::GetTitreJournal(int baseTitleId) const
{
    if (m_journaux.GetCurJournal() == kJournalPresaisie) {
        const std::string presaisies = Texte(IDS_PRE_ENTERED_ENTRIES);
        // In a balance-journal presentation the base title is kept in front of the pre-entered
        // text. Otherwise the pre-entered text alone is the title.
        return m_etat.kind == kind::kBalanceJournal ? Texte(baseTitleId) + " " + presaisies : presaisies;
    }
    std::string title = Texte(baseTitleId);
    if (vizadu::IsQMMode()) {
        const std::size_t colon = title.rfind(':');
        // In QM mode the title loses everything from its last colon on, and no journal name is
        // added.
        if (colon != std::string::npos) title.erase(colon);
        return title;
    }
    return title + " " + m_journaux.GetCurJournalName();
}

std::string CVedrinDoc::GetFavoriText(const CDocFavori& favori) const
{
    std::string text = favori.GetNom();
    if (favori.GetKind() == kind::kCompte && favori.GetCompteMode() != 0)
        text += "  (" + GetDesignationNumero(favori.GetCompte(), false, 1) + ")";
    return text;
}
