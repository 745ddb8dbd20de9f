// "Calcul d'un montant" (116): the amount calculator. The first OK (or "=") computes the typed
// expression and shows the result; a second OK closes with it. The memory buttons open a menu of the
// ten memories kept with the books; "Comptes" inserts an account's balance reference, "Intérêts" the
// interest of an account between two dates.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/presentations/entry/calc_expression.h"
#include "vizadu/ui/dialog_expander.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateCalcul = 116;
inline constexpr int kCalculChamp = 101;
inline constexpr int kCalculEffacer = 143;
inline constexpr int kCalculMC = 131, kCalculMR = 132, kCalculMMoins = 133, kCalculMPlus = 134, kCalculMS = 144;
inline constexpr int kCalculComptes = 162, kCalculInterets = 161;
inline constexpr int kCalculReprise = 187, kCalculCopie = 188;
inline constexpr int kCalculMemoire0 = 150;  // the memory menu's items, 150 to 159

class CCalculDlg : public ui::Dialog {
public:
    // format: the number format the opener works with (its decimals drive the computation).
    CCalculDlg(CVedrinDoc& doc, const MontantFormat& format);

    Montant amount = 0;          // in: the amount to start from; out: the result
    bool standAlone = false;     // opened from the menu without a field: "=" and "Fermer"
    bool preferences = false;    // the two preference lists are shown
    int reprise = 0;             // their choices
    int copie = 0;
    bool canSeeBalances = true;  // the password may see balances: "Comptes" and "Intérêts" usable
    // Shows a message (a message box unless set).
    std::function<void(const std::string& text)> showMessage;
    // Chooses an account for "Comptes" and "Intérêts": its number, empty when cancelled (the account
    // finder over the chart unless set).
    std::function<std::string(const std::string& current)> chooseAccount;

    bool IsEvaluated() const { return m_evaluated; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Insert(const std::string& text);
    void SetEvaluated(bool evaluated);
    int EvaluateField(Montant& value);
    void OnMemoryButton(int button);
    void OnInterest();

    CVedrinDoc& m_doc;
    MontantFormat m_format;
    std::unique_ptr<entryline::CalcExpression> m_calc;
    vizui::CDlgExpander m_expander;
    std::string m_okCaption;
    bool m_evaluated = false;
    int m_lastError = 0;
};

}  // namespace ventry
