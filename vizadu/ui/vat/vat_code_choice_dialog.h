// "Liste des codes TVA" (1644): the choice of one of the file's VAT codes, of the file's VAT method,
// each line with its rates, its account, its deductible share and its equivalent code, and the
// comment of the chosen code below the list. A code whose VAT account cannot take entries is marked
// with "#" and named once in a message.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/ui/dialog_layout.h"

class CTVACode;
class CVedrinDoc;

namespace vizui {

inline constexpr int kTemplateChoixCodeTVA = 1644;
enum ChoixCodeTVAControl : int { kCodesListe = 117, kCodesCommentaire = 101, kCodesTexteNon = 158 };

// One line of the list: the code, its old and new rates (the new one only when the file keeps both),
// its account ("account / closing account" for a net-tax-rate code with one), its deductible share and
// its equivalent; "#" in front when the account is missing.
std::string LigneCodeTVA(CVedrinDoc& doc, const CTVACode& code, bool compteManquant);

class CTVACodesChoixDlg : public ResizableDialog {
public:
    explicit CTVACodesChoixDlg(CVedrinDoc& doc);
    std::uint16_t code = 0;  // in: the code to select; out: the chosen code, 0 without one

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowComment();

    CVedrinDoc& m_doc;
};

}  // namespace vizui
