/*
 * Lets the user pick the analytic centre that receives one part of a distribution, with its share
 * and its text. FillCentres builds the list from the document's centres, skipping any that are not
 * analytic or are manual, the code being distributed, and targets already taken (but for the part
 * being changed), and keeps only those the filter text matches. EnableOk then allows OK only with
 * a selected line and outside read-only mode. Each change of the filter refills the list, except
 * while m_initialising is set during setup. OnOK refuses a share of zero and writes the chosen
 * centre's id back into cible.
 */
#include "vizadu/ui/structure/cost_centre_part_dialog.h"

#include <algorithm>

#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/text_words.h"
#include "vizadu/ui/data_exchange_helpers.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

namespace {

constexpr int kErrPartNulle = 41332;
constexpr AnchorPair kAnchorsPart[] = {{kPartListe, 10}, {162, 12}, {kPartValeur, 12}, {kPartPourcent, 12}, {163, 12},
                                       {kPartTexte, 14}, {ui::IDOK, 3}, {ui::IDCANCEL, 3}, {57670, 3}, {0, 0}};

// A centre passes when the filter is empty or ContainsWordStart finds it in the centre's code or
// in its label.
bool PasseFiltrePart(const CCentreCharge& centre, const std::string& filtre)
{
    return filtre.empty() || ContainsWordStart(centre.GetCode(), filtre) || ContainsWordStart(centre.GetLibelle(), filtre);
}

}  // namespace

CCenterPartDlg::CCenterPartDlg(CVedrinDoc& doc) : ui::Dialog(ProgramDialog(kTemplatePart)), m_doc(doc) {}

bool CCenterPartDlg::OnInitDialog()
{
    // Until the end of setup, OnCommand ignores filter notifications, so the list is filled only
    // once, by the call below.
    m_initialising = true;
    ui::Dialog::OnInitDialog();
    InitDialogLayout(*this, m_layout, kAnchorsPart);
    if (modification) SetWindowText(GetDlgItemText(kPartTitreModification));
    // The percent sign is shown only when the caller edits a percent distribution.
    ShowDlgItem(kPartPourcent, pourcent);
    FillCentres();
    EnableOk();
    m_initialising = false;
    return true;
}

void CCenterPartDlg::DoDataExchange(ui::DataExchange& dx)
{
    DDX_FloatChecked(dx, kPartValeur, part, 6, true);
    ui::DDX_Text(dx, kPartTexte, texte);
}

void CCenterPartDlg::FillCentres()
{
    ui::ListBox* list = GetListBox(kPartListe);
    if (list == nullptr) return;
    list->ResetContent();
    for (const CIDObject* object : m_doc.Listes().centres) {
        const auto* centre = dynamic_cast<const CCentreCharge*>(object);
        if (centre == nullptr || centre->kind != CCentreCharge::kAnalyse || centre->manuel != 0) continue;
        const std::uint16_t id = centre->GetId();
        if (id == distribue) continue;
        // dejaPris holds every line's target, the changed part's own included, so without this
        // test a part being changed could not keep its centre.
        const bool own = modification && id == cible;
        if (!own && std::find(dejaPris.begin(), dejaPris.end(), id) != dejaPris.end()) continue;
        if (!PasseFiltrePart(*centre, m_filtre)) continue;
        const int index = list->AddString(centre->GetCode() + "\t" + centre->GetLibelle());
        // The centre's id is kept as item data, and OnOK reads it back from the selected line.
        list->SetItemData(index, id);
        // After each refill the incoming target is selected again, if the filter still shows it,
        // rather than the line the user last clicked.
        if (id == cible) list->SetCurSel(index);
    }
}

void CCenterPartDlg::EnableOk()
{
    const ui::ListBox* list = GetListBox(kPartListe);
    EnableDlgItem(ui::IDOK, !lectureSeule && list != nullptr && list->GetCurSel() >= 0);
}

bool CCenterPartDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam), code = ui::HighWord(wParam);
    if (id == kPartFiltre && code == ui::EN_CHANGE) {
        // Ignored during OnInitDialog; after that, each keystroke refills the list and rechecks
        // OK.
        if (m_initialising) return true;
        m_filtre = GetDlgItemText(kPartFiltre);
        FillCentres();
        EnableOk();
        return true;
    }
    if (id == kPartListe && code == ui::LBN_SELCHANGE) {
        EnableOk();
        return true;
    }
    // A double click on a centre moves the focus to the share and selects its whole text, ready to
    // be typed over.
    if (id == kPartListe && code == ui::LBN_DBLCLK) {
        if (ui::Edit* share = GetEdit(kPartValeur)) {
            GotoDlgCtrl(share);
            share->SetSel(0, -1);
        }
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CCenterPartDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // Only a share of exactly zero is refused here; the warning leaves the dialog open with the
    // share selected.
    if (part == 0.0f) {
        ui::AfxMessageBox(rc::LoadString(kErrPartNulle), ui::MB_OK | ui::MB_ICONWARNING);
        if (ui::Edit* share = GetEdit(kPartValeur)) {
            GotoDlgCtrl(share);
            share->SetSel(0, -1);
        }
        return;
    }
    const ui::ListBox* list = GetListBox(kPartListe);
    if (list == nullptr || list->GetCurSel() < 0) return;
    // The id stored by FillCentres comes back through the item data and is narrowed to the 16 bits
    // it was built from.
    cible = static_cast<std::uint16_t>(list->GetItemData(list->GetCurSel()));
    EndDialog(ui::IDOK);
}

}  // namespace vizui
