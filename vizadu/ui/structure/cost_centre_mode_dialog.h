// The cost-centre and quantity mode of the account typed in the chart's entry line (313): whether its
// entries may, must or must not carry a cost-centre code (or must use the account's own code), and a
// quantity.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kTemplateModeCentre = 313;
enum ModeCentreControl : int {
    kModeFacultatif = 111, kModeObligatoire = 112, kModeCodeImpose = 113,
    kQuantiteFacultative = 114, kQuantiteObligatoire = 115, kQuantiteInterdite = 117,
    kModeSansCodeTexte = 158,
};

class CCentreOblDlg : public ui::Dialog {
public:
    CCentreOblDlg();
    int modeAnalytique = -1;  // 0 free, 1 required, 2 the account's own code (or none without one)
    int modeQuantite = -1;    // 0 free, 1 required, 2 forbidden
    std::string code;         // the account's default cost-centre code

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
};

}  // namespace vizui
