// "Génère une écriture de régularisation" (472): the date (or the source entry's date), the
// balance-sheet account and the label prefix of the accrual entry made from a journal entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "vizadu/presentations/entry/accrual_entry.h"

class CVedrinDoc;
struct Compte;
struct Ecriture;

namespace ventry {

// The accounts the chooser offers: asset and liability accounts that take entries (no title, group
// or mirror account), in chart order.
std::vector<const Compte*> ComptesBilanRegularisation(const CVedrinDoc& doc);

class CGenTransitDlg : public ui::Dialog {
public:
    CGenTransitDlg(const CVedrinDoc& doc, const Ecriture& source);

    entryline::ChoixRegularisation choix;   // in: the remembered choice; out: the dialog's
    // The account search over the offered accounts, starting on the account shown: the number chosen,
    // empty when cancelled. Unset: "..." does nothing.
    std::function<std::string(const std::vector<const Compte*>& accounts, const std::string& current)> chooseAccount;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyDateBox();
    void ShowAccount(const std::string& number);
    const CVedrinDoc& m_doc;
    const Ecriture& m_source;
    std::vector<const Compte*> m_comptesBilan;
};

}  // namespace ventry
