// The VAT pages of the new-file wizard: the method, the basis and periodicity of the statements, the
// rates used with the effective method, and the net tax rates or flat rates.
#include <algorithm>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/lifecycle/newfile/vat_setup.h"
#include "vizadu/ui/newfile/new_vizadu_wiz.h"
#include "vizadu/ui/newfile/page_layout.h"
#include "vizadu/ui/newfile/wizard_picture.h"

namespace vizui {

using newwiz::A;
using newwiz::Hidden;
using newwiz::kLeft;
using newwiz::kWidth;
namespace b = ui::build;

namespace {

constexpr int kStrEffective = 56081, kStrTauxNet = 56083, kStrSansTVA = 56084, kStrForfaitaire = 56085;
constexpr int kStrConvenues = 56086, kStrRecues = 56087;

// The six rows of the rate page: label, rate before, rate after.
struct RangeeTaux {
    int label, avant, apres;
};
// Each row lists the control ids of its label, its "before" edit and its "after" edit; Layout and
// DoDataExchange work through rows by index into this table.
constexpr RangeeTaux kRangees[6] = {{163, 101, 103}, {166, 102, 104}, {169, 105, 106},
                                    {170, 107, 108}, {178, 109, 110}, {181, 128, 129}};
constexpr int kEnteteAvant = 158, kEnteteApres = 162, kLabelTaux1 = 167, kLabelTaux = 168;
// Each row's "%" labels take these bases plus the row index. Example: row 3 uses 2003 and 2013.
constexpr int kPourcentAvant = 2000, kPourcentApres = 2010;  // the "%" after each rate

rc::DialogTemplate Page5Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Réglage de la TVA");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Selon quelle méthode décomptez-vous la TVA ?"), kLeft, 36, kWidth, 10));
    // DDX_Radio counts the buttons in template order from kPageRadio1, so the index follows this
    // order, not the ids: 0 effective, 1 net tax rate, 2 flat rates, 3 no VAT. This matches the
    // texts array in ShowExplanation.
    t.controls.push_back(b::AutoRadio(kPageRadio1, A("Méthode effective (utilise les codes TVA)"), kLeft, 52, kWidth, 12, true));
    t.controls.push_back(b::AutoRadio(kPageRadio3, A("Méthode avec taux de la dette fiscale nette (TDFN)"), kLeft, 66, kWidth, 12, false));
    t.controls.push_back(b::AutoRadio(kPageRadio5, A("Méthode avec taux forfaitaires (TaF)"), kLeft, 80, kWidth, 12, false));
    t.controls.push_back(b::AutoRadio(kPageRadio4, A("Pas de TVA"), kLeft, 94, kWidth, 12, false));
    t.controls.push_back(b::EditText(kPageEdit1, kLeft, 114, kWidth, 66, ui::ES_MULTILINE | ui::ES_READONLY));
    return t;
}

rc::DialogTemplate Page5_1Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Réglage de la TVA");
    t.controls.push_back(b::AutoRadio(kPageRadio1, A("Décompte selon les contre prestations convenues"), kLeft, 36, kWidth, 12, true));
    t.controls.push_back(b::AutoRadio(kPageRadio2, A("Décompte selon les contre prestations reçues"), kLeft, 50, kWidth, 12, false));
    t.controls.push_back(b::EditText(kPageEdit2, kLeft, 66, kWidth, 44, ui::ES_MULTILINE | ui::ES_READONLY));
    t.controls.push_back(b::GroupBox(ui::IDC_STATIC, A("Périodicité des décomptes TVA"), kLeft, 118, kWidth, 58));
    // This button starts a second group, so kPageRadio3 to kPageRadio5 give m_periodicite 0
    // monthly, 1 quarterly, 2 half-yearly, the order Resume prints.
    t.controls.push_back(b::AutoRadio(kPageRadio3, A("Mensuelle"), kLeft + 8, 132, 120, 12, true));
    t.controls.push_back(b::AutoRadio(kPageRadio4, A("Trimestrielle"), kLeft + 8, 146, 120, 12, false));
    t.controls.push_back(b::AutoRadio(kPageRadio5, A("Semestrielle"), kLeft + 8, 160, 120, 12, false));
    return t;
}

rc::DialogTemplate Page6Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Réglage de la TVA");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Quels taux de TVA utilisez-vous ?"), kLeft, 40, kWidth, 10));
    t.controls.push_back(b::AutoCheckBox(kPageCheck1, A("Taux TVA normal"), kLeft, 58, kWidth, 12));
    t.controls.push_back(b::AutoCheckBox(kPageCheck2, A("Taux TVA réduit"), kLeft, 74, kWidth, 12));
    t.controls.push_back(b::AutoCheckBox(kPageCheck3, A("Taux TVA pour prestations d'hébergement"), kLeft, 90, kWidth, 12));
    // Hidden: OnClick uses this text as the question asked when the normal rate is unchecked.
    t.controls.push_back(Hidden(b::LText(kPageHidden1, A("Vous êtes sûr que vous ne fournissez pas de prestations\net/ou marchandises sousmis au taux TVA normal ?"), kLeft, 170, kWidth, 20)));
    return t;
}

rc::DialogTemplate Page8Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Réglage de la TVA");
    t.controls.push_back(b::AutoRadio(kPageRadio1, A("Taux de TVA unique"), kLeft, 34, 110, 12, true));
    t.controls.push_back(b::AutoRadio(kPageRadio2, A("Plus d'un taux de TVA"), kLeft + 112, 34, 110, 12, false));
    t.controls.push_back(b::LText(kPageRateCount, A("Nombre de taux différents :"), kLeft, 52, 100, 10));
    t.controls.push_back(b::Combo(kPageCombo1, kLeft + 104, 50, 40, 80));
    t.controls.push_back(b::LText(kEnteteAvant, A("Ancien taux"), kLeft + 44, 70, 70, 10));
    t.controls.push_back(b::LText(kEnteteApres, A("Nouveau taux (actuellement en vigueur)"), kLeft + 124, 70, 100, 18));
    for (int row = 0; row < 6; ++row) {
        // The rows are 15 units apart from y 90, so row 5 sits at y 165.
        const int y = 90 + row * 15;
        const RangeeTaux& r = kRangees[row];
        t.controls.push_back(b::LText(r.label, A("Taux :"), kLeft, y + 2, 42, 10));
        t.controls.push_back(b::EditText(r.avant, kLeft + 44, y, 40, 13));
        t.controls.push_back(b::LText(kPourcentAvant + row, "%", kLeft + 86, y + 2, 10, 10));
        t.controls.push_back(b::EditText(r.apres, kLeft + 124, y, 40, 13));
        t.controls.push_back(b::LText(kPourcentApres + row, "%", kLeft + 166, y + 2, 10, 10));
    }
    // These hidden labels are only sources for the first row's label text, which Layout switches
    // between them.
    t.controls.push_back(Hidden(b::LText(kLabelTaux1, "Taux 1 :", 0, 0, 10, 8)));
    t.controls.push_back(Hidden(b::LText(kLabelTaux, "Taux :", 0, 0, 10, 8)));
    return t;
}

}  // namespace

// ---- Page 5

CNewPage5::CNewPage5(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page5Template(), kPictureTVA)
{
    for (int id : {kPageRadio1, kPageRadio3, kPageRadio5, kPageRadio4}) OnControl(id, ui::BN_CLICKED, [this] { ShowExplanation(); });
}

void CNewPage5::DoDataExchange(ui::DataExchange& dx) { ui::DDX_Radio(dx, kPageRadio1, m_choix); }

bool CNewPage5::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    // m_choix is pushed into the buttons first, because ShowExplanation reads them back with
    // UpdateData(true).
    UpdateData(false);
    ShowExplanation();
    return true;
}

void CNewPage5::ShowExplanation()
{
    UpdateData(true);
    constexpr int texts[] = {kStrEffective, kStrTauxNet, kStrForfaitaire, kStrSansTVA};
    // The index is clamped to 0..3, so with no button checked (-1) the first explanation is shown.
    SetDlgItemText(kPageEdit1, rc::LoadString(static_cast<unsigned>(texts[std::clamp(m_choix, 0, 3)])));
}

int CNewPage5::OnWizardNext()
{
    if (!UpdateData(true)) return -1;
    w.m_methodeTVA = m_choix;
    // Quarterly (1) is proposed by default, and half-yearly (2) for the net tax rate method.
    // CNewPage5_1 uses this proposal only when the method has changed.
    w.m_periodicite = 1;
    const bool effective = m_choix == newfile::kMethodeEffective;
    const bool netTax = m_choix == newfile::kMethodeTauxNet || m_choix == newfile::kMethodeForfaitaire;
    // Example: flat rates (2) turn on the net rates page, turn off the rates and deductions pages,
    // and keep the statements page on.
    SetPageActive(kPageTauxTVA, effective);
    SetPageActive(kPageDeductions, effective);
    SetPageActive(kPageTauxNets, netTax);
    SetPageActive(kPageDecompteTVA, m_choix != newfile::kSansTVA);
    if (m_choix == newfile::kMethodeTauxNet) w.m_periodicite = 2;
    return 0;
}

// ---- Page 5_1

CNewPage5_1::CNewPage5_1(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page5_1Template(), kPictureTVA)
{
    // Only the basis buttons change the explanation; the periodicity buttons have no handler and
    // are read on Next.
    for (int id : {kPageRadio1, kPageRadio2}) OnControl(id, ui::BN_CLICKED, [this] {
            UpdateData(true);
            ShowExplanation();
        });
}

void CNewPage5_1::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Radio(dx, kPageRadio1, m_base);
    ui::DDX_Radio(dx, kPageRadio3, m_periodicite);
}

void CNewPage5_1::ShowExplanation()
{
    SetDlgItemText(kPageEdit2, rc::LoadString(static_cast<unsigned>(m_base == 0 ? kStrConvenues : kStrRecues)));
}

bool CNewPage5_1::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    // The first display uses the method's proposed periodicity.
    m_periodicite = w.m_periodicite;
    UpdateData(false);
    ShowExplanation();
    return true;
}

bool CNewPage5_1::OnSetActive()
{
    // The method's proposal replaces the user's periodicity only when the method changed.
    if (w.m_methodeTVA != methodeEntree_) m_periodicite = w.m_periodicite;
    // The method is remembered so a later return with the same method keeps the user's
    // periodicity.
    methodeEntree_ = w.m_methodeTVA;
    UpdateData(false);
    ShowExplanation();
    return true;
}

int CNewPage5_1::OnWizardNext()
{
    if (!UpdateData(true)) return -1;
    // m_base 1 means payments received, the case Resume prints as "contre-prestations reçues".
    w.m_contrePrestationsRecues = m_base;
    w.m_periodicite = m_periodicite;
    return 0;
}

// ---- Page 6

CNewPage6::CNewPage6(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page6Template(), kPictureTVA)
{
    // id is captured by value so each box's handler knows which box was clicked.
    for (int id : {kPageCheck1, kPageCheck2, kPageCheck3}) OnControl(id, ui::BN_CLICKED, [this, id] { OnClick(id); });
}

void CNewPage6::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Check(dx, kPageCheck1, m_normal);
    ui::DDX_Check(dx, kPageCheck2, m_reduit);
    ui::DDX_Check(dx, kPageCheck3, m_hebergement);
}

void CNewPage6::OnClick(int id)
{
    // One rate at least stays checked.
    if (IsDlgButtonChecked(id) == 0 && IsDlgButtonChecked(kPageCheck1) == 0 && IsDlgButtonChecked(kPageCheck2) == 0 &&
        IsDlgButtonChecked(kPageCheck3) == 0)
        CheckDlgButton(id, 1);
    // Unchecking the normal rate asks for confirmation, with No as the default; any answer but Yes
    // checks it again. If it was the only box checked, the rule above has already checked it
    // again, so no question is asked.
    if (id == kPageCheck1 && IsDlgButtonChecked(kPageCheck1) == 0 &&
        ui::AfxMessageBox(GetDlgItemText(kPageHidden1), ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) != ui::IDYES)
        CheckDlgButton(kPageCheck1, 1);
}

int CNewPage6::OnWizardNext()
{
    if (!UpdateData(true)) return -1;
    w.m_tauxNormal = m_normal;
    w.m_tauxReduit = m_reduit;
    w.m_tauxHebergement = m_hebergement;
    return 0;
}

// ---- Page 8

CNewPage8::CNewPage8(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page8Template(), kPictureTVA)
{
    for (int id : {kPageRadio1, kPageRadio2}) OnControl(id, ui::BN_CLICKED, [this] {
            // m_choix is read from the second button directly, not through UpdateData, so Layout
            // can run without validating the rates.
            m_choix = IsDlgButtonChecked(kPageRadio2) ? 1 : 0;
            Layout();
        });
    OnControl(kPageCombo1, ui::CBN_SELCHANGE, [this] { Layout(); });
}

bool CNewPage8::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    ui::ComboBox* count = GetComboBox(kPageCombo1);
    // The entries are "2" to "6", so selection index plus 2 is the number of rates, as RowsShown
    // computes.
    for (const char* text : {"2", "3", "4", "5", "6"}) count->AddString(text);
    for (const RangeeTaux& r : kRangees) {
        SetDlgItemText(r.avant, "");
        SetDlgItemText(r.apres, "");
    }
    // The buttons are set from m_choix directly, without UpdateData, so the empty rate fields are
    // not validated here.
    CheckRadioButton(kPageRadio1, kPageRadio2, m_choix == 0 ? kPageRadio1 : kPageRadio2);
    Layout();
    return true;
}

int CNewPage8::RowsShown() const
{
    if (m_choix == 0) return 1;
    const int selected = GetComboBox(kPageCombo1)->GetCurSel();
    // Example: a single rate gives 1 row; "4" selected (index 2) gives 4 rows; no selection gives
    // 2.
    return selected < 0 ? 2 : selected + 2;
}

void CNewPage8::Layout()
{
    const bool several = m_choix == 1;
    // The first label reads "Taux 1 :" with several rates and "Taux :" with one.
    SetDlgItemText(kRangees[0].label, GetDlgItemText(several ? kLabelTaux1 : kLabelTaux));
    ShowDlgItem(kPageRateCount, several);
    ShowDlgItem(kPageCombo1, several);
    // Switching to several rates selects "2" when the count list has no selection yet.
    if (several && GetComboBox(kPageCombo1)->GetCurSel() < 0) GetComboBox(kPageCombo1)->SetCurSel(0);
    const int rows = RowsShown();
    for (int row = 0; row < 6; ++row) {
        const RangeeTaux& r = kRangees[row];
        for (int id : {r.label, r.avant, r.apres, kPourcentAvant + row, kPourcentApres + row}) ShowDlgItem(id, row < rows);
    }
    // Rows 2 to 6 are labelled "Taux 2 :" to "Taux 6 :"; hidden rows get their text too.
    for (int row = 1; row < 6; ++row) SetDlgItemText(kRangees[row].label, plat::FormatC("Taux %d :", row + 1));
}

void CNewPage8::DoDataExchange(ui::DataExchange& dx)
{
    // The radio is exchanged first so RowsShown sees the current choice when saving.
    ui::DDX_Radio(dx, kPageRadio1, m_choix);
    const int rows = RowsShown();
    // Only the visible rows are exchanged and checked against 0.1 to 100; an empty or out-of-range
    // value fails UpdateData, and Next returns -1.
    for (int row = 0; row < rows; ++row) {
        const RangeeTaux& r = kRangees[row];
        ui::DDX_Text(dx, r.avant, m_avant[static_cast<std::size_t>(row)]);
        ui::DDV_MinMaxDouble(dx, m_avant[static_cast<std::size_t>(row)], 0.1, 100.0);
        ui::DDX_Text(dx, r.apres, m_apres[static_cast<std::size_t>(row)]);
        ui::DDV_MinMaxDouble(dx, m_apres[static_cast<std::size_t>(row)], 0.1, 100.0);
    }
}

int CNewPage8::OnWizardNext()
{
    if (!UpdateData(true)) return -1;
    w.m_tauxMultiples = m_choix;
    // All six values are copied; rows beyond RowsShown keep what they last held, 0 at first.
    w.m_anciensTaux = m_avant;
    w.m_nouveauxTaux = m_apres;
    return 0;
}

}  // namespace vizui
