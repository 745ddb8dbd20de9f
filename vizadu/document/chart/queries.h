// Small chart queries of the dialogs and presentations: converted and unknown-currency accounts, the
// currencies of the entries, the first detail account, hiding accounts, the accounts of a multiple
// entry, sums over a number suffix, stepping the account extract through the chart and the warning
// against an odd account number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;
struct FeuilletageExtrait;
struct Ecriture;
struct PtrList;

inline constexpr std::uint32_t kCompteConverti = 0x4000000;  // moved to the new VAT rates

// Every account number is not greater than the next one.
bool AreComptesSorted(CVedrinDoc& doc);
bool HasCompteConverti(CVedrinDoc& doc);
bool EcritureHasCompteConverti(CVedrinDoc& doc, const Ecriture& entry);
// Some account refers to a currency the document does not know.
bool HasMonnaieInconnue(CVedrinDoc& doc);
// For each entry of the current list: the currency of its debit account, else of its credit account,
// added once when not 0.
void GetMonnaiesEcritures(CVedrinDoc& doc, std::vector<std::uint16_t>& currencies);
class CCentreCharge;

// The cost centres of the chosen groups: analysis centres, distribution codes that are not manual
// distributions, manual distributions; in list order or sorted by code.
std::vector<CCentreCharge*> GetCentresCharge(CVedrinDoc& doc, bool analyse, bool repartition, bool manuelles,
                                             bool sorted);
// The first account that is neither title, group, mirror nor intermediate result; empty when none.
std::string GetPremierCompteDetail(CVedrinDoc& doc);
// kind 0 shows, 1 hides, 2 toggles the account; its group's flags follow; the document is modified.
void CacheCompte(CVedrinDoc& doc, Compte& account, int kind);

// The bounds of a multiple entry and how many of its lines carry a flag of the mask on each side.
struct ComptesMultiple {
    int premier = 0;
    int dernier = 0;
    int debits = 0;
    int credits = 0;
};
// 0, or the engine's answer when the index is not in a multiple entry; skipIndex leaves the line at
// index out of the counts.
int CompteComptesMultiple(CVedrinDoc& doc, PtrList* list, int index, ComptesMultiple& out, bool skipIndex,
                          std::uint32_t mask);
// Over the accounts matching "*." + suffix + "*": balances (debit - credit, negated for liability and
// revenue accounts), last year's amounts and budgets 1. Returns 0.
int SommeComptesSuffixe(CVedrinDoc& doc, const std::string& suffix, Montant& total, Montant& previous,
                        Montant& budget);
void ClearSoldesDates(CVedrinDoc& doc);

// Moves the account extract to the next (+1) or previous (-1) account that may be shown: true when an
// account was chosen; false (the extract keeps its account) when none is left in that direction.
bool FindCompteExtraitSuivant(CVedrinDoc& doc, int step, const FeuilletageExtrait& settings);

// The odd-number question: the warning and question texts; the answer is true for "Oui", and
// doNotAskAgain receives the check box "Ne plus poser cette question".
using QuestionNumero = std::function<bool(const std::string& warning, const std::string& question, bool& doNotAskAgain)>;
// True when the user refuses to give the account a number that does not begin with a digit in a chart
// whose numbers mostly do.
bool ConfirmeNumeroCompte(CVedrinDoc& doc, const Compte& newRecord, const Compte& oldRecord, const QuestionNumero& ask);
