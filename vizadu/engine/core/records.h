// The two records of the books: an account (`Compte`) and an entry (`Ecriture`). Both are records of
// characters and integers, zero-filled when created and copied as values by the file writer, the
// digest and the selections. An account is a fixed-size record but for its comment, which each copy
// owns. An entry keeps the fields that ordinary books leave empty (second account, group, reference,
// comment, extension bytes) out of line (out_of_line.h), so that a million entries take a few hundred
// bytes each. Fields that the engine never reads are kept, stored and digested as they are.
//
// Text fields are 8-bit code-page texts terminated by a zero byte. Setters copy at most 24 characters
// (numbers, document numbers, groups, references) or 120 (titles, texts, comments) and always
// terminate. Account numbers compare byte by byte as unsigned characters.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/out_of_line.h"

struct MD5_CTX;
struct Vizadu;

// Account placeholders: the first byte of an account field of an entry (or of a closing field).
inline constexpr unsigned char kCompteMultiple = 0xFF;  // side of a multiple-entry line without account
inline constexpr unsigned char kCompteVide = 0xFE;      // side left without account by a take-over
// Quantity field value meaning "no quantity given" (the word 0xf73903ff widened with its sign).
inline constexpr Montant kQuantiteAucune = -147258369;

// Journal values of an entry.
inline constexpr std::int16_t kJournalDefaut = -1;     // belongs to every journal
inline constexpr std::int16_t kJournalNonAssigne = -2; // becomes -1 whenever stored
inline constexpr std::int16_t kJournalPresaisie = -3;  // pre-entered: listed, never added to totals
inline constexpr std::int16_t kJournalTout = -4;       // selections only: every entry

// CompteFlags
enum : std::uint32_t {
    kCompteBloque = 0x1,
    kCompteTitreFlag = 0x8,
    kCompteGroupeFlag = 0x10,
    kCompteMiroirFlag = 0x20,
    kCompteProtegeQM = 0x40,            // cannot be deleted in files of the integrated suite
    kCompteResultatInter = 0x80,        // intermediate result
    kCompteModifBits = 0x4000000 | 0x20000000,  // cleared whenever an account is modified
    kCompteMarqueFlag = 0x8000000,
    kCompteCacheFlag = 0x40000000,
    kCompteBudgetIndependant = 0x80000000u,  // group whose budgets are typed, never summed
};

// Budget calculation modes of an account (Compte::budgetMode).
enum : std::uint32_t {
    kBudgetIndependant = 0,   // typed
    kBudgetAutomatique = 1,   // current-year budget = sum of the per-centre amounts
    kBudgetControle = 2,      // typed; the per-centre sum is checked against it
    kBudgetRepartition = 3,   // per-centre amounts = the budget distributed over a distribution code
};

// CompteCategorie
enum : std::uint16_t {
    kCatActif = 0x2,
    kCatPassif = 0x4,
    kCatCharge = 0x8,
    kCatProduit = 0x10,
    kCatExploitation = 0x20,
    kCatChangeNegatif = 0x100,
    kCatExploitationPP = 0x800,
    kCatInvestCharge = 0x1000,
    kCatInvestProduit = 0x2000,
    kCatFonctProduit = 0x4000,
    kCatMaskDebiteur = 0x100A,  // balance = debit - credit
    kCatMaskBilan = 0x6,
    kCatMaskResultat = 0x18,
};

// EcritureFlags
enum : std::uint32_t {
    kEcrBloquee = 0x1,
    kEcrOuverture = 0x2,
    kEcrBouclement = 0x4,
    kEcrReouverture = 0x8,
    kEcrMultiple = 0x40,
    kEcrDerniereLigne = 0x80,
    kEcrAutomatique = 0x400,
    kEcrFacturation = 0x4000,
    kEcrSalaires = 0x8000,
    kEcrTravail1 = 0x10000,
    kEcrTravail2 = 0x20000,
    kEcrClotureTVA = 0x80000,
    kEcrEchange = 0x400000,
    kEcrPermute = 0x2000000,
    kEcrCopiePossedee = 0x8000000,       // owned copy in a selection
    kEcrStockBit = 0x10000000,           // cleared whenever an entry is stored
    kEcrContrepartie = 0x40000000,
    kEcrBanque = 0x80000000u,
    kEcrMaskProgrammes = 0x8000C000u,    // invoicing, payroll, banking
};

// An account's comment: a text of any length on the heap, null while empty, owned by the record that
// holds it. Accounts are copied as values (selections, dialogs, the file writer), so each copy holds
// its own text and frees it once.
using CommentaireCompte = OutOfLineText<std::numeric_limits<std::size_t>::max()>;

struct Compte {
    char number[25];              // account number, at most 24 characters
    char titles[6][121];          // titles in languages 0..4; slot 5 is the composed-title buffer
    std::uint16_t category;       // CompteCategorie bits
    char group[25];               // group (centralising) account above; empty at the top
    char closing[25];             // account closed into / opened from
    Montant debit;                // hundredths posted on the debit side
    Montant credit;               // hundredths posted on the credit side
    Montant storedAmount;         // hundredths; stored, cleared with the budgets
    std::int32_t position;        // place in the last vector built by vedrin_comptes_vecteur
    Montant budgets[7];           // hundredths
    Montant previous[6];          // balances of the six previous years, 0 = last year
    std::uint32_t flags;          // CompteFlags
    std::uint16_t level;          // group links above the account, 0..9
    std::int16_t order;           // closing order 1..9
    char vatAccount[25];
    char vatAccount2[25];         // VAT account after a rate change
    char mirrorPartner[25];       // account a mirror account pairs with
    float vatRate;                // percent
    float vatRate2;               // percent
    std::uint16_t currency;       // currency id, 0 = base currency
    Montant currencyDebit;        // hundredths of the account's currency
    Montant currencyCredit;
    std::uint16_t vatCode;
    Compte* partner;              // run time: paired mirror account during group totals
    CommentaireCompte comment;
    std::uint32_t attachmentSet;
    std::uint32_t used;           // run time: 1 when an entry names the account
    std::uint16_t costCentre;
    std::uint16_t costCentreMode; // 0 free, 1 required, 2 the account's own code imposed
    std::uint16_t quantityMode;   // 0 free, 1 required, 2 forbidden
    std::uint32_t storedWords[3];
    Montant quantityDebit;        // thousandths
    Montant quantityCredit;
    Montant work[8];              // run time accumulators of the presentations
    std::int32_t changeSign;
    std::int32_t debtorCreditor;
    std::int32_t sameCurrency;    // run time, groups: 1 while all direct members share the currency
    std::int32_t closingUse;      // set by the document: operating account reached by closing chains
    std::int32_t terminalGroup;   // run time: group that no other group names as its group
    unsigned char extension[200];
    // Budget calculation, kept for the file in the settings text; the rest is run-time work.
    std::uint32_t budgetMode;     // kBudgetIndependant..kBudgetRepartition; other values act as 0
    std::uint16_t budgetCentre;   // cost-centre id of the distribution code of mode 3, 0 none
    Montant memberSums[3];        // hundredths: the members' budget 0 (list variant), 1 and 2
    Montant filtered[5];          // hundredths under a restriction list: budget 1, 0, 2, previous 0, closing
    Montant budgetColumn;         // hundredths shown by the profit-and-loss and cost-centre budget columns
    std::uint32_t visited;        // set while the budget column is rolled up the hierarchy

    const char* GetNumero() const { return number; }
    void SetNumero(const char* text);
    const char* GetTitre(const Vizadu* core);
    const char* GetTitreLangue(int slot) const { return titles[slot]; }
    void SetTitreLangue(int slot, const char* text);
    void SetTitre(const Vizadu* core, const char* text);
    void SetTitreToutesLangues(const char* text);
    std::string GetNumeroTitre(const Vizadu* core, int spaces);
    const char* GetGroupe() const { return group; }
    void SetGroupe(const char* text);
    const char* GetBoucle() const { return closing; }
    void SetBoucle(const char* text);
    void SetBoucleSpecial(unsigned char placeholder);
    const char* GetCompteTVA() const { return vatAccount; }
    void SetCompteTVA(const char* text);
    const char* GetCompteTVA2() const { return vatAccount2; }
    void SetCompteTVA2(const char* text);
    const char* GetCompteMiroir() const { return mirrorPartner; }
    void SetCompteMiroir(const char* text);
    Montant GetBudget(int i) const { return budgets[i]; }
    Montant GetMontantPrecedent(int i) const { return previous[i]; }

    bool IsVide() const { return number[0] == 0; }
    bool IsTitreVide(const Vizadu* core) const;
    bool IsTitre() const { return (flags & kCompteTitreFlag) != 0; }
    bool IsGroupe() const { return (flags & kCompteGroupeFlag) != 0; }
    bool IsMiroir() const { return (flags & kCompteMiroirFlag) != 0; }
    bool IsCache() const { return (flags & kCompteCacheFlag) != 0; }
    bool IsMarque() const { return (flags & kCompteMarqueFlag) != 0; }
    bool IsDetail() const { return !IsTitre() && !IsGroupe(); }
    void SetCache(bool on);
    void SetMarque(bool on);
    void Clear();
    void Assign(const Compte& other);
    void ReplaceTabs();

    // Balances: debit-natured categories (mask 0x100A) give debit - credit, all others credit - debit.
    Montant GetSolde() const;
    Montant GetSoldeQuantite() const;
    bool IsSoldeNul() const { return debit == credit; }
    bool IsSansMouvement() const { return debit == 0 && credit == 0; }
    void AddMontants(const Compte& other);
    void DecaleBudgets();
    void DecaleMontantsPrecedents();
    void ClearBudgets();
    void ClearMontants();
    bool HasBudgets(bool* anyBudget, bool* anyPrevious) const;

    void AddToDigest(MD5_CTX* digest) const;
};

struct Ecriture {
    // Fields are ordered so that no padding falls between them: a large book holds millions.
    std::int32_t date;            // day number, 0 = no date
    std::uint32_t storedAfterDate;
    OutOfLineText<120> text;      // the entry's label
    char piece[25];               // document number
    char debitAccount[27];        // account number or placeholder
    char creditAccount[27];
    std::uint8_t selectionMark;   // run time, grouped extract
    Montant amount;               // hundredths, positive after posting
    std::uint32_t flags;          // EcritureFlags
    std::int32_t multiple;        // number shared by the lines of one multiple entry
    std::int16_t journal;         // 0..1999, or kJournalDefaut / kJournalNonAssigne / kJournalPresaisie
    std::uint16_t currency;       // currency id, 0 = base currency
    std::uint32_t storedAfterCurrency;
    Montant rate;                 // exchange rate, millionths
    Montant currencyAmount;       // hundredths of the entry's currency
    Montant workAmount;           // run time
    OutOfLineText<24> account2;   // second account shown and searched with the entry
    OutOfLineText<24> group;
    OutOfLineText<24> reference;
    std::uint32_t storedAfterReference;
    std::uint32_t listState;      // state in list controls; low byte stored
    OutOfLineArray<std::uint32_t, 7> extraWords;  // stored words, zeros in most books
    OutOfLineBytes<100> extension;
    std::uint16_t vatType;        // 0 none, 1, 2 purchase side, 3, 5 sale side
    std::uint16_t vatWords[2];
    std::uint16_t vatCode;        // 0 = none
    std::uint32_t storedNotDigested[2];
    std::int32_t vatLink;         // number shared by the lines of one VAT-linked run, 0 = none
    float vatRate;                // percent; 0 without VAT code
    OutOfLineText<120> comment;
    std::uint32_t storedAfterComment[2];
    std::int32_t serial;
    std::uint16_t costCentre;     // 0 = none
    std::uint16_t period;         // imputation period, 0 = none
    Compte* selectionAccounts[2]; // run time, set by the entry selections
    Compte* accounts[2];          // run time: debit and credit accounts found when stored
    Montant quantity;             // thousandths, or kQuantiteAucune
    std::uint8_t quantityGiven;   // 1 when quantity != kQuantiteAucune
    std::uint8_t storedBytes[3];
    std::uint32_t storedAfterOrigin;
    unsigned char stamp[8];       // file time of the last store by the document
    OutOfLineBytes<16> origin;    // GUID of the accounting the entry comes from, zeros for its own
    std::uint8_t marks;           // bit 0 marked, bit 1 assigned, bit 2 last toggled
    std::uint8_t rateMode;        // 1 = rate from the monthly table
    std::uint8_t rateSource;
    std::uint8_t groupEnd;        // run time, grouped extract
    std::uint32_t attachmentSet;  // 0 = none
    Ecriture* copiedFrom;         // run time

    void SetLibelle(const char* t);
    const char* GetPiece() const { return piece; }
    void SetPiece(const char* t);
    void CoupePiece();
    void SetCompteDebit(const char* t);
    void SetCompteCredit(const char* t);
    void SetDebitSpecial(unsigned char placeholder);
    void SetCreditSpecial(unsigned char placeholder);
    const char* GetCompte2() const { return account2; }
    void SetCompte2(const char* t);
    const char* GetGroupe() const { return group; }
    void SetGroupe(const char* t);
    const char* GetReference() const { return reference; }
    void SetReference(const char* t);
    const char* GetCommentaire() const { return comment; }
    void SetCommentaire(const char* t);
    std::uint16_t GetTypeTVA() const { return vatType; }
    void SetTypeTVA(std::uint16_t t) { vatType = t; }
    void SetCodeAnalytique(std::uint16_t code) { costCentre = code; }
    std::uint8_t GetModeCours() const { return rateMode; }
    void SetModeCours(std::uint8_t m) { rateMode = m; }
    std::uint8_t GetSourceCours() const { return rateSource; }
    void SetSourceCours(std::uint8_t s) { rateSource = s; }
    std::uint32_t GetEtatListe() const { return listState; }
    void SetEtatListe(std::uint32_t s) { listState = s; }
    const Ecriture* GetOriginal() const { return copiedFrom ? copiedFrom : this; }
    bool HasPiecesJointes() const { return GetOriginal()->attachmentSet != 0; }
    int GetNumeroCrochets(int* number) const;
    Montant GetMontantDebit() const;
    Montant GetMontantCredit() const;
    bool IsDebitMultiple() const;
    bool HasCompteMultiple() const;

    bool IsBloquee() const { return flags & kEcrBloquee; }
    bool IsOuverture() const { return flags & kEcrOuverture; }
    bool IsBouclement() const { return flags & kEcrBouclement; }
    bool IsReouverture() const { return flags & kEcrReouverture; }
    bool IsMultiple() const { return flags & kEcrMultiple; }
    bool IsDerniereLigne() const { return flags & kEcrDerniereLigne; }
    bool IsAutomatique() const { return flags & kEcrAutomatique; }
    bool IsClotureTVA() const { return flags & kEcrClotureTVA; }
    bool IsPermute() const { return flags & kEcrPermute; }
    bool IsContrepartie() const { return flags & kEcrContrepartie; }
    bool IsPresaisie() const { return journal == kJournalPresaisie; }
    void SetAutomatique() { flags |= kEcrAutomatique; }
    void SetMultiple(bool on);
    void SetDerniereLigne(bool on);
    void SetContrepartie(bool on);
    void SetPermute(bool on);
    bool IsMarquee() const { return marks & 0x1; }
    void SetMarquee(bool on);
    bool IsAssignee() const { return marks & 0x2; }
    void SetAssignee(bool on);
    bool IsDerniereMarque() const { return marks & 0x4; }
    void SetDerniereMarque(bool on);
    void PermuteDebitCredit();
    void Clear();
    void Assign(const Ecriture& other);
    void ReplaceTabs();

    void AddToDigest(MD5_CTX* digest) const;
};
// Books hold millions of entries: what an entry holds in line is its memory many times over.
static_assert(sizeof(Ecriture) <= 320, "keep rarely used entry fields out of line");

// The number as a string, empty for a title account.
std::string CompteNumeroOrEmpty(const Compte* account);
// Swaps the two account texts only (the swapped-display flag is left).
void vedrin_ecriture_echange_comptes(Ecriture* entry);
// True when the text starts with a placeholder byte (0xFF or 0xFE).
bool vedrin_compte_est_special(const char* text);
// True when the two words share a set bit in their low 16 bits.
bool vedrin_flags_communs(std::uint32_t a, std::uint32_t b);
// True when the first word of the object (a pointer) is set.
bool PtrIsSet(const void* object);

// Copies at most `limit` characters of text into a field of limit + 1 bytes and terminates it.
void CopyField(char* field, const char* text, int limit);
// Byte-wise comparison of two zero-terminated texts as unsigned characters: -1, 0 or 1.
int CompareBytes(const char* a, const char* b);
