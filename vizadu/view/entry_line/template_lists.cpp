/*
 * Builds and reads the template lists shared by the two template choices. LigneAlignee pads each
 * part with blanks, measured in the list's font, until it reaches the left edge of its heading
 * static. RemplitListeModeles stores each template's pointer as its line's item data, and
 * ModeleDeLigne reads it back.
 */
#include "vizadu/view/entry_line/template_lists.h"

#include <algorithm>

#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/lists.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_words.h"

namespace ventry {
namespace {

constexpr int kMargeListe = 2;  // pixels between the list's edge and its text

}  // namespace

std::vector<std::string> PartiesChoixModele(const CEcritTemplate& modele)
{
    return {modele.GetName(), vizui::GetCtrlDigitShortcut(modele.m_raccourci), modele.m_libelle};
}

std::vector<std::string> PartiesListeModele(const CVedrinDoc& doc, const CEcritTemplate& modele)
{
    // FormatMontant writes into montant only for a non-zero amount; otherwise the blank stays.
    std::string montant = " ";
    if (modele.m_montant != 0) FormatMontant(doc, modele.m_montant, montant, -1, true);
    return {modele.GetName(), vizui::GetCtrlDigitShortcut(modele.m_raccourci), modele.m_debit, modele.m_credit,
            modele.m_piece, modele.m_libelle, montant, modele.m_centre};
}

std::string LigneAlignee(const ui::Dialog& dialog, const ui::ListBox& list, const std::vector<std::string>& parts,
                         std::span<const int> headings)
{
    // Widths are measured from the list's left edge plus the margin. With list left 10 and heading
    // left 112, the target is 100, and blanks are appended until the line is at least 100 pixels
    // wide.
    const ui::FontMetrics& metrics = ui::CurrentFontMetrics();
    const int origin = list.GetRect().left + kMargeListe;
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        std::replace(part.begin(), part.end(), '\t', ' ');
        // The first part, and parts with no heading left, get no padding. A missing heading gives
        // a target of 0, leaving just one blank.
        if (i > 0 && i < headings.size()) {
            const ui::Window* heading = dialog.GetDlgItem(headings[i]);
            const int target = heading != nullptr ? heading->GetRect().left - origin : 0;
            // This blank is always added, so a part that already passed its heading stays apart
            // from the next one.
            line += ' ';
            while (metrics.TextWidth(list.GetFont(), line) < target) line += ' ';
        }
        line += part;
    }
    return line;
}

bool CodeCommencePar(const std::string& code, const std::string& typed)
{
    // Both texts are compared from position 0.
    return vizui::StartsWithFolded(code, 0, typed, 0);
}

void RemplitListeModeles(ui::ListBox& list, const CIDObList& modeles, const std::string& typed, bool filtrer,
                         const std::function<std::string(const CEcritTemplate&)>& ligne)
{
    list.ResetContent();
    for (CIDObject* record : modeles) {
        // Records that are not templates are skipped.
        auto* modele = dynamic_cast<CEcritTemplate*>(record);
        if (modele == nullptr) continue;
        if (filtrer && !typed.empty() && !CodeCommencePar(modele->GetName(), typed)) continue;
        const int at = list.AddString(ligne(*modele));
        list.SetItemData(at, reinterpret_cast<ui::LPARAM>(modele));
    }
    if (typed.empty()) return;
    // The search reads the displayed lines, which begin with the code. It stops at the first match
    // in the list's order; with no match the list keeps no selection.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (CodeCommencePar(list.GetText(i), typed)) {
            list.SetCurSel(i);
            return;
        }
    }
}

CEcritTemplate* ModeleDeLigne(const ui::ListBox& list, int index)
{
    // GetCurSel's -1 for no selection, like any index past the end, gives null.
    if (index < 0 || index >= list.GetCount()) return nullptr;
    return reinterpret_cast<CEcritTemplate*>(list.GetItemData(index));
}

}  // namespace ventry
