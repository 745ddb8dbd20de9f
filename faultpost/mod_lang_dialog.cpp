/*
 * Maps a language code to a string-id offset, then uses that offset to load strings and to retitle
 * a dialog's controls.
 */
#include "faultpost/mod_lang_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

void CModLangDialog::SetLanguage(const std::string& code) {
    const std::string upper = Upper(code);
    // An unknown code leaves m_nOffset as it was, which is 0 unless it was set before.
    if (upper == "DEU" || upper == "DE")
        m_nOffset = 100;
    else if (upper == "ENG" || upper == "EN")
        m_nOffset = 200;
}

std::string CModLangDialog::LoadString(int id) const {
    const int full = GetStringId(id);
    // A full id of 0 gives an empty text without a resource lookup.
    return full == 0 ? std::string() : rc::LoadString(full);
}

void CModLangDialog::TranslateDialog(ui::Dialog& dialog, const TranslationPair* table) const {
    if (m_nOffset == 0)
        return;
    for (const TranslationPair* pair = table; pair->controlId != 0; ++pair)
        dialog.SetDlgItemText(pair->controlId, LoadString(pair->stringId));
}
