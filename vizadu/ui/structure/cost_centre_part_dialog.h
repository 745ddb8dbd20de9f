// "Nouvelle part" (307): one part of a distribution: the analytic centre that receives it, chosen in
// a filtered list, its share and a text. A centre that already has a part is not offered again, but
// for the part being changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "vizadu/ui/dialog_layout.h"

class CVedrinDoc;

namespace vizui {

inline constexpr int kTemplatePart = 307;
enum PartControl : int {
    kPartFiltre = 103, kPartListe = 117, kPartValeur = 101, kPartPourcent = 158, kPartTexte = 102,
    kPartTitreModification = 159,
};

class CCenterPartDlg : public ui::Dialog {
public:
    explicit CCenterPartDlg(CVedrinDoc& doc);

    std::uint16_t distribue = 0;           // the code being distributed (never offered); 0 for a new one
    std::vector<std::uint16_t> dejaPris;   // targets that already have a part
    bool pourcent = false;
    bool lectureSeule = false;
    bool modification = false;
    // In: the part's target (0 for a new part), share and text; out: the choice.
    std::uint16_t cible = 0;
    float part = 0.0f;
    std::string texte;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnOK() override;

private:
    void FillCentres();
    void EnableOk();

    CVedrinDoc& m_doc;
    std::string m_filtre;
    bool m_initialising = false;
    DialogLayout m_layout{};
};

}  // namespace vizui
