// The VAT panel of the journal's entry line (the line's template with VAT codes): the code combo, the
// side (Débit/Crédit), net or gross, the purchase and sale boxes, the summary of the net and gross
// amounts, the VAT amount and "Total auto". It keeps the document's working VAT state (code, rate,
// side, net or gross, entry type) in step with the controls; the VAT posting reads that state when the
// line is stored. A control the template lacks is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CVedrinDoc;
class CTVACode;
namespace ui {
class Dialog;
}
namespace entryline {
class CEntryCommit;
}

namespace ventry {

// Controls of the panel.
inline constexpr int kComboCodeTVA = 120;
inline constexpr int kComboTaux = 121;
inline constexpr int kLabelPourcent = 159;
inline constexpr int kRadioDebit = 113;
inline constexpr int kRadioCredit = 114;
inline constexpr int kCheckAchat = 138;
inline constexpr int kCheckVente = 148;
inline constexpr int kRadioNet = 153;
inline constexpr int kRadioBrut = 154;
inline constexpr int kLabelResume = 163;
inline constexpr int kLabelTVA = 165;
inline constexpr int kChampTVA = 128;
inline constexpr int kCheckTotalAuto = 119;
inline constexpr int kTemplateJournalTVA = 1551;

class CVatPanel {
public:
    CVatPanel(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit);

    // How the panel writes the VAT amount field: as the program, so that its change is not typing.
    std::function<void(int id, const std::string& text)> writeField;

    // The bar was created: the code combo is filled and the working state shown.
    void OnInitDialog();
    // A notification of the bar; true when the panel handled it.
    bool OnCommand(int id, int code);
    // Field 106 or 128 changed (typing or the program): the amounts are computed again.
    void OnAmountFieldChange(int id);
    // The debit or credit field was left: the typed accounts' code and side apply.
    void ApplyAccountDefaults(int flags);

    // Selects code (0: none) in the combo and the working state; setRate takes the code's rate.
    void SetTVACode(std::uint16_t code, bool setRate);
    void SetVATSide(int side);
    void SetGrossNet(int gross);
    // The typed entry was stored or the line emptied: a new line starts without code.
    void ResetLine();
    void ComputeVATFields(bool fromVATField);

    std::uint16_t GetSelectedVATCodeId() const;

private:
    void FillVATCodeCombo();
    void OnVATCodeSelChange();
    void ShowVATPanelControls(bool show);
    void ApplyEntryType(int type);
    void OnTotalAuto();
    bool Active() const;
    const CTVACode* Code(std::uint16_t id) const;
    void Show(int id, bool show);
    void Enable(int id, bool enable);

    CVedrinDoc& m_doc;
    ui::Dialog& m_bar;
    entryline::CEntryCommit& m_commit;
    std::string m_resumeTemplate;  // "Net: %s Brut: %s", the summary's caption in the template
    int m_computing = 0;
    bool m_ready = false;  // set up: the summary's template is known  // the computation writes fields whose changes would start it again
};

}  // namespace ventry
