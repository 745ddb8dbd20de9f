// The licence agreement: the lines of [LICENSETEXT] in a read-only box, and "Suivant >" only while
// the box that accepts them is ticked. The page remembers the box between its visits in one run.
#pragma once

#include <string>
#include <vector>

#include "install/wizard_page.h"

namespace inst {

class LicencePage : public WizardPage {
public:
    enum : int { kText = 101, kUnused = 1009, kAccept = 1010, kNext = 134 };

    LicencePage(InstallApp& app, const std::vector<std::string>& lines);

    bool accepted = false;  // the state of the box at the last visit

    bool OnInitDialog() override;

protected:
    void OnBack() override;

private:
    void Leave(int result);
    const std::vector<std::string>& lines_;
};

// The text of the box: each line preceded by a line break.
std::string LicenceText(const std::vector<std::string>& lines);

}  // namespace inst
