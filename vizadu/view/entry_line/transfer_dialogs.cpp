/*
 * Runs the dialogs that decide where entries are moved or copied: a plain confirmation for the
 * pre-entered entries, a journal choice for one clicked entry, and a journal choice for every
 * entry of the shown journal. Both journal choices fill their list through FillJournalList, which
 * stores each journal's number as the item's data, and read that number back through
 * SelectedJournal when OK is pressed. The caller sets the public in-fields before DoModal,
 * OnInitDialog shows them, and OnOK writes the out-fields only once its checks pass. An empty list
 * closes a journal choice as cancelled before the user sees it.
 */
#include "vizadu/view/entry_line/transfer_dialogs.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/dialog_expander.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kListeJournaux = 117;
constexpr int kEntete = 158;
constexpr int kTitreCopie = 159;
constexpr int kQuestionCopie = 162;
constexpr int kTexteCopie = 162;
constexpr int kEnteteCopie = 150;
constexpr int kLabelDateTransfert = 163, kDateTransfert = 101, kLabelPieceTransfert = 164, kPieceTransfert = 102;
constexpr int kFrontiere = 165, kLabelSupp = 166, kSupp = 103;
constexpr int kRadioFiltrees = 111, kRadioToutes = 112;
constexpr int kIdsJournalManquant = 41253;
constexpr std::size_t kNomJournalMax = 40;

// The journal of the selected item, or false when none is selected.
bool SelectedJournal(ui::Dialog& dialog, std::int16_t& journal)
{
    auto* list = dialog.GetListBox(kListeJournaux);
    // No selection (GetCurSel below zero) gives false, so the caller shows the missing-journal
    // error instead of reading the data of item -1.
    if (list == nullptr || list->GetCurSel() < 0) return false;
    journal = static_cast<std::int16_t>(list->GetItemData(list->GetCurSel()));
    return true;
}

void SelectJournal(ui::Dialog& dialog, std::int16_t journal)
{
    auto* list = dialog.GetListBox(kListeJournaux);
    if (list == nullptr) return;
    // Selects the last item whose data matches the journal. With no match the selection is left
    // unchanged, except in a one-item list, which is selected anyway so that OK works at once.
    for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<std::int16_t>(list->GetItemData(i)) == journal) list->SetCurSel(i);
    if (list->GetCount() == 1) list->SetCurSel(0);
}

}  // namespace

CTransEcritProvDlg::CTransEcritProvDlg(bool copy) : ui::Dialog(TemplateOf(IDD_TRANS_ECRIT_PROV)), m_bCopie(copy) {}

bool CTransEcritProvDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // A copy uses the same template, but takes its caption and heading from two other texts of
    // that template.
    if (m_bCopie) {
        SetWindowText(GetDlgItemText(kTitreCopie));
        SetDlgItemText(kEntete, GetDlgItemText(kQuestionCopie));
    }
    return true;
}

void FillJournalList(const CVedrinDoc& doc, ui::Window& dialog, int listId, std::int16_t except, bool withPresaisie)
{
    // The cast gives null when the item is missing or is not a list box, and then nothing is
    // filled.
    auto* list = dynamic_cast<ui::ListBox*>(dialog.GetDlgItem(listId));
    if (list == nullptr) return;
    const CDocJournals& journals = const_cast<CVedrinDoc&>(doc).Journaux();
    for (int i = 0; i < journals.GetJournalCount(); ++i) {
        std::string name;
        std::int16_t number = 0;
        journals.GetJournalAt(i, name, number);
        // The excluded journal (the source, or the journal shown) and any journal that
        // IsJournalAccessible refuses are skipped, so the origin is not offered as a target.
        if (number == except || !journals.IsJournalAccessible(number)) continue;
        list->SetItemData(list->AddString(name), number);
    }
    // The pre-entered entries come last, with kJournalPresaisie as their data. Callers leave them
    // out when the shown journal is already that one.
    if (withPresaisie)
        list->SetItemData(list->AddString(rc::LoadString(IDS_PRE_ENTERED_ENTRIES)), kJournalPresaisie);
}

CTransEDlg::CTransEDlg(const CVedrinDoc& doc) : ui::Dialog(TemplateOf(IDD_TRANS_E)), m_doc(doc)
{
    // A double-click on a journal acts like OK.
    OnControl(kListeJournaux, ui::LBN_DBLCLK, [this] { OnOK(); });
}

bool CTransEDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    FillJournalList(m_doc, *this, kListeJournaux, m_journalSource, m_journalCourant != kJournalPresaisie);
    auto* list = GetListBox(kListeJournaux);
    // With no possible target the dialog ends as cancelled right away.
    if (list == nullptr || list->GetCount() == 0) {
        EndDialog(ui::IDCANCEL);
        return true;
    }
    SelectJournal(*this, m_journalPropose);
    // This must be set before the first call to DateDemandee just below, because that call reads
    // it.
    m_bHorsExercice = !IsDateInExercice(m_doc, m_dateEcriture);
    std::string source;
    const_cast<CVedrinDoc&>(m_doc).Journaux().GetJournalLabel(m_journalSource, source);
    // The heading text holds a placeholder that receives the source journal's label. A copy takes
    // its template from text 150 instead.
    SetDlgItemText(kEntete, plat::FormatText(GetDlgItemText(m_bCopie ? kEnteteCopie : kEntete), {source}));
    if (m_bCopie) SetWindowText(GetDlgItemText(kTexteCopie));
    if (DateDemandee()) {
        ShowDlgItem(kLabelDateTransfert, true);
        ShowDlgItem(kDateTransfert, true);
        // The date field starts empty, so a date has to be typed. OnOK checks it before closing.
        SetDlgItemText(kDateTransfert, "");
    }
    if (m_bCopie) {
        ShowDlgItem(kLabelPieceTransfert, true);
        ShowDlgItem(kPieceTransfert, true);
        SetDlgItemText(kPieceTransfert, m_textePiece);
    }
    // The extra text is offered only when it was requested and a date is asked as well. Otherwise
    // the flag is cleared, so OnOK returns an empty m_texteSupp, and the dialog shrinks up to
    // kFrontiere.
    if (!(m_bTexteSupp && DateDemandee())) {
        m_bTexteSupp = false;
        ShowDlgItem(kLabelSupp, false);
        ShowDlgItem(kSupp, false);
        vizui::ShrinkDialogToItem(*this, kFrontiere);
    }
    return true;
}

void CTransEDlg::OnOK()
{
    if (DateDemandee()) {
        std::int32_t day = 0;
        // A non-zero result keeps the dialog open, and m_dateEcriture changes only after a date
        // passes the check.
        if (vapp::GetDlgItemDateChecked(m_doc, *this, kDateTransfert, {}, &day) != 0) return;
        m_dateEcriture = day;
    }
    std::int16_t journal = 0;
    if (!SelectedJournal(*this, journal)) {
        vizui::ErrorDialog(kIdsJournalManquant);
        return;
    }
    // Both fields take the chosen journal, so the next opening preselects it.
    m_journalCourant = m_journalPropose = journal;
    // The piece field speaks for every copy, also of an entry dated outside the year.
    m_textePiece = m_bCopie ? GetDlgItemText(kPieceTransfert) : std::string();
    m_texteSupp = m_bTexteSupp ? GetDlgItemText(kSupp) : std::string();
    EndDialog(ui::IDOK);
}

CTransjDlg::CTransjDlg(const CVedrinDoc& doc) : ui::Dialog(TemplateOf(IDD_TRANSJ)), m_doc(doc) {}

bool CTransjDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // Without an active filter, the "filtered entries" radio is disabled and the choice is forced
    // to all entries (1).
    if (!m_filtreActif) {
        EnableDlgItem(kRadioFiltrees, false);
        m_nChoix = 1;
    }
    CheckRadioButton(kRadioFiltrees, kRadioToutes, m_nChoix == 1 ? kRadioToutes : kRadioFiltrees);
    std::string name = m_nomJournal;
    // Names longer than 40 characters are cut. For example, a 45-character name shows as its first
    // 40 characters followed by "...".
    if (name.size() > kNomJournalMax) name = name.substr(0, kNomJournalMax) + "...";
    SetDlgItemText(kEntete, plat::FormatText(GetDlgItemText(kEntete), {name}));
    FillJournalList(m_doc, *this, kListeJournaux, m_journalCourant, m_journalCourant != kJournalPresaisie);
    auto* list = GetListBox(kListeJournaux);
    if (list == nullptr || list->GetCount() == 0) {
        EndDialog(ui::IDCANCEL);
        return true;
    }
    SelectJournal(*this, m_journalCible);
    // Each radio caption's placeholder receives its count of entries.
    SetDlgItemText(kRadioFiltrees, plat::FormatText(GetDlgItemText(kRadioFiltrees), {m_nFiltrees}));
    SetDlgItemText(kRadioToutes, plat::FormatText(GetDlgItemText(kRadioToutes), {m_nTotal}));
    return true;
}

void CTransjDlg::OnOK()
{
    std::int16_t journal = 0;
    if (!SelectedJournal(*this, journal)) {
        vizui::ErrorDialog(kIdsJournalManquant);
        return;
    }
    m_journalCible = journal;
    // The radio is read at OK: "all" gives 1, otherwise 0.
    m_nChoix = IsDlgButtonChecked(kRadioToutes) == ui::BST_CHECKED ? 1 : 0;
    EndDialog(ui::IDOK);
}

}  // namespace ventry
