/*
 * Runs template choice on the entry line. A loop opens either the full list or the compact choice,
 * depending on a bit in the document's entry options. Both dialogs share the filter and the
 * selected line through the document's memo, so switching or reopening keeps them. The chosen
 * template is applied to the line.
 */
#include "vizadu/view/entry_line/template_commands.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/entry/template_apply.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/template_choice.h"
#include "vizadu/view/entry_line/template_list_dialog.h"

namespace ventry {

bool ChoisitModele(CVedrinDoc& doc, CVedrinWdoDown& line)
{
    DocLibellesModeles& memo = doc.Blocs().libellesModeles;
    std::uint32_t& flags = doc.Etat().optionsSaisie;
    for (;;) {
        int result = 0;
        CEcritTemplate* choisi = nullptr;
        if ((flags & entryline::kSaisieListeModelesDabord) != 0) {
            CEcrModListDlg list(doc);
            list.m_bDblClic = true;
            list.m_bFiltrer = memo.filtrer;
            list.m_nSel = memo.selection;
            result = list.DoModal();
            memo.filtrer = list.m_bFiltrer;
            memo.selection = list.m_nSel;
            choisi = list.m_pModele;
        } else {
            CEcrModChoixDlg choice(doc);
            choice.filtrer = memo.filtrer;
            choice.selection = memo.selection;
            result = choice.DoModal();
            memo.filtrer = choice.filtrer;
            memo.selection = choice.selection;
            choisi = choice.choisi;
        }
        // Switching flips the document's bit, so the other dialog also opens first on later calls.
        if (result == kResultatAutreListe) {
            flags ^= entryline::kSaisieListeModelesDabord;
            continue;
        }
        if (result != ui::IDOK || choisi == nullptr) {
            // On cancel the focus returns to the field that had it, or to the label field when no
            // field id is set.
            line.FocusField(line.GetFocusedFieldId() > 0 ? line.GetFocusedFieldId() : kChampLibelle);
            return false;
        }
        return line.ApplyTemplate(*choisi);
    }
}

void DefinitModeles(CVedrinDoc& doc)
{
    // Definition mode without the compact switch; the result is not used.
    CEcrModListDlg list(doc);
    list.m_bDefinition = true;
    list.m_bSansReduire = true;
    list.DoModal();
}

}  // namespace ventry
