/*
 * Brings this document's chart in line with a source document's before opening balances are
 * carried over. CollecteSoldesOuverture recomputes the source's balances and lets Compare sort the
 * accounts into a Constat without changing anything. It then asks the questions, and only after
 * that resets previous-year amounts, overwrites records through Remplace and inserts copies made
 * by CopieSource. MappeMonnaie and MappeCodeTVA translate the currency and VAT ids of those copies
 * into this document's. The other functions build the text of an opening entry and answer two
 * queries over the existing opening entries.
 */
#include "vizadu/document/chart/opening_balances.h"

#include <memory>

#include "platform/rc/module.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// An account with none of these flags counts as a detail account in Compare's check of accounts
// present in both charts.
constexpr std::uint32_t kCompteNonDetail = kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag;
// A text longer than 111 characters gets no title appended; the finished text is copied into the
// entry bounded by kTexteMax.
constexpr std::size_t kTexteAvecTitreMax = 111;
constexpr int kTexteMax = 120;
constexpr int kSpecialDebiteurs = 2;    // the third and fourth special accounts
constexpr int kSpecialCrediteurs = 3;

std::vector<Compte*> TousLesComptes(Vizadu* core)
{
    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, core, nullptr, true, true, false, false, false);
    return accounts;
}

// What a collection found before anything changes.
struct Constat {
    std::vector<Compte*> precedents;   // P: previous-year amount here, unknown there
    std::vector<Compte*> aCreer;       // C: source accounts to create here
    std::vector<Compte*> miroirs;      // M: missing mirror accounts of the source
    std::vector<Compte*> types;        // T: detail there, title, group or mirror here
    std::vector<Compte*> aRemplacer;   // source accounts that overwrite this chart's (silent mode)
};

// A copy of a source account ready to go into this chart: the source keeps its comment and its
// run-time links; this file has no totals on it yet.
Compte CopieSource(const Compte& source)
{
    Compte copy;
    copy.Assign(source);
    copy.comment.clear();
    copy.partner = nullptr;
    copy.debit = copy.credit = copy.currencyDebit = copy.currencyCredit = 0;
    copy.quantityDebit = copy.quantityCredit = 0;
    return copy;
}

// The comment is attached only after a successful insertion, by looking the new number up again.
int InsereCopie(CVedrinDoc& doc, const Compte& source, Compte copy)
{
    int position = -1;
    const int result = InsertCompte(doc, nullptr, &position, copy, false, false);
    if (result == 0 && !source.comment.empty())
        vedrin_compte_commentaire_fixe(CompteMapGet(doc.GetVizadu(), copy.number), source.comment);
    return result;
}

// A copy hook set on the chart state makes the copy; without one the new currency carries only the
// source's name.
std::unique_ptr<CIDObject> CopieMonnaie(CVedrinDoc& doc, const CIDObject& source)
{
    if (doc.ChartState().relais.copieMonnaie)
        return doc.ChartState().relais.copieMonnaie(source);
    auto copy = std::make_unique<CIDObject>();
    copy->SetName(source.GetName());
    return copy;
}

// The account's currency id in this document: the same id when both documents give it the same name,
// else the id of the currency of that name here, else a new currency copied from the source's.
void MappeMonnaie(CVedrinDoc& doc, CVedrinDoc& source, Compte& copy, std::vector<PaireMonnaie>& currencyMap,
                  std::vector<CIDObject*>& newCurrencies)
{
    const std::uint16_t sourceId = copy.currency;
    if (sourceId == 0)
        return;
    const CIDObject* theirs = source.Listes().monnaies.GetById(sourceId);
    // An id the source does not know leaves the copy's currency unchanged.
    if (theirs == nullptr)
        return;
    CIDObList& ours = doc.Listes().monnaies;
    const CIDObject* same = ours.GetById(sourceId);
    if (same != nullptr && same->GetName() == theirs->GetName())
        return;
    // Example: source currency 3 is named "EUR", this document's id 3 has another name, and "EUR"
    // is id 5 here; the copy takes 5 and the pair (3, 5) is recorded.
    const std::int16_t found = ours.FindIdByName(theirs->GetName().c_str());
    if (found > 0) {
        copy.currency = static_cast<std::uint16_t>(found);
        currencyMap.emplace_back(sourceId, copy.currency);
        return;
    }
    // No currency of that name exists here, so a new one is inserted, listed in newCurrencies, and
    // its id recorded in the pair.
    std::unique_ptr<CIDObject> created = CopieMonnaie(doc, *theirs);
    if (created->DoInsertInList(ours, true) != CIDObject::kInserted)
        return;  // the account keeps the source's id; the refused copy is freed here
    CIDObject* inserted = created.release();
    newCurrencies.push_back(inserted);
    copy.currency = inserted->GetId();
    currencyMap.emplace_back(sourceId, copy.currency);
}

void MappeCodeTVA(CVedrinDoc& doc, CVedrinDoc& source, Compte& copy)
{
    // A VAT code id already present here is kept; an unknown id is looked up by the source code's
    // name, and becomes 0 when nothing matches.
    if (copy.vatCode == 0 || doc.Listes().codesTVA.GetById(copy.vatCode) != nullptr)
        return;
    const CIDObject* theirs = source.Listes().codesTVA.GetById(copy.vatCode);
    const CTVACode* ours = theirs != nullptr && !theirs->GetName().empty() ? FindTVACode(doc, theirs->GetName())
                                                                           : nullptr;
    copy.vatCode = ours != nullptr ? ours->GetId() : 0;
}

// In mode 0 a missing source account is listed for creation only when its balance is not zero. A
// missing mirror account goes into miroirs whatever its balance, so a mirror with a balance sits
// in both lists. Other modes list every missing account for creation and every shared one for
// replacement, and never fill types.
Constat Compare(CVedrinDoc& doc, const std::vector<Compte*>& sourceAccounts, Vizadu* sourceCore, int mode)
{
    Constat constat;
    for (Compte* mine : TousLesComptes(doc.GetVizadu()))
        if (CompteMapGet(sourceCore, mine->number) == nullptr && mine->previous[0] != 0)
            constat.precedents.push_back(mine);
    for (Compte* theirs : sourceAccounts) {
        Compte* mine = CompteMapGet(doc.GetVizadu(), theirs->number);
        if (mine == nullptr) {
            if (!theirs->IsSoldeNul() || mode != 0)
                constat.aCreer.push_back(theirs);
            if (theirs->IsMiroir())
                constat.miroirs.push_back(theirs);
        } else if (mode != 0) {
            constat.aRemplacer.push_back(theirs);
        } else if (!(theirs->flags & kCompteNonDetail) && (mine->flags & kCompteNonDetail)) {
            constat.types.push_back(mine);
        }
    }
    return constat;
}

// The source's record replaces this chart's; the totals this file's entries gave stay, so that the
// entries removed or added afterwards keep the accounts' totals right.
void Remplace(CVedrinDoc& doc, const Compte& theirs)
{
    Vizadu* core = doc.GetVizadu();
    // mine is not null here, because Remplace only receives accounts that Compare found in this
    // chart.
    Compte* mine = CompteMapGet(core, theirs.number);
    Compte record = CopieSource(theirs);
    record.debit = mine->debit;
    record.credit = mine->credit;
    record.currencyDebit = mine->currencyDebit;
    record.currencyCredit = mine->currencyCredit;
    record.quantityDebit = mine->quantityDebit;
    record.quantityCredit = mine->quantityCredit;
    record.used = mine->used;
    vedrin_compte_ecrit(core, &core->comptes, vedrin_liste_index(&core->comptes, mine), &record);
}

}  // namespace

int CollecteSoldesOuverture(CVedrinDoc& doc, CVedrinDoc& source, std::vector<Compte*>& sourceAccounts,
                            std::vector<PaireMonnaie>& currencyMap, std::vector<CIDObject*>& newCurrencies,
                            int mode, const OuvertureQuestions& questions)
{
    Vizadu* core = doc.GetVizadu();
    Vizadu* sourceCore = source.GetVizadu();
    // Without an engine on either side nothing is compared, and the call ends as a cancel.
    if (core == nullptr || sourceCore == nullptr)
        return kOuvertureArret;
    sourceAccounts = TousLesComptes(sourceCore);
    FiltreSoldes carryOver;
    carryOver.closingRule = true;
    // Recomputed before Compare, whose zero-balance test decides which missing accounts are
    // created in mode 0.
    ComputeSoldesComptes(sourceCore, carryOver);

    const Constat constat = Compare(doc, sourceAccounts, sourceCore, mode);
    bool remiseAZero = false;
    // Questions are asked only in mode 0; an unset function keeps the defaults set just above.
    if (!constat.precedents.empty() && mode == 0 && questions.precedents &&
        !questions.precedents(constat.precedents, remiseAZero))
        return kOuvertureArret;
    bool creer = true;
    bool miroirs = false;
    // In other modes creer stays true and miroirs false, so mirrors are made through aCreer like
    // any other account.
    if ((!constat.aCreer.empty() || !constat.miroirs.empty()) && mode == 0 && questions.manquants &&
        !questions.manquants(constat.aCreer, constat.miroirs, creer, miroirs))
        return kOuvertureArret;

    // Nothing changed before this point: both questions were answered.
    if (remiseAZero)
        for (Compte* account : constat.precedents) {
            account->previous[0] = 0;
            account->storedAmount = 0;
        }
    for (const Compte* theirs : constat.aRemplacer)
        Remplace(doc, *theirs);
    // Mirrors are inserted first, and the aCreer loop below skips the ones just created.
    if (mode == 0 && miroirs)
        for (const Compte* mirror : constat.miroirs)
            InsereCopie(doc, *mirror, CopieSource(*mirror));
    if (creer)
        for (const Compte* theirs : constat.aCreer) {
            if (CompteMapGet(core, theirs->number) != nullptr)
                continue;  // a mirror account just created
            Compte copy = CopieSource(*theirs);
            MappeMonnaie(doc, source, copy, currencyMap, newCurrencies);
            MappeCodeTVA(doc, source, copy);
            InsereCopie(doc, *theirs, copy);
        }
    // Accounts of the wrong kind are reported after the changes above, which stay; kOuvertureArret
    // then does not mean that nothing changed.
    if (!constat.types.empty()) {
        if (questions.types)
            questions.types(constat.types);
        return kOuvertureArret;
    }
    return kOuvertureSuite;
}

void MakeLibelleCompte(CVedrinDoc& doc, Ecriture& entry, const std::string& text, const std::string& number,
                       bool withTitle)
{
    std::string libelle = text;
    Compte* account = doc.GetVizadu() != nullptr ? CompteMapGet(doc.GetVizadu(), number.c_str()) : nullptr;
    // Example: text "Solde initial" and account title "Caisse" give "Solde initial Caisse"; an
    // empty text gives "Caisse" alone; an unknown account number leaves the text as it is.
    if (withTitle && text.size() <= kTexteAvecTitreMax && account != nullptr) {
        if (!libelle.empty() && libelle.back() != ' ')
            libelle += ' ';
        libelle += account->GetTitre(doc.GetVizadu());
    }
    CopyField(entry.text, libelle.c_str(), kTexteMax);
}

// The same, with the text loaded from the resources.
void MakeLibelleCompte(CVedrinDoc& doc, Ecriture& entry, int textId, const std::string& number, bool withTitle)
{
    MakeLibelleCompte(doc, entry, rc::LoadString(textId), number, withTitle);
}

void RemoveComptesAvecSoldeNouveau(CVedrinDoc& doc, std::map<std::string, Compte*>& accounts)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    for (int i = 0, n = vedrin_ecritures_nombre(core); i < n; ++i) {
        Ecriture* entry = nullptr;
        // Only opening entries with a non-empty group count; each side's account is kept when it
        // is marked debtor or creditor.
        if (GetEcritureAt(core, i, &entry) != 0 || !entry->IsOuverture() || entry->group[0] == 0)
            continue;
        for (const char* number : {entry->debitAccount, entry->creditAccount}) {
            const Compte* account = CompteMapGet(core, number);
            // A key already present is set to null, and an absent one is added with null.
            if (account != nullptr && account->debtorCreditor != 0)
                accounts[account->number] = nullptr;
        }
    }
    if (doc.ComptesSpeciauxActifs() == 0)
        return;
    for (int special : {kSpecialDebiteurs, kSpecialCrediteurs}) {
        const std::string& number = doc.ComptesSpeciaux()[static_cast<std::size_t>(special)];
        if (!number.empty())
            accounts[number] = nullptr;
    }
}

int GetJournalOuverture(CVedrinDoc& doc, std::int16_t& journal)
{
    const Vizadu* core = doc.GetVizadu();
    // Entries are scanned in list order, so the journal is the first opening entry's; a document
    // without engine answers 0.
    for (int i = 0, n = core != nullptr ? vedrin_ecritures_nombre(core) : 0; i < n; ++i) {
        Ecriture* entry = nullptr;
        if (GetEcritureAt(core, i, &entry) == 0 && entry->IsOuverture()) {
            journal = entry->journal;
            return 1;
        }
    }
    return 0;
}
