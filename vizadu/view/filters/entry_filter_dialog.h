// "Choix des écritures visibles (filtre)" (124): which entries the journal, the account extract, the
// journal balance and the cost-centre analysis show, by dates or imputation periods and by criteria
// on text, piece, account, amount, quantity, VAT, cost centre, group, reference, origin and state. It
// edits a copy of the filter; the caller takes the copy back after OK.
#pragma once

#include <functional>

#include "platform/ui/dialog.h"
#include "vizadu/params/filtre_ecritures.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateFiltreEcritures = 124;

class CFiletEcrituresDlg : public ui::Dialog {
public:
    // criteresSoldes: opened from the account filter to define the entries its balances count (the
    // dialog then takes its hidden label's text as caption). kind: the presentation shown.
    CFiletEcrituresDlg(CVedrinDoc& doc, const CFiltreEcritures& filtre, int kind, bool criteresSoldes);

    CFiltreEcritures filtre;  // the copy edited; after OK every field of the dialog is in it
    // The criteria apply (one of the two switches is on).
    bool IsCriteriaActive() const { return m_actif; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ToControls();
    void FromControls();
    void ApplyActive();
    void ApplyDateMode();
    void ApplyPieceMode();
    void UpdateSeries();
    void UpdateExact();
    void UpdateReadOnlyLabel();
    void OnVatCodeChange();
    void ClearAll();
    void Exclusive(int clicked, int other, std::function<void()> then = {});

    CVedrinDoc& m_doc;
    int m_kind;
    bool m_criteresSoldes;
    bool m_actif = false;
};

}  // namespace vfilter
