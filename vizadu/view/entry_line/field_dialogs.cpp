/*
 * Runs the modal dialogs behind field help on the entry line: piece numbering, entry state,
 * account type, account order and the discount texts. Each Run function fills its dialog from the
 * document and from the field's current text, then shows it through RunDialog. On OK it writes the
 * result back into the document and into the field with SetFieldText. After a cancel, the focus
 * returns to the field itself. After OK, the piece, state and account-type runners move to the
 * next usable field, while order and discount texts keep the focus on their own field either way.
 * Each returns the dialog's result.
 */
#include "vizadu/view/entry_line/field_dialogs.h"

#include <cstdlib>

#include "platform/base/cformat.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/blocks.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/view/entry_line/account_type_dlg.h"
#include "vizadu/view/entry_line/discount_texts_dlg.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

// Uses of an account number that keep its type: entries name it, another account has it as group.
constexpr int kUsageGroupe = 1, kUsageEcritures = 4;
// These are the four state bits the state dialog owns; every other bit of an entry's flags is kept
// as it is.
constexpr std::uint32_t kMasqueEtat = kEcrOuverture | kEcrBouclement | kEcrReouverture | kEcrClotureTVA;
// This table and kBitsEtat pair up by index. Note that the regularisation box maps to
// kEcrReouverture.
constexpr int kBoitesEtat[] = {kEtatOuverture, kEtatBouclement, kEtatClotureTVA, kEtatRegularisation};
constexpr std::uint32_t kBitsEtat[] = {kEcrOuverture, kEcrBouclement, kEcrClotureTVA, kEcrReouverture};

// A runModal hook, when set, replaces DoModal.
int RunDialog(ui::Dialog& dialog, const FieldHelpHooks& hooks)
{
    return hooks.runModal ? hooks.runModal(dialog) : dialog.DoModal();
}

}  // namespace

CNopieceDlg::CNopieceDlg() : ui::Dialog(TemplateOf(kTemplatePiece)) {}

bool CNopieceDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // The numbering controls follow the propose box as it stands after the base init.
    EnableNumbering();
    return true;
}

void CNopieceDlg::DoDataExchange(ui::DataExchange& dx)
{
    // DDX_Check works on ints, so the bools pass through copies and are written back only when
    // saving.
    int proposeBox = propose ? 1 : 0, alwaysBox = always ? 1 : 0, restartBox = restart ? 1 : 0;
    ui::DDX_Check(dx, kPieceProposer, proposeBox);
    ui::DDX_Check(dx, kPieceToujours, alwaysBox);
    ui::DDX_Check(dx, kPieceRepartir, restartBox);
    ui::DDX_Text(dx, kPieceNumero, next);
    ui::DDX_Text(dx, kPieceIncrement, increment);
    if (dx.SaveAndValidate()) {
        propose = proposeBox != 0;
        always = alwaysBox != 0;
        restart = restartBox != 0;
    }
}

void CNopieceDlg::EnableNumbering()
{
    const bool on = IsDlgButtonChecked(kPieceProposer) != 0;
    for (int id : {158, 159, kPieceNumero, kPieceIncrement, kPieceToujours, kPieceRepartir})
        if (ui::Window* control = GetDlgItem(id)) control->EnableWindow(on);
}

bool CNopieceDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (ui::LowWord(wParam) == kPieceProposer && ui::HighWord(wParam) == ui::BN_CLICKED) {
        EnableNumbering();
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

// The dialog edits the public flags member, which OnOK rewrites.
CEcrStDlg::CEcrStDlg() : ui::Dialog(TemplateOf(kTemplateEtat)) {}

bool CEcrStDlg::OnInitDialog()
{
    // An entry both opening and closing shows as closing.
    const bool closing = (flags & kEcrBouclement) != 0;
    for (std::size_t i = 0; i < std::size(kBoitesEtat); ++i) {
        // Example: flags holding opening and closing check only the closing box.
        const bool on = (flags & kBitsEtat[i]) != 0 && (!closing || kBitsEtat[i] == kEcrBouclement);
        CheckDlgButton(kBoitesEtat[i], on ? 1 : 0);
    }
    return true;
}

bool CEcrStDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    if (ui::HighWord(wParam) == ui::BN_CLICKED && id >= kEtatOuverture && id <= kEtatRegularisation) {
        // The four states exclude each other; clicking the checked one leaves a plain entry.
        const bool on = IsDlgButtonChecked(id) == 0;
        // Every box is cleared except the clicked one, which takes on. So at most one state box
        // stays checked.
        for (int box : kBoitesEtat) CheckDlgButton(box, box == id && on ? 1 : 0);
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CEcrStDlg::OnOK()
{
    // Only the mask bits are replaced. EndDialog is called directly, without the base OnOK.
    flags &= ~kMasqueEtat;
    for (std::size_t i = 0; i < std::size(kBoitesEtat); ++i)
        if (IsDlgButtonChecked(kBoitesEtat[i])) flags |= kBitsEtat[i];
    EndDialog(ui::IDOK);
}

// The priority is closing, then opening, then VAT closure, then reopening. The closing and opening
// letters come from the document's state; a plain entry gets an empty string.
std::string LettreEtat(const CVedrinDoc& doc, std::uint32_t flags)
{
    if (flags & kEcrBouclement) return std::string(1, doc.Etat().lettreBouclement);
    if (flags & kEcrOuverture) return std::string(1, doc.Etat().lettreOuverture);
    if (flags & kEcrClotureTVA) return "T";
    if (flags & kEcrReouverture) return "R";
    return std::string();
}

int RunPieceNumbering(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    CEntryRoad& road = doc.EntryRoad();
    CNopieceDlg dialog;
    dialog.next = road.GetPieceAutoValeur();
    dialog.increment = road.GetPieceAutoPas();
    dialog.propose = (doc.Options().options & kOptionSansPieceAuto) == 0;
    dialog.always = (doc.Etat().optionsSaisie & kSaisieToujoursIncrementer) != 0;
    dialog.restart = (doc.Etat().optionsSaisie & kSaisieRepartirPiece) != 0;
    const int result = RunDialog(dialog, hooks);
    if (result != ui::IDOK) {
        line.FocusField(entryline::kChampPiece);
        return result;
    }
    // SetPieceAuto runs while the auto value is still the old one with the new step; the dialog's
    // next number is set only after it.
    road.SetPieceAutoValeur(road.GetPieceAutoValeur(), dialog.increment);
    road.SetPieceAuto(road.Saisie().ecriture);
    road.SetPieceAutoValeur(dialog.next, dialog.increment);
    line.SetFieldText(entryline::kChampPiece, plat::FormatC("%u", dialog.next));
    std::uint32_t& options = doc.Options().options;
    // The option bit is inverted: a set bit means no proposal.
    options = dialog.propose ? options & ~kOptionSansPieceAuto : options | kOptionSansPieceAuto;
    std::uint32_t& entry = doc.Etat().optionsSaisie;
    entry &= ~(kSaisieToujoursIncrementer | kSaisieRepartirPiece);
    if (dialog.always) entry |= kSaisieToujoursIncrementer;
    if (dialog.restart) entry |= kSaisieRepartirPiece;
    // The road is given only the two numbering bits of the entry options.
    road.SetOptionsNumerotation(entry & (kSaisieToujoursIncrementer | kSaisieRepartirPiece));
    doc.SetModifiedFlag(true);
    line.FocusField(line.NextField(entryline::kChampPiece, false));
    return result;
}

int RunEntryStatus(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    Ecriture& entry = doc.EntryRoad().Saisie().ecriture;
    CEcrStDlg dialog;
    // The field's letter is what the line will store: the dialog starts from it.
    std::uint32_t flags = entry.flags;
    // The letter typed in the field overrides the stored flags, so the dialog opens on what the
    // line will store.
    doc.ParseCodeSaisie(flags, line.GetFieldText(entryline::kChampStatut));
    dialog.flags = flags;
    const int result = RunDialog(dialog, hooks);
    if (result != ui::IDOK) {
        line.FocusField(entryline::kChampStatut);
        return result;
    }
    // Only the state bits come from the dialog.
    entry.flags = (entry.flags & ~kMasqueEtat) | (dialog.flags & kMasqueEtat);
    line.SetFieldText(entryline::kChampStatut, LettreEtat(doc, entry.flags));
    line.FocusField(line.NextField(entryline::kChampStatut, false));
    return result;
}

int RunAccountType(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    // The type the field shows, on the account the chart's line types.
    Compte account;
    account.Clear();
    ParseCompteTypeText(doc, doc.TextesCourants(), line.GetFieldText(kChampPlanType), account);
    const std::string number = line.GetFieldText(kChampPlanNumero);
    // With an empty number there are no usages. The bits tell whether entries name the account and
    // whether it groups others.
    const int usages = number.empty() ? 0 : GetUsagesCompte(doc, number);
    CTypeCompteDlg dialog;
    dialog.flags = account.flags;
    dialog.partner = account.mirrorPartner;
    dialog.hasEntries = (usages & kUsageEcritures) != 0;
    dialog.groupOfOthers = (usages & kUsageGroupe) != 0;
    // The partner can be any detail account except the one on the line.
    for (const Compte* other : ComptesDuPlan(doc))
        if (other->IsDetail() && number != other->number) dialog.accounts.emplace_back(other->number);
    const int result = RunDialog(dialog, hooks);
    if (result != ui::IDOK) {
        line.FocusField(kChampPlanType);
        return result;
    }
    account.flags = dialog.flags;
    account.SetCompteMiroir(dialog.partner.c_str());
    line.SetFieldText(kChampPlanType, FormatCompteType(doc, doc.TextesCourants(), account));
    // SetFieldText is a program write and does not count as typing, so the line is marked dirty
    // here.
    line.Commit().SetEntryDirty();
    line.FocusField(line.NextField(kChampPlanType, false));
    return result;
}

int RunAccountOrder(CVedrinWdoDown& line, const FieldHelpHooks& hooks)
{
    COrdreCompteDlg dialog;
    // atoi turns a non-numeric text into 0.
    dialog.ordre = std::atoi(line.GetFieldText(kChampPlanOrdre).c_str());
    const int result = RunDialog(dialog, hooks);
    if (result == ui::IDOK) {
        line.SetFieldText(kChampPlanOrdre, plat::FormatC("%d", static_cast<int>(dialog.ordre)));
        line.Commit().SetEntryDirty();
    }
    line.FocusField(kChampPlanOrdre);
    return result;
}

int RunDiscountTexts(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks)
{
    std::vector<std::string>& texts = doc.Blocs().reglages.textes2;
    // The dialog edits a copy. The document's list is replaced only on OK and only when it
    // changed.
    std::vector<std::string> edited = texts;
    CListRabDlg dialog(edited);
    const int result = RunDialog(dialog, hooks);
    if (result == ui::IDOK) {
        if (edited != texts) {
            texts = std::move(edited);
            doc.SetModifiedKind(0);
        }
        // A negative or out-of-range selection leaves the field untouched.
        if (dialog.selected >= 0 && static_cast<std::size_t>(dialog.selected) < texts.size()) {
            line.SetFieldText(kChampTexteRabais, texts[static_cast<std::size_t>(dialog.selected)]);
            line.Commit().SetEntryDirty();
        }
    }
    line.FocusField(kChampTexteRabais);
    return result;
}

}  // namespace ventry
