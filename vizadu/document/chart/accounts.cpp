/*
 * Puts the engine's account operations (add, modify, delete, usage and attachment queries) in a
 * document context. Before the engine call, the number loses its trailing blanks unless the file
 * keeps them, and some calls are refused. After a successful call, the group and title flags, the
 * budgets, the in-use marks and the chart-check window are updated. A missing engine gives 1 or 0
 * at once, depending on the operation.
 */
#include "vizadu/document/chart/accounts.h"

#include <vector>

#include "platform/rc/module.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/document/chart/deletion.h"
#include "vizadu/document/services/hidden_accounts.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/split_list.h"

namespace {

// Size handed to CopyField when the trimmed number is stored back.
constexpr int kNumeroMax = 24;

void SansBlancsFinaux(CVedrinDoc& doc, Compte& record)
{
    if (doc.ChartState().numerosAvecBlancs)
        return;
    std::string number(record.number);
    // When the number is all blanks, npos + 1 wraps to 0 and the whole string is erased; "4000  "
    // becomes "4000".
    number.erase(number.find_last_not_of(' ') + 1);
    CopyField(record.number, number.c_str(), kNumeroMax);
}

void MarqueUtilisesEtVerif(CVedrinDoc& doc)
{
    vedrin_comptes_marque_utilises(doc.GetVizadu());
    RefreshVerifPlan(doc);
}

// Picks the text list for the engine's language and falls back to list 0 when there is no engine
// or the index is past the lists.
const TextesListe& TextesDocument(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    const auto& listes = doc.TextesLangues().listes;
    const auto langue = static_cast<std::size_t>(core != nullptr ? core->language : 0);
    return listes[langue < listes.size() ? langue : 0];
}

}  // namespace

int InsertCompte(CVedrinDoc& doc, PtrList* list, int* position, Compte record, bool append,
                 bool listPositionGiven)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 1;
    SansBlancsFinaux(doc, record);
    // The new account is stored as used.
    record.used = 1;
    if (int result = vedrin_compte_ajoute(core, list, position, &record, append, listPositionGiven))
        return result;
    // Only a record that names a group refreshes that group's flags.
    if (record.group[0] != 0)
        MajGroupeCompte(doc, record.group);
    // Clears any map-0 and per-centre budgets still kept under this number, so the new account
    // starts without them.
    SupprimeCompteBudgets(doc, record.number, 0);
    MarqueUtilisesEtVerif(doc);
    return 0;
}

int ModifieCompte(CVedrinDoc& doc, int* position, Compte record, const std::string& oldNumber)
{
    Vizadu* core = doc.GetVizadu();
    PtrList* list = doc.Selection();
    if (core == nullptr || list == nullptr)
        return 1;
    SansBlancsFinaux(doc, record);
    // A VAT account must stay an account that entries can use.
    if ((record.IsGroupe() || record.IsTitre() || record.IsMiroir()) && UtiliseParCodeTVA(doc, record.number))
        return IDS_ACCOUNT_USED_BY_VAT_CODE;
    // The engine re-sorts the chart unless the user's own order is kept.
    const bool resort = !doc.ChartState().ordreUtilisateur;
    if (int result = vedrin_compte_modifie(core, list, position, &record, resort, oldNumber.c_str()))
        return result;
    // Reached only after the engine accepted the change.
    doc.SetModifiedKind(1);
    MajGroupeCompte(doc, record.group);
    MarqueUtilisesEtVerif(doc);
    return 0;
}

void MajGroupeCompte(CVedrinDoc& doc, const std::string& number)
{
    if (number.empty() || doc.GetVizadu() == nullptr)
        return;
    Compte* group = CompteMapGet(doc.GetVizadu(), number.c_str());
    if (group == nullptr)
        return;
    UpdateGroupeFlag(doc, group);
    UpdateTitreFlagOf(doc, *group);
}

void UpdateTitreFlagOf(CVedrinDoc& doc, const Compte& account)
{
    const int index = vedrin_liste_index(&doc.GetVizadu()->comptes, &account);
    if (index >= 0)
        UpdateTitreFlag(doc, index);
}

int GetUsagesCompte(CVedrinDoc& doc, const std::string& number)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 0;
    const TextesListe& textes = TextesDocument(doc);
    // Compared with the placeholders in the document's language, not with fixed strings.
    if (number == LoadStringLangue(doc, textes, IDS_ACCOUNT_MULTIPLE) ||
        number == LoadStringLangue(doc, textes, IDS_ACCOUNT_NONE))
        return 0;
    return vedrin_compte_usages(core, number.c_str());
}

int CompteNbAvecPiecesJointes(CVedrinDoc& doc, int index, int mode)
{
    Vizadu* core = doc.GetVizadu();
    // Returns 0 unless the file is open for writing.
    if (core == nullptr || doc.Selection() == nullptr || core->accessMode != kAccesEcriture)
        return 0;
    std::vector<Compte*> accounts;
    vedrin_compte_avec_membres(core, doc.Selection(), index, mode, &accounts);
    int count = 0;
    for (const Compte* account : accounts)
        count += account->attachmentSet != 0 ? 1 : 0;
    return count;
}

int SupprimeCompteSelection(CVedrinDoc& doc, int index, int mode)
{
    Vizadu* core = doc.GetVizadu();
    PtrList* list = doc.Selection();
    if (core == nullptr || list == nullptr)
        return 1;
    const auto* account = static_cast<const Compte*>(PtrListAt(list, index));
    // The fiduciary keeps the groups of the client's chart: its copy may lose detail accounts only.
    if (account != nullptr && account->IsGroupe() &&
        doc.ChartState().fiduciaire.etat == kFiduciaireBloqueFiduciaire)
        return IDS_FIDUCIARY_NO_DELETE;
    // The document is marked modified before the deletion, whatever its result.
    doc.SetModifiedKind(1);
    const int result = SupprimeCompteGroupe(doc, list, index, mode);
    // The row count is taken again after the deletion.
    doc.Etat().lignes = vedrin_liste_nombre(list);
    return result;
}

std::string GetFiduciaireStateText(CVedrinDoc& doc)
{
    const vizui::CSplitString states(rc::LoadString(IDS_FIDUCIARY_STATES), ";");
    const int state = doc.ChartState().fiduciaire.etat;
    // A state outside the ';'-separated items gives an empty text.
    return state >= 0 && state < states.GetSize() ? states.GetAt(state) : std::string();
}

void RefreshVerifPlan(CVedrinDoc& doc)
{
    // The window link is optional; with no link set, nothing happens.
    if (doc.ChartState().relais.rafraichitVerifPlan)
        doc.ChartState().relais.rafraichitVerifPlan();
}
