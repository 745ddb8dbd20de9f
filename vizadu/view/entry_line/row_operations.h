// The eraser on a line of the journal: the dialog offers what may go (the clicked entry, its whole
// multiple entry, every later entry as well, the adjacent VAT-closing entries) and shows how many
// entries each choice deletes; the chosen entries go, the document is marked modified and every view
// redraws, so that no deletion is left out of the next save.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

// Choices of the delete dialog.
enum ChoixSuppression : int { kSeulementCliquee, kGroupeMultiple, kPosterieures, kClotureTVA };
// Option bits that take a choice away.
inline constexpr int kSansGroupe = 0x02;
inline constexpr int kSansPosterieures = 0x08;
inline constexpr int kSansClotureTVA = 0x10;

// "Supprimer des écritures" (134): the radio of a choice is disabled when an option bit takes it
// away; while a choice is selected the count of entries it deletes is shown. Yes (6) or No (7).
class CDelEcritDlg : public ui::Dialog {
public:
    // counts: the entries each choice deletes.
    CDelEcritDlg(int options, std::array<int, 4> counts);
    int choice = kSeulementCliquee;

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void ShowCount();
    int m_options;
    std::array<int, 4> m_counts;
    std::string m_countFormat;  // the template's text of the count
};

// What a row operation asks of its window.
struct RowOperationHost {
    // Runs the delete dialog; answers 6 or 7 and the choice.
    std::function<int(int options, const std::array<int, 4>& counts, int& choice)> askDelete;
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
