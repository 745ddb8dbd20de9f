// The quick-search options pop-up (435), opened under the search bar's "Options..." button: whole
// words, and the kinds of cells the text is sought in. Only the kinds the shown presentation has can be
// chosen, one of them always stays on, and every click changes the document's options at once (there
// is no cancel); the owner then applies the search again.
#pragma once

#include <functional>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateOptionsRecherche = 435;

class CRapidOptionsDlg : public ui::Dialog {
public:
    // x, y: the screen point the pop-up opens at (the button's lower-left corner).
    CRapidOptionsDlg(CVedrinDoc& doc, int x, int y);
    // Run after each change of a box (the instant filter applied again, or the views redrawn).
    std::function<void()> onChange;

protected:
    bool OnInitDialog() override;

private:
    void OnBox(int id, int option, bool keepOne);

    CVedrinDoc& m_doc;
    int m_x, m_y;
};

}  // namespace vfilter
