// The quick-search bar docked above the view: the text typed in its box is the document's search
// text; "Suivant" and "Précédent" (Enter and Shift+Enter in the box) select the next or previous line
// that holds it, starting over once from the other end with a note that shows for three seconds, and
// then telling that nothing was found. The box's list holds the recent texts, newest first.
#pragma once

#include <functional>
#include <string>

#include "vizadu/ui/dialog_bar.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateRecherche = 434;
inline constexpr int kSearchBox = 120;
inline constexpr int kSuivant = 33025;
inline constexpr int kPrecedent = 33026;
inline constexpr int kStatus = 158;
inline constexpr int kStatusFin = 159;     // source text of the note after the last line
inline constexpr int kStatusDebut = 162;   // source text of the note after the first line
inline constexpr int kStatusTimer = 2;
inline constexpr unsigned kStatusDelai = 3000;

class CRechercheBarDlg : public vizui::CMyDialogBar {
public:
    explicit CRechercheBarDlg(CVedrinDoc& doc);

    // The line selected in the view (the search starts after it), and the line found.
    std::function<int()> selectedLine;
    std::function<void(int line)> selectLine;
    std::function<void(int error)> showError;
    // After each change of the box's text (the frame applies the instant filter again).
    std::function<void()> textChanged;

    // The box's text; with remember, it goes to the front of the recent texts.
    std::string GetSearchText(bool remember);
    void SetSearchText(const std::string& text);
    void FillHistory();
    bool HasSearchText() const { return !GetDlgItemText(kSearchBox).empty(); }
    // 1 the note after the last line, 2 after the first one, 0 hides it.
    void ShowStatus(int kind);
    // A search step: direction +1 (Suivant) or -1 (Précédent). True when a line was found.
    bool SearchStep(int direction);
    // The line the last step found (Ctrl+K marks its entry), -1 none.
    int LastFoundLine() const { return m_trouvee; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;
    void OnTimer(int timerId) override;

private:
    void OnEditChange();

    CVedrinDoc& m_doc;
    bool m_statusShown = false;
    int m_trouvee = -1;
};

}  // namespace ventry
