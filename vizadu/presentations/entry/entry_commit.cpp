/*
 * Stores the entry line of the journal, the chart of accounts and the budget grids, and loads a
 * shown line back into it to change, copy or insert. CommitEntryLine reads the fields through the
 * parser into its working entry or account, passes them to ValideLigne, then clears the line after
 * a store. In the journal, multiple entries follow the entry road's state (none, open, last line),
 * and m_multiSide names the account side that holds the placeholder (1 debit, 2 credit, 0 none).
 * The loads fill the document's lock table, one slot for each position in FieldIds, and
 * EnableEntryFields, ApplyFieldLocks and UpdateMultiFields then carry it onto the fields in that
 * order. m_editedLine is -1 for a new line; m_lastStoredLine and m_multiInsertLine place the next
 * line of an open multiple entry.
 */
#include "vizadu/presentations/entry/entry_commit.h"

#include <algorithm>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/presentations/budget_presentations.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/presentations/entry/error_fields.h"
#include "vizadu/res/resource.h"

namespace entryline {

namespace {

constexpr int kDateId = 101, kDebitId = 102, kCreditId = 103, kPieceId = 104, kTexteId = 105, kMontantId = 106,
              kCodeId = 107, kTotalDuId = 110, kDeviseId = 112;
// The answer the ask callbacks must give for a cancel to go ahead.
constexpr int kReponseOui = 6;
// Journal fields: 101 to 112, then 129 to 133 (128, the VAT panel's amount, is not read here).
const std::vector<int> kChampsJournal = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                                        129, 130, 131, 132, 133};
// Chart fields, in column order: the number at index 0 and the title at index 1.
const std::vector<int> kChampsPlan = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
// The budgets type into the fields in list order, one a column.
const std::vector<int> kChampsListe = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                      111, 112, 128, 129, 130, 131, 132, 133, 134, 135};
// The cost-centre budgets show only the first six list fields.
constexpr std::size_t kChampsBudgetCompte = 6;
// Journal fields of the second account, the discount text and the total due, and their indexes.
constexpr int kChampsAnnexes[3] = {108, 109, 110};
// Positions of 108, 109 and 110 in kChampsJournal (101 is at 0), which are also their slots in the
// lock table.
constexpr int kIndexAnnexes[3] = {7, 8, 9};
// Either option bit lets a VAT type other than 0, 1 or 4 use the annex fields, which then stay
// open.
constexpr std::uint32_t kOptionTypesSaisie = 0x20, kOptionCodesTVA = 0x20000000;
constexpr int kColonneMontantBudget = 4;  // field 105: the budget an account's calculation mode may compute
constexpr std::uint32_t kModeBudgetCalcule = 1;
constexpr int kModeBudgetPeriodes = 1, kModeBudgetCentresComptes = 4;
// A blank title is read as one space, not as empty, in every presentation except the journal.
constexpr int kIndexTitrePlan = 1;
constexpr int kSecondCompteId = 108;
constexpr int kChampTypePlan = 104;
// Indexes of fields 132 and 133 in kChampsJournal, which are also the column codes passed to the
// cell texts.
constexpr int kCodeGroupe = 15, kCodeReference = 16;
// Loading through this pane leaves the entry pane's locks as they are, so a copy does not take the
// locks of the account it copies.
constexpr int kPaneChargement = 2;  // the pane that lends its record to lines nobody draws
constexpr int kPaneSaisie = 0;      // the entry line's pane: its load sets the fields' locks

// True for an empty text too, so a missing field, which Text returns empty, counts as blank.
bool TexteBlanc(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Only digits, and at least one: "0041" qualifies, while "" and "A12" do not.
bool QueDesChiffres(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool EstBudget(int kind)
{
    return kind == budgets::kKindBudgetsCentres || kind == budgets::kKindBudgetsColonnes || kind == budgets::kKindBudgetsAnnuels;
}

}  // namespace

CEntryCommit::CEntryCommit(CVedrinDoc& doc, ChampsSaisie& fields) : m_doc(doc), m_fields(fields), m_parser(doc) {}

// The budget field count is 2 plus the columns, capped at the 20 ids of kChampsListe. Example:
// periods 3 to 5 give 2 + 3 = 5 fields, 101 to 105. A reversed range (From > To) gives 2.
std::vector<int> CEntryCommit::FieldIds() const
{
    const int kind = m_doc.GetPresentationKind();
    switch (kind) {
    case presentation::kJournal: return kChampsJournal;
    case presentation::kPlan: return kChampsPlan;
    case budgets::kKindBudgetsCentres:
        return {kChampsListe.begin(), kChampsListe.begin() + kChampsBudgetCompte};
    case budgets::kKindBudgetsColonnes:
    case budgets::kKindBudgetsAnnuels: {
        // Number and title, then the budget columns: the header table's, the chosen cost centres or
        // the periods shown.
        const GrilleBudget& grid = m_doc.ChartState().budgets.grille;
        const auto& o = m_doc.Params().budget.o;
        std::size_t columns = 2;
        if (kind == budgets::kKindBudgetsAnnuels)
            columns += grid.entetes.size();
        else if (o.m_nMode == kModeBudgetCentresComptes)
            columns += grid.centresBudget.size();
        else
            columns += static_cast<std::size_t>(std::max(0, o.m_nPeriodeA - o.m_nPeriodeDe + 1));
        // An annual header table with 25 entries still yields only the 20 listed ids.
        return {kChampsListe.begin(), kChampsListe.begin() + static_cast<std::ptrdiff_t>(std::min(columns, kChampsListe.size()))};
    }
    default: return {};
    }
}

int CEntryCommit::MultiState() const { return m_doc.EntryRoad().GetStateMulti(); }

// An absent field reads as empty rather than failing.
std::string CEntryCommit::Text(int id) const { return m_fields.HasField(id) ? m_fields.GetFieldText(id) : std::string(); }

// Returns kLu once every field is parsed, the parser's first other result, or a negated error for
// the placeholder refusal. The entry code is parsed first because its bit 0x2 changes how every
// field is read.
int CEntryCommit::ReadFields()
{
    const bool journal = m_doc.GetPresentationKind() == presentation::kJournal;
    const std::string placeholder = TextePlaceholderMultiple(m_doc);
    std::uint32_t code = 0;
    if (journal) m_doc.ParseCodeSaisie(code, Text(kCodeId));
    const std::vector<int> ids = FieldIds();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const int id = ids[index];
        std::string text = Text(id);
        // Outside the journal, index 1 is the title, kept as one space.
        if (TexteBlanc(text)) text = !journal && index == kIndexTitrePlan ? " " : "";
        // A line outside any multiple entry cannot take the placeholder when it is modified.
        if (journal && m_editedLine != -1 && MultiState() == kMultiAucune && text == placeholder &&
            (id == kDebitId || id == kCreditId)) {
            const int error = id == kDebitId ? engine::ERR_DEBIT_INEXISTANT : engine::ERR_CREDIT_INEXISTANT;
            if (showError) showError(error);
            // The line stays marked as being modified, so the refusal leaves the user's text in
            // place.
            m_doc.EntryRoad().SetModifyingLine(1);
            // Negated so that CommitEntryLine can tell this refusal, already shown, from the
            // parser's positive results.
            return -error;
        }
        std::string resolved;
        int created = 0;
        // A locked amount in the journal is passed on as such, so the parser can treat it
        // differently from a typed one.
        const bool readOnlyAmount = journal && id == kMontantId && m_fields.HasField(id) && m_fields.IsFieldReadOnly(id);
        const int r = m_parser.ParseEntryField(static_cast<int>(index), text, m_editedLine, &created, &resolved,
                                               (code & 0x2) != 0, readOnlyAmount);
        if (r != kLu) return r;
        // The resolved account text replaces what was typed, so the field shows the account the
        // entry will use.
        if (journal && !resolved.empty() && (id == kDebitId || id == kCreditId)) m_fields.SetFieldText(id, resolved);
    }
    return kLu;
}

// An explicit commit always tries to store. Otherwise the chart needs a number or a title, and the
// journal needs a date plus at least one account or a text.
bool CEntryCommit::NothingToStore(bool explicitCommit) const
{
    if (explicitCommit) return false;
    if (m_doc.GetPresentationKind() == presentation::kPlan) return TexteBlanc(Text(101)) && TexteBlanc(Text(102));
    return TexteBlanc(Text(kDateId)) || (TexteBlanc(Text(kDebitId)) && TexteBlanc(Text(kCreditId)) && TexteBlanc(Text(kTexteId)));
}

// With no multiple entry open, this opens a new one under the next number; the last argument marks
// an edit of a stored line. It must run before ValideLigne so the entry carries its number and
// last-line flag.
void CEntryCommit::PrepareMultipleLine()
{
    CEntryRoad& road = m_doc.EntryRoad();
    Ecriture& entry = m_parser.WorkingEntry();
    if (MultiState() == kMultiAucune) {
        road.IncNumeroMulti();
        road.SetNumeroMultiEnCours(road.GetNumeroMulti());
        road.SetStateMulti(kMultiOuverte, 0, m_editedLine != -1 ? 1 : 0);
        m_lastStoredLine = -1;
    }
    entry.multiple = road.GetNumeroMultiEnCours();
    entry.SetMultiple(true);
    entry.SetDerniereLigne(MultiState() == kMultiDerniere);
    m_multiSide = entry.IsDebitMultiple() ? 1 : 2;
    // A new line goes right after the previous line of this multiple entry; the first line
    // (m_lastStoredLine -1) gets -1.
    if (m_editedLine == -1) m_multiInsertLine = m_lastStoredLine >= 0 ? m_lastStoredLine + 1 : -1;
}

// Resets both the entry road and the working entry, so no later line takes the closed entry's
// number.
void CEntryCommit::CloseMultiple()
{
    CEntryRoad& road = m_doc.EntryRoad();
    road.SetNumeroMultiEnCours(0);
    road.SetStateMulti(kMultiAucune, 0, 0);
    road.ClearSavedMultipleLines();
    Ecriture& entry = m_parser.WorkingEntry();
    entry.multiple = 0;
    entry.SetMultiple(false);
    entry.SetDerniereLigne(false);
    m_multiInsertLine = -1;
    m_multiSide = 0;
}

// The entry line after a store: a new empty line keeps the date; a further line of the open multiple
// entry keeps its placeholder side too.
void CEntryCommit::ClearLine(bool continueMultiple)
{
    // The date and the piece stay: AfterJournalStore decides the next piece itself.
    const std::string placeholder = TextePlaceholderMultiple(m_doc);
    for (int id : FieldIds()) {
        if (id == kDateId || id == kPieceId || !m_fields.HasField(id)) continue;
        const bool keepPlaceholder = continueMultiple && ((id == kDebitId && m_multiSide == 1) || (id == kCreditId && m_multiSide == 2));
        m_fields.SetFieldText(id, keepPlaceholder ? placeholder : std::string());
    }
}

// The chart's line after a store is empty for the next account.
void CEntryCommit::ClearAccountLine()
{
    for (int id : FieldIds())
        if (m_fields.HasField(id)) m_fields.SetFieldText(id, std::string());
    UnlockAccountLine();
}

// A new account's number is typed: the lock of the account loaded before goes with it.
void CEntryCommit::UnlockAccountLine()
{
    if (m_doc.GetPresentationKind() != presentation::kPlan) return;
    m_doc.PresentationEtat().champsLectureSeule.fill(0);
    EnableEntryFields();
}

// After the last line of a multiple entry, the balance is recomputed with the stored line. A zero
// closes the entry; otherwise the state stays on the last line and the placeholder side stays
// filled.
void CEntryCommit::AfterJournalStore(int stored)
{
    CEntryRoad& road = m_doc.EntryRoad();
    const bool wasLast = MultiState() == kMultiDerniere;
    if (wasLast) {
        road.ComputeSoldeMultiple(stored);
        if (road.GetSoldeMultiple() == 0) CloseMultiple();
    }
    const bool open = MultiState() != kMultiAucune;
    if (!open) m_multiSide = 0;
    ClearLine(open);
    // The next document number, when the user numbers with digits.
    const std::string piece = Text(kPieceId);
    // The piece moves on only while copying is allowed, only when it is all digits, and only once
    // for each multiple entry unless each line takes its own piece.
    if ((m_doc.Options().options & CEntryRoad::kSansPieceCopie) == 0 &&
        ((m_doc.Options().options & CEntryRoad::kPieceParLigne) != 0 || !open) && QueDesChiffres(piece)) {
        std::string next = piece;
        road.AvancePieceAuto(next);
        m_fields.SetFieldText(kPieceId, next);
    }
    road.SetModifyingLine(0);
    // The "R" code is dropped after a store, so the next line does not take it.
    if (Text(kCodeId) == "R") m_fields.SetFieldText(kCodeId, "");
    for (int id : {kMontantId, kTotalDuId, kDeviseId})
        if (m_fields.HasField(id)) m_fields.SetFieldText(id, "");
    m_parser.WorkingEntry().SetDerniereLigne(false);
}

// The flow is: read, the journal's right check, the empty check, the multiple setup, then
// ValideLigne. Any result other than kStocke leaves the line marked as being modified. Results
// from 10 up to kPremierSilencieux are shown here; others are either shown already or meant to
// stay silent.
int CEntryCommit::CommitEntryLine(bool explicitCommit)
{
    if (m_doc.IsReadOnly() || !m_entryDirty || FieldIds().empty()) return kRienAStocker;
    // The budgets change rows loaded from their presentation; they add none.
    if (EstBudget(m_doc.GetPresentationKind()) && m_editedLine == -1) return kRienAStocker;
    const bool journal = m_doc.GetPresentationKind() == presentation::kJournal;
    Ecriture& entry = m_parser.WorkingEntry();
    // The blocked flag is cleared before reading, so CanModifyEcriture judges the line as it is
    // now typed.
    if (journal) entry.flags &= ~kEcrBloquee;
    int result = ReadFields();
    if (result < 0) return -result;  // the placeholder refusal, already shown
    if (result == kLu && journal) {
        if (int refusal = m_doc.EntryRoad().CanModifyEcriture(entry)) {
            if (showError) showError(refusal);
            // A refused line is no longer dirty, so the same refusal does not come again on the
            // next commit.
            m_entryDirty = false;
            return refusal;
        }
    }
    if (result == kLu && NothingToStore(explicitCommit)) return kRienAStocker;
    if (result == kLu && journal && entry.HasCompteMultiple()) PrepareMultipleLine();
    LigneStockee where;
    if (result == kLu) {
        where.line = m_editedLine;
        // A new line has where.line -1; ValideLigne answers with the line where it stored the
        // entry.
        result = ValideLigne(m_doc, m_parser, where, m_multiInsertLine, dialogs);
    }
    if (result == kStocke) {
        m_lastStoredLine = where.line;
        m_editedLine = -1;
        if (journal) AfterJournalStore(where.line);
        else ClearAccountLine();
    } else if (result >= 10 && result < kPremierSilencieux && showError) {
        showError(result);
    }
    if (result != kStocke) m_doc.EntryRoad().SetModifyingLine(1);
    m_entryDirty = false;
    return result;
}

// Commits as though the user asked for it, then names the field the error belongs to.
int CEntryCommit::FocusFieldForError(int* field)
{
    const int result = CommitEntryLine(true);
    int chosen = ChampPourErreur(result, m_doc.GetPresentationKind());
    // With the debit holding the placeholder, the two account fields trade places.
    if (m_multiSide == 1 && (chosen == kDebitId || chosen == kCreditId)) chosen = chosen == kDebitId ? kCreditId : kDebitId;
    if (MultiState() != kMultiAucune && chosen == kDateId) chosen = kDebitId;
    if (field != nullptr) *field = chosen;
    return result;
}

// Closes the typing of a multiple entry and returns the field to focus: 0 when no entry is open or
// the pending line failed to store. Example: a balance of -25000 gives side 1, the placeholder in
// the debit, its absolute amount in 106 and focus on 103.
int CEntryCommit::LastLine()
{
    if (MultiState() == kMultiAucune) return 0;
    const int committed = CommitEntryLine(false);
    if (committed != kStocke && committed != kRienAStocker) return 0;
    CEntryRoad& road = m_doc.EntryRoad();
    if (m_lastStoredLine >= 0) road.ComputeSoldeMultiple(m_lastStoredLine);
    const Montant balance = road.GetSoldeMultiple();
    // A balanced entry needs no last line: it closes and the focus returns to the date.
    if (balance == 0) {
        CloseMultiple();
        ClearLine(false);
        return kDateId;
    }
    road.SetStateMulti(kMultiDerniere, 0, 0);
    // The balancing line posts the open balance on the side that brings it to zero.
    m_multiSide = balance < 0 ? 1 : 2;
    const std::string placeholder = TextePlaceholderMultiple(m_doc);
    m_fields.SetFieldText(kDebitId, m_multiSide == 1 ? placeholder : std::string());
    m_fields.SetFieldText(kCreditId, m_multiSide == 2 ? placeholder : std::string());
    UpdateMultiFields();
    // Marks the line dirty, so the balancing line is stored even if the user changes nothing.
    m_entryDirty = true;
    return m_multiSide == 1 ? kCreditId : kDebitId;
}

bool CEntryCommit::CancelMultiple()
{
    CEntryRoad& road = m_doc.EntryRoad();
    if (MultiState() == kMultiAucune) return false;
    const bool modified = road.HasSavedMultipleLines();
    // Asks with the warning callback if there is one, otherwise with the plain one. Without
    // either, the cancel goes ahead without asking.
    const auto& ask = dialogs.askWarning ? dialogs.askWarning : dialogs.ask;
    if (ask && ask(rc::LoadString(modified ? IDS_CANCEL_CHANGES_QUESTION : IDS_CANCEL_MULTIPLE_QUESTION)) != kReponseOui)
        return false;
    // Saved lines mean stored lines were being edited: these are restored. Otherwise the new entry
    // is deleted.
    if (modified) {
        // A line that cannot go back is lost: the user must hear of it.
        if (const int result = road.CancelMultipleEdit(); result > 1 && showError)
            showError(result);
    } else {
        road.SupprimeMultipleEnCours();
    }
    CloseMultiple();
    m_editedLine = -1;
    m_lastStoredLine = -1;
    m_entryDirty = false;
    ClearLine(false);
    m_doc.SetModifiedKind(0);
    return true;
}

// Copies the stored entry into the working entry. For a line of a multiple entry, it saves that
// entry's lines so a cancel can restore them and opens its state.
void CEntryCommit::EditLine(int line)
{
    CEntryRoad& road = m_doc.EntryRoad();
    Ecriture* entry = nullptr;
    if (road.GetEcritureSelection(line, &entry) != 0 || entry == nullptr) return;
    m_parser.WorkingEntry().Assign(*entry);
    m_editedLine = line;
    road.SetModifyingLine(1);
    if (entry->multiple == 0 || !entry->IsMultiple()) return;
    road.SetNumeroMultiEnCours(entry->multiple);
    road.SaveMultipleLines(line);
    road.SetStateMulti(kMultiOuverte, 1, 1);
    m_multiSide = entry->IsDebitMultiple() ? 1 : 2;
}

void CEntryCommit::WriteEntryFields(const Ecriture& entry, bool withAmount)
{
    auto account = [this](const char* number) {
        // A number whose first byte is the multiple marker shows the placeholder instead of a
        // number.
        return static_cast<unsigned char>(number[0]) == kCompteMultiple ? TextePlaceholderMultiple(m_doc) : m_doc.CompteNumeroTexte(number);
    };
    for (int id : FieldIds())
        if (m_fields.HasField(id)) m_fields.SetFieldText(id, std::string());
    m_fields.SetFieldText(kDateId, m_doc.FormatDate(entry.date));
    m_fields.SetFieldText(kDebitId, account(entry.debitAccount));
    m_fields.SetFieldText(kCreditId, account(entry.creditAccount));
    m_fields.SetFieldText(kPieceId, entry.piece);
    m_fields.SetFieldText(kTexteId, entry.text.c_str());
    if (!withAmount) return;
    std::string amount;
    FormatMontant(m_doc, entry.amount, amount, -1, false);
    m_fields.SetFieldText(kMontantId, amount);
}

// The order matters: the load sets the locks, EnableEntryFields unlocks every field (and clears
// the table in the journal), ApplyFieldLocks locks again from the table, and UpdateMultiFields
// refills the last line's amounts.
bool CEntryCommit::LoadLine(int line)
{
    if (line < 0 || FieldIds().empty()) return false;
    const int kind = m_doc.GetPresentationKind();
    bool loaded = false;
    if (kind == presentation::kJournal) {
        loaded = LoadJournalLine(line);
    } else if (kind == presentation::kPlan) {
        loaded = LoadChartLine(line);
    } else {
        loaded = LoadBudgetLine(line);
    }
    if (!loaded) return false;
    m_entryDirty = false;
    EnableEntryFields();
    ApplyFieldLocks();
    UpdateMultiFields();
    return true;
}

void CEntryCommit::LockExtraColumnFields()
{
    // Only a journal with the extra columns option locks 132 and 133.
    if (m_doc.GetPresentationKind() != presentation::kJournal || m_doc.Reglages().defGen.optionExtraColumns == 0) return;
    for (int id : {132, 133})
        if (m_fields.HasField(id)) m_fields.SetFieldReadOnly(id, true);
}

// Outside the journal the lock table is kept and the fields are only opened. In the journal, 108
// to 110 are locked in both the table and the fields only when the user has the entries right and
// the VAT type does not use them.
void CEntryCommit::EnableEntryFields()
{
    const std::vector<int> ids = FieldIds();
    if (ids.empty()) return;
    auto& locks = m_doc.PresentationEtat().champsLectureSeule;
    const int kind = m_doc.GetPresentationKind();
    // Outside the journal the locks are those the line's load just set: the number of an account
    // with entries, a budget row's columns.
    if (kind == presentation::kJournal) locks.fill(0);
    for (int id : ids)
        if (m_fields.HasField(id)) m_fields.SetFieldReadOnly(id, false);
    if (kind != presentation::kJournal) return;
    LockExtraColumnFields();
    const std::uint32_t options = m_doc.Options().options;
    const int type = m_doc.EntryRoad().Saisie().tva.typeTVA;
    // Example: the VAT codes option with type 2 gives true, so the annexes stay open; types 0, 1
    // and 4 never use them.
    const bool typeUsesThem = (options & (kOptionTypesSaisie | kOptionCodesTVA)) != 0 && type != 0 && type != 1 && type != 4;
    if (!m_doc.HaveRightEcritures() || typeUsesThem) return;
    for (int i = 0; i < 3; ++i) {
        locks[static_cast<std::size_t>(kIndexAnnexes[i])] = 1;
        m_fields.SetFieldReadOnly(kChampsAnnexes[i], true);
    }
}

void CEntryCommit::UpdateMultiFields()
{
    // Works only on the last line of a multiple entry: 106 gets the absolute open balance and 112
    // the absolute foreign balance, when that balance is not zero.
    if (m_doc.GetPresentationKind() != presentation::kJournal || MultiState() != kMultiDerniere) return;
    CEntryRoad& road = m_doc.EntryRoad();
    const Montant balance = road.GetSoldeMultiple();
    std::string amount;
    FormatMontant(m_doc, balance < 0 ? -balance : balance, amount, -1, false);
    m_fields.SetFieldText(kMontantId, amount);
    if (const Montant foreign = road.GetSoldeMultipleDevise(); foreign != 0) {
        std::string text;
        FormatMontant(m_doc, foreign < 0 ? -foreign : foreign, text, -1, false);
        m_fields.SetFieldText(kDeviseId, text);
    }
    const auto& locks = m_doc.PresentationEtat().champsLectureSeule;
    // Locks the annex fields again from the table, since this may run after EnableEntryFields has
    // opened them.
    for (int i = 0; i < 3; ++i) m_fields.SetFieldReadOnly(kChampsAnnexes[i], locks[static_cast<std::size_t>(kIndexAnnexes[i])] != 0);
}

// Slot i of the table locks the field at position i of FieldIds; slots beyond the field list are
// ignored.
void CEntryCommit::ApplyFieldLocks()
{
    const auto& locks = m_doc.PresentationEtat().champsLectureSeule;
    const std::vector<int> ids = FieldIds();
    for (std::size_t i = 0; i < ids.size() && i < locks.size(); ++i)
        if (locks[i] != 0) m_fields.SetFieldReadOnly(ids[i], true);
    // The annual budgets lock by their column table, which names sixteen columns: a column beyond it
    // is never typed.
    if (m_doc.GetPresentationKind() != budgets::kKindBudgetsAnnuels || m_editedLine < 0) return;
    const std::array<int, 16> locked = budgets::GetBudgetColumnsLocked(m_doc, m_parser.WorkingAccount());
    // With 20 fields, positions 16 to 19 are always locked, and the first 16 follow the account's
    // column table.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (i >= locked.size() || locked[i] != 0) m_fields.SetFieldReadOnly(ids[i], true);
}

// Account rows load the account into the working account, cost-centre rows load without one, and
// any other row is refused. Cells are read by position: an amount cell gives its amount, and any
// other cell gives its text.
bool CEntryCommit::LoadBudgetLine(int line)
{
    const GrilleBudget& grid = m_doc.ChartState().budgets.grille;
    if (line >= static_cast<int>(grid.lignes.size())) return false;
    const LigneBudget& row = grid.lignes[static_cast<std::size_t>(line)];
    Compte* account = nullptr;
    if (row.genre == LigneBudget::kCompte) {
        if (CompteMapFind(m_doc.GetVizadu(), row.cle.c_str(), &account, false) != 0 || account == nullptr) return false;
        m_parser.WorkingAccount().Assign(*account);
    } else if (row.genre != LigneBudget::kCentre) {
        return false;  // the totals rows are computed
    }
    m_editedLine = line;
    m_doc.EntryRoad().SetModifyingLine(1);
    const int kind = m_doc.GetPresentationKind();
    const bool periodRows = kind == budgets::kKindBudgetsColonnes && m_doc.Params().budget.o.m_nMode == kModeBudgetPeriodes;
    const std::vector<int> ids = FieldIds();
    for (std::size_t column = 0; column < ids.size(); ++column) {
        if (!m_fields.HasField(ids[column])) continue;
        const CelluleBudget* cell = column < row.cellules.size() ? &row.cellules[column] : nullptr;
        std::string text;
        Montant amount = 0;
        if (cell != nullptr && cell->attribut == CelluleBudget::kAttributMontant) {
            amount = cell->montant;
        } else if (periodRows && column >= 2) {
            // The period grid by account keeps no amount cells: its rows read the period budgets.
            amount = budgets::GetBudgetLigne(m_doc, m_doc.Params().budget.o.m_nPeriodeDe + static_cast<int>(column) - 2, line);
        } else if (cell != nullptr) {
            text = cell->texte;
        }
        // An amount of 0 leaves the text empty, so a zero budget shows as blank.
        if (amount != 0) FormatMontant(m_doc, amount, text, -1, false);
        // The texts of the amounts come without the grid's indentation.
        if (column >= 2) {
            // A text made only of spaces is erased entirely.
            text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
        }
        m_fields.SetFieldText(ids[column], text);
    }
    // The number and the title are the account's, never typed here, and a budget the account's mode
    // computes is not typed either.
    auto& locks = m_doc.PresentationEtat().champsLectureSeule;
    locks.fill(0);
    locks[0] = locks[1] = 1;
    // In the cost-centre budgets, the third field is locked as well.
    if (kind == budgets::kKindBudgetsCentres) locks[2] = 1;
    // The account's computed budget is locked unless the program runs in the mode IsNMC reports.
    if (account != nullptr && !vizadu::IsNMC() && budgets::ModeCalcul(*account) == kModeBudgetCalcule &&
        static_cast<std::size_t>(kColonneMontantBudget) < ids.size())
        locks[static_cast<std::size_t>(kColonneMontantBudget)] = 1;
    return true;
}

// Drops the edited line; the line stays marked as being modified while a multiple entry is open.
void CEntryCommit::ForgetEditedLine()
{
    if (m_editedLine == -1) return;
    m_editedLine = -1;
    UnlockAccountLine();
    if (MultiState() == kMultiAucune) m_doc.EntryRoad().SetModifyingLine(0);
}

// With no multiple entry open, any line goes through EditLine. In an open entry, only its own
// lines load, since their copies were saved when it opened. On a last line, every load is refused.
bool CEntryCommit::LoadJournalLine(int line)
{
    CEntryRoad& road = m_doc.EntryRoad();
    Ecriture* stored = nullptr;
    if (road.GetEcritureSelection(line, &stored) != 0 || stored == nullptr) return false;
    const Ecriture entry = *stored;
    switch (MultiState()) {
    case kMultiAucune: EditLine(line); break;
    case kMultiOuverte:
        // Another line of the open multiple entry: its copies were kept when it opened.
        if (entry.multiple == 0 || entry.multiple != road.GetNumeroMultiEnCours()) return false;
        m_parser.WorkingEntry().Assign(entry);
        m_editedLine = line;
        road.SetModifyingLine(1);
        m_multiSide = entry.IsDebitMultiple() ? 1 : 2;
        break;
    default: return false;
    }
    ShowJournalLine(entry);
    return true;
}

// Each field gets the cell text of the column whose code is its position in FieldIds. 108 shows
// the second account's number, or stays empty without one.
void CEntryCommit::ShowJournalLine(const Ecriture& entry)
{
    const bool textFields = m_doc.Reglages().defGen.optionTextFields != 0;
    const std::vector<int> ids = FieldIds();
    for (std::size_t code = 0; code < ids.size(); ++code) {
        const int id = ids[code];
        if (!m_fields.HasField(id)) continue;
        std::string text;
        if (id == kSecondCompteId) {
            text = entry.GetCompte2()[0] != 0 ? m_doc.CompteNumeroTexte(entry.GetCompte2()) : std::string();
        } else if ((code == kCodeGroupe || code == kCodeReference) && !textFields) {
            text.clear();  // those columns show the change stamp and the serial then: nothing to type
        } else {
            text = pres::GetCellEcriture(m_doc, entry, static_cast<int>(code));
        }
        m_fields.SetFieldText(id, text);
    }
}

// Through the entry pane, whose load sets the locks that ApplyFieldLocks then carries onto the
// fields.
bool CEntryCommit::LoadChartLine(int line)
{
    if (!ShowChartLine(line, kPaneSaisie)) return false;
    m_editedLine = line;
    m_doc.EntryRoad().SetModifyingLine(1);
    return true;
}

// Fails if the position holds no account or the pane cannot load the line; in that case neither
// the fields nor the working account change.
bool CEntryCommit::ShowChartLine(int line, int pane)
{
    const auto* stored = static_cast<const Compte*>(PtrListAt(m_doc.Selection(), line));
    if (stored == nullptr || pres::LoadLigne(m_doc, pane, line, nullptr, false) != 0) return false;
    m_parser.WorkingAccount().Assign(*stored);
    pres::OptionsCellule options;
    options.extra = true;       // a title line's number too
    options.sansRetrait = true; // the title as it is typed, without the chart's indentation
    const std::vector<int> ids = FieldIds();
    for (std::size_t code = 0; code < ids.size(); ++code) {
        if (!m_fields.HasField(ids[code])) continue;
        std::string text;
        std::uint32_t colour = 0;
        pres::GetCellTexteCouleur(m_doc, pane, static_cast<int>(code), options, text, colour);
        m_fields.SetFieldText(ids[code], text);
    }
    return true;
}

// Fills the line from a shown line as a new one, which is stored under a new place. A chart copy
// loses its locks. A journal copy loses its states, attachments, VAT link and serial.
bool CEntryCommit::CopyLine(int line)
{
    if (line < 0 || FieldIds().empty()) return false;
    CEntryRoad& road = m_doc.EntryRoad();
    if (m_doc.GetPresentationKind() == presentation::kPlan) {
        if (!ShowChartLine(line, kPaneChargement)) return false;
        UnlockAccountLine();
        // A copy of an account the suite's other programs post to is never a title line.
        Compte& copy = m_parser.WorkingAccount();
        if ((copy.flags & kCompteProtegeQM) != 0) {
            copy.flags &= ~static_cast<std::uint32_t>(kCompteTitreFlag);
            m_fields.SetFieldText(kChampTypePlan, std::string());
        }
        m_editedLine = -1;
        if (MultiState() == kMultiAucune) road.SetModifyingLine(0);
        m_entryDirty = false;
        return true;
    }
    if (m_doc.GetPresentationKind() != presentation::kJournal) return false;
    PtrList* list = m_doc.Selection();
    Ecriture* source = nullptr;
    if (road.GetEcritureSelection(line, &source) != 0 || source == nullptr) return false;
    // A last line must be the balancing one, and an open entry copies only its own lines.
    if (MultiState() == kMultiDerniere) return false;
    if (MultiState() == kMultiOuverte && (source->multiple == 0 || source->multiple != road.GetNumeroMultiEnCours()))
        return false;
    const bool newLine = MultiState() == kMultiAucune;
    bool partOfMultiple = false;
    int multiLast = line;
    if (newLine) {
        int multiFirst = line, lienFirst = line, lienLast = line;
        const bool multiple = source->multiple != 0 && road.GetMultipleBounds(list, line, &multiFirst, &multiLast) == 0;
        if (m_doc.GetLienBounds(list, line, &lienFirst, &lienLast) != 0) lienFirst = lienLast = line;
        // The line counts as part of a multiple entry when its link group does not cover the whole
        // multiple entry; the rights are checked then as though it were changed.
        partOfMultiple = multiple && (lienFirst != multiFirst || lienLast != multiLast);
        if (partOfMultiple) {
            if (const int refusal = road.CanModifyEcriture(*source)) {
                if (showError) showError(refusal);
                return false;
            }
        }
    }
    Ecriture copy = *source;
    constexpr std::uint32_t kEtatsPropres = kEcrBloquee | kEcrOuverture | kEcrBouclement | kEcrReouverture;
    copy.flags &= ~kEtatsPropres;
    copy.attachmentSet = 0;
    copy.vatLink = 0;
    copy.serial = 0;
    const bool multipleLine = copy.HasCompteMultiple();
    if (newLine) {
        // A copied line of a multiple entry starts a new one when stored.
        copy.multiple = 0;
        copy.SetMultiple(false);
        copy.SetDerniereLigne(false);
    }
    // A cost centre closed since, or gone from the list, is not copied into a new entry.
    if (copy.costCentre != 0) {
        const CCentreCharge* centre = GetCentre(m_doc, copy.costCentre);
        if (centre == nullptr || centre->inUse == 0) copy.costCentre = 0;
    }
    m_parser.WorkingEntry().Assign(copy);
    ShowJournalLine(copy);
    m_fields.SetFieldText(kCodeId, std::string());
    // The amount of a multiple line, or of part of one, is cleared so it is typed again.
    if (multipleLine || partOfMultiple) m_fields.SetFieldText(kMontantId, std::string());
    m_editedLine = -1;
    m_multiInsertLine = -1;
    if (newLine) {
        m_lastStoredLine = partOfMultiple ? multiLast : -1;
        road.SetModifyingLine(0);
        // A copied line gets the next automatic piece unless it is part of a multiple entry or
        // piece copying is switched off.
        if (!partOfMultiple && (m_doc.Options().options & CEntryRoad::kSansPieceCopie) == 0)
            m_fields.SetFieldText(kPieceId, plat::FormatC("%lu", static_cast<unsigned long>(road.GetPieceAutoValeur())));
    }
    m_entryDirty = false;
    return true;
}


bool CEntryCommit::InsertLine(int line)
{
    CEntryRoad& road = m_doc.EntryRoad();
    Ecriture* clicked = nullptr;
    int first = line, last = line;
    if (MultiState() != kMultiAucune || road.GetEcritureSelection(line, &clicked) != 0 || clicked == nullptr ||
        clicked->multiple == 0 || road.GetMultipleBounds(m_doc.Selection(), line, &first, &last) != 0)
        return false;
    // What the lines of one multiple entry share: date, piece, number and the placeholder's side.
    road.ChargeLigneSaisie(line, nullptr, nullptr, nullptr, true, nullptr);
    const Ecriture& working = m_parser.WorkingEntry();
    road.SetNumeroMultiEnCours(clicked->multiple);
    road.SaveMultipleLines(line);
    road.SetStateMulti(kMultiOuverte, 1, 1);
    m_multiSide = working.IsDebitMultiple() ? 1 : 2;
    // m_editedLine -1 makes the next store add a line rather than replace the clicked one.
    m_editedLine = -1;
    m_multiInsertLine = line + 1;
    m_lastStoredLine = line;
    road.SetModifyingLine(0);
    // The shared parts go into the fields without the amount, which the new line types itself.
    WriteEntryFields(working, false);
    m_entryDirty = false;
    return true;
}

}  // namespace entryline
