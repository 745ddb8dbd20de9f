/*
 * Creates a chart account from a dialog. OnInitDialog fills the category, group, closing, VAT,
 * currency and order combos from the document. Every edit of the number or the title goes through
 * OnNumeroChange, which enables OK only for a free, non-empty number with a title and then
 * proposes defaults. The defaults come from CategorieDefaut and the document's neighbour proposal,
 * but a combo the user has picked from stays as chosen, as the four flags set in the constructor
 * record. OnOK builds a Compte from the fields, inserts it through the engine and leaves the
 * resulting number in numero.
 */
#include "vizadu/view/entry_line/account_creation_dlg.h"

#include <map>

#include "platform/base/cformat.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

// Flags that leave an account usable as closing account.
constexpr std::uint32_t kFlagsBouclementAdmis = 0x00100000 | 0x00200000;

// Selects the item whose data is value; false (selection unchanged) when there is none.
bool SelectData(ui::ComboBox* combo, ui::LPARAM value)
{
    // A null combo simply finds nothing and answers false.
    for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i)
        if (combo->GetItemData(i) == value) {
            combo->SetCurSel(i);
            return true;
        }
    return false;
}

// Selects the account item of that number.
void SelectCompte(ui::ComboBox* combo, const std::string& number)
{
    for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i)
        if (number == reinterpret_cast<const Compte*>(combo->GetItemData(i))->number) {
            combo->SetCurSel(i);
            return;
        }
}

// The order of the neighbour that ProposeCompteVoisin reads: the nearest account before the number
// that is not a title, or for a group the first detail account after it.
int OrdreVoisin(const std::string& number, const std::vector<Compte*>& chart)
{
    int order = 0;
    for (std::size_t i = 0; i < chart.size(); ++i) {
        const Compte* a = chart[i];
        // Title accounts are skipped entirely, both as stopping points and as sources of an order.
        if (a->IsTitre()) continue;
        // Walks the chart in its order and stops at the first non-title account whose number sorts
        // after the given one, answering the order last seen.
        if (number.compare(a->number) < 0) return order;
        order = a->order;
        // For a group, the order of the first detail account after it replaces the group's own
        // order.
        if (a->IsGroupe())
            for (std::size_t j = i + 1; j < chart.size(); ++j)
                if (chart[j]->IsDetail()) {
                    order = chart[j]->order;
                    break;
                }
    }
    // A number sorting after every account answers 0; the order items run from 1 to 9, so
    // SelectData finds none and the order selection stays as it was.
    return 0;
}

}  // namespace

std::uint16_t CategorieDefaut(const std::string& number, const std::vector<Compte*>& chart)
{
    // An empty number gets no proposal and answers 0.
    if (number.empty()) return 0;
    std::map<std::uint16_t, int> counts;
    for (const Compte* a : chart)
        if (!a->IsTitre() && std::string(a->number).size() == number.size() && a->number[0] == number[0])
            ++counts[a->category];
    std::uint16_t best = 0;
    int most = 0;
    // std::map visits categories in ascending order and only a strictly larger count wins, so a
    // tie goes to the smallest category value.
    for (const auto& [category, count] : counts)
        if (count > most) {
            best = category;
            most = count;
        }
    return best;
}

CCreeCompteDlg::CCreeCompteDlg(CVedrinDoc& doc) : ui::Dialog(TemplateOf(IDD_CREE_COMPTE)), m_doc(doc)
{
    // Each flag records a pick made by the user; UpdateDefaults then stops overriding that combo.
    OnControl(kCreeCategorie, ui::CBN_SELCHANGE, [this] { m_categorieChoisie = true; });
    OnControl(kCreeGroupe, ui::CBN_SELCHANGE, [this] { m_groupeChoisi = true; });
    OnControl(kCreeBoucle, ui::CBN_SELCHANGE, [this] { m_boucleChoisie = true; });
    OnControl(kCreeOrdre, ui::CBN_SELCHANGE, [this] { m_ordreChoisi = true; });
}

bool CCreeCompteDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    m_comptes = ComptesDuPlan(m_doc);
    SetDlgItemText(kCreeNumero, numero);
    // The length limit matches the check OnOK repeats.
    if (ui::Edit* field = GetEdit(kCreeNumero)) field->LimitText(static_cast<int>(kCreeNumeroMax));
    // The notice that the number is taken stands out in red.
    if (auto* notice = dynamic_cast<ui::Static*>(GetDlgItem(kCreeExiste))) notice->SetTextColour(ui::Rgb(255, 0, 0));
    const Vizadu* core = m_doc.GetVizadu();
    std::vector<std::uint16_t> categories{kCatActif, kCatPassif, kCatCharge, kCatProduit, kCatExploitation};
    if (core != nullptr && core->municipal) categories.insert(categories.end(), {0x4010, 0x2010, 0x1008});
    if (ui::ComboBox* combo = GetComboBox(kCreeCategorie))
        for (std::uint16_t category : categories)
            combo->SetItemData(combo->AddString(m_doc.GetCategorieTexte(category, false, false)), category);
    ui::ComboBox* groups = GetComboBox(kCreeGroupe);
    ui::ComboBox* closings = GetComboBox(kCreeBoucle);
    for (Compte* account : m_comptes) {
        const std::string designation = m_doc.GetCompteDesignation(account, false, 2);
        if (groups != nullptr && account->IsGroupe())
            groups->SetItemData(groups->AddString(designation), reinterpret_cast<ui::LPARAM>(account));
        // Only accounts with no flag outside the two admitted bits and no currency are offered as
        // closing accounts.
        if (closings != nullptr && (account->flags & ~kFlagsBouclementAdmis) == 0 && account->currency == 0)
            closings->SetItemData(closings->AddString(designation), reinterpret_cast<ui::LPARAM>(account));
    }
    if (ui::ComboBox* vat = GetComboBox(kCreeTVA)) {
        // A blank first item with data 0 lets the account have no VAT code; disabled codes are
        // left out.
        vat->SetItemData(vat->AddString(" "), 0);
        for (const CIDObject* record : m_doc.Listes().codesTVA) {
            const auto* code = dynamic_cast<const CTVACode*>(record);
            if (code != nullptr && (code->flags & CTVACode::kDesactive) == 0)
                vat->SetItemData(vat->AddString(code->GetName()), code->GetId());
        }
    }
    if (ui::ComboBox* currencies = GetComboBox(kCreeMonnaie)) {
        currencies->SetItemData(currencies->AddString(" "), 0);
        for (const CIDObject* currency : m_doc.Listes().monnaies)
            currencies->SetItemData(currencies->AddString(currency->GetName()), currency->GetId());
    }
    if (ui::ComboBox* orders = GetComboBox(kCreeOrdre))
        for (int order = 1; order <= 9; ++order) orders->SetItemData(orders->AddString(plat::FormatC("%d", order)), order);
    // Sets the OK state, the notice and the defaults for the initial number.
    OnNumeroChange();
    // Focus goes to the number when it is empty, otherwise to the title; answering false keeps
    // that focus.
    if (ui::Edit* field = GetEdit(numero.empty() ? kCreeNumero : kCreeTitre)) field->SetFocus();
    return false;
}

bool CCreeCompteDlg::TitreVide() const
{
    std::string title = GetDlgItemText(kCreeTitre);
    return vizui::TrimSpaces(title).empty();
}

bool CCreeCompteDlg::NumeroExiste(const std::string& number) const
{
    if (number.empty()) return false;
    Compte* found = nullptr;
    if (CompteMapFind(m_doc.GetVizadu(), number.c_str(), &found, false) == 0 && found != nullptr) return true;
    // The document stores new numbers without their trailing blanks.
    const std::size_t end = number.find_last_not_of(' ');
    // Only trailing spaces are cut: "411  " becomes "411", and a number made only of spaces
    // becomes empty and does not count.
    const std::string trimmed = end == std::string::npos ? std::string() : number.substr(0, end + 1);
    // The trimmed lookup applies only when the chart does not keep blanks in numbers and trimming
    // actually changed the number.
    return !m_doc.ChartState().numerosAvecBlancs && trimmed != number && !trimmed.empty() &&
           CompteMapFind(m_doc.GetVizadu(), trimmed.c_str(), &found, false) == 0 && found != nullptr;
}

void CCreeCompteDlg::OnNumeroChange()
{
    const std::string number = GetDlgItemText(kCreeNumero);
    const bool exists = NumeroExiste(number);
    EnableDlgItem(ui::IDOK, !number.empty() && !TitreVide() && !exists);
    if (ui::Window* notice = GetDlgItem(kCreeExiste)) notice->ShowWindow(exists);
    UpdateDefaults();
}

void CCreeCompteDlg::UpdateDefaults()
{
    const std::string number = GetDlgItemText(kCreeNumero);
    if (!m_categorieChoisie) SelectData(GetComboBox(kCreeCategorie), CategorieDefaut(number, m_comptes));
    // Once the user has picked a group, the closing account and the order are no longer proposed
    // either.
    if (m_groupeChoisi) return;
    std::string group, closing;
    std::uint16_t level = 0;
    // Without a neighbour proposal, group, closing and order keep their current selection.
    if (number.empty() || !m_doc.ProposeCompteVoisin(number, m_comptes, group, closing, level)) return;
    SelectCompte(GetComboBox(kCreeGroupe), group);
    if (!m_boucleChoisie) SelectCompte(GetComboBox(kCreeBoucle), closing);
    if (!m_ordreChoisi) SelectData(GetComboBox(kCreeOrdre), OrdreVoisin(number, m_comptes));
}

bool CCreeCompteDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    // An edit in either the number or the title re-runs the validation; everything else goes to
    // the base dialog.
    if (ui::HighWord(wParam) == ui::EN_CHANGE && (id == kCreeNumero || id == kCreeTitre)) {
        OnNumeroChange();
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CCreeCompteDlg::OnOK()
{
    const std::string number = GetDlgItemText(kCreeNumero);
    // Repeats the number checks plus the length limit; a failing number leaves the dialog open.
    if (number.empty() || NumeroExiste(number) || number.size() > kCreeNumeroMax) return;
    auto data = [this](int id) -> ui::LPARAM {
        const ui::ComboBox* combo = GetComboBox(id);
        // A combo with no selection gives 0: no group, no closing account, no VAT code, no
        // currency.
        return combo != nullptr && combo->GetCurSel() >= 0 ? combo->GetItemData(combo->GetCurSel()) : 0;
    };
    Compte record;
    record.Clear();
    record.SetNumero(number.c_str());
    m_doc.SetCompteTitre(record, GetDlgItemText(kCreeTitre));
    record.category = static_cast<std::uint16_t>(data(kCreeCategorie));
    if (const auto* group = reinterpret_cast<const Compte*>(data(kCreeGroupe))) record.SetGroupe(group->number);
    if (const auto* closing = reinterpret_cast<const Compte*>(data(kCreeBoucle))) record.SetBoucle(closing->number);
    record.vatCode = static_cast<std::uint16_t>(data(kCreeTVA));
    // An order of 1 is used when none is selected.
    record.order = static_cast<std::int16_t>(data(kCreeOrdre) != 0 ? data(kCreeOrdre) : 1);
    record.currency = static_cast<std::uint16_t>(data(kCreeMonnaie));
    Vizadu* core = m_doc.GetVizadu();
    int position = 0;
    // The engine's refusal (memory) leaves the chart as it was; the dialog closes as after a creation.
    if (core != nullptr && InsertCompte(m_doc, &core->comptes, &position, record, m_doc.ChartState().ordreUtilisateur, false) == 0) {
        m_doc.SetModifiedKind(1);
        // After an insertion, numero takes the number as the record holds it; after a refusal it
        // takes the typed number.
        numero = record.number;
    } else {
        numero = number;
    }
    EndDialog(ui::IDOK);
}

}  // namespace ventry
