// The language of Faultpost's dialogs: an offset added to every string id (French 0, German 100,
// English 200) and the translation of a dialog's controls through a table of (control, string) pairs.
#pragma once

#include <string>

namespace ui {
class Dialog;
}

// One pair of a translation table; a table ends with a pair whose control id is 0.
struct TranslationPair {
    int controlId;
    int stringId;
};

class CModLangDialog {
public:
    virtual ~CModLangDialog() = default;

    // "DEU"/"DE" German, "ENG"/"EN" English, compared in upper case; any other code keeps French.
    void SetLanguage(const std::string& code);
    int GetStringId(int id) const { return id + m_nOffset; }
    // The string of GetStringId(id) from the program's resources.
    std::string LoadString(int id) const;
    // Sets each control of the table to its string in the chosen language; nothing for French, whose
    // texts the dialog templates hold already.
    void TranslateDialog(ui::Dialog& dialog, const TranslationPair* table) const;

    int m_nOffset = 0;
};
