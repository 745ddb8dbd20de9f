// The document's plan-language table.
#include "vizadu/app/plan_languages.h"

#include "platform/rc/module.h"
#include "platform/ui/lists.h"

namespace vapp {

namespace {
constexpr int kStrFirstStandardLanguage = 56020;  // "Français\nFRA", then German and English
}

std::string GetStandardLanguageName(int standard)
{
    // The names have consecutive string ids from kStrFirstStandardLanguage, and only the text
    // before '\n' is kept: "Français\nFRA" gives "Français"; a text without '\n' is kept whole.
    const std::string text = rc::LoadString(kStrFirstStandardLanguage + standard);
    return text.substr(0, text.find('\n'));
}

std::string GetLangueIsoCode(int standard)
{
    constexpr const char* kCodes[] = {"fr", "de", "en"};
    return standard >= 0 && standard < 3 ? kCodes[standard] : "??";
}

std::string CLangueTable::GetName(int i) const
{
    // Both the stored count and kEntries bound the index, so a count above 5 still never reads
    // past the five entries.
    if (i < 0 || i >= t_.nombre || i >= kEntries) return {};
    const DocLangues::Entree& e = t_.entrees[Slot(i)];
    return e.standard >= 0 && e.standard <= 2 ? GetStandardLanguageName(e.standard) : e.nom;
}

void CLangueTable::SetCount(std::int32_t n)
{
    t_.nombre = n;
    // A count of 3 with current 4 makes it 2; a count of 0 leaves it at -1.
    if (t_.courante >= n) t_.courante = n - 1;
}

void CLangueTable::NextLangue()
{
    // With 3 languages, current 2 wraps to 0; a zero count changes nothing.
    if (t_.nombre > 0) t_.courante = (t_.courante + 1) % t_.nombre;
}

void CLangueTable::ClampCurrent()
{
    if (t_.courante > t_.nombre - 1) t_.courante = t_.nombre - 1;
}

int FillLangueCombo(DocLangues& table, ui::ComboBox& combo, ui::Window& dialog, const int* ids)
{
    const CLangueTable languages(table);
    for (int i = 0; i < languages.GetCount() && i < CLangueTable::kEntries; ++i) combo.AddString(languages.GetName(i));
    if (languages.GetCount() > 1) {
        combo.SetCurSel(languages.GetCurrent());
        return languages.GetCurrent();
    }
    combo.SetCurSel(-1);
    combo.EnableWindow(false);
    // The id list stops at its first 0; a null list disables no items.
    for (const int* id = ids; id != nullptr && *id != 0; ++id)
        if (ui::Window* item = dialog.GetDlgItem(*id)) item->EnableWindow(false);
    return languages.GetCurrent();
}

}  // namespace vapp
