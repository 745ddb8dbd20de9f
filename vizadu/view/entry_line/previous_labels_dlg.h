// "Liste des libellés de l'année précédente" (438): the labels carried over from the previous year,
// which the entry line's completion offers with this year's, edited in place; this year's labels are
// listed beside them for reference. OK writes the list back; a label edited into another collapses
// with it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/ui/dialog.h"

namespace ventry {

inline constexpr int kTemplateLibellesPrecedents = 438;
inline constexpr int kListePrecedents = 117, kListeAnnee = 122, kChampLibelleRepris = 101;
inline constexpr int kBoutonSupprimer = 161, kBoutonToutSupprimer = 164, kQuestionToutSupprimer = 163;

// The previous-year labels: the text and the value it carries.
using LibellesPrecedents = std::map<std::string, std::uintptr_t>;

class CLibellesLastDlg : public ui::Dialog {
public:
    CLibellesLastDlg(LibellesPrecedents& previous, const std::set<std::string>& thisYear);
    // Asks the question of "Supprimer toute la liste" (a message box unless set): true for yes.
    std::function<bool(const std::string& question)> confirm;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void ApplySelection();
    void OnEdit();
    void DeleteSelected();
    void DeleteAll();

    LibellesPrecedents& m_previous;
    const std::set<std::string>& m_thisYear;
    bool m_editing = false;  // the edit field is being filled from the list
};

}  // namespace ventry
