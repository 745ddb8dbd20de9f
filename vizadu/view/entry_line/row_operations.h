// The eraser on a line of the journal: the dialog offers what may go (the clicked entry, its whole
// multiple entry, every later entry as well, the adjacent VAT-closing entries), shows the lines of the
// chosen option selected in the views and warns when entries to delete carry attachments; the chosen
// entries go, the document is marked modified and every view redraws, so that no deletion is left out
// of the next save.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

// Choices of the delete dialog.
enum ChoixSuppression : int { kSeulementCliquee, kGroupeMultiple, kPosterieures, kClotureTVA };
// Option bits that take a choice away.
inline constexpr int kSansGroupe = 0x02;
inline constexpr int kSansCliquee = 0x04;
inline constexpr int kSansPosterieures = 0x08;
inline constexpr int kSansClotureTVA = 0x10;

// The lines of the shown journal that a choice covers for the clicked line: the clicked entry's
// linked run (or the line alone), its multiple entry, from the multiple entry's first line down to
// `lastLine`, or the adjacent VAT-closing entries. -1 as choice: the multiple entry.
void PlageSuppression(const CVedrinDoc& doc, int line, int choice, int lastLine, int& first, int& last);
// Of the entries a choice covers, those that carry attachments.
int CompteAvecPiecesJointes(const CVedrinDoc& doc, int line, int choice, int lastLine);

// "Supprimer des écritures" (134): the radios of the inactive options are disabled; each choice
// shows its lines selected (through showRange) and the attachment warning (the one-entry text, or
// the count in the pattern of 158; the line collapses while no entry carries one). Yes (6) or No (7).
class CDelEcritDlg : public ui::Dialog {
public:
    CDelEcritDlg(const CVedrinDoc& doc, int line, int inactive, std::function<void(int first, int last)> showRange);
    int choice = kSeulementCliquee;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void ApplyChoice();
    void SetWarningCollapsed(bool collapsed);
    const CVedrinDoc& m_doc;
    int m_line;
    int m_inactive;
    int m_lastLine = 0;
    std::function<void(int, int)> m_showRange;
    std::string m_warningPattern;  // the template's text of 158
    bool m_collapsed = false;
    bool m_collapsedOnce = false;
};

// What a row operation asks of its window.
struct RowOperationHost {
    // Runs the delete dialog on the line with the inactive options; answers 6 or 7 and the choice.
    std::function<int(int line, int inactive, int& choice)> askDelete;
    // A yes (6) / no (7) question by its text.
    std::function<int(const std::string& question)> ask;
    std::function<void(int error)> showError;
    // Every view of the document repaints its lines (view message 0x8068 with -1).
    std::function<void()> redrawAll;
};

// The eraser on line of the shown journal: 0 when entries went, 1 when nothing changed, else the
// refusal (shown).
int DeleteEntryLine(CVedrinDoc& doc, int line, const RowOperationHost& host);

}  // namespace ventry
