// "Filtre pour le décompte TVA" (1706): which entries the VAT statement takes (those between two
// dates, or between the VAT summary's dates) or the check of its layout by formulas or by figures; the
// two uses exclude each other. It edits a copy of the statement's filter; only OK writes it back.
#pragma once

#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/params/filtre_ecritures.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateFiltreDecTVA = 1706;

class CFiltreDecTVADlg : public ui::Dialog {
public:
    CFiltreDecTVADlg(CVedrinDoc& doc, const CFiltreEcritures& filtre);

    // After OK: dates on, layout check and its way, the summary-dates choice; the dates themselves only
    // when that choice is off (else the filter keeps its earlier ones).
    CFiltreEcritures filtre;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateControls();
    void OnUseResumeDates();

    CVedrinDoc& m_doc;
    bool m_textesGardes = false;         // the typed dates wait while the summary's are shown
    std::string m_gardeDe, m_gardeA;
};

}  // namespace vfilter
