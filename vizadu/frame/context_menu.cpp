#include "vizadu/frame/context_menu.h"

#include "platform/rc/module.h"
#include "platform/ui/menu.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

constexpr int kKindJournal = 0;
constexpr int kKindPlan = 1;
constexpr int kKindBalance = 2;
constexpr int kPositionSeparateurExtraits = 12;
constexpr int kPositionExtraits = 13;

// "Extrait du compte " with its final blank, then the number.
std::string TexteExtrait(const std::string& number)
{
    std::string text = rc::LoadString(kIdsExtraitDuCompte);
    if (text.empty() || text.back() != ' ') text += ' ';
    return text + number;
}

}  // namespace

bool FetchClickedObject(CVedrinDoc& doc, int line, bool municipal, bool canEditPresentation, LigneCliquee& row)
{
    const int kind = doc.GetPresentationKind();
    row = LigneCliquee{};
    row.line = line;
    row.premiere = row.derniere = line;
    // The deletion check decides both flags; the programs' own entries count as passed while the file
    // lets them change (the "changeable" side only).
    // The road already excuses the programs' own entries while the file lets them change: such a line
    // is changeable, never deletable without that excuse.
    int first = line, last = line;
    const int check = doc.EntryRoad().CheckSuppressionLigne(line, &first, &last);
    row.changeable = row.deletable = check == 0;
    switch (kind) {
    case kKindJournal: {
        if (!canEditPresentation) row.changeable = row.deletable = false;
        Ecriture* entry = doc.GetEcritureSelectionAt(line);
        if (entry == nullptr) return false;
        row.ecriture = entry;
        row.copie.Assign(*entry);
        row.notFromOtherProgram = (entry->flags & kEcrMaskProgrammes) == 0;
        row.deletable = row.deletable && row.notFromOtherProgram;
        row.menu = kPopupJournal;
        return true;
    }
    case kKindPlan: {
        row.changeable = canEditPresentation;
        const Vizadu* core = doc.GetVizadu();
        PtrList* list = doc.Selection();
        const Compte* account = nullptr;
        if (list != nullptr && line >= 0 && line < vedrin_liste_nombre(list))
            account = static_cast<const Compte*>(PtrListAt(list, line));
        else if (core != nullptr)
            account = GetCompteAtOrNull(core, line);
        if (account == nullptr) return false;
        row.compte.Assign(*account);
        row.menu = municipal ? kPopupCompteNMC : kPopupCompte;
        return true;
    }
    case kKindBalance: {
        // The trial balance keeps a copy of each account it shows: the account is looked up again
        // by that copy's number.
        row.changeable = false;
        const std::vector<Compte*>& lines = doc.ComptesTemp();
        if (line < 0 || line >= static_cast<int>(lines.size()) || lines[static_cast<std::size_t>(line)] == nullptr)
            return false;
        const Compte* account = CompteMapGet(doc.GetVizadu(), lines[static_cast<std::size_t>(line)]->number);
        if (account == nullptr) return false;
        row.compte.Assign(*account);
        row.menu = kPopupCompte;
        return true;
    }
    default: return false;
    }
}

std::unique_ptr<ui::Menu> BuildContextMenu(CVedrinDoc& doc, LigneCliquee& row, bool multipleOpen)
{
    // The language in use, unless its resources lack the menu.
    const rc::ModulePtr current = rc::CurrentModule();
    const rc::ModulePtr module = current && current->FindMenu(kMenuLigne) != nullptr ? current : rc::ProgramModule();
    if (!module) return nullptr;
    std::unique_ptr<ui::Menu> menu = ui::LoadMenu(*module, kMenuLigne);
    if (menu == nullptr || row.menu < 0 || row.menu >= menu->GetMenuItemCount()) return nullptr;
    ui::Menu* popup = menu->GetSubMenu(row.menu);
    if (popup == nullptr) return nullptr;
    std::unique_ptr<ui::Menu> out = popup->Clone();
    if (row.menu != kPopupJournal || row.ecriture == nullptr) return out;

    if (multipleOpen) {
        out->DeletePosition(kPositionSeparateurExtraits);
    } else {
        int position = kPositionExtraits;
        // The multiple-entry placeholder (0xFF) and the none placeholder (0xFE) are no accounts.
        if (!vedrin_compte_est_special(row.copie.debitAccount) && row.copie.debitAccount[0] != 0) {
            row.compteDebit = row.copie.debitAccount;
            out->InsertMenu(position++, 0, ID_RIGHT_EXTRDEBIT, TexteExtrait(row.compteDebit));
        }
        if (!vedrin_compte_est_special(row.copie.creditAccount) && row.copie.creditAccount[0] != 0) {
            row.compteCredit = row.copie.creditAccount;
            out->InsertMenu(position, 0, ID_RIGHT_EXTRCREDIT, TexteExtrait(row.compteCredit));
        }
    }
    int first = row.line, last = row.line;
    if (doc.EntryRoad().GetMultipleBounds(doc.Selection(), row.line, &first, &last) == 0) {
        row.premiere = first;
        row.derniere = last;
    }
    return out;
}

}  // namespace frame
