// "Groupes de matières" (185), of the municipal mode: the document's account natures edited in place
// (add, modify, delete, filter, search, the language of the titles, export and import as text) and,
// below the list, the nature groups' prefixes, the groups the checks cover and the depth, with the
// problems the checks find. The list changes take effect at once; "Fermer" ends with IDOK and leaves
// the prefixes, groups and depth in the members for the caller to store; the close box and Escape end
// with IDCANCEL.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/document/chart/natures.h"
#include "vizadu/ui/dialog_layout.h"

namespace ui {
class ListView;
}

namespace frame {

inline constexpr int kTemplateNatures = 185;
inline constexpr int kTemplateImportNatures = 202;

// The codes joined by ", ", stopped by ", ..." once the text has 130 characters.
std::string JoinListe(const std::vector<std::string>& codes);
// What "Création auto..." could create: for every nature with a point whose part before it is not a
// nature, that part, mapped to the smallest part after the point found for it.
std::vector<std::pair<std::string, std::string>> GetNaturesAutomatiques(CVedrinDoc& doc);

class CNatDlg : public vizui::ResizableDialog {
public:
    explicit CNatDlg(CVedrinDoc& doc);

    std::array<std::string, kGroupesNatures> m_strPrefixe;
    std::array<int, kGroupesNatures> m_bControleGroupe{};
    int m_nProfondeur = 1;         // 0 for depth 3, 1 for depth 4
    bool m_listeModifiee = false;  // the nature list was changed, whatever the end

    bool MatchFiltre(const CNatureCompte& nature, const std::string& text) const;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    ui::ListView& List() const;
    CNatureCompte* Nature(int row) const;
    void FillList();
    void SetRow(int row, const CNatureCompte& nature);
    void SelectRow(int row);
    void ShowSelection();
    void UpdateCount();
    void UpdateButtons();
    void UpdateSearchButtons();
    bool CodeExiste(const std::string& code) const;
    void MsgCodeExiste();
    CNatureCompte* FindNatureSemblable() const;
    void CheckProblemes();
    void OnSelection(const ui::NMLISTVIEW& change);
    void OnAjouter();
    void OnModifier();
    void OnSupprimer();
    void OnSupprimerTout();
    void OnCopierLibelle();
    void OnFiltre();
    void OnChercher(bool suivant);
    void OnLangue();
    void OnExporter();
    void OnImporter();
    void OnCreationAuto();
    void OnFermer();

    CVedrinDoc& m_doc;
    int m_nLangue = 0;
    CNatureCompte* m_pNatureFiltree = nullptr;
    int m_nSel = -1;
    bool m_bSelEnCours = false;
    std::string m_strFiltre;
    std::string m_strFormatNombre;
};

}  // namespace frame
