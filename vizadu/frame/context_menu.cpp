#include "vizadu/frame/context_menu.h"

#include "platform/rc/module.h"
#include "platform/ui/menu.h"
#include "vizadu/document/budgets/budget_grid.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/presentations/statement_services.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

constexpr int kKindJournal = kind::kJournal;
constexpr int kKindPlan = kind::kPlan;
constexpr int kKindBalance = kind::kBalance;
constexpr int kPositionSeparateurExtraits = 12;
constexpr int kPositionExtraits = 13;
constexpr int kPositionJournalDansResume = 1;

// "Extrait du compte " with its final blank, then the number.
std::string TexteExtrait(const std::string& number)
{
    std::string text = rc::LoadString(kIdsExtraitDuCompte);
    if (text.empty() || text.back() != ' ') text += ' ';
    return text + number;
}

// The "Extrait du compte" items of the row's real accounts from position on: the multiple-entry
// placeholder (0xFF) and the none placeholder (0xFE) are no accounts.
void AjouteExtraits(ui::Menu& menu, LigneCliquee& row, int position)
{
    if (!vedrin_compte_est_special(row.copie.debitAccount) && row.copie.debitAccount[0] != 0) {
        row.compteDebit = row.copie.debitAccount;
        menu.InsertMenu(position++, 0, ID_RIGHT_EXTRDEBIT, TexteExtrait(row.compteDebit));
    }
    if (!vedrin_compte_est_special(row.copie.creditAccount) && row.copie.creditAccount[0] != 0) {
        row.compteCredit = row.copie.creditAccount;
        menu.InsertMenu(position, 0, ID_RIGHT_EXTRCREDIT, TexteExtrait(row.compteCredit));
    }
}

// The account of a number copied into the row, looked up again in the chart: false when there is none.
bool CopieCompte(CVedrinDoc& doc, const std::string& number, LigneCliquee& row)
{
    const Compte* account = number.empty() ? nullptr : CompteMapGet(doc.GetVizadu(), number.c_str());
    if (account == nullptr) return false;
    row.compte.Assign(*account);
    return true;
}

// An extract line: the entry (a detail copy stands for the entry above it), its twin in the books and
// the counter account, unless the extract shows natures or its account is unknown.
bool FetchExtractLine(CVedrinDoc& doc, int line, LigneCliquee& row)
{
    const std::vector<Ecriture*>& lines = doc.LignesExtrait();
    const int index = doc.PresentationEtat().extrait.ouverture ? line - 1 : line;
    if (index < 0 || index >= static_cast<int>(lines.size())) return false;
    Ecriture* entry = lines[static_cast<std::size_t>(index)];
    if (entry != nullptr && (entry->flags & kEcrCopiePossedee) != 0 && index > 0)
        entry = lines[static_cast<std::size_t>(index) - 1];
    if (entry == nullptr) return false;
    row.ecriture = entry;
    row.ecritureJournal = const_cast<Ecriture*>(entry->GetOriginal());
    row.copie.Assign(*entry);
    row.notFromOtherProgram = (entry->flags & kEcrMaskProgrammes) == 0;
    const std::string own = doc.GetCompteExtrait();
    if (doc.IsExtraitNature() || CompteMapGet(doc.GetVizadu(), own.c_str()) == nullptr) return true;
    if (entry->GetCompte2()[0] != 0) {
        row.contrepartie = entry->GetCompte2();
        row.counterAccountKnown = true;
        return true;
    }
    row.contrepartie = own == entry->debitAccount ? entry->creditAccount : entry->debitAccount;
    row.counterAccountKnown = !vedrin_compte_est_special(row.contrepartie.c_str()) &&
                              CompteMapGet(doc.GetVizadu(), row.contrepartie.c_str()) != nullptr;
    if (!row.counterAccountKnown) row.contrepartie.clear();
    return true;
}

// A row of a table built as a cell grid: an account row opens the accounts' pop-up, an entry row the
// one of the summaries' entries (its account copied, or cleared when it has none).
bool FetchGridRow(CVedrinDoc& doc, int kindShown, int line, LigneCliquee& row)
{
    const std::vector<LigneGrille>& rows = doc.PresentationEtat().grille.lignes;
    auto at = [&rows](int n) { return n >= 0 && n < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(n)] : nullptr; };
    const LigneGrille* grid = at(line);
    if (grid == nullptr) return false;
    if (grid->genre == LigneGrille::kCompte) {
        row.changeable = false;
        if (!CopieCompte(doc, grid->compte, row)) return false;
        row.menu = kPopupCompte;
        return true;
    }
    if (grid->genre != LigneGrille::kEcriture) return false;
    const LigneGrille* entryRow = grid;
    if (entryRow->ecriture == nullptr && kindShown == kind::kBalanceJournal) entryRow = at(line + 1);
    if (entryRow == nullptr || entryRow->ecriture == nullptr) return false;
    row.ecriture = const_cast<Ecriture*>(entryRow->ecriture);
    row.copie.Assign(*entryRow->ecriture);
    row.notFromOtherProgram = (entryRow->ecriture->flags & kEcrMaskProgrammes) == 0;
    if (!CopieCompte(doc, entryRow->compte, row)) row.compte.Clear();
    row.menu = kPopupResTVA;
    return true;
}

// A row of the budgets: an account row gives its account, a totals row no menu, any other row
// (the empty and title rows) none; the rows of the cost centres' budgets (modes 2 and 3) give no menu.
bool FetchBudgetRow(CVedrinDoc& doc, int kindShown, int line, bool canEditPresentation, LigneCliquee& row)
{
    const int mode = doc.Params().budget.o.m_nMode;
    if ((kindShown == kind::kBudget || kindShown == kind::kBudgetPeriodes) && (mode == 2 || mode == 3)) return false;
    const std::vector<LigneBudget>& rows = doc.ChartState().budgets.grille.lignes;
    if (line < 0 || line >= static_cast<int>(rows.size())) return false;
    const LigneBudget& budget = rows[static_cast<std::size_t>(line)];
    if (budget.genre == LigneBudget::kTotal || budget.genre == LigneBudget::kTotalCentres) return false;
    row.changeable = canEditPresentation;
    if (budget.genre != LigneBudget::kCompte || !CopieCompte(doc, budget.cle, row)) row.compte.Clear();
    row.menu = kPopupCompte;
    return true;
}

}  // namespace

bool FetchClickedObject(CVedrinDoc& doc, int line, int column, bool municipal, bool canEditPresentation,
                        LigneCliquee& row)
{
    const int kindShown = doc.GetPresentationKind();
    row = LigneCliquee{};
    row.line = line;
    row.premiere = row.derniere = line;
    // The road already excuses the programs' own entries while the file lets them change: such a line
    // is changeable, never deletable without that excuse.
    int first = line, last = line;
    const int check = doc.EntryRoad().CheckSuppressionLigne(line, &first, &last);
    row.changeable = row.deletable = check == 0;
    switch (kindShown) {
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
        if (!CopieCompte(doc, lines[static_cast<std::size_t>(line)]->number, row)) return false;
        row.menu = kPopupCompte;
        return true;
    }
    case kind::kCompte:
        row.menu = kPopupExtrait;
        return FetchExtractLine(doc, line, row);
    case kind::kBilan:
    case kind::kPP: {
        row.changeable = false;
        const Compte* account = pres::GetCompteAtCell(doc, line, column);
        if (account == nullptr || !CopieCompte(doc, account->number, row)) return false;
        row.menu = kPopupCompte;
        return true;
    }
    case kind::kBilanNMC:
    case kind::kTachesNMC:
    case kind::kCompChange:
    case kind::kResumePer:
    case kind::kResumeTVA:
    case kind::kBalanceJournal:
    case kind::kAnalyt:
        return FetchGridRow(doc, kindShown, line, row);
    case kind::kCompteResultat: {
        const std::vector<LigneGrille>& rows = doc.PresentationEtat().grille.lignes;
        if (line < 0 || line >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(line)].genre != LigneGrille::kCompte)
            return false;
        return FetchGridRow(doc, kindShown, line, row);
    }
    case kind::kBudget:
    case kind::kBudgetPeriodes:
    case kind::kBudgetNMC:
        return FetchBudgetRow(doc, kindShown, line, canEditPresentation, row);
    case kind::kQuant: {
        // The quantities: an account row gives its account, any other row none; the pop-up opens.
        row.changeable = canEditPresentation;
        const std::vector<LigneGrille>& rows = doc.PresentationEtat().grille.lignes;
        if (line < 0 || line >= static_cast<int>(rows.size())) return false;
        const LigneGrille& grid = rows[static_cast<std::size_t>(line)];
        if (grid.genre != LigneGrille::kCompte || !CopieCompte(doc, grid.compte, row)) row.compte.Clear();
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
    if (doc.GetPresentationKind() == kind::kBalanceJournal && row.menu == kPopupResTVA && row.ecriture != nullptr) {
        // The journal balance names the entry's accounts in place of "Montre dans le journal".
        out->DeletePosition(kPositionJournalDansResume);
        out->InsertMenu(kPositionJournalDansResume, rc::MF_SEPARATOR, 0, {});
        AjouteExtraits(*out, row, kPositionJournalDansResume + 1);
        return out;
    }
    if (row.menu != kPopupJournal || row.ecriture == nullptr) return out;

    if (multipleOpen) out->DeletePosition(kPositionSeparateurExtraits);
    else AjouteExtraits(*out, row, kPositionExtraits);
    int first = row.line, last = row.line;
    if (doc.EntryRoad().GetMultipleBounds(doc.Selection(), row.line, &first, &last) == 0) {
        row.premiere = first;
        row.derniere = last;
    }
    return out;
}

}  // namespace frame
