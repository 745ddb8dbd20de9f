// "Trouver une date" (380): asks for a date; the journal then selects its first line dated on or
// after it. The date given is proposed again the next time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateDate = 380;
inline constexpr int kChampDate = 102;

class CGotoDateDlg : public ui::Dialog {
public:
    // The dialog proposes the document's last date asked for.
    explicit CGotoDateDlg(CVedrinDoc& doc);
    std::int32_t date = 0;  // the day chosen, 0 for an empty field
    // Shows the reason a date is refused (ErrorDialog unless set).
    std::function<void(int error)> showError;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CVedrinDoc& m_doc;
};

// After OK: the line of the shown journal to select (the first dated on or after the date, else the
// last), and the date kept in the document for the next time. -1 outside the presentations of entries.
int GotoDate(CVedrinDoc& doc, std::int32_t day);

}  // namespace ventry
