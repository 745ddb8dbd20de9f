// "Choix des comptes visibles" (208, 207 municipal) and "Choix des comptes visibles et de la
// période" (125, 186 municipal): which account categories a presentation lists, whether hidden
// accounts appear and, for the balances, over which dates or imputation periods they are computed
// or which entries (the special filter) count. It edits copies; the caller takes them back after OK.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/dialog.h"
#include "vizadu/params/filtre_ecritures.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateComptes = 208;
inline constexpr int kTemplateComptesNMC = 207;
inline constexpr int kTemplateComptesPeriode = 125;
inline constexpr int kTemplateComptesPeriodeNMC = 186;

// The template for a presentation kind: categories only for the chart and the budgets (1, 14, 18,
// 24), with the period for the others; the municipal mode has its own pair.
int TemplateFiltreComptes(int kind, bool municipal);

class CFiletComptesDlg : public ui::Dialog {
public:
    CFiletComptesDlg(CVedrinDoc& doc, int kind, int templateId, const CFiltreEcritures& filtre,
                     const CFiltreEcritures& special);

    CFiltreEcritures filtre;   // after OK: categories, hidden accounts, dates, mode and periods
    CFiltreEcritures special;  // the entries the balances count in the special-filter mode

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool HasPeriod() const;
    void ApplyMode();
    void UpdateOk();
    void ClearAll();
    void EditSpecial();

    CVedrinDoc& m_doc;
    int m_kind;
    int m_template;
    // Each category box with the bit it stands for; a box the template lacks keeps the bit's state.
    std::array<int, 8> m_categories{};
};

}  // namespace vfilter
