// The entry road of a document: everything that puts entries into the books from the document side
// and changes them there. It stores entries (with the import numbering, distributions and the
// automatic document number), removes and replaces entries of the current list, keeps the editing
// state of the multiple entry being typed with copies of its lines for a cancel, duplicates and
// transfers entries, and keeps the marks with the group and reference assignment.
//
// The road works on the document's engine core and its current entry list (`Selection()`). Every
// operation that removes lines and stores new ones checks all the new lines first and puts the old
// ones back when a store is refused, so changing an entry never loses it; a split entry is stored
// whole or not at all. Nothing here shows a message: refusals come back as message numbers.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/document/services/input.h"
#include "vizadu/document/vat/texts.h"
#include "vizadu/document/entry_road/completion.h"
#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

class CVedrinDoc;
struct PtrList;

// Options of one store, passed on to the engine.
struct OptionsEnregistre {
    bool checkOnly = false;       // validate only; the numbering and the marks stay untouched
    int masterPosition = -1;      // -1 as the list position, -2 after the list's previous entry
    bool listPlaced = false;
    bool skipChecks = false;
    bool skipProtection = false;
    std::string attachment;       // a file attached to the new entry, empty for none
    int collectTag = 0;           // handed with the entry to the collector of a deferred posting
};

// What the road hands on to the subsystems that keep the change log and the attachments, post an
// import in one go, expand an entry into its VAT lines and load a presentation's line. None set: the
// entry goes straight to the books, nothing is logged and the typed entry is the only line to store.
struct EntryRoadHooks {
    // Change log: event 0 created, 1 deleted, 2 changed, with the entry as stored.
    static constexpr int kEvenementCree = 0;
    static constexpr int kEvenementSupprime = 1;
    static constexpr int kEvenementModifie = 2;
    std::function<void(int event, const Ecriture& entry)> journal;
    // A new attachment set filled from the file at path: its id, 0 when it could not be made.
    std::function<std::uint32_t(const std::string& path)> pieceJointe;
    // While set, new entries are collected for a deferred posting instead of being posted.
    std::function<void(const Ecriture& entry, const std::string& path, int tag)> collecteur;
    // The VAT posting: the lines that store the typed entry (mode 0 new, 1 replacement); 0 or a message.
    std::function<int(const Ecriture& working, int mode, std::vector<Ecriture>& lines)> posteTVA;
    // The shown presentation's line loader, for a new line of the entry line (index -1).
    std::function<void(int index, Ecriture& out)> chargeLigne;
    // The fiduciary link forbids an operation kind (1: changing the chart).
    std::function<bool(int operation)> operationInterdite;
};

// The state of the entry line of the journal beside the working entry it edits.
struct LigneSaisie {
    Ecriture ecriture{};              // the working entry
    LigneTVA tva;                     // VAT entry type and code, and the purchase or sale run loaded
    std::uint16_t brut = 0;           // 1 amounts typed with VAT; the entry keeps it in its first VAT word
    float tauxTVA = 0;                // percent
    int coteTVA = -1;                 // 0 debit, 1 credit, -1 none
    int totalAuto = 0;
    std::uint16_t centre = 0;         // cost-centre code
    std::string texte2;               // second text of the line, beside its second account
    Montant montantCote = 0;          // side amount of the line
    std::int32_t journalModifie = 0;  // journal of the line loaded for modification
    int tableurEdite = 0;             // a cell of the user spreadsheet is being edited
    int editionActive = 0;            // editing was switched on by the "Modifier" command
};

// A marked-entries refusal: the message number and the count it names.
struct RefusMarques {
    int message = 0;
    int count = 0;
};

class CEntryRoad {
public:
    // Option bits of the document's option word read here.
    static constexpr std::uint32_t kPieceParLigne = 0x4;        // a document number per line
    static constexpr std::uint32_t kSimplesBloquees = 0x1000;   // new simple entries are blocked
    static constexpr std::uint32_t kSansPieceCopie = 0x10000000;
    // Numbering modes of the file option flags.
    static constexpr std::uint32_t kNumerotationSuivie = 0x10000000;
    static constexpr std::uint32_t kNumerotationForcee = 0x20000000;

    explicit CEntryRoad(CVedrinDoc& doc) : m_doc(doc), m_completion(doc) {}

    CEntryCompletion& Completion() { return m_completion; }
    EntryRoadHooks& Hooks() { return m_hooks; }
    LigneSaisie& Saisie() { return m_saisie; }
    const LigneSaisie& Saisie() const { return m_saisie; }
    // The merged file (its id in the document's list) whose entries are being added; 0 for none.
    void SetOrigineCourante(std::uint16_t fusion) { m_origineCourante = fusion; }

    // Storing ------------------------------------------------------------------------------------

    // Posts entry into list at *position through the engine, or hands it to the collector of a
    // deferred posting: the entry is stamped, takes the current merge origin when new, and is refused
    // with 41021 (41022) when its debit (credit) account is hidden by the account filter. A stored
    // entry gets the attached file and a change-log line. 0 or the refusal.
    int AddEcriture(PtrList* list, int* position, Ecriture& entry, const OptionsEnregistre& options);
    // Stores entry into the current list at *position (-1 by date) and reports the place: 0 or the
    // engine's error. During an import session the document number follows the session's rules; a
    // stored entry marked with the marker tool in the current journal counts among the marked ones.
    int EnregistreEcriture(int* position, Ecriture& entry, const OptionsEnregistre& options = {});
    // Splits an entry over the items "key:share|..." of its distribution text, the parts adding up
    // exactly to its amount; every part is checked before any is stored, so the entry goes in whole or
    // not at all. Without a distribution text it is EnregistreEcriture.
    int EnregistreEcritureRepartie(int* position, Ecriture& entry, const std::string& distribution,
                                   const OptionsEnregistre& options = {});
    int CopieEcritureSelection(int index, Ecriture& out) const;   // 0, or -1 for a bad index
    int GetEcritureSelection(int index, Ecriture** out) const;    // 0, or -1 for a bad index
    // Recomputes and stores the counterpart line of the multiple entry holding index: 1 when done.
    int EquilibreMultiple(int index);
    int TakeMontantEnAttente(Montant& out);
    void SetMontantEnAttente(Montant amount) { m_enAttente = amount; m_enAttenteActif = 1; }

    std::int32_t GetNumeroMulti() const { return m_numeroMulti; }
    void IncNumeroMulti() { ++m_numeroMulti; }
    // Set by the file reader and by the renumbering of the multiple entries after a load.
    void SetNumeroMulti(std::int32_t number) { m_numeroMulti = number; }
    std::int32_t GetNumeroTransaction() const { return m_numeroTransaction; }
    void IncNumeroTransaction() { ++m_numeroTransaction; }
    void SetNumeroTransaction(std::int32_t number) { m_numeroTransaction = number; }

    // Automatic document number ------------------------------------------------------------------

    void SetPieceAutoValeur(std::uint32_t next, std::uint32_t step) { m_pieceAuto = next; m_pieceAutoPas = step; }
    std::uint32_t GetPieceAutoValeur() const { return m_pieceAuto; }
    std::uint32_t GetPieceAutoPas() const { return m_pieceAutoPas; }
    void SetOptionsNumerotation(std::uint32_t flags) { m_numerotation = flags; }
    void SetPieceAuto(Ecriture& entry) const;
    // Advances the automatic number after `text` was used and writes the next proposal into it.
    void AvancePieceAuto(std::string& text);

    // Import numbering session ---------------------------------------------------------------------

    void DebutImport(bool renumber, bool clearNumbers, bool onePerEntry);
    void FinImport();

    // Removing and changing entries of the current list ----------------------------------------

    int SupprimeEcritureSelection(int index);
    // Removes the lines of the range that may go (a single line always); rebalance -1 for none.
    int SupprimeEcrituresSelection(int first, int last, int rebalance);
    int SupprimeMultipleEnCours();
    // Removes the whole run of VAT-closing entries holding index: 0 or the last error.
    int SupprimeBlocClotureTVA(int index);
    // Appends the lines of the range a deletion may remove (a single line always): 0, or -1.
    int CollecteSupprimables(int first, int last, std::vector<Ecriture*>& out) const;
    // Deletes entries from the front of list while they are dated on or before date, unblocking
    // them first; the attachment ids of the deleted entries go into attachments.
    void SupprimeJusquA(PtrList* list, std::int32_t date, std::vector<std::uint32_t>& attachments);
    // Removes every entry of the books, the pre-entered ones only with all.
    void EffaceEcritures(bool all);
    int ModifieEcritureSelection(int* position, Ecriture& entry);
    // Replaces the stored entry at *index (its whole VAT-linked run) by the prepared lines. Every
    // prepared line is checked before anything is removed; when a store is still refused the lines
    // stored so far go and the old lines come back with their serials. 0 or the refusal.
    // Stores the lines the entry line prepared for a new entry (while a multiple entry is typed its
    // counterpart is brought up to date instead of stored again); index receives the last place. All
    // lines go in or none: 0 or the refusal.
    int StockeNouvelleEcriture(int* index, const std::vector<Ecriture>& prepared);
    int ModifieEcritureSaisie(int* index, const std::vector<Ecriture>& prepared, bool* dateChanged);
    // The same from the typed entry: the VAT posting expands it into the lines to store first; its
    // refusal comes back with nothing stored.
    int StockeNouvelleEcriture(int* index, const Ecriture& working);
    int ModifieEcritureSaisie(int* index, const Ecriture& working, bool* dateChanged);
    std::time_t GetDerniereModification() const { return m_derniereModification; }
    void SetModifAutresProgrammes(bool on) { m_modifAutresProgrammes = on; }

    // Entry-line state and modification rules --------------------------------------------------

    void SetModifyingLine(int on) { m_modification = on; }
    int IsModifyingLine() const { return m_modification; }
    // What the entry line edits: journal 1 a line being modified, 3 a multiple entry; chart 4 an
    // account; budgets 5 a budget line; spreadsheet 6 a cell; else 0.
    int GetEtatEdition() const;
    // The text that tells what the entry line edits, in the document's language; left as it is on a
    // read-only document or before editing was switched on, emptied when nothing is edited.
    void GetEditingStateText(std::string& text) const;
    // Loads the line at index of the current list (-1: a new line) into the working entry. first and
    // last receive what is edited, wholeRun 1 for a VAT-linked run that is a whole multiple entry,
    // amounts the run's first line, second line and total. Always 0; an unreadable line changes
    // nothing but the outputs.
    int ChargeLigneSaisie(int index, int* first, int* last, int* wholeRun, bool keepContext, Montant amounts[3]);
    // 0, or why the entry may be neither changed nor removed: its program's message (unless entries
    // of other programs may change), the date lock's, 41151 for a blocked entry or 41156 for an entry
    // a merge took over from another accounting.
    int CanModifyEcriture(const Ecriture& entry) const;
    int GetOrigineErreur(const Ecriture& entry) const;
    bool IsEcritureGelee(const Ecriture& entry) const;
    // The journal line at index may be removed: 0, the engine's error or the refusal; first and last
    // receive its multiple entry. In the chart: 41150 for a used account (usage receives its count);
    // 1 in other presentations.
    int CheckSuppressionLigne(int index, int* first, int* last, int* usage = nullptr) const;
    // The same for moving (copy false) or copying the line; 1 outside the journal.
    int CheckDeplacementLigne(int index, int* first, int* last, bool copy) const;
    // A multiple entry keeps one counterpart line: the one at index.
    void SetContrepartieUnique(int index);
    int GetFinLienTVA(int index) const;
    bool IsMultipleLienTVA(int index) const;

    // Multiple-entry editing ----------------------------------------------------------------------

    int GetStateMulti() const;
    void SetStateMulti(int state, int keepPiece, int existing);
    void SetNumeroMultiEnCours(std::int32_t number) { m_multiEnCours = number; }
    std::int32_t GetNumeroMultiEnCours() const { return m_multiEnCours; }
    Montant GetSoldeMultiple() const { return m_soldeMultiple; }
    Montant GetSoldeMultipleDevise() const { return m_soldeMultipleDevise; }
    int ComputeSoldeMultiple(int index);
    void SaveMultipleLines(int index);
    void ClearSavedMultipleLines() { m_lignesSauvees.clear(); }
    bool HasSavedMultipleLines() const { return !m_lignesSauvees.empty(); }
    const std::vector<Ecriture>& GetSavedMultipleLines() const { return m_lignesSauvees; }
    // Puts the saved lines of the edited multiple entry back: 0 when none are saved, 1 when done, or
    // the engine's error when a line could not go back.
    int CancelMultipleEdit();
    int GetMultipleBounds(PtrList* list, int index, int* first, int* last) const;
    // A plain entry becomes a two-line multiple entry (placeholder against its credit, then its debit
    // against the placeholder); a multiple entry that is one VAT-linked run is detached from the link.
    // 1 possible or done, 0 refused; a refused store leaves the old line in place.
    int TransformToMultiple(int index, int* first, int* last, bool checkOnly);
    // The reverse: two lines posting different accounts become one entry (text, when given, the
    // chosen one; with checkOnly the two texts are offered), and a detached run is linked again.
    // Two lines that both carry an attachment are refused with 41493 in refusal.
    int TransformToNormal(int index, int* first, int* last, bool checkOnly, int* textsDiffer,
                          std::vector<std::string>* texts, const char* text, int* refusal = nullptr);

    // Lines and ranges ------------------------------------------------------------------------------

    // Duplicates the multiple entry holding index right after it; first and last receive the new
    // lines. All copies are checked before any is stored. 0, or the refusal.
    int DupliqueMultiple(int index, int* first, int* last);
    // Moves (copy false) or copies the lines first..last to a journal; every new line is checked
    // before anything changes. 0, 1 without books, or the refusal.
    // The piece text of a copy stays as given, unless it is the proposed automatic number, which the
    // numbering then gives. A store refused after the checks takes back what moved: all or nothing.
    int TransfereEcritures(int first, int last, std::int16_t journal, bool copy, std::int32_t date,
                           std::string piece, const std::string& replacement, bool dateFlag);
    // Entries of list that a move of all entries from the shown journal would take: date not locked,
    // journal taken by the rule (all but pre-entered ones under -1; the shown journal's own, with the
    // default journal's under -2).
    int CompteDeplacables(PtrList* list, std::int16_t shown) const;
    // Gives every such entry of list the target journal, in place; an entry that may not be changed
    // (blocked, protected by its program, from a merge) stays and is counted in refused. The entries
    // moved; the account totals follow the new journal.
    int DeplaceToutesEcritures(PtrList* list, std::int16_t shown, std::int16_t target, int* refused);
    // Cuts every piece number of the books, pre-entered entries aside, to the older formats' 11
    // characters, each cut logged as a change. The number of entries cut.
    static constexpr std::size_t kPieceAncienFormat = 11;
    int TronquePieces();
    // Sets the work bit 0x20000 (a total line still to recompute) on the lines of every multiple entry
    // that is one VAT-linked run or has a counterpart line, and clears it on every other entry.
    void MarqueMultiplesLien(PtrList* list);
    // Over the entries that need the monthly exchange rate: those on a locked date, and among the
    // others the blocked ones.
    void CompteBloqueesCoursMensuel(PtrList* list, const std::function<bool(const Ecriture&)>& needsMonthlyRate,
                                    int* blocked, int* locked) const;

    // Marks, groups and references ------------------------------------------------------------------

    void SetJournalCourant(std::int16_t journal) { m_journalCourant = journal; }
    // The statement's lines (copies kept by the presentation) and its account; null when none.
    void SetExtrait(PtrList* lines, const std::string& account) { m_extrait = lines; m_compteExtrait = account; }
    int GetMarkedCount() const;
    int GetMarkedWithGroupe() const { return m_marquesGroupe; }
    int GetMarkedWithReference() const { return m_marquesReference; }
    Montant GetMarkedDebit() const { return m_sommeDebit; }
    Montant GetMarkedCredit() const { return m_sommeCredit; }
    void CountMarkChange(int delta, const Ecriture& entry);
    // Adds (sign +1) or takes away (-1) an entry's amount in the marked sums of the shown presentation.
    void AddToMarkedSums(int sign, const Ecriture& entry);
    void OnMarkToggled(const Ecriture& line);
    // 1 done (or possible with checkOnly); 0 refused, the message and count in refusal.
    int AssignGroupeToMarked(const char* text, bool checkOnly, RefusMarques* refusal = nullptr);
    int AssignReferenceToMarked(const char* text, bool checkOnly, RefusMarques* refusal = nullptr);
    bool MarkedHaveSameGroupe(std::string& group) const;
    PtrList* GetExtrait() const { return m_extrait; }
    // Sets the counts and sums of the shown presentation to zero (every mark was just cleared).
    void ClearMarkedCounts();
    // The status-bar sums again from the marked entries of the journal list (opening entries aside).
    void RecomputeMarkedSums();
    // After the statement of account was built: its marked entries counted again (with and without a
    // group or reference) and their sums taken on the account's side.
    void RecountExtraitMarks(const std::string& account);

private:
    // Flag of an entry written by another program: it is changed or deleted here only when allowed.
    static constexpr std::uint32_t kOrigineProtegee = 0x400000;

    PtrList* Liste() const;
    void Touche();
    void RecompteLignes();
    // The engine's checks alone for one line about to be stored: 0 or the refusal.
    int VerifieLigne(Ecriture& line, int position, OptionsEnregistre options = {});
    // Removes the line at index of list with a change-log line: 0 or the engine's error.
    int RetireLigne(PtrList* list, int index);
    // Puts a removed line back at a list position as it was, serial included: 0 or the engine's error
    // (the line is then lost, and the caller must say so).
    [[nodiscard]] int RemetLigne(int position, Ecriture& line);
    void AvancePieceAutoFinMultiple();
    int Assigne(bool byGroup, const char* text, bool checkOnly, RefusMarques* refusal);
    bool Protegee(const Ecriture& entry) const;
    // Reads a line of the shown journal: 0, 1 outside the journal, or the engine's error.
    int LitLigneJournal(int index, int* first, int* last, Ecriture& entry) const;
    // Not blocked, and not an entry of another program that protects its origin.
    bool Supprimable(const Ecriture& entry) const;
    int ChargeSuiteTVA(PtrList* list, int index, int* first, int* last, int* wholeRun, Montant amounts[3]);

    CVedrinDoc& m_doc;
    CEntryCompletion m_completion;
    EntryRoadHooks m_hooks;
    LigneSaisie m_saisie;
    std::uint16_t m_origineCourante = 0;
    std::int32_t m_numeroMulti = 0;
    std::int32_t m_numeroTransaction = 0;
    Montant m_enAttente = 0;
    std::int32_t m_enAttenteActif = 0;
    std::uint32_t m_pieceAuto = 1;
    std::uint32_t m_pieceAutoPas = 1;
    std::uint32_t m_numerotation = 0;
    bool m_importSession = false, m_importRenumerote = false, m_importEfface = false;
    bool m_importPremiere = true;
    bool m_unNumeroParEcriture = true;
    Ecriture m_precedente{};
    std::time_t m_derniereModification = 0;
    bool m_modifAutresProgrammes = false;

    int m_modification = 0;
    int m_etatMulti = 0;
    int m_multiExistante = 0;
    std::int32_t m_multiEnCours = 0;
    Montant m_soldeMultiple = 0;
    Montant m_soldeMultipleDevise = 0;
    std::vector<Ecriture> m_lignesSauvees;
    int m_premiereSauvee = 0;

    std::int16_t m_journalCourant = kJournalDefaut;
    PtrList* m_extrait = nullptr;
    std::string m_compteExtrait;
    int m_marquesJournal = 0, m_marquesExtrait = 0, m_marquesGroupe = 0, m_marquesReference = 0;
    Montant m_sommeDebit = 0, m_sommeCredit = 0;
    std::string m_groupeCommun, m_referenceCommune;
    bool m_groupeDiffere = false, m_referenceDiffere = false;
};
