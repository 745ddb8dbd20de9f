// "Choix de la période" (126): the span of a statement, a range of dates or a range of imputation
// periods. It edits a copy of the statements' filter; the caller takes the copy back after OK.
#pragma once

#include "platform/ui/dialog.h"
#include "vizadu/params/filtre_ecritures.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplatePeriode = 126;

class CFiletbDlg : public ui::Dialog {
public:
    CFiletbDlg(CVedrinDoc& doc, const CFiltreEcritures& filtre);

    CFiltreEcritures filtre;  // after OK: dates, mode (0 dates, 1 periods) and periods from the dialog

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyMode();

    CVedrinDoc& m_doc;
};

}  // namespace vfilter
