// The accounts on which entries with a group (or reference) number are posted (430), to open the
// extract of one of them: the list sorts the accounts, "Extrait" (or a double click) gives back the
// chosen account, "Fermer" nothing. The dialog grows with its window and remembers its rectangle.
#pragma once

#include <string>

#include "vizadu/ui/dialog_layout.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateDetailsGroupe = 430;

class CNumGroupeDetailsDlg : public vizui::ResizableDialog {
public:
    // mode 0 the group number, 1 the reference number.
    CNumGroupeDetailsDlg(CVedrinDoc& doc, int mode, std::string numero);
    std::string compte;  // after OK: the chosen account's number

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CVedrinDoc& m_doc;
    int m_mode;
    std::string m_numero;
};

}  // namespace vfilter
