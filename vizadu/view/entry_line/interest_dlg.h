// "Calcul d'intérêts sur un compte" (302), the "Intérêts" button of the amount calculator: the
// interest of an account's balance between two dates at a positive and a negative rate per a number
// of days. The dates, rates and day divisor come from the books and go back to them after OK.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kInteretsDebut = 101, kInteretsFin = 102, kInteretsCompte = 103, kInteretsTaux = 104;
inline constexpr int kInteretsTotal = 105, kInteretsJours = 106, kInteretsTauxNegatif = 107;
inline constexpr int kInteretsPositifs = 108, kInteretsNegatifs = 109;
inline constexpr int kInteretsChoisir = 161, kInteretsCalculer = 162, kInteretsIcone = 163, kInteretsAvis = 158;

class CCalcIntDlg : public ui::Dialog {
public:
    explicit CCalcIntDlg(CVedrinDoc& doc);

    std::string compte;          // in and out: the account
    std::int32_t debut = 0;      // in and out: the dates, day numbers
    std::int32_t fin = 0;
    double taux = 0.0;           // percent
    double tauxNegatif = 0.0;
    std::int32_t jours = 360;
    Montant total = 0;           // out: the last total computed
    // Chooses the account: its number, empty when cancelled (nothing chosen unless set).
    std::function<std::string(const std::string& current)> chooseAccount;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool ChooseAccount();
    void ShowAccount();
    // The dates checked and the fields read: false (the message shown, the bad date focused) on a bad
    // date.
    bool ReadFields();
    void Compute();
    void EnableCompute();

    CVedrinDoc& m_doc;
};

// The amount calculator's "Intérêts": the dialog on the values the books keep (the year's bounds for
// a remembered date that is missing or outside the year); after OK they go back to the books and the
// total is given in total. ui::IDOK or ui::IDCANCEL.
int RunInterestCalculator(CVedrinDoc& doc, const std::function<int(ui::Dialog&)>& runModal,
                          const std::function<std::string(const std::string&)>& chooseAccount, Montant& total);

}  // namespace ventry
