// The warnings of the chart checks at open: the VAT codes whose account is incorrect (dialog 1561),
// and the group accounts that were repaired (dialog 1565, headed by the message that says what was
// done). Each lists its items and has an OK button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kWrnTvaCodesTemplate = 1561;
inline constexpr int kWrnGroupsTemplate = 1565;

enum ChartWarningControl : int {
    kChartWarningIcon = 158,
    kChartWarningHeading = 159,
    kChartWarningList = 117,
};

rc::DialogTemplate WrnTvaCodesTemplate();
rc::DialogTemplate WrnGroupsTemplate();

class CChartWarningDlg : public ui::Dialog {
public:
    // The lines to list; heading: the text of control 159 (empty leaves the template's).
    CChartWarningDlg(rc::DialogTemplate dialogTemplate, std::vector<std::string> lines, std::string heading,
                     ui::Window* owner = nullptr);
    bool OnInitDialog() override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    std::vector<std::string> lines_;
    std::string heading_;
};

// "Les codes TVA suivants ont des numéros de compte incorrects :" with the codes' names.
class CWrnTVACodesDlg : public CChartWarningDlg {
public:
    explicit CWrnTVACodesDlg(std::vector<std::string> codes, ui::Window* owner = nullptr)
        : CChartWarningDlg(WrnTvaCodesTemplate(), std::move(codes), {}, owner)
    {
    }
};

// The accounts ("number   title"), headed by message 43024 or 43025 (0: no heading).
class CWrnGrpSelfDlg : public CChartWarningDlg {
public:
    CWrnGrpSelfDlg(std::vector<std::string> accounts, int messageId, ui::Window* owner = nullptr);
};

}  // namespace vizui
