// The document of one open accounting file: the engine core with the books, the identified-record
// lists, the presentation parameters with their favourites, the ten filters, the settings of the file
// and the state of what is shown. It is the non-UI model: operations that can fail return 0 or an
// error number and show nothing; what needs the user's answer takes it from the caller.
//
// Invariants: the engine core is null exactly while no file content is loaded; the identified-record
// lists own their records; the imputation periods number 200; the parameter blocks and favourites
// live as long as the document.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/document/core/access_state.h"
#include "vizadu/document/core/blocks.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/periphery/document_link.h"
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/document/lines/line_buffer.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/presentation_state.h"
#include "vizadu/document/core/vat_equivalences.h"
#include "vizadu/document/core/settings.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/subtitle.h"
#include "vizadu/document/support/vat_attachments.h"
#include "vizadu/document/support/file_information.h"
#include "vizadu/document/support/state.h"
#include "vizadu/engine/records/fusion_file_record.h"
#include "vizadu/engine/records/idobject.h"
#include "vizadu/engine/records/langue_texte.h"
#include "vizadu/document/vat/rate_table_reader.h"
#include "vizadu/document/vat/saved_statements.h"
#include "vizadu/engine/records/soldes_map.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/params/doc_param_set.h"

class CKeyValueFile;
namespace ui {
class CmdUI;
class ComboBox;
class ListBox;
class Window;
}
struct Vizadu;
struct PtrList;
class CPeriode;
struct Compte;
struct Ecriture;

// The identified-record lists of the file.
struct DocListes {
    CIDObList monnaies;
    CIDObList periodes;             // period sets of the periodic summary
    CIDObList codesTVA;             // CTVACode records
    CIDObList tableurs;
    CIDObList modeles;              // entry templates
    CIDObList centres;              // cost centres; names compared without case and accents
    CIDObList fusions;              // member files of a merge (CFichierFusion)
    CIDObList natures;              // account natures; kept when the content is dropped
    CIDObList modelesTableur;       // spreadsheet templates; kept when the content is dropped
};

// A member file of a merge: its name (the record's name: a full path or a name relative to the
// parent's folder) and the identifier of its books.
class CFichierFusion : public CIDObject {
public:
    std::array<std::uint32_t, 4> guid{};
    std::int32_t affiche = 1;       // its entries are shown
};

// How CheckFusionFiles found a member file.
struct FusionEtat {
    std::string nom;                // the member's name as listed
    std::string chemin;             // its resolved path
    enum Etat { kManquant, kLectureSeule, kVerrouille } etat;
};

// The choice of the accounts to print with the account extract, as the print dialog shows it.
struct ChoixImpression {
    int choix = 0;                  // 0 the shown account, 1 all, 2..6 assets, liabilities, expenses,
                                    // revenues, operating accounts, 7 a range, 8 sub-accounts of a group,
                                    // 9 the accounts marked as chosen
    std::string premier, dernier;   // range of choice 7
    std::int32_t motPremier = 0, motDernier = 0;  // positions of the range combos
    std::string groupe;             // group of choice 8
    bool exclut = false;            // accounts marked as excluded are left out
    bool plusieursParPage = true;
    bool ignoreInutilises = true;   // accounts without movements left out
    bool solde = false, budget = false, budget1 = false, precedent = false;  // header contents
    bool monnaie = false;           // extract in foreign currency
};

// What the reading of the file left for the document: the bytes after the books, which every save
// writes back unchanged, how far the reading came, and the accounts and entries the core refused,
// which no save may drop without the user having seen the report.
struct DocLecture {
    std::vector<std::uint8_t> queue;        // bytes after the engine block
    std::uint32_t comptesAnnonces = 0;      // accounts announced by the file
    std::uint32_t comptesLus = 0;
    std::uint32_t ecrituresAnnoncees = 0;
    std::uint32_t ecrituresLues = 0;
    std::uint32_t comptesRefuses = 0;       // read but refused by the core
    std::uint32_t ecrituresRefusees = 0;
    bool refusVus = false;                  // the user saw the refused records and lets a save drop them
};

class CVedrinDoc : public FavoriOwner {
public:
    static constexpr int kPeriodesImputation = 200;
    static constexpr int kSpeciaux = 5;
    // Operation kinds a fiduciary link may forbid.
    static constexpr int kOperationPlan = 1;
    static constexpr int kOperationComptabiliser = 5;

    CVedrinDoc();
    ~CVedrinDoc() override;
    CVedrinDoc(const CVedrinDoc&) = delete;
    CVedrinDoc& operator=(const CVedrinDoc&) = delete;

    // Life cycle -------------------------------------------------------------------------------

    // A new document, or null when memory runs out.
    static std::unique_ptr<CVedrinDoc> CreateObject();
    // Drops the content of the file in fifteen traced stages; the document can be loaded again.
    void KillDocContent();
    // Drops what the shown presentation derived from the books.
    void ResetSelection();
    // Takes the engine core of a loaded file: the document owns and frees it; a core it held before is
    // freed with the lists that point into it.
    void SetVizadu(Vizadu* core);
    Vizadu* GetVizadu() const { return m_core; }
    PtrList*& Selection() { return m_selection; }
    PtrList*& ListeAuxiliaire() { return m_auxiliaire; }
    // What the shown presentation derived from the books: the extract's lines (borrowed entries) and
    // text pairs; both are dropped by ResetSelection.
    std::vector<Ecriture*>& LignesExtrait() { return m_lignesExtrait; }
    std::vector<std::pair<std::string, std::string>>& PairesTextes() { return m_pairesTextes; }
    void SetModifiedFlag(bool modified) override { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    // Marks the document modified; a change of kind 0 (entries) or 1 (chart) also stamps the time of
    // the last change of that kind. Other kinds (2 new year, 3 general definitions, ...) stamp nothing.
    void SetModifiedKind(int kind);
    std::int64_t GetModifEcritures() const { return m_fichier.modifEcritures; }
    std::int64_t GetModifPlan() const { return m_fichier.modifPlan; }

    // State and small accessors --------------------------------------------------------------------

    DocEtat& Etat() { return m_etat; }
    const DocEtat& Etat() const { return m_etat; }
    void SetPresentationKind(int kind) { m_etat.kind = kind; }
    int GetPresentationKind() const { return m_etat.kind; }
    bool IsReadOnly() const { return m_etat.readOnly != 0; }
    bool IsPeriodeGelee() const { return m_etat.periodeGelee != 0; }
    std::int32_t GetDateGel() const { return m_etat.dateGel; }
    std::int32_t GetDateGelActive() const { return m_etat.periodeGelee ? m_etat.dateGel : 0; }
    std::int32_t GetDateGelPrecedente() const { return m_etat.dateGelPrecedente; }
    void SetDateGel(std::int32_t day) { m_etat.dateGel = day; }
    int SetPeriodeGelee(int on) { return m_etat.periodeGelee = on; }
    bool IsPresentationCalculee() const;
    // The entry line edits lines of the shown presentation: the journal, the chart, the budgets, the
    // extract in its flagged display, an editable spreadsheet.
    bool IsPresentationSaisie() const;
    // The extract is shown in its flagged display: the matching aid ("Aide au pointage") of its block is on.
    bool IsExtraitFlagged() const;
    // Auto-completion of an entry-line field (its control id): never in a read-only file; in the
    // journal the code, text, group and reference fields follow the four switches, in the flagged
    // extract its group (103) and reference (104) fields the last two.
    bool IsIntelliSenseOn(int id) const;
    bool IsIntelliSenseBusy() const { return m_etat.intelliSenseBusy != 0; }
    void SetIntelliSenseBusy(bool on) { m_etat.intelliSenseBusy = on ? 1 : 0; }
    // Line height of the view in pixels: 25 for the spreadsheet in edit mode, else 18.
    int GetHauteurLigne() const;
    bool HaveRightEcritures() const { return (m_etat.droits & 0x1) != 0; }
    // The currencies may not be changed: a read-only file or a password without the right to post.
    bool IsMonnaiesVerrouillees() const { return IsReadOnly() || !HaveRightEcritures(); }
    // The file's VAT codes carry the German code names: at least 6 of the 11 known ones, or no code
    // at all while the resources in use are German.
    bool IsTVACodesAllemands() const;
    // What the subtitle and the period text of the shown presentation read besides the records: the
    // subtitle's switches and options, the ranges of the presentations that keep their own, and the
    // filters of the VAT statement and the spreadsheet, which their owners keep.
    ReglagesSousTitre& SousTitreReglages() { return m_sousTitre; }
    PlagesPropres& PlagesPresentation() { return m_plagesPropres; }
    FiltresExternes& FiltresExternesPresentation() { return m_filtresExternes; }
    // The shown spreadsheet (kind 21) and its edit state, kept by the spreadsheet.
    DocTableur& Tableur() { return m_tableur; }
    bool IsCodeField(int id) const;
    bool IsEnterValide() const;
    bool IsQuantite3Decimales() const { return m_formats.quantite.decimals == 3; }
    // The built-in colour of a colour index 0..12.
    static std::uint32_t GetCouleurDefaut(int index) { return DocCouleurs::Defaut(index); }
    // 0 when the extract is not shown, else 2 nature, 4 quantities, 1 account.
    int GetExtraitMode() const;
    bool IsExtraitNature() const { return m_params.compte.o.m_bNature != 0; }
    std::string GetCompteExtrait() const { return m_params.compte.GetCompte(); }
    // The extract's key: its account number, or its nature code while it shows a nature.
    std::string GetExtraitCle() const { return GetCompteExtrait(); }
    // 1 account (nature and quantity off), 2 nature, 4 quantities; other values change nothing.
    void SetExtraitMode(int mode);
    void SetCompteExtrait(const std::string& number) { m_params.compte.SetCompte(number); }
    // The accounting's title, else the file name without folder and extension.
    std::string GetTitreVizadu() const;
    std::string GetNomFichierCourt() const;
    std::string GetDossierFichier() const;
    // What the reading of the file left: kept tail, counts and refused records.
    DocLecture& Lecture() { return m_lecture; }
    const DocLecture& Lecture() const { return m_lecture; }
    void SetPathName(const std::string& path) { m_path = path; }
    const std::string& GetPathName() const { return m_path; }

    // Filters ------------------------------------------------------------------------------------

    // The filter of a presentation kind; kinds without a filter of their own share one empty filter
    // that no document can change.
    const CFiltreEcritures& GetFiltre(int kind) const;
    // The same filter for changing it; null for the kinds that share the empty filter.
    CFiltreEcritures* GetFiltreModifiable(int kind);
    const CFiltreEcritures& GetFiltreCourant() const { return GetFiltre(m_etat.kind); }
    CFiltreEcritures& GetFiltreBalance();
    CFiltreEcritures& GetFiltreQuantites();
    CFiltreEcritures& GetFiltreSlot(int slot) { return m_filtres.slots[static_cast<std::size_t>(slot)]; }
    void ResetFiltreJournal();
    void ResetFiltresPeriode();
    // Registers the instant filter's row callbacks with the engine for a build of this document's
    // presentation; ClearFiltreCallbacks removes them (also when the build fails).
    void InstalleFiltreCallbacks();
    // Removes the instant filter's row callbacks from the engine.
    static void ClearFiltreCallbacks();
    // Removes them when they are this document's, so that none outlives it.
    void RelacheFiltreCallbacks() const;
    // The callbacks' answers: 0 keep the row, 1 leave it out, 2 stop the build (the user is typing).
    // Only while the instant filter is active with a search text; accounts are tested in the chart,
    // the budgets, the trial balance and the statements, entries in the journal, the account extract
    // and the journal balance.
    static int FiltreRapideCompteCallback(const Compte* account);
    static int FiltreRapideEcritureCallback(const Ecriture* entry);
    RechercheRapide& FiltreRapide() { return m_filtreRapide; }
    const RechercheRapide& FiltreRapide() const { return m_filtreRapide; }
    bool IsRapidActive() const { return m_etat.rapidActive != 0; }
    void SetRapidActive(bool on) { m_etat.rapidActive = on ? 1 : 0; }
    // What the filters need to know of this document.
    FiltreContexte GetFiltreContexte() const;
    // Copies the favourite's filter into the kind's filter when the favourite carries it.
    void ApplyFavoriFiltre(int kind, const CDocFavori* favori);

    // Accounts: categories and texts -----------------------------------------------------------

    std::string GetCategorieTexte(std::uint16_t category, bool minus, bool debitCredit) const;
    // 0, or 41103 for an unknown, ambiguous or unsuitable category text (the outputs then hold what
    // was read).
    int ParseCategorieCompte(const std::string& text, std::uint16_t& category, int& minus, int& debitCredit) const;
    // "..." for the multiple-entry placeholder, "(aucun)" for the none placeholder, else the number.
    std::string CompteNumeroTexte(const char* field) const;
    // Proposes group, closing account and the word after the flags from the new number's neighbour;
    // false when there is no proposal.
    bool ProposeCompteVoisin(const std::string& number, const std::vector<Compte*>& chart, std::string& group,
                             std::string& closing, std::uint16_t& word) const;

    // Uses of an account number: the engine's bits (1 group, 2 or 32 closing account, 4 entries, 8 VAT
    // account, 16 mirror, 128 opening-balance counterpart) with 8 for a VAT code's account, 512 for a
    // special account (while they are switched on) and 64 when dansFusion finds it in a merged file.
    static constexpr int kUsageCodeTVA = 8, kUsageFusion = 64, kUsageSpecial = 512;
    int GetCompteUsage(const std::string& number,
                       const std::function<bool(const std::string&)>& dansFusion = {}) const;
    // The number serves as VAT account in the file's VAT mode: the account of a VAT code of the file's
    // method when the VAT accounts are kept on the codes, an account's VAT account when they are kept
    // on the accounts, never otherwise.
    bool IsCompteTVA(const std::string& number) const;
    // Where a cost centre is used: entries naming it, accounts naming it, entries whose distributing
    // centre distributes onto it (these three start at 0), and analytic accounts distributing onto it
    // (only ever set: the caller starts it at 0).
    void GetCentreUsages(std::uint16_t id, int& ecritures, int& comptes, int& repartitions, int& analytiques) const;

    // The account's title in the current chart language; setting keeps at most 120 characters.
    std::string GetCompteTitre(Compte& account) const;
    void SetCompteTitre(Compte& account, const std::string& title) const;
    // Number, `width` blanks and title; with the currency switch " / " and the account's currency.
    // Empty for no account or an unknown number.
    std::string GetCompteDesignation(Compte* account, bool withCurrency, int width) const;
    std::string GetDesignationNumero(const std::string& number, bool withCurrency, int width) const;
    // Fills a combo with the account levels 1 .. deepest + 1 (data 0 .. deepest), or with "aucun"
    // (data 0) and 1 .. deepest; selects the item of `level`, else the last one.
    void FillComboNiveaux(ui::ComboBox& combo, int level, bool withNone) const;
    // One line per account (intermediate results left out; with the movement filter, accounts with a
    // debit total and no credit total too), the account as the line's data.
    void FillListeComptes(const std::vector<Compte*>& accounts, ui::ListBox& list, bool movementFilter) const;
    // Title of the journal presentations from the base title's string id and the current journal.
    std::string GetTitreJournal(int baseTitleId) const;
    // A favourite as the lists show it; an extract favourite bound to its account names the account.
    std::string GetFavoriText(const CDocFavori& favori) const;

    // Periods --------------------------------------------------------------------------------------

    void InitPeriodes(bool force);
    // 0, or 41339 when the index lies beyond the periods in use.
    int CheckPeriodeImputation(std::uint16_t index) const;
    // The imputation period (from 1) that holds the day: period i runs from the start of record i - 1
    // up to the day before the start of record i, the last record closing the last period on its own
    // start day. 0 when no period is in use or the day lies outside them.
    std::uint16_t GetPeriodeOfDate(std::int32_t day) const;
    // Before edited imputation periods are kept: asks (askYesNo with the question and whether it only
    // informs) when entries would lose their period or budgetsKept period budgets would be lost;
    // namesOnly when only the names may have changed. 1 to go on, 0 to stop.
    int CheckPeriodesImputation(bool namesOnly, int budgetsKept,
                                const std::function<bool(const std::string&, bool information)>& askYesNo) const;
    std::vector<PeriodeImputation>& PeriodesImputation() { return m_periodesImputation; }

    // Balances -------------------------------------------------------------------------------------

    // Rewrites the accounts' totals from the entries of a date or imputation-period range (period
    // mode when both periods are not 0). montantAnalytique gives the part of an entry's amount that
    // the cost-centre choice assigns (the whole amount when no centre is chosen).
    using MontantAnalytique = std::function<Montant(const Ecriture&)>;
    void CalcSoldesAnalytiques(std::int32_t from, std::int32_t to, bool openingOnly, bool closingRule,
                               std::uint16_t fromPeriod, std::uint16_t toPeriod,
                               const MontantAnalytique& montantAnalytique);
    // Dated balances of every group between the shown filter's dates; 0, or 41024 when a group chain
    // loops (the groups on the loop then hold what their other members gave).
    int CalcSoldesDatesGroupes(const std::string& closingList);
    void BuildSoldesMap(CSoldesMap& map) const;
    Montant GetSoldeExploitationPP() const;
    void CalculeInterets(const Compte& account, std::int32_t from, std::int32_t to, double creditRate,
                         double debitRate, int dayBasis, Montant& total, Montant& atCredit, Montant& atDebit) const;
    CSoldesMap& SoldesDates() { return m_soldesDates; }

    // Merged files -----------------------------------------------------------------------------------

    // Members that are missing, read-only or locked. Only missing members may be removed: when some
    // are missing, removeMissing (the user's answer) decides; 1 to go on, 0 when the user cancels.
    int CheckFusionFiles(const std::function<bool(const std::vector<FusionEtat>&)>& removeMissing);
    std::vector<FusionEtat> FindFusionProblems() const;
    // After the file was read: a file merged into a parent that also lists files to merge may drop
    // that list (supprimeListe, the user's answer), and the warning about the parent (avertit, given
    // the parent's path, answers the dialog's result and whether the file leaves its parent) either
    // detaches the file or opens it read-only. Nothing is checked while the members of a merge are
    // opened (ouvertureMembres), while files are read for a merge, or when the file has no parent: 0.
    // Else the dialog's result.
    int CheckFusionParent(bool ouvertureMembres, const std::function<bool()>& supprimeListe,
                          const std::function<int(const std::string& parent, bool& quitte)>& avertit);
    FusionFileRecord& Fusion() { return m_fusion; }
    const FusionFileRecord& Fusion() const { return m_fusion; }
    // The file is on a parent's member list: its chart may not be changed.
    bool IsFusionnee() const { return m_fusion.merged != 0; }
    // Header of a periodic-summary column: the period's name in the current language, else its first
    // and last day without the year.
    std::string GetColonneTitre(const CPeriode& set, int column) const;

    // Accounts to print ---------------------------------------------------------------------------

    // The remembered choice as the dialog opens on it, and the dialog's answer written back.
    ChoixImpression GetChoixImpression() const;
    void SetChoixImpression(const ChoixImpression& choice);
    // Lets the dialog edit the remembered choice, keeps the answer and appends the numbers of the
    // chosen accounts in chart order. 1 after OK, 2 when cancelled (nothing changes), 0 during a quiet
    // export (nothing asked, nothing changed). Choice 0 leaves the list to the caller's shown account.
    int ChoisitComptesImpression(std::vector<std::string>& numbers,
                                 const std::function<bool(ChoixImpression&)>& dialog);
    void SetExportSilencieux(bool on) { m_exportSilencieux = on; }
    std::int32_t GetSoldeEntete() const { return m_soldeEntete; }  // the header-balance choice, kept in the file

    // Line records and line moves ------------------------------------------------------------------

    // The line record of a pane 0..2.
    LigneBuffer& GetLigneBuffer(int pane) { return m_lignes[static_cast<std::size_t>(pane)]; }
    const LigneBuffer& GetLigneBuffer(int pane) const { return m_lignes[static_cast<std::size_t>(pane)]; }
    // Empties a line record (entry and account zeroed, texts emptied, columns zeroed), or the texts
    // and columns of a statement line.
    static void ClearLigne(LigneBuffer& ligne);
    static void ClearLigne(LigneColonnes& ligne);
    // The option flags of the shown presentation (0x80, 0x100, 0x800, 0x1000 shape the statement cells).
    std::uint32_t GetPresentationFlags() const { return m_sousTitre.optionsPresentation; }
    // The text of an amount column of a pane's statement line under the presentation's flags: the
    // base value, its difference with the value, or the value as a percentage of it, indented by the
    // column's level. Empty for a pane or column out of range and for a column that shows nothing.
    void GetCellMontantTexte(std::string& out, int pane, int column) const;
    // The column's value in the amount format; empty for the no-amount marker.
    void GetCellMontantSimple(std::string& out, int pane, int column) const;
    // 1 when line of the shown presentation may move by step (+1 down, -1 up): in the chart kept in
    // the user's order when both lines exist, in the journal by CanMoveEcriture, never elsewhere.
    int CanMoveLigne(int line, int step, int mode) const;
    // 1 when the entry at index of the current selection may move by step. An entry moves with its
    // linked run, past a line of the same date and the same opening state; inside a multiple entry
    // whose linked run is another block, inside the multiple entry when inside is set, else the whole
    // multiple entry past a line of its date.
    int CanMoveEcriture(int index, int step, int inside) const;
    // The blocks of the entry at index of the current selection: the bounds of its multiple entry
    // (untouched outside one) and of its linked run; differs is 1 when the entry lies in a multiple
    // entry whose linked run is missing or has other bounds, found is 1 when the run was found.
    // Outside a multiple entry the run is reported only when both of its outputs are given.
    void GetBlocsEcriture(int index, int* differs, int* found, int* multiFirst, int* multiLast,
                          int* lienFirst, int* lienLast) const;
    // 0 and the bounds of the run of neighbours sharing the entry's link number (list null: the
    // books), 1 when the entry has none or index is out of range (bounds untouched).
    int GetLienBounds(PtrList* list, int index, int* first, int* last) const;

    // Typed dates ----------------------------------------------------------------------------------

    // 1 when the text typed so far is a whole date of the accounting year.
    int IsDateTapeeComplete(const std::string& text) const;
    // 1 and the day when the text gives a date of the accounting year (missing parts from today at
    // creation; a year outside the accounting year is tried a century later), else 0.
    int ParseDateTapee(const std::string& text, std::int32_t& day) const;
    // Order of the date parts as letters: 'j' day, 'm' month, 'a' year.
    void SetDatePattern(const std::string& pattern) { m_datePattern = pattern; }
    void SetReferenceDate(std::int32_t day) { m_referenceDate = day; }
    std::int32_t GetReferenceDate() const { return m_referenceDate; }

    // Support operations ---------------------------------------------------------------------------

    // True (and the month counts of the range and of the year) when the range and the accounting year
    // run from a month's first day to a month's last day.
    bool GetMoisPeriode(std::int32_t first, std::int32_t last, std::uint16_t& months, std::uint16_t& yearMonths) const;
    std::uint16_t GetAnneeExercice() const;  // year of the accounting year's last day
    // The category bit most accounts of the same length and first character carry (smaller bit on a
    // tie), 0 when none carries one.
    std::uint16_t DevineCategorie(const std::string& number, const std::vector<Compte*>& accounts) const;
    // Entry-code letters: opening bit 1, closing bit 2, 'R' bit 3, 'T' bit 19.
    void ParseCodeSaisie(std::uint32_t& flags, const std::string& code) const;
    // Entries of the invoicing, payroll or banking programs lose their opening and closing flags.
    static void NettoieFlagsSpeciaux(Ecriture& entry);
    // The message of an entry that cannot be created; reason is a string id or 0.
    std::string FormatEcritureRefusee(const Ecriture& entry, int reason) const;
    std::string FormatDate(std::int32_t day) const;  // the document's date form; day 0 is empty
    void ResetFormatQuantite();                       // quantity format of files of older versions
    // The chart's accounts into the current list (categories and used-only switch of the chart
    // settings, the print switch while a print is prepared), terminal groups flagged, unused marks
    // recomputed and the chart's account vector refilled in list order.
    void SelectComptesPlan();
    // Marks unused every account (groupsOnly: every group, the other marks stay), then clears the
    // marks of groups and closing accounts named by non-title accounts, of special accounts, of the
    // entries' accounts (not with groupsOnly) and of the VAT codes' accounts.
    void MarqueComptesInutilises(bool groupsOnly);
    bool IsCompteInutilise(const Compte& account) const;
    std::vector<Compte*>& ComptesPlan() { return m_support.comptesPlan; }
    ReglagesPlan& PlanReglages() { return m_support.plan; }
    // Printing begins and ends: the print flag, and the chart rebuilt when a printed chart lists used
    // accounts only.
    void PreparePrintPlan();
    void EndPrint();
    std::string& CompteImpression() { return m_support.compteImpression; }
    void SetPrintState(std::unique_ptr<DocPrintState> state) { m_support.printState = std::move(state); }
    DocPrintState* GetPrintState() const { return m_support.printState.get(); }
    void DeletePrintState() { m_support.printState.reset(); }
    // Entry commands are allowed: always outside the journal; in the journal of all or of unassigned
    // entries only when forced or when the file lets every journal be edited; never while the journal
    // filter shows distributed cost-centre amounts or the file is read-only.
    bool CanEditEcritures(bool force) const;
    // The journal filter shows distributed amounts of indirect cost centres.
    bool IsFiltreCentreJournal() const;
    // The chart may not be changed: read-only file, no right to post or change the chart, merged
    // file, or the fiduciary lock on the chart.
    bool IsPlanVerrouille();
    // The posting command may run: a path, no multiple entry open, the right to post, the posting
    // option, not the flagged extract, not read-only, no fiduciary lock on posting.
    bool CanVizadubiliser();
    // The fiduciary link forbids an operation kind (1 the chart, 5 posting).
    bool IsFiduciaireBloque(int operation);
    // Import menu entry by the shown kind: 0 when it was disabled here, 1 when the caller goes on.
    int UpdateMenuImporter(ui::CmdUI& cmd) const;
    // Title of the extract's account, or of its nature in nature mode; empty when none is found.
    std::string GetExtraitTitre();
    // A line of the shown presentation, up to its line count, is a hidden account or an entry on one.
    bool HasComptesCaches();
    // The entry at index of the current entry list; null outside it or for a list of accounts.
    Ecriture* GetEcritureSelectionAt(int index) const;
    // Nature levels: the longest nature code up to its first '.', then as FillComboNiveaux.
    int GetNiveauMaxNatures() const;
    void FillComboNiveauxNatures(ui::ComboBox& combo, int level, bool withNone) const;
    // Selects the item whose data is the record id (0 for an item without record).
    static void SelectComboById(ui::ComboBox& combo, std::uint16_t id);
    // The records' names with their ids, after the "all" text (data 0) and 36 dashes when withAll;
    // the number of records. An empty list leaves the combo as it was.
    int FillComboListe(ui::ComboBox& combo, const CIDObList& list, bool withAll) const;
    std::string& TexteTous() { return m_support.texteTous; }
    // Stores a freeze end where SetDateGelFinCible points, by default the freeze day.
    void SetDateGelFin(std::int32_t value);
    void SetDateGelFinCible(std::int32_t* target) { m_support.dateGelFin = target; }
    // The chart language: the table's current entry, the document's and the engine's.
    void SetLangueCourante(int index);
    void SyncLangueMoteur();
    void SetModeSaisieSpecial(std::int32_t mode) { m_support.modeSaisieSpecial = mode; }
    std::int32_t GetModeSaisieSpecial() const { return m_support.modeSaisieSpecial; }
    // The auto-completion pop-up: made on the first call by the factory the UI set and kept until the
    // document goes; null while no factory is set.
    void SetCompletionPopupFactory(CompletionPopupFactory factory) { m_support.popupFactory = std::move(factory); }
    ui::Window* GetCompletionPopup(ui::Window* mainWindow);
    // The file-information block: version stamp and the journal filter as the header carries it.
    DocEnteteFichier& EnteteFichier() { return m_entete; }
    void CopieFiltreJournalVersEntete();
    // Selector 0 and -1 exchanged; the chart's categories and the option word come back too.
    void CopieEnteteVersFiltreJournal();
    // Program version 0x80012 and the mode writing the file (2 municipal, 1 integrated suite, 0).
    void StampVersion();
    // VAT statement forms, saved statements, their print mode and the attachment sets.
    DocTVAPieces& TVAPieces() { return m_tvaPieces; }

    // Presentation parts ---------------------------------------------------------------------------

    // Who opened the file, beside the rights word of the state and the journals' access sets.
    DocAcces& Acces() { return m_acces; }
    const DocAcces& Acces() const { return m_acces; }
    // The VAT-code equivalences; the file stores them as one text.
    CEquivalencesTVA& EquivalencesTVA() { return m_equivalencesTVA; }
    const CEquivalencesTVA& EquivalencesTVA() const { return m_equivalencesTVA; }
    // The shown presentation's line state: last line loaded, grid row, selection, trial-balance totals.
    DocPresentationEtat& PresentationEtat() { return m_presentationEtat; }
    const DocPresentationEtat& PresentationEtat() const { return m_presentationEtat; }

    // Parts ------------------------------------------------------------------------------------------

    DocFormats& Formats() { return m_formats; }
    // What the row commands remember while the file is open (not stored in the file).
    DocMemosLignes& MemosLignes() { return m_memosLignes; }
    const DocFormats& Formats() const { return m_formats; }
    DocFont& PoliceAffichage() { return m_policeAffichage; }
    DocCouleurs& Couleurs() { return m_couleurs; }
    // The VAT rates before and after a legal change, of the normal and the net-tax-rate methods.
    TauxTVASlots& TauxTVA() { return m_tauxTVA; }
    const TauxTVASlots& TauxTVA() const { return m_tauxTVA; }
    // The monthly exchange-rate table of the file: its path and what was read from it.
    std::string& CheminTablesTaux() { return m_cheminTablesTaux; }
    CCurrencyTableSet& TablesTaux() { return m_tablesTaux; }
    // How the public-accounting chart derives category, type and group from a typed number.
    SyntaxeComptes& Syntaxe() { return m_syntaxe; }
    const SyntaxeComptes& Syntaxe() const { return m_syntaxe; }
    OptionsFichier& Options() { return m_options; }
    const OptionsFichier& Options() const { return m_options; }
    DocFichier& Fichier() { return m_fichier; }
    DocListes& Listes() { return m_listes; }
    const DocListes& Listes() const { return m_listes; }
    DocParamSet& Params() { return m_params; }
    CDocJournals& Journaux() { return m_journaux; }
    std::string& MonnaieBase() { return m_monnaieBase; }
    const std::string& MonnaieBase() const { return m_monnaieBase; }
    // The file's wording of program texts per chart language, with the counts read from the file.
    DocTextesLangues& TextesLangues() { return m_textesLangues; }
    const DocTextesLangues& TextesLangues() const { return m_textesLangues; }
    // The current chart language (0 to 4) that titles and texts are shown in.
    std::int32_t GetLangueCourante() const { return m_langueCourante; }
    // Set after the warning on erroneous multiple entries; the special recalculation clears it.
    bool& EcrituresErronees() { return m_ecrituresErronees; }
    // The texts of the current chart language.
    const TextesListe& TextesCourants() const
    {
        const auto langue = static_cast<std::size_t>(m_langueCourante);
        return m_textesLangues.listes[langue < m_textesLangues.listes.size() ? langue : 0];
    }
    // The four passwords of the file with their rights words; never traced or shown.
    MotsDePasseFichier& MotsDePasse() { return m_motsDePasse; }
    const MotsDePasseFichier& MotsDePasse() const { return m_motsDePasse; }
    // The link with the payroll program: its boundary day locks the entry dates on one side.
    LienPellon& Pellon() { return m_pellon; }
    const LienPellon& Pellon() const { return m_pellon; }
    // The settings the file keeps in its plain settings runs.
    DocReglagesFichier& Reglages() { return m_reglages; }
    const DocReglagesFichier& Reglages() const { return m_reglages; }
    std::int32_t IsAnalytique() const { return m_fichier.analytique; }
    void SetAnalytique(bool on) { m_fichier.analytique = on ? 1 : 0; }
    // What stores and changes entries: the automatic document number, the entry counters, the
    // import numbering and the lines kept while a multiple entry is edited.
    CEntryRoad& EntryRoad() { return m_entryRoad; }
    const CEntryRoad& EntryRoad() const { return m_entryRoad; }
    std::array<std::string, kSpeciaux>& ComptesSpeciaux() { return m_comptesSpeciaux; }
    std::int32_t& ComptesSpeciauxActifs() { return m_comptesSpeciauxActifs; }
    std::vector<std::string>& MotsPaiement() { return m_motsPaiement; }
    std::vector<std::string>& MotsEscompte() { return m_motsEscompte; }
    const std::string& GetTexteEscompte() const { return m_texteEscompte; }
    std::array<std::string, 9>& MotifsNMC() { return m_motifsNMC; }
    // The link from an entry to its document in an outside document system.
    GedSettings& Ged() { return m_ged; }
    // The saved VAT statements of the statement sequence.
    DocDecomptesEnreg& DecomptesEnreg() { return m_decomptesEnreg; }
    const DocDecomptesEnreg& DecomptesEnreg() const { return m_decomptesEnreg; }
    const GedSettings& Ged() const { return m_ged; }
    // The entry record that the VAT and currency closings fill in steps; zero in a new document.
    Ecriture& EcritureCloture() { return m_ecritureCloture; }
    std::vector<Compte*>& ComptesTemp() { return m_comptesTemp; }
    // Budgets, fiduciary link and chart switches that follow the chart's changes.
    DocChartState& ChartState() { return m_chartState; }
    void FreeComptesTemp();
    // Settings, texts and kept bodies of the file that no other part holds.
    DocBlocsFichier& Blocs() { return m_blocs; }
    const DocBlocsFichier& Blocs() const { return m_blocs; }
    // Named settings: values of the document kept by name in the file.
    void StoreNamedSettings(CKeyValueFile& file) const;
    void LoadNamedSettings(const CKeyValueFile& file);

private:

    // The named texts with their members, listed once for the store and the load.
    template <class Self>
    static auto NamedTexts(Self& self);
    void InitDefaults();
    std::string Texte(int id) const;

    // Books and lists
    Vizadu* m_core = nullptr;           // null while no content is loaded
    PtrList* m_selection = nullptr;     // entries of the shown presentation
    PtrList* m_auxiliaire = nullptr;    // second list of the builders
    DocListes m_listes;
    std::vector<Compte*> m_comptesTemp; // owned account records of the trial-balance builder
    std::vector<std::pair<std::string, std::string>> m_pairesTextes;  // derived by the shown presentation
    std::vector<Ecriture*> m_lignesExtrait;                           // borrowed: the extract's lines
    CSoldesMap m_soldesDates;

    // Settings
    DocFormats m_formats;
    DocMemosLignes m_memosLignes;
    DocFont m_policeAffichage;
    DocCouleurs m_couleurs;
    TauxTVASlots m_tauxTVA;
    std::string m_cheminTablesTaux;
    CCurrencyTableSet m_tablesTaux;
    SyntaxeComptes m_syntaxe;           // off outside the public-accounting mode
    OptionsFichier m_options;
    DocFichier m_fichier;
    std::string m_monnaieBase = "CHF";
    std::int32_t m_comptesSpeciauxActifs = 0;
    std::array<std::string, kSpeciaux> m_comptesSpeciaux;
    std::vector<std::string> m_motsPaiement;
    std::vector<std::string> m_motsEscompte;
    std::string m_texteEscompte;
    std::array<std::string, 9> m_motifsNMC;
    std::array<std::string, 3> m_fonctions;     // officer titles
    std::array<std::string, 3> m_libellesAnnee; // closing, opening-balance and reversal entry texts
    std::string m_rapidMemoire;
    std::string m_journauxCrees;
    std::string m_colonne0;
    std::int32_t m_langueCourante = 0;
    bool m_ecrituresErronees = false;   // erroneous multiple entries were reported at load
    DocTextesLangues m_textesLangues;   // language 0 filled from the program's texts at creation
    MotsDePasseFichier m_motsDePasse;   // no password: every text empty
    LienPellon m_pellon;                // no payroll link: boundary 0
    DocReglagesFichier m_reglages;
    DocChartState m_chartState;
    DocBlocsFichier m_blocs;            // the values of a new file
    GedSettings m_ged;                  // link off, every text empty
    DocDecomptesEnreg m_decomptesEnreg;
    Ecriture m_ecritureCloture{};

    // State
    DocEtat m_etat;
    DocFiltres m_filtres;
    DocTableur m_tableur;
    ReglagesSousTitre m_sousTitre;
    PlagesPropres m_plagesPropres;
    FiltresExternes m_filtresExternes;
    RechercheRapide m_filtreRapide;
    DocParamSet m_params;
    CDocJournals m_journaux;
    std::vector<PeriodeImputation> m_periodesImputation;
    FusionFileRecord m_fusion;
    ChoixImpression m_choixImpression;  // range, group and exclusion kept between prints
    std::int32_t m_soldeEntete = 0;     // repeats the header-balance choice
    bool m_exportSilencieux = false;
    std::string m_path;
    DocLecture m_lecture;               // empty for a document not read from a file
    std::string m_datePattern = "jjmmaa";
    std::int32_t m_referenceDate = 0;   // today at creation: the default of typed dates
    DocSupport m_support;
    DocEnteteFichier m_entete;
    DocTVAPieces m_tvaPieces;
    // Presentation parts
    DocAcces m_acces;
    CEquivalencesTVA m_equivalencesTVA;
    DocPresentationEtat m_presentationEtat;
    std::array<LigneBuffer, LigneBuffer::kPanes> m_lignes;  // loaded lines of the panes
    bool m_modified = false;

    // Entries: declared last, so that it starts on a document whose parts are all built.
    CEntryRoad m_entryRoad{*this};
};

// The full path of a merge member: a name with a drive, a network name or an absolute path as it is;
// any other name in the folder of the parent file.
std::string ResolveFusionPath(const std::string& name, const std::string& parentPath);
