// The language page.
#include "install/language_page.h"

#include <cstdlib>

#include "install/install_app.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "platform/rc/resources.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"

namespace inst {

// lines_ keeps a reference, so the caller's vector must outlive the page.
LanguagePage::LanguagePage(InstallApp& app, const std::vector<std::string>& lines, char preselected, int systemLanguage)
    : ui::Dialog(app.PageTemplate(134)), lines_(lines), letter_(preselected), systemLanguage_(systemLanguage)
{
    // OK is enabled only while some list entry is selected.
    OnControl(kList, ui::LBN_SELCHANGE, [this] { EnableDlgItem(ui::IDOK, GetListBox(kList)->GetCurSel() >= 0); });
}

bool LanguagePage::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    std::vector<std::string> texts;  // OK, Cancel, caption, prompt
    // The first pass takes the texts of the last complete line whose letter is 'F'. They serve
    // when no line matches below.
    for (const std::string& line : lines_) {
        const auto fields = SplitFields(line, ",");
        if (fields.size() >= 7 && !fields[1].empty() && fields[1][0] == 'F')
            texts.assign(fields.begin() + 3, fields.begin() + 7);
    }
    int chosen = -1;
    bool byLetter = false;
    ui::ListBox* list = GetListBox(kList);
    for (const std::string& line : lines_) {
        const auto fields = SplitFields(line, ",");
        if (fields.size() < 7)
            continue;  // a line without all its fields offers nothing
        const char letter = fields[1].empty() ? 0 : fields[1][0];
        if (!byLetter && (letter == letter_ || ParseLeadingInt(fields[0]) == systemLanguage_)) {
            // letters_ and the list grow together only for complete lines, so a list index is also
            // an index into letters_.
            chosen = static_cast<int>(letters_.size());
            byLetter = letter == letter_;
            texts.assign(fields.begin() + 3, fields.begin() + 7);
        }
        letters_ += letter;
        list->AddString(fields[2]);
    }
    // texts stays empty when neither pass found a complete line, and the template's own texts
    // remain.
    if (texts.size() == 4) {
        SetWindowText(texts[2]);
        SetDlgItemText(kPrompt, texts[3]);
        SetDlgItemText(ui::IDCANCEL, texts[1]);
        SetDlgItemText(ui::IDOK, texts[0]);
    }
    list->SetCurSel(chosen);
    if (chosen < 0) {
        // Without a match the letter falls back to 'F', and the user must pick an entry before OK.
        letter_ = 'F';
        EnableDlgItem(ui::IDOK, false);
    }
    return true;
}

void LanguagePage::OnOK()
{
    const int selected = GetListBox(kList)->GetCurSel();
    // With no valid selection OK does nothing and the page stays open.
    if (selected < 0 || selected >= static_cast<int>(letters_.size()))
        return;
    letter_ = letters_[static_cast<std::size_t>(selected)];
    EndDialog(ui::IDOK);
}

void LanguagePage::OnCancel()
{
    // A letter of 0 tells the caller the page was cancelled.
    letter_ = 0;
    EndDialog(ui::IDCANCEL);
}

int SystemPrimaryLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        // Only the first two letters count: "fr_FR.UTF-8" gives "fr", hence 12. The first variable
        // that is set decides, so LC_ALL=C gives 0 without looking at LANG.
        const std::string code = ToLowerAscii(std::string(value).substr(0, 2));
        return code == "de" ? 7 : code == "en" ? 9 : code == "fr" ? 12 : 0;
    }
    return 0;
}

}  // namespace inst
