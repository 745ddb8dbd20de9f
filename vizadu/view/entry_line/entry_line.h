// The entry line: the bar docked under the view where the user types an entry of the journal or an
// account of the chart. Its fields hold texts only; Enter hands them to the commit, which stores the
// line and tells which field to focus after an error. A text the program writes into a field is
// announced first (MarkFieldTyped), so that the change it reports does not count as typing: the line
// is dirty only when the user typed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/ui/command.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/presentations/entry/template_apply.h"
#include "vizadu/ui/dialog_bar.h"
#include "vizadu/view/entry_line/account_info.h"
#include "vizadu/view/entry_line/currency_panel.h"
#include "vizadu/view/entry_line/entry_type_row.h"
#include "vizadu/view/entry_line/vat_panel.h"

class CVedrinDoc;

namespace ventry {

// The twenty field ids, in the order of the field list.
inline constexpr std::array<int, 20> kFieldIds{101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                               111, 112, 128, 129, 130, 131, 132, 133, 134, 135};
inline constexpr int kTemplateJournal = 156;
inline constexpr int kTemplatePlan = 103;  // twenty plain fields: the chart types into 101 to 111
inline constexpr int kLastEntryButton = 32806;   // "Dernière écriture"
inline constexpr int kCancelAllButton = 32807;   // "Annuler tout"
inline constexpr int kEditingState = 168;
inline constexpr int kChampLibelle = 105;
// Posted when the label field was left: the label may name a template, applied once the focus moved.
inline constexpr unsigned kMsgModeleDuLibelle = ui::WM_USER + 0x133;

class CVedrinWdoDown : public vizui::CMyDialogBar, public entryline::LigneModele {
public:
    // The line of the shown kind of doc, from its template; readOnly: the password may not edit it.
    CVedrinWdoDown(int templateId, CVedrinDoc& doc, bool readOnly, int fontSize = 0);

    entryline::CEntryCommit& Commit() { return m_commit; }
    // Whether the password may edit the kind shown: set before the line is made anew for a kind.
    void SetReadOnlyLine(bool readOnly) { m_readOnly = readOnly; }
    // The commands of the line's own buttons ("Dernière écriture", "Annuler tout"), which the frame
    // offers after its own route: enabled while a multiple entry is open on a line that may post.
    ui::CmdTarget& Commands() { return m_commands; }
    // Told the id of each field that takes the focus, by the user or the program.
    std::function<void(int id)> onFieldFocus;
    // Told the range of lines the entry line now modifies, (-1, -1) when it types a new line again;
    // dropMultiple: a line was just loaded, so the multiple-entry range shown before goes.
    std::function<void(int first, int last, bool dropMultiple)> onEditedLine;
    CVatPanel& VatPanel() { return m_vat; }
    CCurrencyPanel& CurrencyPanel() { return m_currency; }
    CEntryTypeRow& TypeRow() { return m_types; }

    // Fields ------------------------------------------------------------------------------------
    bool HasField(int id) const override;
    std::string GetFieldText(int id) const override;
    // A write of the program: marked first, so that its change notification is not typing.
    void SetFieldText(int id, const std::string& text) override { SetFieldText(id, text, false); }
    void SetFieldText(int id, const std::string& text, bool force);
    bool IsFieldReadOnly(int id) const override;
    void SetFieldReadOnly(int id, bool readOnly) override;

    // The next change notification of the field is the program's; true when the field is visible.
    bool MarkFieldTyped(int id);
    // True once after MarkFieldTyped (the notification to ignore); clears the skip flag then.
    bool UnmarkFieldTyped(int id);
    void ClearSkipAutoComplete() { m_skipAutoComplete = false; }
    bool IsSkippingAutoComplete() const { return m_skipAutoComplete; }

    bool IsFieldOpen(int id) const override;

    // Focus -------------------------------------------------------------------------------------
    int GetFocusedFieldId() const override;
    void PlaceCaret(int id, std::size_t caret) override;
    void FocusField(int id);
    // The field after (or before) id in the document's field order, skipping hidden, disabled and
    // read-only fields; id itself when none is usable.
    int NextField(int id, bool previous) const;
    // The first field of the document's field order of the kind shown.
    int FirstField() const { return FieldOrder().front(); }

    // Commands of the line ---------------------------------------------------------------------
    // Enter: commits, then puts the focus on the field the error points at (or on the first field of
    // the next line). The commit's result.
    int OnEnter();
    // Escape: the typed values go, the line is not dirty any more, and a loaded line is left as it is.
    void ResetLine();
    // A clicked line of the journal or the chart for modification (copy: the pipette's copy as a new
    // line): its texts fill the line and the field under the clicked column takes the focus with its
    // text selected. False when the line cannot be loaded (nothing changes then).
    bool LoadLine(int line, int column, bool copy = false);
    // "Dernière écriture" and "Annuler tout" of the multiple entry (the buttons and Ctrl+D, Ctrl+A).
    void StopMultiple();
    void CancelMultiple();
    // "Insérer" below a line of a multiple entry (CEntryCommit::InsertLine), the focus then on field
    // (0: the field after the date). True when the line took it.
    bool InsertLine(int line, int field);
    // The keypad's "*" (multiply) and "/": typed into the focused field, unless the entry options make
    // them field keys: then the next or the previous field gets the focus.
    void KeypadKey(bool multiply);
    // The day of the date field, -1 when its text is not a date of the accounting year.
    std::int32_t GetDateFieldDay() const;

    // Templates and standard labels ----------------------------------------------------------------
    // Copies a template into the line (nothing while an existing line is modified); true when done.
    bool ApplyTemplate(const CEcritTemplate& modele);
    // Ctrl+digit: a standard label in the label field, a calculator memory in the amount field, else
    // the template with that shortcut, when the document's entry options give the digit that meaning
    // here. True when the digit was used.
    bool ApplyShortcut(int digit);
    // Calculator memory `digit` becomes the entry's amount, shown in the amount field, which is focused
    // with its text selected.
    void PlaceMemory(int digit);
    // Puts a chosen standard label into the label field: tabs become blanks, at most 120 characters; a
    // caret marker keeps the focus there at its place, else the next field gets it.
    void PlaceStandardLabel(std::string label);

    // The line's VAT state, which the VAT panel shows: the entry road's working line holds it.
    std::uint16_t GetTVACode() const override;
    void SetTVACode(std::uint16_t id) override;
    void SetBrut(bool gross) override;
    void SetEntryType(int mode) override;

    // Account information ------------------------------------------------------------------------
    // The journal's rectangles follow the account fields: title and balance of each side, "Total
    // auto" shown while a side holds "...", the caption of "Dernière écriture" and the editing state.
    void UpdateAccountInfo();
    const InfoCompte& AccountInfo(bool credit) const { return m_info[credit ? 1 : 0]; }
    const ui::Rect& AccountInfoRect(bool credit) const { return m_infoRects[credit ? 1 : 0]; }

    // Layout ---------------------------------------------------------------------------------------
    // Shows the fields the kind and the file's options use, then puts each column's field under its
    // column of the view (keeping its top and height); a narrow column's field, or one the kind does
    // not use, is hidden. Run when the line is made and whenever the bar or the columns change.
    void LayoutFields();
    void UpdateFieldVisibility(int columnCount);
    // The field the layout keeps hidden.
    bool IsFieldHidden(int id) const { return m_hidden.count(id) != 0; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;
    void OnPaint(ui::DC& dc) override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    // True when the change is the user's typing (the line is dirty then).
    bool OnFieldChanged(int id);
    void ShowMultipleButtons();
    std::vector<int> FieldOrder() const;
    void TellEditedLine(bool dropMultiple = false);
    // The row above the fields: the two account rectangles, then the multiple entry's buttons and the
    // editing state after them.
    void PlaceInfoRow();
    bool IsJournalLine() const;
    // The field under a column of the view: before the first column the first field, beyond the last
    // the last one.
    int FieldOfColumn(int column) const;

    CVedrinDoc& m_doc;
    bool m_readOnly;
    entryline::CEntryCommit m_commit;
    ui::CmdTarget m_commands;
    CVatPanel m_vat;
    CCurrencyPanel m_currency;
    CEntryTypeRow m_types;
    int m_lastField = 0;  // the field that had the focus last, which gets it back after a type button
    std::set<int> m_ignoredChanges;  // at most one pending notification per field
    bool m_skipAutoComplete = false;
    std::array<std::string, kFieldIds.size()> m_texts;  // what set-up writes into the fields
    std::array<InfoCompte, 2> m_info{};                  // debit side, credit side
    std::array<ui::Rect, 2> m_infoRects{};
    std::set<int> m_hidden;  // fields the kind of the line does not use
};

}  // namespace ventry
