// The language page: the languages of [LANGUAGELIST] in a list, the one of the preselected letter (or
// of the system's language) chosen, the page's own texts taken from the chosen line. Each line is
// "language number, letter, entry text, OK text, Cancel text, caption, prompt".
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace inst {

class InstallApp;

class LanguagePage : public ui::Dialog {
public:
    enum : int { kPrompt = 124, kList = 128 };

    // systemLanguage: the primary language number of the system (12 French, 7 German, 9 English).
    LanguagePage(InstallApp& app, const std::vector<std::string>& lines, char preselected, int systemLanguage);

    // The chosen letter after the page: 0 after Cancel.
    char Letter() const { return letter_; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    const std::vector<std::string>& lines_;
    std::string letters_;
    char letter_;
    int systemLanguage_;
};

// The primary language number of the system, from its locale variables (LC_ALL, LC_MESSAGES, LANG):
// 7 German, 9 English, 12 French, 0 unknown.
int SystemPrimaryLanguage();

}  // namespace inst
