#include "vizadu/presentations/entry/entry_commit.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/presentations/entry/error_fields.h"
#include "vizadu/res/resource.h"

namespace entryline {

namespace {

constexpr int kDateId = 101, kDebitId = 102, kCreditId = 103, kPieceId = 104, kTexteId = 105, kMontantId = 106,
              kCodeId = 107, kTotalDuId = 110, kDeviseId = 112;
constexpr int kReponseOui = 6;
// Journal fields: 101 to 112, then 129 to 133 (128, the VAT panel's amount, is not read here).
const std::vector<int> kChampsJournal = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                                        129, 130, 131, 132, 133};
const std::vector<int> kChampsPlan = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
constexpr int kIndexTitrePlan = 1;
constexpr int kSecondCompteId = 108;
constexpr int kCodeGroupe = 15, kCodeReference = 16;
constexpr int kPaneChargement = 2;  // the pane that lends its record to lines nobody draws

bool TexteBlanc(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

bool QueDesChiffres(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

CEntryCommit::CEntryCommit(CVedrinDoc& doc, ChampsSaisie& fields) : m_doc(doc), m_fields(fields), m_parser(doc) {}

std::vector<int> CEntryCommit::FieldIds() const
{
    switch (m_doc.GetPresentationKind()) {
    case presentation::kJournal: return kChampsJournal;
    case presentation::kPlan: return kChampsPlan;
    default: return {};
    }
}

int CEntryCommit::MultiState() const { return m_doc.EntryRoad().GetStateMulti(); }

std::string CEntryCommit::Text(int id) const { return m_fields.HasField(id) ? m_fields.GetFieldText(id) : std::string(); }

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
        if (TexteBlanc(text)) text = !journal && index == kIndexTitrePlan ? " " : "";
        // A line outside any multiple entry cannot take the placeholder when it is modified.
        if (journal && m_editedLine != -1 && MultiState() == kMultiAucune && text == placeholder &&
            (id == kDebitId || id == kCreditId)) {
            const int error = id == kDebitId ? engine::ERR_DEBIT_INEXISTANT : engine::ERR_CREDIT_INEXISTANT;
            if (showError) showError(error);
            m_doc.EntryRoad().SetModifyingLine(1);
            return -error;
        }
        std::string resolved;
        int created = 0;
        const bool readOnlyAmount = journal && id == kMontantId && m_fields.HasField(id) && m_fields.IsFieldReadOnly(id);
        const int r = m_parser.ParseEntryField(static_cast<int>(index), text, m_editedLine, &created, &resolved,
                                               (code & 0x2) != 0, readOnlyAmount);
        if (r != kLu) return r;
        if (journal && !resolved.empty() && (id == kDebitId || id == kCreditId)) m_fields.SetFieldText(id, resolved);
    }
    return kLu;
}

bool CEntryCommit::NothingToStore(bool explicitCommit) const
{
    if (explicitCommit) return false;
    if (m_doc.GetPresentationKind() == presentation::kPlan) return TexteBlanc(Text(101)) && TexteBlanc(Text(102));
    return TexteBlanc(Text(kDateId)) || (TexteBlanc(Text(kDebitId)) && TexteBlanc(Text(kCreditId)) && TexteBlanc(Text(kTexteId)));
}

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
    if (m_editedLine == -1) m_multiInsertLine = m_lastStoredLine >= 0 ? m_lastStoredLine + 1 : -1;
}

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
}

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
    if ((m_doc.Options().options & CEntryRoad::kSansPieceCopie) == 0 &&
        ((m_doc.Options().options & CEntryRoad::kPieceParLigne) != 0 || !open) && QueDesChiffres(piece)) {
        std::string next = piece;
        road.AvancePieceAuto(next);
        m_fields.SetFieldText(kPieceId, next);
    }
    road.SetModifyingLine(0);
    if (Text(kCodeId) == "R") m_fields.SetFieldText(kCodeId, "");
    for (int id : {kMontantId, kTotalDuId, kDeviseId})
        if (m_fields.HasField(id)) m_fields.SetFieldText(id, "");
    m_parser.WorkingEntry().SetDerniereLigne(false);
}

int CEntryCommit::CommitEntryLine(bool explicitCommit)
{
    if (m_doc.IsReadOnly() || !m_entryDirty || FieldIds().empty()) return kRienAStocker;
    const bool journal = m_doc.GetPresentationKind() == presentation::kJournal;
    Ecriture& entry = m_parser.WorkingEntry();
    if (journal) entry.flags &= ~kEcrBloquee;
    int result = ReadFields();
    if (result < 0) return -result;  // the placeholder refusal, already shown
    if (result == kLu && journal) {
        if (int refusal = m_doc.EntryRoad().CanModifyEcriture(entry)) {
            if (showError) showError(refusal);
            m_entryDirty = false;
            return refusal;
        }
    }
    if (result == kLu && NothingToStore(explicitCommit)) return kRienAStocker;
    if (result == kLu && journal && entry.HasCompteMultiple()) PrepareMultipleLine();
    LigneStockee where;
    if (result == kLu) {
        where.line = m_editedLine;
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

int CEntryCommit::LastLine()
{
    if (MultiState() == kMultiAucune) return 0;
    const int committed = CommitEntryLine(false);
    if (committed != kStocke && committed != kRienAStocker) return 0;
    CEntryRoad& road = m_doc.EntryRoad();
    if (m_lastStoredLine >= 0) road.ComputeSoldeMultiple(m_lastStoredLine);
    const Montant balance = road.GetSoldeMultiple();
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
    std::string amount;
    FormatMontant(m_doc, balance < 0 ? -balance : balance, amount, -1, false);
    m_fields.SetFieldText(kMontantId, amount);
    m_entryDirty = true;
    return m_multiSide == 1 ? kCreditId : kDebitId;
}

bool CEntryCommit::CancelMultiple()
{
    CEntryRoad& road = m_doc.EntryRoad();
    if (MultiState() == kMultiAucune) return false;
    const bool modified = road.HasSavedMultipleLines();
    const auto& ask = dialogs.askWarning ? dialogs.askWarning : dialogs.ask;
    if (ask && ask(rc::LoadString(modified ? IDS_CANCEL_CHANGES_QUESTION : IDS_CANCEL_MULTIPLE_QUESTION)) != kReponseOui)
        return false;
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

bool CEntryCommit::LoadLine(int line)
{
    if (line < 0 || FieldIds().empty()) return false;
    const bool loaded = m_doc.GetPresentationKind() == presentation::kJournal ? LoadJournalLine(line) : LoadChartLine(line);
    if (loaded) m_entryDirty = false;
    return loaded;
}

void CEntryCommit::ForgetEditedLine()
{
    if (m_editedLine == -1) return;
    m_editedLine = -1;
    if (MultiState() == kMultiAucune) m_doc.EntryRoad().SetModifyingLine(0);
}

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

bool CEntryCommit::LoadChartLine(int line)
{
    if (!ShowChartLine(line)) return false;
    m_editedLine = line;
    m_doc.EntryRoad().SetModifyingLine(1);
    return true;
}

bool CEntryCommit::ShowChartLine(int line)
{
    const auto* stored = static_cast<const Compte*>(PtrListAt(m_doc.Selection(), line));
    if (stored == nullptr || pres::LoadLigne(m_doc, kPaneChargement, line, nullptr, false) != 0) return false;
    m_parser.WorkingAccount().Assign(*stored);
    pres::OptionsCellule options;
    options.extra = true;       // a title line's number too
    options.sansRetrait = true; // the title as it is typed, without the chart's indentation
    const std::vector<int> ids = FieldIds();
    for (std::size_t code = 0; code < ids.size(); ++code) {
        if (!m_fields.HasField(ids[code])) continue;
        std::string text;
        std::uint32_t colour = 0;
        pres::GetCellTexteCouleur(m_doc, kPaneChargement, static_cast<int>(code), options, text, colour);
        m_fields.SetFieldText(ids[code], text);
    }
    return true;
}

bool CEntryCommit::CopyLine(int line)
{
    if (line < 0 || FieldIds().empty()) return false;
    CEntryRoad& road = m_doc.EntryRoad();
    if (m_doc.GetPresentationKind() != presentation::kJournal) {
        if (!ShowChartLine(line)) return false;
        m_editedLine = -1;
        if (MultiState() == kMultiAucune) road.SetModifyingLine(0);
        m_entryDirty = false;
        return true;
    }
    PtrList* list = m_doc.Selection();
    Ecriture* source = nullptr;
    if (road.GetEcritureSelection(line, &source) != 0 || source == nullptr) return false;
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
    m_parser.WorkingEntry().Assign(copy);
    ShowJournalLine(copy);
    m_fields.SetFieldText(kCodeId, std::string());
    if (multipleLine || partOfMultiple) m_fields.SetFieldText(kMontantId, std::string());
    m_editedLine = -1;
    m_multiInsertLine = -1;
    if (newLine) {
        m_lastStoredLine = partOfMultiple ? multiLast : -1;
        road.SetModifyingLine(0);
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
    m_editedLine = -1;
    m_multiInsertLine = line + 1;
    m_lastStoredLine = line;
    road.SetModifyingLine(0);
    WriteEntryFields(working, false);
    m_entryDirty = false;
    return true;
}

}  // namespace entryline
