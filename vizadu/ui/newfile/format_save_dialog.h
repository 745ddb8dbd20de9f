// The save-format dialog: the user picks the file format in which Save As writes the books, the
// current one or an older one that older program versions read, and sees for each what the saved
// file will lose or why the books cannot be written in it. In viewing mode it only shows the
// consequences and its OK button reads "Fermer".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/dialog.h"
#include "vizadu/ui/dialog_expander.h"

class CVedrinDoc;
namespace newfile {
class FormatSaveLists;
}

namespace vizui {

inline constexpr int kFormatSaveTemplate = 1571;

enum FormatSaveControl : int {
    kFormatList = 177,           // the formats
    kFormatExplanation = 162,
    kFormatIcon = 159,
    kFormatVitalLabel = 165,
    kFormatVitalList = 117,      // vital information lost, or the causes
    kFormatOtherLabel = 166,
    kFormatOtherList = 122,      // non-vital information lost
    kFormatMarker = 158,         // the collapsed dialog ends here
    kFormatTemplateVersion = 164,
    kFormatTemplateLost = 163,
    kFormatTemplateRefused = 169,
    kFormatTemplateCauses = 167,
    kFormatTemplateVital = 168,
    kFormatTemplateClose = 150,
};

rc::DialogTemplate FormatSaveTemplate();

class CFormatSaveDlg : public ui::Dialog {
public:
    explicit CFormatSaveDlg(ui::Window* owner = nullptr);
    ~CFormatSaveDlg() override;

    CVedrinDoc* m_pDoc = nullptr;     // set before the dialog runs; not owned
    int m_bViewOnly = 0;
    std::uint16_t m_minVersion = 0;
    std::uint16_t m_chosenVersion = 0;  // the result

    bool OnInitDialog() override;
    bool IsExpanded() const { return expander_.IsExpanded(); }

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    void ShowConsequences();

    std::unique_ptr<newfile::FormatSaveLists> lists_;
    CDlgExpander expander_;
    ui::Rect vitalRect_, stretchedRect_;  // list 117 in its place and stretched over list 122, pixels
};

}  // namespace vizui
