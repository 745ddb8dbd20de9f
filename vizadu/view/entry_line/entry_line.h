// The entry line: the bar docked under the view where the user types an entry of the journal or an
// account of the chart. Its fields hold texts only; Enter hands them to the commit, which stores the
// line and tells which field to focus after an error. A text the program writes into a field is
// announced first (MarkFieldTyped), so that the change it reports does not count as typing: the line
// is dirty only when the user typed.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>

#include "platform/ui/command.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/ui/dialog_bar.h"

class CVedrinDoc;

namespace ventry {

// The twenty field ids, in the order of the field list.
inline constexpr std::array<int, 20> kFieldIds{101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                               111, 112, 128, 129, 130, 131, 132, 133, 134, 135};
inline constexpr int kTemplateJournal = 156;
inline constexpr int kTemplatePlan = 102;
inline constexpr int kLastEntryButton = 32806;   // "Dernière écriture"
inline constexpr int kCancelAllButton = 32807;   // "Annuler tout"
inline constexpr int kEditingState = 168;

class CVedrinWdoDown : public vizui::CMyDialogBar, public entryline::ChampsSaisie {
public:
    // The line of the shown kind of doc, from its template; readOnly: the password may not edit it.
    CVedrinWdoDown(int templateId, CVedrinDoc& doc, bool readOnly, int fontSize = 0);

    entryline::CEntryCommit& Commit() { return m_commit; }
    // The commands of the line's own buttons ("Dernière écriture", "Annuler tout"), which the frame
    // offers after its own route: enabled while a multiple entry is open on a line that may post.
    ui::CmdTarget& Commands() { return m_commands; }
    // Told the id of each field that takes the focus, by the user or the program.
    std::function<void(int id)> onFieldFocus;

    // Fields ------------------------------------------------------------------------------------
    bool HasField(int id) const override;
    std::string GetFieldText(int id) const override;
    // A write of the program: marked first, so that its change notification is not typing.
    void SetFieldText(int id, const std::string& text) override { SetFieldText(id, text, false); }
    void SetFieldText(int id, const std::string& text, bool force);
    bool IsFieldReadOnly(int id) const override;

    // The next change notification of the field is the program's; true when the field is visible.
    bool MarkFieldTyped(int id);
    // True once after MarkFieldTyped (the notification to ignore); clears the skip flag then.
    bool UnmarkFieldTyped(int id);
    void ClearSkipAutoComplete() { m_skipAutoComplete = false; }
    bool IsSkippingAutoComplete() const { return m_skipAutoComplete; }

    // Focus -------------------------------------------------------------------------------------
    int GetFocusedFieldId() const;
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
    // Escape: the typed values go, the line is not dirty any more.
    void ResetLine();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;

private:
    void OnFieldChanged(int id);
    void ShowMultipleButtons();
    void OnLastEntry();
    void OnCancelAll();
    std::vector<int> FieldOrder() const;

    CVedrinDoc& m_doc;
    bool m_readOnly;
    entryline::CEntryCommit m_commit;
    ui::CmdTarget m_commands;
    std::set<int> m_ignoredChanges;  // at most one pending notification per field
    bool m_skipAutoComplete = false;
    std::array<std::string, kFieldIds.size()> m_texts;  // what set-up writes into the fields
};

}  // namespace ventry
