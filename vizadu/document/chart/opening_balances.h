// Opening balances: before opening entries are written from another accounting (last year's file, or
// the fiduciary's returned copy), this chart is brought in line with the other one. Accounts that carry
// a balance there but are missing here are created with their currency and VAT code mapped, accounts
// with a previous-year amount the other chart lacks may have it reset, and accounts whose kind does not
// fit are reported. Also the text of generated opening entries and two small queries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CIDObject;
class CVedrinDoc;
struct Compte;
struct Ecriture;

// The answers of the three warning dialogs of the interactive collection. A question whose function
// is not set is answered with the dialog's defaults (OK, nothing reset, accounts created, no mirrors).
struct OuvertureQuestions {
    // Accounts of this chart with a previous-year amount that the other chart lacks; false cancels.
    // remiseAZero receives the check box "mettre à zéro le solde précédent de ces comptes".
    std::function<bool(const std::vector<Compte*>& accounts, bool& remiseAZero)> precedents;
    // Accounts with a balance there that this chart lacks, and missing mirror accounts; false cancels.
    // creer: "créer ces comptes automatiquement maintenant" (else "ignorer ces comptes"); miroirs:
    // "Crée les comptes miroir maintenant".
    std::function<bool(const std::vector<Compte*>& accounts, const std::vector<Compte*>& mirrors, bool& creer,
                       bool& miroirs)>
        manquants;
    // Accounts whose kind here does not fit the other chart's detail account.
    std::function<void(const std::vector<Compte*>& accounts)> types;
};

// A currency of the other document (first) and the id it has here (second).
using PaireMonnaie = std::pair<std::uint16_t, std::uint16_t>;

inline constexpr int kOuvertureSuite = 1;    // the caller may go on
inline constexpr int kOuvertureArret = 2;    // cancelled, or accounts of the wrong kind were reported

// Compares this chart with the source's (whose balances are recomputed as they stand for carrying
// over). sourceAccounts receives the source's accounts; currencyMap the currencies mapped to another
// id; newCurrencies the currencies created here (owned by this document's list). Mode 0 asks through
// questions; any other mode creates every missing account and overwrites every existing one with the
// source's record (this file's totals kept) without a question. A cancel changes nothing.
int CollecteSoldesOuverture(CVedrinDoc& doc, CVedrinDoc& source, std::vector<Compte*>& sourceAccounts,
                            std::vector<PaireMonnaie>& currencyMap, std::vector<CIDObject*>& newCurrencies,
                            int mode, const OuvertureQuestions& questions = {});
// The entry text becomes text followed, when withTitle is set and the text has at most 111 characters,
// by the account's title in the current plan language (one blank between them unless the text is
// empty or ends with a blank).
void MakeLibelleCompte(CVedrinDoc& doc, Ecriture& entry, const std::string& text, const std::string& number,
                       bool withTitle);
void MakeLibelleCompte(CVedrinDoc& doc, Ecriture& entry, int textId, const std::string& number, bool withTitle);
// Debtor and creditor accounts of the opening entries that carry a group, and the third and fourth
// special accounts while they are switched on, get their key in the map with a null value.
void RemoveComptesAvecSoldeNouveau(CVedrinDoc& doc, std::map<std::string, Compte*>& accounts);
// 1 and the journal of the first opening entry; 0 (journal untouched) when there is none.
int GetJournalOuverture(CVedrinDoc& doc, std::int16_t& journal);
