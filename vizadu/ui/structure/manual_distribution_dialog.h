// "Répartition manuelle" (1604): one entry's own distribution of its amount over analytic centres, in
// parts or in percent, kept as a hidden distribution code of the document that only this entry uses.
// The dialog edits copies of the lines; OK hands them to the code (and puts a new code into the
// document's list), Cancel leaves it as it was. "Codes" cancels and asks the caller for the list of
// codes again.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/dialog.h"

class CCentreCharge;
class CVedrinDoc;

namespace vizui {

inline constexpr int kTemplateRepartitionManuelle = 1604;
enum RepartitionControl : int {
    kRepTotal = 103, kRepParts = 111, kRepPourcent = 112, kRepListe = 122, kRepAjouter = 161, kRepModifier = 164,
    kRepSupprimer = 162, kRepCodes = 163, kRepTitreModification = 158,
};
// The code every manual distribution carries.
inline constexpr const char* kCodeRepartitionManuelle = "$$$$";

class CRepManuelDlg : public ui::Dialog {
public:
    // centre: a new code made by the caller (existing false) or one of the document's list; not owned.
    CRepManuelDlg(CVedrinDoc& doc, CCentreCharge& centre, bool existing);
    ~CRepManuelDlg() override;

    bool BackToCodes() const { return m_backToCodes; }
    // The part editor runs modally through this (DoModal unless set).
    std::function<int(ui::Dialog&)> runModal;

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnOK() override;

private:
    struct Ligne;
    int AddLigne(Ligne& ligne);
    void EditPart(bool modify);
    void Supprime();
    void EnableButtons();

    CVedrinDoc& m_doc;
    CCentreCharge& m_centre;
    bool m_existing;
    bool m_readOnly = false;
    bool m_backToCodes = false;
    std::vector<std::unique_ptr<Ligne>> m_lignes;
};

// Percent shares total 100 when their sum, each share taken to the hundredth, is exactly 100.00.
bool PartsFontCent(const std::vector<float>& shares);

}  // namespace vizui
