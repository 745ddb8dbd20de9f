#include "vizadu/view/entry_line/template_lists.h"

#include "platform/ui/lists.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_words.h"

namespace ventry {

std::string LigneChoixModele(const CEcritTemplate& modele)
{
    return modele.GetName() + '\t' + vizui::GetCtrlDigitShortcut(modele.m_raccourci) + '\t' + modele.m_libelle;
}

std::string LigneListeModele(const CVedrinDoc& doc, const CEcritTemplate& modele)
{
    std::string montant = " ";
    if (modele.m_montant != 0) FormatMontant(doc, modele.m_montant, montant, -1, true);
    std::string line = modele.GetName();
    for (const std::string& part : {vizui::GetCtrlDigitShortcut(modele.m_raccourci), modele.m_debit, modele.m_credit,
                                    modele.m_piece, modele.m_libelle, montant, modele.m_centre})
        line += '\t' + part;
    return line;
}

bool CodeCommencePar(const std::string& code, const std::string& typed)
{
    return vizui::StartsWithFolded(code, 0, typed, 0);
}

void RemplitListeModeles(ui::ListBox& list, const CIDObList& modeles, const std::string& typed, bool filtrer,
                         const std::function<std::string(const CEcritTemplate&)>& ligne)
{
    list.ResetContent();
    for (CIDObject* record : modeles) {
        auto* modele = dynamic_cast<CEcritTemplate*>(record);
        if (modele == nullptr) continue;
        if (filtrer && !typed.empty() && !CodeCommencePar(modele->GetName(), typed)) continue;
        const int at = list.AddString(ligne(*modele));
        list.SetItemData(at, reinterpret_cast<ui::LPARAM>(modele));
    }
    if (typed.empty()) return;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (CodeCommencePar(list.GetText(i), typed)) {
            list.SetCurSel(i);
            return;
        }
    }
}

CEcritTemplate* ModeleDeLigne(const ui::ListBox& list, int index)
{
    if (index < 0 || index >= list.GetCount()) return nullptr;
    return reinterpret_cast<CEcritTemplate*>(list.GetItemData(index));
}

}  // namespace ventry
