// The lines of an account statement: private copies of the shown entries, each beside the entry it
// was copied from, followed for a multiple entry by detail lines showing its other lines; the
// running balances over the lines; and the texts of the statement's numeric columns.
//
// Invariants: the copies and the originals have the same length; a copy's marks are its own, so
// marking a statement line never marks the entry it came from; detail lines carry no balance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/document/periphery/statement_counts.h"
#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

class CVedrinDoc;
struct PtrList;

// Statement options read while the lines are built.
struct ExtraitOptions {
    bool detailsMultiples = true;   // lines of a multiple entry are followed by its other lines
    bool tvaSeparee = false;        // lines of a VAT-linked run are shown one by one
    bool enLot = false;             // a batch change of the document runs: the text counts wait
};

// Statement-only bytes of a line (not stored).
struct LigneExtraitEtat {
    std::uint8_t detail = 0;        // copy of another line of a multiple entry, shown under it
    std::uint8_t autreCote = 0;     // detail line with the placeholder on the same side as its line
    std::uint8_t derniere = 0;      // last line of the statement
    std::uint8_t aDetails = 0;      // detail lines follow the line
};

// The running balances of one line: amount, currency amount and quantity.
struct SoldeCourant {
    Montant montant = 0;            // hundredths
    Montant devise = 0;             // hundredths of the account's currency
    Montant quantite = 0;           // thousandths
};

class CExtraitLignes {
public:
    CExtraitLignes() = default;
    CExtraitLignes(const CExtraitLignes&) = delete;
    CExtraitLignes& operator=(const CExtraitLignes&) = delete;

    // Rebuilds the lines from the shown entries of the statement (in order) and recounts the marked
    // lines through the document's entry road; the multiple entries are looked up in the books. Unless
    // a batch change runs, the group and reference counts follow.
    void BuildExtraitLines(CVedrinDoc& doc, const PtrList& shown, const ExtraitOptions& options);
    // Appends a whole copy of original; returns the copy.
    Ecriture* AddExtraitLine(Ecriture* original, int detail);
    void ClearExtraitLines();

    int GetExtraitLineCount() const { return static_cast<int>(m_copies.size()); }
    // 0 and the copy, or 1 when index is out of range (out unchanged).
    int GetExtraitLineAt(int index, Ecriture** out) const;
    // The original (or the copy) of a line; null past the end.
    Ecriture* GetLineEcriture(int index, bool original) const;
    // The original of a copy; any other pointer as it is.
    Ecriture* MapExtraitToJournalEcriture(Ecriture* entry) const;
    // 0 and a copy of the line's record, or 1 when out of range. In a statement of cost centre
    // centreExtrait (0: not a cost-centre statement), a line booked on a distribution code that has a
    // line for that centre carries the centre's share of its amount.
    int GetExtraitLineEcriture(CVedrinDoc& doc, int index, Ecriture& out, std::uint16_t centreExtrait = 0) const;
    const LigneExtraitEtat& GetEtat(int index) const { return m_etats[static_cast<std::size_t>(index)]; }
    // The statement account's entries over the whole year, as given to the last build.
    const std::vector<Ecriture*>& GetListeAnnee() const { return m_annee; }
    void SetListeAnnee(std::vector<Ecriture*> entries) { m_annee = std::move(entries); }
    // The group and reference searched on the statement, and the counts of the last build.
    void SetTextesCherches(const std::string& group, const std::string& reference)
    {
        m_groupeCherche = group;
        m_referenceCherchee = reference;
    }
    const ComptagesGroupes& GetComptages() const { return m_comptages; }

private:
    void AjouteDetails(CVedrinDoc& doc, std::size_t line, const std::vector<Ecriture*>& multiple,
                       const ExtraitOptions& options);

    std::vector<std::unique_ptr<Ecriture>> m_copies;
    std::vector<Ecriture*> m_originaux;
    std::vector<LigneExtraitEtat> m_etats;
    std::vector<Ecriture*> m_annee;
    std::string m_groupeCherche;
    std::string m_referenceCherchee;
    ComptagesGroupes m_comptages;
};

// The running balances of the statement of account, line by line, from an opening balance: each
// line that is not a detail moves the balance by its amount on the account's side, in the account's
// sense (debit minus credit for assets and expenses, credit minus debit otherwise).
std::vector<SoldeCourant> CalculeSoldesExtrait(const CExtraitLignes& lines, const Compte& account,
                                               const SoldeCourant& opening);

// Column types of the statement.
enum TypeColonneExtrait : int {
    kColDebit = 0, kColCredit = 1, kColSolde = 2, kColDebitDevise = 3, kColCreditDevise = 4,
    kColSoldeDevise = 5, kColTauxTVA = 6, kColCodeTVA = 7, kColMontantTVA = 8, kColValeurTVA = 9, kColQuantiteDebit = 10, kColQuantiteCredit = 11,
    kColSoldeQuantite = 12, kColCours = 13, kColCentre = 14, kColSigne = 15, kColSigneDevise = 16,
    kColGroupe = 17, kColReference = 18, kColDetail = 25,
};

// What the texts of the statement's cells need besides the line.
struct ExtraitContexte {
    const Compte* compte = nullptr;           // the statement's account
    const std::vector<SoldeCourant>* soldes = nullptr;
    bool devises = false;                     // currency amounts are shown
    bool quantites = false;                   // quantities are managed
    bool totaux = false;                      // the last row but one is the total row
    bool categorieBloquee = false;            // the account's category reverses signed columns
    bool brut = false;                        // amounts are shown with their VAT
    bool tvaSeparee = false;                  // lines of a VAT-linked run are shown one by one
};

// The VAT a line keeps beside its amount: the VAT amount (the two stored words after the VAT words,
// low word first) and the VAT mode word (the first VAT word).
inline constexpr std::uint16_t kModeTVAMontant = 2;  // the line's amount is the VAT itself
Montant GetMontantTVALigne(const Ecriture& line);
void SetMontantTVALigne(Ecriture& line, Montant vat);

// The value of a numeric column for a line (null: the running balance of `index`) and the format
// to write it with: 0 amount format, 1 two decimals, 2 quantity format.
Montant GetValeurColonne(const CExtraitLignes& lines, int index, const Ecriture* line, int type,
                         const ExtraitContexte& context, int* decimals);
// The text of a statement cell; `row` is the grid row (lines first, then the total row when shown).
std::string GetTexteColonneExtrait(CVedrinDoc& doc, const CExtraitLignes& lines, int type, int row,
                                   const ExtraitContexte& context);
