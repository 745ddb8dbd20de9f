// "Liste des textes pour rabais" (1556), F2 on the discount text of the entry line: the texts kept
// with the books that name the discount of a payment, added, changed and deleted; OK writes them back
// in alphabetical order and tells which one was chosen.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace ventry {

inline constexpr int kTemplateRabais = 1556;
inline constexpr int kRabaisTexte = 101, kRabaisListe = 117;
inline constexpr int kRabaisAjouter = 5, kRabaisModifier = 4, kRabaisSupprimer = 3;

class CListRabDlg : public ui::Dialog {
public:
    explicit CListRabDlg(std::vector<std::string>& texts);
    int selected = -1;  // after OK: the index chosen in the written list, -1 for none

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Add();
    void Modify();
    void Delete();
    void SelectionToText();

    std::vector<std::string>& m_texts;
};

}  // namespace ventry
