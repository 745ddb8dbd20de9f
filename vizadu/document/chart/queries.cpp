/*
 * Answers small questions about the chart for the dialogs and presentations, reading either the
 * document's account list through chart::detail::Comptes or the engine's number map through
 * CompteMapGet. It also makes a few small changes: hiding an account and moving the account
 * extract. Several functions give a neutral answer when the document has no engine core: false,
 * nothing added, or 1. The mask kPasDetail and the helpers Converti and Remplace serve the
 * functions below. Only ConfirmeNumeroCompte talks to the user, and it does so through a callback
 * the caller supplies.
 */
#include "vizadu/document/chart/queries.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/chart_internal.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// An account with any of these bits is not a detail account; GetPremierCompteDetail takes the
// first account with none of them.
constexpr std::uint32_t kPasDetail = kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter;

// True only when the number names an account in the engine map and that account carries
// kCompteConverti; an unknown number counts as not converted.
bool Converti(const Vizadu* core, const char* number)
{
    const Compte* account = CompteMapGet(core, number);
    return account != nullptr && (account->flags & kCompteConverti) != 0;
}

// Only the first "%s" is replaced, so nested calls fill successive placeholders from left to
// right. A text without a placeholder comes back unchanged.
std::string Remplace(std::string text, const std::string& value)
{
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

}  // namespace

// Without an engine core the answer is false, so an empty document is never reported as sorted.
bool AreComptesSorted(CVedrinDoc& doc)
{
    return doc.GetVizadu() != nullptr && AreComptesSortedByNumber(doc.GetVizadu()) != 0;
}

bool HasCompteConverti(CVedrinDoc& doc)
{
    const std::vector<Compte*> accounts = chart::detail::Comptes(doc);
    return std::any_of(accounts.begin(), accounts.end(), [](const Compte* a) { return (a->flags & kCompteConverti) != 0; });
}

bool EcritureHasCompteConverti(CVedrinDoc& doc, const Ecriture& entry)
{
    const Vizadu* core = doc.GetVizadu();
    // The credit account is looked up only when the debit account is unknown or not converted.
    return core != nullptr && (Converti(core, entry.debitAccount) || Converti(core, entry.creditAccount));
}

bool HasMonnaieInconnue(CVedrinDoc& doc)
{
    const std::vector<Compte*> accounts = chart::detail::Comptes(doc);
    return std::any_of(accounts.begin(), accounts.end(), [&](const Compte* a) {
        // Currency 0 means none, so only non-zero ids that the document's currency list cannot
        // resolve count as unknown.
        return a->currency != 0 && doc.Listes().monnaies.GetById(a->currency) == nullptr;
    });
}

void GetMonnaiesEcritures(CVedrinDoc& doc, std::vector<std::uint16_t>& currencies)
{
    const Vizadu* core = doc.GetVizadu();
    const PtrList* list = doc.Selection();
    // The loop runs zero times when the core or the current selection is missing. Entries come
    // from the selection, not the whole journal. Ids already in currencies are kept and take part
    // in the duplicate check.
    for (int i = 0, n = core != nullptr && list != nullptr ? vedrin_liste_nombre(list) : 0; i < n; ++i) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, i));
        const Compte* debit = CompteMapGet(core, entry->debitAccount);
        const Compte* credit = CompteMapGet(core, entry->creditAccount);
        // Example: a debit currency of 0 with a credit currency of 3 gives 3, while debit 2 with
        // credit 3 gives 2. The credit side is consulted only when the debit gives 0 or its
        // account is unknown.
        std::uint16_t currency = debit != nullptr ? debit->currency : 0;
        if (currency == 0 && credit != nullptr)
            currency = credit->currency;
        // The linear search keeps the order in which currencies are first seen.
        if (currency != 0 && std::find(currencies.begin(), currencies.end(), currency) == currencies.end())
            currencies.push_back(currency);
    }
}

std::vector<CCentreCharge*> GetCentresCharge(CVedrinDoc& doc, bool analyse, bool repartition, bool manuelles,
                                             bool sorted)
{
    std::vector<CCentreCharge*> centres;
    for (CIDObject* record : doc.Listes().centres) {
        // Records of any other type in the list are skipped.
        auto* centre = dynamic_cast<CCentreCharge*>(record);
        if (centre == nullptr)
            continue;
        // The manual flag is tested before the kind, so a manual analysis centre is taken by
        // manuelles, not by analyse. Any kind other than kAnalyse falls to repartition.
        const bool taken = centre->manuel != 0 ? manuelles
                           : centre->kind == CCentreCharge::kAnalyse ? analyse
                           : repartition;
        if (taken)
            centres.push_back(centre);
    }
    // stable_sort keeps the list order among centres whose codes compare equal.
    if (sorted)
        std::stable_sort(centres.begin(), centres.end(), [](const CCentreCharge* a, const CCentreCharge* b) {
            return CompareBytes(a->GetCode().c_str(), b->GetCode().c_str()) < 0;
        });
    return centres;
}

std::string GetPremierCompteDetail(CVedrinDoc& doc)
{
    for (const Compte* account : chart::detail::Comptes(doc))
        if (!(account->flags & kPasDetail))
            return account->number;
    return {};
}

void CacheCompte(CVedrinDoc& doc, Compte& account, int kind)
{
    // kind 2 flips the current state, 1 hides, and any other value shows. The group is refreshed
    // afterwards so that its hidden state can follow its members.
    account.SetCache(kind == 2 ? !account.IsCache() : kind == 1);
    MajGroupeCompte(doc, account.group);
    doc.SetModifiedFlag(true);
}

int CompteComptesMultiple(CVedrinDoc& doc, PtrList* list, int index, ComptesMultiple& out, bool skipIndex,
                          std::uint32_t mask)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 1;
    // out is reset before the bounds call, so on a refusal all its fields are zero.
    out = {};
    // A non-zero answer from the bounds lookup is passed up unchanged, and nothing is counted.
    if (const int result = vedrin_multiple_bornes(core, list, index, &out.premier, &out.dernier))
        return result;
    // When no list is given, the indices refer to the engine's full entry list.
    const PtrList* lines = list != nullptr ? list : &core->ecritures;
    for (int i = out.premier; i <= out.dernier; ++i) {
        if (skipIndex && i == index)
            continue;
        const auto* line = static_cast<const Ecriture*>(PtrListAt(lines, i));
        const Compte* debit = CompteMapGet(core, line->debitAccount);
        const Compte* credit = CompteMapGet(core, line->creditAccount);
        // Each line adds at most one per side; an unknown account adds nothing.
        out.debits += debit != nullptr && (debit->flags & mask) ? 1 : 0;
        out.credits += credit != nullptr && (credit->flags & mask) ? 1 : 0;
    }
    return 0;
}

int SommeComptesSuffixe(CVedrinDoc& doc, const std::string& suffix, Montant& total, Montant& previous,
                        Montant& budget)
{
    total = previous = budget = 0;
    // An account is skipped when the wildcard comparison with this pattern returns non-zero.
    const std::string pattern = "*." + suffix + "*";
    for (const Compte* account : chart::detail::Comptes(doc)) {
        if (vedrin_joker_compare(account->number, pattern.c_str(), true) != 0)
            continue;
        const Montant balance = account->debit - account->credit;
        // Example: debit 500 and credit 200 give 300 for an asset account but -300 for a liability
        // or revenue account.
        total += (account->category & (kCatPassif | kCatProduit)) ? -balance : balance;
        // previous adds element 0 of previous, and budget adds element 1 of budgets, neither
        // adjusted for category.
        previous += account->previous[0];
        budget += account->budgets[1];
    }
    return 0;
}

void ClearSoldesDates(CVedrinDoc& doc)
{
    doc.SoldesDates().RemoveAll();
}

bool FindCompteExtraitSuivant(CVedrinDoc& doc, int step, const FeuilletageExtrait& settings)
{
    // Only the accounts selected by settings.groupes are walked, in list order.
    const std::vector<Compte*> accounts = chart::detail::Comptes(doc, settings.groupes);
    const std::string shown = doc.GetCompteExtrait();
    // When the shown account is not in the list, found is the end and the start index is count +
    // step. Stepping +1 then stops at once, and stepping -1 starts from the last account.
    const auto found = std::find_if(accounts.begin(), accounts.end(), [&](const Compte* a) { return shown == a->number; });
    const int count = static_cast<int>(accounts.size());
    // Stepping leaves the list without choosing an account that fails the tests: the extract stays.
    for (int i = static_cast<int>(found - accounts.begin()) + step; i >= 0 && i < count; i += step) {
        const Compte* account = accounts[static_cast<std::size_t>(i)];
        // Titles and mirrors are always passed over; accounts without movement are passed over
        // only when settings.vides is false.
        if (account->IsTitre() || account->IsMiroir() || (!settings.vides && account->IsSansMouvement()))
            continue;
        doc.SetCompteExtrait(account->number);
        return true;
    }
    return false;
}

bool ConfirmeNumeroCompte(CVedrinDoc& doc, const Compte& newRecord, const Compte& oldRecord, const QuestionNumero& ask)
{
    DocChartState& state = doc.ChartState();
    const std::string number = newRecord.number;
    // No question is asked when the user chose not to be asked again, or when the number is
    // unchanged, empty, or begins with a digit.
    if (state.nePlusDemanderNumero || number == oldRecord.number || number.empty() ||
        std::isdigit(static_cast<unsigned char>(number[0])))
        return false;
    const std::vector<Compte*> accounts = chart::detail::Comptes(doc);
    if (accounts.empty())
        return false;
    const auto odd = std::count_if(accounts.begin(), accounts.end(), [](const Compte* a) {
        return !std::isdigit(static_cast<unsigned char>(a->number[0]));
    });
    // The division is an integer one. Example: with 10 accounts and 3 non-digit numbers, 10/3 = 3
    // > 2, so the question is asked. With 4 such numbers, 10/4 = 2 and it is not. No such number,
    // or an empty callback, also means no question.
    if (odd == 0 || static_cast<long>(accounts.size()) / odd <= 2 || !ask)
        return false;
    const std::string warning = Remplace("Le num\xE9ro de compte \"%s\" semble incorrect.", number);
    const std::string question =
        Remplace(Remplace("Voulez-vous vraiment changer le numr\xE9o du compte compte \"%s\" en \"%s\" ?", oldRecord.number),
                 number);
    bool doNotAskAgain = false;
    const bool yes = ask(warning, question, doNotAskAgain);
    // The check box is remembered whatever the answer.
    if (doNotAskAgain)
        state.nePlusDemanderNumero = true;
    // True means the user answered no, so the caller can stop the renumbering.
    return !yes;
}
