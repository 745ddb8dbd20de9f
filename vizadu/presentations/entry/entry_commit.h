// What Enter in the entry line does with the typed texts: each field is read in field order into the
// working record, the entry is checked and stored, and the entry line is made ready for the next
// line. It also runs the multiple entry of the journal (one counter account, several lines typed one
// by one): state 0 none, 1 open after its first line, 2 its last line being typed, back to 0 when a
// stored line balances it, or by a cancel, which takes away its new lines or puts back the lines it
// had before a modification began. Nothing here is a window: the fields are reached through
// ChampsSaisie and the messages through the callbacks.
#pragma once

#include <functional>
#include <string>

#include "vizadu/presentations/entry/field_parsing.h"
#include "vizadu/presentations/entry/line_store.h"

class CVedrinDoc;

namespace entryline {

// The fields of the entry line by control id (101 to 112, 128 to 135). A write of the commit is a
// write of the program: the entry line announces it so that the change does not mark the line typed.
class ChampsSaisie {
public:
    virtual ~ChampsSaisie() = default;
    virtual bool HasField(int id) const = 0;
    virtual std::string GetFieldText(int id) const = 0;
    virtual void SetFieldText(int id, const std::string& text) = 0;
    virtual bool IsFieldReadOnly(int id) const = 0;
    // Locks or frees a field for typing (a line without the editing right keeps every field locked).
    virtual void SetFieldReadOnly(int id, bool readOnly) = 0;
};

// Commit results besides the message numbers.
inline constexpr int kStocke = 0;
inline constexpr int kRienAStocker = 1;
// Numbers from here on are answers already given: never shown.
inline constexpr int kPremierSilencieux = 43000;

// Multiple-entry states.
inline constexpr int kMultiAucune = 0;
inline constexpr int kMultiOuverte = 1;
inline constexpr int kMultiDerniere = 2;

class CEntryCommit {
public:
    CEntryCommit(CVedrinDoc& doc, ChampsSaisie& fields);

    CEntryFieldParser& Parser() { return m_parser; }
    // Shows an error number (ErrorDialog); asks a yes (6) / no (7) question by its text.
    std::function<void(int error)> showError;
    StoreDialogs dialogs;

    // The field ids of the shown kind in commit order; empty for kinds without fields.
    std::vector<int> FieldIds() const;

    // Enter (explicit) or an implied commit (a click in the view, a presentation switch): 0 stored,
    // 1 nothing to store, else the error number, already shown.
    int CommitEntryLine(bool explicitCommit);
    // Enter with the focus on the field the error points at: the commit's result, and in field the
    // field to focus (0: where it is).
    int FocusFieldForError(int* field);

    // "Dernière écriture": commits the line typed, then, while the open multiple entry does not
    // balance, prepares its balancing line (state 2) with the open balance in the amount field and the
    // placeholder on the side that balances; a balanced one closes at once. The field to focus.
    int LastLine();
    // "Annuler tout": after the confirmation, the new lines of the open multiple entry go, or the
    // lines it had before its modification come back. True when cancelled.
    bool CancelMultiple();
    // Loads an existing line of the journal for modification; a line of a multiple entry opens it,
    // and its lines are kept for a cancel.
    void EditLine(int line);
    // Puts a line of the shown journal, chart or budgets into the entry line: the working record
    // takes the stored one and every field shows its text, so that Enter replaces that line. A line
    // of a multiple entry opens it (as EditLine); while one is open only its own lines load, and none
    // while its balancing line is typed. A budget row shows its number and title locked and its
    // amounts, each locked where the budget may not be typed. False when nothing was loaded.
    bool LoadLine(int line);
    // "Dupliquer" and the pipette: a line of the journal or the chart copied into the entry line as a
    // new line. The copy is neither blocked nor an opening or closing entry and keeps no attachment,
    // VAT link or status code; a line of a multiple entry gives its accounts and text but no amount
    // (its placeholder then opens a new multiple entry), any other new line takes the next automatic
    // piece number unless the file numbers by hand. Enter after a change adds it and leaves the
    // clicked line as it is. While a multiple entry is open only its own lines are copied. False when
    // nothing was copied, or when the clicked multiple entry may not change (its refusal is shown).
    bool CopyLine(int line);
    // "Insérer": a new line of the clicked line's multiple entry, stored below the clicked line: the
    // multiple entry opens (its lines kept for a cancel) and the line starts with its date, piece and
    // placeholder side. False when the line is no line of a multiple entry.
    bool InsertLine(int line);
    // The entry line emptied by the user: the next Enter types a new line again (in the chart a new
    // account, its number free).
    void ForgetEditedLine();

    // Field states after a load: every field of the kind writable again, then in the journal the
    // second-account, discount and total-due fields (108 to 110) locked for a password that posts,
    // unless the entry-type buttons or the VAT codes are on and the entry type uses them.
    void EnableEntryFields();
    // With the journal's extra columns, the two text fields 132 and 133 show but are not typed into.
    void LockExtraColumnFields();
    // The journal's fields that follow the multiple entry: while its balancing line is typed the
    // amount shows the open balance (and the currency amount its counterpart) and fields 108 to 110
    // take the locks the document keeps for them.
    void UpdateMultiFields();
    // The row of the budgets loaded for modification: -1 none. Its account is the working account.
    int BudgetRow() const { return m_editedLine; }

    int MultiState() const;
    void SetEntryDirty(bool dirty = true) { m_entryDirty = dirty; }
    bool IsEntryDirty() const { return m_entryDirty; }
    int EditedLine() const { return m_editedLine; }
    int LastStoredLine() const { return m_lastStoredLine; }

private:
    int ReadFields();
    bool NothingToStore(bool explicitCommit) const;
    void PrepareMultipleLine();
    void AfterJournalStore(int stored);
    void CloseMultiple();
    void ClearLine(bool continueMultiple);
    void ClearAccountLine();
    void UnlockAccountLine();
    std::string Text(int id) const;
    void WriteEntryFields(const Ecriture& entry, bool withAmount);
    bool LoadJournalLine(int line);
    bool LoadChartLine(int line);
    bool LoadBudgetLine(int line);
    // The locks the document's line loader left for the loaded line, by field index.
    void ApplyFieldLocks();
    // A stored line's texts into the fields (the chart's, loaded in the pane given: false when the line
    // cannot be read).
    void ShowJournalLine(const Ecriture& entry);
    bool ShowChartLine(int line, int pane);

    CVedrinDoc& m_doc;
    ChampsSaisie& m_fields;
    CEntryFieldParser m_parser;
    bool m_entryDirty = false;
    int m_editedLine = -1;
    int m_multiInsertLine = -1;
    int m_lastStoredLine = -1;
    int m_multiSide = 0;  // 1 the debit holds the placeholder, 2 the credit
};

}  // namespace entryline
