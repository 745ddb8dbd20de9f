/*
 * Deletes chart accounts through the engine while letting the document keep any account it still
 * uses. SupprimeCompte and SupprimeCompteGroupe open a SuppressionScope around the engine call.
 * The scope registers ControleSuppressionDoc and points g_docSuppression at the document, so the
 * engine asks HookSuppressionCompte about each account. That hook refuses VAT-code and special
 * accounts and drops the dated balances and attachment set of the others. Once the engine returns
 * and the scope has closed, both functions re-check the special accounts. Only when the number has
 * really left the account map do they notify the favourites and mark the plan changed.
 */
#include "vizadu/document/chart/deletion.h"

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"

namespace {


// The engine's deletion check is one process-wide function: the document in whose name it answers is
// set for the length of one deletion and cleared on every way out.
CVedrinDoc* g_docSuppression = nullptr;

// Answers 1, meaning the account may go, only while a scope has set a document and the hook
// accepts; a call made outside any scope answers 0.
int ControleSuppressionDoc(const Compte* account)
{
    return g_docSuppression != nullptr && HookSuppressionCompte(*g_docSuppression, *account) ? 1 : 0;
}

class SuppressionScope {
public:
    // With active false nothing is set, so the engine deletes without asking the document. The
    // destructor still clears both the engine's check and the global unconditionally.
    SuppressionScope(CVedrinDoc& doc, bool active)
    {
        if (!active)
            return;
        // The global is set before the check is registered, so the first call the engine makes
        // already finds the document.
        g_docSuppression = &doc;
        vedrin_controle_suppression_fixe(&ControleSuppressionDoc);
    }
    ~SuppressionScope()
    {
        vedrin_controle_suppression_fixe(nullptr);
        g_docSuppression = nullptr;
    }
    SuppressionScope(const SuppressionScope&) = delete;
    SuppressionScope& operator=(const SuppressionScope&) = delete;
};

// The members' group gets refreshed once the account is gone.
void ApresSuppression(CVedrinDoc& doc, const std::string& number, const std::string& group, int result)
{
    Vizadu* core = doc.GetVizadu();
    if (!group.empty())
        MajGroupeCompte(doc, group);
    vedrin_comptes_marque_utilises(core);
    VerifieComptesSpeciaux(doc);
    // The group refresh, the used-account marks and the special-account check run whatever the
    // engine returned. The favourites notice, plan check refresh and change flag need a result of
    // 0, and the notice also needs the number to be gone from the map.
    if (result != 0)
        return;
    if (CompteMapGet(core, number.c_str()) == nullptr)
        doc.Params().NotifyCompteChanged(CDocFavori::kCompteSupprime, number, std::string());
    RefreshVerifPlan(doc);
    doc.ChartState().planChange = true;
}

}  // namespace

bool UtiliseParCodeTVA(CVedrinDoc& doc, const std::string& number)
{
    // The document's usage bits are tested first; the scan then looks for a VAT code whose second
    // account is the number, and an empty number never matches there.
    if ((doc.GetCompteUsage(number) & CVedrinDoc::kUsageCodeTVA) != 0)
        return true;
    for (const CIDObject* record : doc.Listes().codesTVA) {
        const auto* code = dynamic_cast<const CTVACode*>(record);
        if (code != nullptr && !number.empty() && code->compte2 == number)
            return true;
    }
    return false;
}

bool HookSuppressionCompte(CVedrinDoc& doc, const Compte& account)
{
    // The document's own uses only: the engine has already weighed the uses by entries and accounts.
    if (UtiliseParCodeTVA(doc, account.number) || (doc.GetCompteUsage(account.number) & CVedrinDoc::kUsageSpecial) != 0)
        return false;
    // The dated balances and the attachment set are dropped only once the document has agreed to
    // the deletion. The relay is optional and is skipped when it is unset or when the account has
    // no set (0).
    doc.SoldesDates().RemoveCompte(account.number);
    if (account.attachmentSet != 0 && doc.ChartState().relais.supprimePiecesJointes)
        doc.ChartState().relais.supprimePiecesJointes(account.attachmentSet);
    return true;
}

void VerifieComptesSpeciaux(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    for (std::string& number : doc.ComptesSpeciaux()) {
        // Empty entries are skipped, so an unset special account never turns the switch off;
        // clearing any single entry is enough to reset it.
        if (number.empty() || CompteMapGet(core, number.c_str()) != nullptr)
            continue;
        number.clear();
        doc.ComptesSpeciauxActifs() = 0;
    }
}

int SupprimeCompte(CVedrinDoc& doc, PtrList* list, int index)
{
    Vizadu* core = doc.GetVizadu();
    const Compte* account = static_cast<const Compte*>(PtrListAt(list, index));
    // The number is copied before the engine call, because the account's record is not read once
    // the engine has deleted it.
    const std::string number = account != nullptr ? account->number : "";
    int result = 0;
    {
        // The braces end the scope before the follow-up, so the check is already cleared when
        // VerifieComptesSpeciaux runs.
        SuppressionScope scope(doc, true);
        result = vedrin_compte_supprime(core, list, index);
    }
    VerifieComptesSpeciaux(doc);
    // A result of 0 alone is not enough: the hook may have kept the account, so the map is looked
    // up again before the notice goes out.
    if (result == 0 && CompteMapGet(core, number.c_str()) == nullptr) {
        doc.Params().NotifyCompteChanged(CDocFavori::kCompteSupprime, number, std::string());
        doc.ChartState().planChange = true;
    }
    return result;
}

int SupprimeCompteGroupe(CVedrinDoc& doc, PtrList* list, int index, int mode)
{
    Vizadu* core = doc.GetVizadu();
    const Compte* account = static_cast<const Compte*>(PtrListAt(list, index));
    // Returns 1 without calling the engine when there is no engine or no account at index.
    if (core == nullptr || account == nullptr)
        return 1;
    const std::string number = account->number;
    const std::string group = account->group;
    int result = 0;
    {
        // Mode -2 turns the scope off and is passed to the engine as 0. For example, mode -2
        // deletes only the account, and the document is never asked.
        SuppressionScope scope(doc, mode != -2);
        result = vedrin_compte_supprime_groupe(core, list, index, mode == -2 ? 0 : mode);
    }
    // The period sets forget the number only once the account is really gone, so that a refused
    // deletion leaves them as they were.
    if (CompteMapGet(core, number.c_str()) == nullptr) {
        RemoveFromPeriodeAccounts(doc.Listes().periodes, number);
        doc.ChartState().budgets.centresParCompte.erase(number);
    }
    // Runs even when the engine returned an error, so the group and the special accounts are
    // brought up to date after a partial deletion.
    ApresSuppression(doc, number, group, result);
    return result;
}
