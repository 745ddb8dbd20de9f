// "Ordre du compte" (113) and "Type du compte" (111), F2 on the order and on the type of the account typed in the chart's entry line: normal,
// title, group, mirror of another account or intermediate result, blocked, fixed by the integrated
// suite and always bold. An account that entries use stays normal; an account that is another's
// group stays a group. The integrated suite's protection can be set here, never taken away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace ventry {

inline constexpr int kTemplateTypeCompte = 111;
inline constexpr int kTypeNormal = 111, kTypeTitre = 112, kTypeGroupe = 113, kTypeMiroir = 114, kTypeResultat = 115;
inline constexpr int kTypeBloque = 116, kTypeFixeQM = 117, kTypeGras = 118, kTypePartenaire = 120;

inline constexpr int kTemplateOrdreCompte = 113;
inline constexpr int kOrdreChamp = 101;

// "Ordre du compte" (113): the pass, 1 to 9, in which the year's closing and the reopening book the
// account; another number keeps the dialog open with the range message.
class COrdreCompteDlg : public ui::Dialog {
public:
    COrdreCompteDlg();
    int ordre = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
};

class CTypeCompteDlg : public ui::Dialog {
public:
    CTypeCompteDlg();
    std::uint32_t flags = 0;         // the account's flags: in, and out as OK leaves them
    bool hasEntries = false;         // entries use the account
    bool groupOfOthers = false;      // another account has it as its group
    std::string partner;             // the paired account of a mirror account
    std::vector<std::string> accounts;  // the accounts a mirror may pair with

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace ventry
