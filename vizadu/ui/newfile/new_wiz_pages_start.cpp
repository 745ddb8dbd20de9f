// The first pages of the new-file wizard: the kind of creation, the language and model, the title
// and the period.
#include <algorithm>
#include <ctime>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/lifecycle/newfile/model_definitions.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/newfile/new_vizadu_wiz.h"
#include "vizadu/ui/newfile/page_layout.h"
#include "vizadu/ui/newfile/wizard_picture.h"

namespace vizui {

using newwiz::A;
using newwiz::kLeft;
using newwiz::kWidth;
namespace b = ui::build;

namespace {

constexpr int kStrLangueInterface = 56019;  // the interface language's code, "FRA"
constexpr int kStrPremiereLangue = 56020;   // "Français\nFRA", then the other languages up to "?"

// Every page but the based-on page, which takes their place on the road of an existing file.
constexpr unsigned kPagesNouveau[] = {kPagePlan,   kPageTitre,     kPagePeriode, kPageMethodeTVA, kPageDecompteTVA,
                                      kPageTauxTVA, kPageDeductions, kPageTauxNets, kPageFichier, kPageResume,
                                      kPageFin,    kPageExemples,  kPageAnalytique};

// Blanks, tabs and line ends are cut from both ends; text made only of them gives an empty string.
// Example: "  Dupont SA \r\n" gives "Dupont SA".
std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Reduced(std::string text, int language)
{
    // The text is reduced to one language first, then trimmed, since the reduction can leave
    // surrounding whitespace.
    vizui::ApplyTextLanguage(text, language, -1);
    return Trimmed(text);
}

rc::DialogTemplate Page1Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Assistant de création d'une nouvelle comptabilité");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Cet assistant vous aide à créer une nouvelle comptabilité."), kLeft, 40, kWidth, 20));
    t.controls.push_back(b::AutoRadio(kPageRadio1, A("Création d'une nouvelle comptabilité de toute pièces"), kLeft, 70, kWidth, 12, true));
    t.controls.push_back(b::AutoRadio(kPageRadio2, A("Création d'une comptabilité à partir d'une comptabilité existante"), kLeft, 88, kWidth, 12, false));
    return t;
}

rc::DialogTemplate Page2Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Choix du plan comptable");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Langue :"), kLeft, 40, 60, 10));
    t.controls.push_back(b::Combo(kPageCombo1, kLeft + 62, 38, 100, 80));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Plan comptable de base :"), kLeft, 58, kWidth, 10));
    t.controls.push_back(b::Combo(kPageCombo2, kLeft, 70, kWidth, 120));
    t.controls.push_back(b::EditText(kPageEdit1, kLeft, 90, kWidth, 96, ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_VSCROLL));
    // Neither label is shown: OnLangueChange passes the first to TexteModeleOffert, and
    // OnInitDialog keeps the second as the plan list's first entry.
    t.controls.push_back(newwiz::Hidden(b::LText(kPageHidden1, "(multilingue)", kLeft, 180, 60, 8)));
    t.controls.push_back(newwiz::Hidden(b::LText(kPageHidden2, "< Choisissez un plan comptable de base >", kLeft + 70, 180, 150, 8)));
    return t;
}

rc::DialogTemplate Page3Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Titre de la comptabilité");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Titre de la comptabilité (par exemple le nom de votre entreprise) :"), kLeft, 40, kWidth, 20));
    t.controls.push_back(b::EditText(kPageEdit1, kLeft, 62, kWidth, 13, ui::ES_AUTOHSCROLL));
    // The %d is replaced by the current year in CNewPage3::OnInitDialog.
    t.controls.push_back(b::LText(kPageHidden1, A("Evitez de mettre l'année comptable dans le titre. Mettez par exemple \"Ma Société SA\" au lieu de \"Ma Société SA %d\"."), kLeft, 84, kWidth, 30));
    return t;
}

rc::DialogTemplate Page4Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Période comptable");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Indiquez la période de l'exercice comptable :"), kLeft, 40, kWidth, 10));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Date de début :"), kLeft, 62, 70, 10));
    t.controls.push_back(b::EditText(kPageEdit1, kLeft + 72, 60, 60, 13));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Date de fin :"), kLeft, 82, 70, 10));
    t.controls.push_back(b::EditText(kPageEdit2, kLeft + 72, 80, 60, 13));
    return t;
}

}  // namespace

// ---- Page 1

CNewPage1::CNewPage1(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page1Template(), kPictureGeneral) {}

// DDX_Radio maps the group to an index from kPageRadio1: 0 for the first button, 1 for the second.
void CNewPage1::DoDataExchange(ui::DataExchange& dx) { ui::DDX_Radio(dx, kPageRadio1, m_choix); }

int CNewPage1::OnWizardNext()
{
    if (!UpdateData(true)) return -1;
    w.m_bBasedOnFile = m_choix;
    // Choice 0 turns on every page in kPagesNouveau and turns off kPageBaseExistante; choice 1
    // does the reverse, so the two paths never share pages after this one.
    for (unsigned id : kPagesNouveau) SetPageActive(id, m_choix == 0);
    SetPageActive(kPageBaseExistante, m_choix == 1);
    return 0;
}

// ---- Page 2

CNewPage2::CNewPage2(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page2Template(), kPicturePlan)
{
    OnControl(kPageCombo1, ui::CBN_SELCHANGE, [this] { OnLangueChange(); });
    OnControl(kPageCombo2, ui::CBN_SELCHANGE, [this] { OnPlanChange(); });
}

bool CNewPage2::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    langue_ = 0;
    // The placeholder is read before the lists are filled, because OnLangueChange puts it first in
    // the plan list.
    placeholder_ = GetDlgItemText(kPageHidden2);
    ui::ComboBox* languages = GetComboBox(kPageCombo1);
    const std::string interfaceCode = rc::LoadString(kStrLangueInterface);
    // String ids are read one after another from kStrPremiereLangue until an empty string or "?".
    // Each holds "Name\nCODE"; the code is the three characters after the line break, or empty
    // when there is none.
    for (int id = kStrPremiereLangue;; ++id) {
        const std::string entry = rc::LoadString(static_cast<unsigned>(id));
        if (entry.empty() || entry == "?") break;
        const auto lineBreak = entry.find('\n');
        const std::string name = entry.substr(0, lineBreak);
        const std::string code = lineBreak == std::string::npos ? std::string() : entry.substr(lineBreak + 1, 3);
        // Languages for which no model is offered are left out of the list.
        if (!newfile::LangueOfferte(w.m_modeles, code, w.m_municipal)) continue;
        const int index = languages->AddString(name);
        // The item keeps its string id, so OnLangueChange can get the language index back as id
        // minus kStrPremiereLangue.
        languages->SetItemData(index, id);
        if (code == interfaceCode) languages->SetCurSel(index);
    }
    // If the interface language was not listed, the first language entry is selected instead; if
    // that one was filtered out too, nothing is selected.
    if (languages->GetCurSel() < 0)
        for (int i = 0; i < languages->GetCount(); ++i)
            if (languages->GetItemData(i) == kStrPremiereLangue) languages->SetCurSel(i);
    OnLangueChange();
    w.m_bNoQuitQuestion = 1;
    // Next stays off until OnPlanChange sees a real plan.
    EnableNext(false);
    return true;
}

void CNewPage2::OnLangueChange()
{
    ui::ComboBox* languages = GetComboBox(kPageCombo1);
    ui::ComboBox* plans = GetComboBox(kPageCombo2);
    const int selected = languages->GetCurSel();
    // Example: an item holding kStrPremiereLangue + 2 gives langue_ 2. With no selection, the
    // previous langue_ is kept.
    if (selected >= 0) langue_ = static_cast<int>(languages->GetItemData(selected)) - kStrPremiereLangue;
    plans->ResetContent();
    // The placeholder carries item data 0; model i carries i + 1, so 0 always means no model.
    // Example: model 3 is stored as 4 and read back as index 3.
    plans->SetItemData(plans->AddString(placeholder_), 0);
    const std::string entry = rc::LoadString(static_cast<unsigned>(kStrPremiereLangue + langue_));
    const auto lineBreak = entry.find('\n');
    const std::string code = lineBreak == std::string::npos ? std::string() : entry.substr(lineBreak + 1, 3);
    const std::string multilingual = GetDlgItemText(kPageHidden1);
    for (std::size_t i = 0; i < w.m_modeles.size(); ++i) {
        const newfile::CVizaduModele& model = *w.m_modeles[i];
        if (!newfile::ModeleOffert(model, langue_, code)) continue;
        plans->SetItemData(plans->AddString(newfile::TexteModeleOffert(model, langue_, multilingual)), static_cast<ui::LPARAM>(i + 1));
    }
    // The placeholder is selected after each language change, so the user must pick a plan again
    // before Next turns on.
    plans->SetCurSel(0);
    OnPlanChange();
}

void CNewPage2::OnPlanChange()
{
    ui::ComboBox* plans = GetComboBox(kPageCombo2);
    const int selected = plans->GetCurSel();
    if (selected >= 0) {
        const auto item = plans->GetItemData(selected);
        if (item > 0) {
            const newfile::CVizaduModele& model = *w.m_modeles[static_cast<std::size_t>(item - 1)];
            description_ = Reduced(newfile::LitDefinitionsModele(model.m_definitions).description, langue_);
            SetDlgItemText(kPageEdit1, description_);
            // Next needs both a real plan and a selected language.
            EnableNext(GetComboBox(kPageCombo1)->GetCurSel() >= 0);
        } else {
            description_.clear();
            SetDlgItemText(kPageEdit1, "");
            EnableNext(false);
        }
    }
    // This runs at the end of OnLangueChange, so the flag is 0 here; OnInitDialog sets it to 1
    // again right after that call.
    w.m_bNoQuitQuestion = 0;
}

bool CNewPage2::OnSetActive()
{
    // Re-entering the page re-evaluates Next from the current selections.
    OnPlanChange();
    return true;
}

int CNewPage2::OnWizardNext()
{
    ui::ComboBox* plans = GetComboBox(kPageCombo2);
    const int selected = plans->GetCurSel();
    // The placeholder (item data 0) or no selection keeps the user on the page.
    if (selected < 0 || plans->GetItemData(selected) <= 0) return -1;
    newfile::CVizaduModele& model = *w.m_modeles[static_cast<std::size_t>(plans->GetItemData(selected) - 1)];
    w.m_modeleTitre = model.m_titre;
    w.m_modeleFichier = model.m_nomFichier;
    w.m_sansTVA = model.m_sansTVA;
    // Any nonzero m_avecExemples becomes 1, the value CNewPage9 and the line below compare
    // against.
    w.m_modeleAvecExemples = model.m_avecExemples != 0 ? 1 : 0;
    // The model's journals are loaded here, before the journal fields below are copied from it.
    model.LitJournauxModele();
    w.m_journalAvecTVA = Reduced(model.m_journalAvecTVA, langue_);
    w.m_journalAvecTVANew = Reduced(model.m_journalAvecTVANew, langue_);
    w.m_journalSansTVA = Reduced(model.m_journalSansTVA, langue_);
    w.m_journalSAN = Reduced(model.m_journalSAN, langue_);
    w.m_useAltTVACode = Reduced(model.m_useAltTVACode, langue_);
    w.m_journalNom = Reduced(model.m_journalNom, langue_);
    w.m_langue = langue_;
    SetPageActive(kPageExemples, w.m_modeleAvecExemples == 1);
    w.m_bNoQuitQuestion = 0;
    return 0;
}

// ---- Page 3

CNewPage3::CNewPage3(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page3Template(), kPicturePlan)
{
    OnControl(kPageEdit1, ui::EN_CHANGE, [this] { UpdateNext(); });
}

bool CNewPage3::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The hint's %d gets the current local year (tm_year counts from 1900).
    SetDlgItemText(kPageHidden1, plat::FormatText(GetDlgItemText(kPageHidden1), {local.tm_year + 1900}));
    return true;
}

// Next is enabled only for a title that is not empty or blank after trimming.
void CNewPage3::UpdateNext() { EnableNext(!Trimmed(GetDlgItemText(kPageEdit1)).empty()); }

bool CNewPage3::OnSetActive()
{
    UpdateNext();
    return true;
}

bool CNewPage3::OnKillActive()
{
    w.m_titre = Trimmed(GetDlgItemText(kPageEdit1));
    return true;
}

// ---- Page 4

CNewPage4::CNewPage4(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page4Template(), kPicturePlan) {}

bool CNewPage4::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    // Both dates start from the texts preset by the driver, or from the texts last accepted in
    // OnKillActive.
    SetDlgItemText(kPageEdit1, m_debutTexte);
    SetDlgItemText(kPageEdit2, m_finTexte);
    return true;
}

bool CNewPage4::OnKillActive()
{
    vizui::DayNumber start = 0, end = 0;
    for (const auto& [id, day] : {std::pair<int, vizui::DayNumber*>{kPageEdit1, &start}, {kPageEdit2, &end}}) {
        // The start is parsed first; the first field that fails shows its error, gets focus, and
        // the page refuses to be left.
        if (const int error = vizui::ParseDate(GetDlgItemText(id), *day); error != 0) {
            ErrorDialog(static_cast<unsigned>(error));
            GotoDlgCtrl(GetDlgItem(id));
            return false;
        }
    }
    // The same day for start and end is accepted; only an end before the start is refused.
    if (end < start) {
        ui::AfxMessageBox(static_cast<unsigned>(IDS_START_AFTER_END));
        GotoDlgCtrl(GetDlgItem(kPageEdit1));
        return false;
    }
    // The texts and days are stored only once both dates are valid and in order.
    m_debutTexte = GetDlgItemText(kPageEdit1);
    m_finTexte = GetDlgItemText(kPageEdit2);
    w.m_debut = start;
    w.m_fin = end;
    return true;
}

int CNewPage4::OnWizardNext()
{
    // All five VAT pages follow the model: on when it has VAT, off when it does not.
    // CNewPage5::OnWizardNext then narrows them by method.
    for (unsigned id : {kPageMethodeTVA, kPageDecompteTVA, kPageTauxTVA, kPageDeductions, kPageTauxNets})
        SetPageActive(id, w.m_sansTVA == 0);
    return 0;
}

}  // namespace vizui
