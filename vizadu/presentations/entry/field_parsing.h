// The texts of the entry line read into the working records: the entry that the journal's line
// types (the entry road's working entry) and the account that the chart's line types. Each field is
// read on its own; the first field that fails stops the caller's walk with its message number, and
// every field read before it stays in the record. Typed account numbers, titles and the placeholders
// of a multiple entry ("...") and of no account ("(aucun)") are resolved here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

class CVedrinDoc;

namespace entryline {

// Results besides the message numbers.
inline constexpr int kLu = 0;        // read
inline constexpr int kManquant = 1;  // nothing done, or a value the caller treats as missing (no message)
inline constexpr int kAbandon = 2;   // the user cancelled a choice

// Journal cell codes of the fields, in column order.
enum CodeJournal : int {
    kDate, kDebit, kCredit, kPiece, kLibelle, kMontant, kStatut, kCompte2, kLibelle2, kMontantCote, kCours,
    kMontantDevise, kCentre, kQuantite, kPeriode, kGroupe, kReference
};
// Chart columns of the fields.
enum ColonnePlan : int {
    kNumero, kTitre, kCategorie, kType, kGroupement, kTVA, kBouclement, kOrdre, kMonnaie, kCentreDefaut, kModeCentre
};

// Message numbers of the parsers.
inline constexpr int kErrDebitInconnu = 41004;
inline constexpr int kErrCreditInconnu = 41005;
inline constexpr int kErrMontantManque = 41013;
inline constexpr int kErrMontantFaux = 41014;
inline constexpr int kErrCompte2Inconnu = 41015;
inline constexpr int kErrDebitCache = 41021;
inline constexpr int kErrCreditCache = 41022;
inline constexpr int kErrDevisesMelangees = 41271;
inline constexpr int kErrGroupementInconnu = 41107;
inline constexpr int kErrPasUnGroupement = 41108;
inline constexpr int kErrBouclementInconnu = 41110;
inline constexpr int kErrBouclementTitre = 41111;
inline constexpr int kErrBouclementGroupe = 41112;
inline constexpr int kErrOrdre = 41113;
inline constexpr int kErrCompteTVA = 41109;
inline constexpr int kErrSyntaxeTVA = 41117;
inline constexpr int kErrMonnaie = 41118;
inline constexpr int kErrMonnaieUtilisee = 41119;
inline constexpr int kErrCodeTVA = 41122;
inline constexpr int kErrCentre = 41124;
inline constexpr int kErrMontantNul = 41489;
inline constexpr int kErrQuantite = 41490;

// The texts that stand for the placeholders in an account field, in the file's language.
std::string TextePlaceholderMultiple(const CVedrinDoc& doc);  // "..."
std::string TextePlaceholderAucun(const CVedrinDoc& doc);     // "(aucun)"

class CEntryFieldParser {
public:
    explicit CEntryFieldParser(CVedrinDoc& doc);

    // The working account of the chart's line (the entry's is the entry road's working entry).
    Compte& WorkingAccount() { return m_compte; }
    Ecriture& WorkingEntry();

    // Several accounts whose title starts with the typed text: the user's choice among them (the
    // account choice list), the chosen account's number, or empty when the list was cancelled. Unset:
    // the choice counts as cancelled.
    std::function<std::string(const std::vector<const Compte*>& accounts)> chooseAccount;

    // Reads the text of one field of the shown presentation (journal cell code, or chart column) into
    // the working record. resolved receives an account number found by its title, for the field to
    // show it; created is set when the number came from a title. statusBit lets the account fields
    // take "(aucun)"; force keeps an unreadable amount (the amount field is read-only). Other
    // presentations: 1.
    int ParseEntryField(int code, const std::string& text, int editedLine, int* created, std::string* resolved,
                        bool statusBit, bool force);

    // Resolves a typed account into out (25 bytes). flagsFilter -m keeps titles' matches with none of
    // the bits of m, +m those with one of them.
    int ParseCompteSaisie(char* out, const std::string& text, int flagsFilter, Compte** found, int editId,
                          int* created, std::string* resolved, bool allowNone, bool acceptHidden);
    // The amount field: 41013 empty, the amount parser's 41014, 41489 a zero amount unless the file
    // allows them.
    int ParseMontantSaisie(const std::string& text, Montant* out) const;
    // 41004 (41005) becomes 41021 (41022) when the typed number names an account that is hidden.
    int CompteErreurCache(int error, const std::string& text) const;
    // With the document option 0x1 the first letter of a text becomes a capital.
    std::string TransformeLibelle(const std::string& text) const;

private:
    int ParseChampJournal(int code, const std::string& text, int* created, std::string* resolved, bool statusBit,
                          bool force);
    int ParseChampPlan(int column, const std::string& text, int* created, std::string* resolved);
    // An account the chart's account names (its group, its closing account): kLu with found null for
    // an empty text, kAbandon, unknown when no account answers.
    int ParseCompteLie(const std::string& text, int flagsFilter, bool acceptHidden, int* created, std::string* resolved,
                       int unknown, Compte** found, char* field);
    int ParseCompteJournal(bool debit, const std::string& text, int* created, std::string* resolved, bool statusBit);
    int CheckDevises(Ecriture& entry) const;
    // The chart's VAT column: "account@rate[/account2@rate2]", or a VAT code when the file keeps its
    // VAT accounts on the codes.
    int ParseTVAPlan(const std::string& text);
    // The chart's currency column: a currency of the file; an account with entries keeps its own.
    int ParseMonnaiePlan(const std::string& text);
    std::vector<const Compte*> ComptesParTitre(const std::string& text, int flagsFilter) const;

    CVedrinDoc& m_doc;
    Compte m_compte{};
};

}  // namespace entryline
