// "TVA du compte" (153): without VAT codes, the VAT account and rate of the lines an account's entries
// generate, and a second account and rate for the old VAT rate. The accounts are offered from those
// whose title names VAT; OK needs accounts that exist.
#pragma once

#include <string>

#include "vizadu/ui/parsed_edit.h"

class CVedrinDoc;

namespace vizui {

inline constexpr int kTemplateTVACompte = 153;
enum TVACompteControl : int {
    kTVACompte1 = 120, kTVATaux1 = 101, kTVAAncien = 116, kTVACompte2 = 121, kTVATaux2 = 102,
};

class CTVACompteDlg : public FieldDialog {
public:
    explicit CTVACompteDlg(CVedrinDoc& doc);

    // In and out: the accounts (numbers) and rates, per cent.
    std::string compte1;
    float taux1 = 0.0f;
    std::string compte2;
    float taux2 = 0.0f;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnOK() override;

private:
    void EnableAncien();

    CVedrinDoc& m_doc;
    int m_ancien = 0;
};

}  // namespace vizui
