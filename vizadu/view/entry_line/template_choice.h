// "Ecritures modèles" (1554), the compact choice of an entry template: the templates by code, shortcut
// and label, filtered or searched by the typed code; OK gives the chosen template, "Agrandir" ends with
// 116 so that the caller opens the full list on the same line.
#pragma once

#include "vizadu/ui/dialog_layout.h"
#include "vizadu/view/entry_line/template_lists.h"

class CEcritTemplate;
class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateChoixModele = 1554;

class CEcrModChoixDlg : public vizui::ResizableDialog {
public:
    explicit CEcrModChoixDlg(CVedrinDoc& doc);

    int filtrer = 0;                     // the "Filtrer" box
    int selection = -1;                  // in: the line to select; out: the line at "Agrandir"
    CEcritTemplate* choisi = nullptr;    // out: the template chosen with OK

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Remplit();
    void MetAJourOK();

    CVedrinDoc& m_doc;
    unsigned m_messageTouches = 0;
};

}  // namespace ventry
