// The languages an accounting file keeps its chart and its texts in (up to five, independent of the
// interface language): which are in use, which one is shown, and their names and codes. The table
// itself is the document's; this is its behaviour.
#pragma once

#include <string>

#include "vizadu/document/core/blocks.h"

class CVedrinDoc;
namespace ui {
class ComboBox;
class Window;
}

namespace vapp {

// The name of standard language 0 (French), 1 (German) or 2 (English) in the interface's resources.
std::string GetStandardLanguageName(int standard);
// "fr", "de" or "en" for the standard languages; "??" for any other index.
std::string GetLangueIsoCode(int standard);

class CLangueTable {
public:
    static constexpr int kEntries = 5;

    explicit CLangueTable(DocLangues& table) : t_(table) {}

    // The standard language's name for standards 0 to 2, else the custom name; empty at or beyond the count.
    std::string GetName(int i) const;
    std::int32_t IsActive(int i) const { return t_.entrees[Slot(i)].active; }
    std::int32_t GetStandard(int i) const { return t_.entrees[Slot(i)].standard; }
    std::int32_t GetCount() const { return t_.nombre; }
    std::int32_t GetCurrent() const { return t_.courante; }
    std::int32_t GetTextType() const { return t_.typeTexte; }

    void SetName(int i, const std::string& name) { t_.entrees[Slot(i)].nom = name; }
    void SetActive(int i, std::int32_t value) { t_.entrees[Slot(i)].active = value; }
    void SetStandard(int i, std::int32_t value) { t_.entrees[Slot(i)].standard = value; }
    void SetCurrent(std::int32_t i) { t_.courante = i; }
    void SetTextType(std::int32_t value) { t_.typeTexte = value; }
    // Stores the count; a current language at or beyond it becomes the last one.
    void SetCount(std::int32_t n);
    // Steps to the next language in use, after the last back to the first.
    void NextLangue();
    // The current language goes back to the last one in use when it lies beyond.
    void ClampCurrent();

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
    DocLangues& t_;
};

// Fills the combo with the names of the document's languages in use and selects the current one.
// With one language the combo has no selection and is disabled, with the dialog's items whose ids
// end with 0 in `ids`. Answers the current language.
int FillLangueCombo(DocLangues& table, ui::ComboBox& combo, ui::Window& dialog, const int* ids);

}  // namespace vapp
