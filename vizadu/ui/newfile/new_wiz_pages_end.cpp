// The last pages of the new-file wizard: analytics, file name and folder, examples, the summary, the
// end, and the page of a file based on an existing one.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/services.h"
#include "vizadu/lifecycle/newfile/vat_setup.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/file_io.h"
#include "vizadu/text/file_names.h"
#include "vizadu/text/file_utils.h"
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

// The template only places the controls; DoDataExchange below binds kPageCheck1 to m_analytique,
// and OnKillActive's UpdateData(true) saves the box each time the user leaves the page.
rc::DialogTemplate Page8_1Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Vizadubilité analytique");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("La comptabilité analytique répartit les charges et les produits sur des centres de frais ou de profit."), kLeft, 40, kWidth, 30));
    t.controls.push_back(b::AutoCheckBox(kPageCheck1, A("Oui, je désire utiliser les possibilités de comptabilité analytique"), kLeft, 78, kWidth, 20));
    return t;
}

rc::DialogTemplate Page9Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Nom du fichier de comptabilité");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Nom du fichier :"), kLeft, 40, kWidth, 10));
    t.controls.push_back(b::EditText(kPageEdit1, kLeft, 52, kWidth, 13, ui::ES_AUTOHSCROLL));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Dossier :"), kLeft, 74, kWidth, 10));
    t.controls.push_back(b::EditText(kPageEdit2, kLeft, 86, kWidth, 13, ui::ES_AUTOHSCROLL));
    t.controls.push_back(b::PushButton(kPageButtonFolder, A("Changer de dossier..."), kLeft + kWidth - 90, 104, 90, 14));
    // This label stays hidden and only holds text: OnChangeFolder reads it as the folder chooser's
    // instruction.
    t.controls.push_back(Hidden(b::LText(kPageHidden1, A("Sélectionnez le dossier dans lequel vous voulez enregistrer votre fichier de comptabilité."), kLeft, 170, kWidth, 8)));
    // Also hidden: OnWizardNext fills its two %s with the file name and then the folder, in that
    // order, when the file already exists.
    t.controls.push_back(Hidden(b::LText(kPageHidden2, A("Le fichier %s\ndans le dossier %s\nexiste déjà.\nDonnez un autre nom."), kLeft, 180, kWidth, 8)));
    return t;
}

rc::DialogTemplate Page9_1Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Exemples");
    // The examples page is reached only when the chosen model has examples, since
    // CNewPage2::OnWizardNext turns kPageExemples on or off with w.m_modeleAvecExemples.
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Le plan comptable choisi contient quelques écritures exemples. Elles montrent comment saisir les écritures; il faudra les supprimer avant de saisir vos propres écritures."), kLeft, 40, kWidth, 40));
    t.controls.push_back(b::AutoCheckBox(kPageCheck1, A("Oui, je désire des écritures exemples"), kLeft, 88, kWidth, 12));
    return t;
}

rc::DialogTemplate Page10Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Résumé de la comptabilité");
    // A read-only, scrolling multi-line edit, because Resume's text runs to many lines joined with
    // "\r\n".
    t.controls.push_back(b::EditText(kPageEdit1, kLeft, 32, kWidth, 154, ui::ES_MULTILINE | ui::ES_READONLY | ui::WS_VSCROLL));
    return t;
}

rc::DialogTemplate Page11Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Fin de la création de votre comptabilité");
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Maintenant il vous reste les tâches suivantes à accomplir :"), kLeft, 32, kWidth, 10));
    // The two numbered headings get the ids kPageHidden1 and kPageHidden2, though they are shown,
    // only so CNewPage11::OnInitDialog can find them and make them bold.
    t.controls.push_back(b::LText(kPageHidden1, A("1. Adapter le plan comptable à vos besoins personnels :"), kLeft, 46, kWidth, 10));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("- ajouter les comptes qui manquent\n- supprimer les comptes dont vous n'avez pas besoin\n- changer les numéros des comptes selons vos besoins\n- changer les titres des comptes selons vos besoins"), kLeft + 8, 57, kWidth - 8, 34));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Vous pourrez en tout temps modifier votre plan comptable, même après avoir saisi des écritures."), kLeft, 93, kWidth, 18));
    t.controls.push_back(b::LText(kPageHidden2, A("2. Saisir les soldes à nouveau :"), kLeft, 114, kWidth, 10));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Utilisez la commande Soldes à nouveau du menu Vizadu."), kLeft + 8, 125, kWidth - 8, 10));
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Vous pouvez effectuer d'autres réglages, comme les couleurs d'affichages, la façon de saisir etc. à l'aide de la commande Définitions du menu Options."), kLeft, 140, kWidth, 26));
    t.controls.push_back(b::AutoCheckBox(kPageCheck1, A("Accéder directement aux autres réglages maintenant."), kLeft, 172, kWidth, 12));
    return t;
}

rc::DialogTemplate Page12Template()
{
    rc::DialogTemplate t = newwiz::PageTemplate("Création d'une comptabilité à partir d'une comptabilité existante");
    t.controls.push_back(b::AutoRadio(kPageRadio1, A("Je veux seulement garder le plan comptable existant"), kLeft, 50, kWidth, 12, true));
    // A radio button's text stays on one line: the long choice is a text beside an unlabelled button.
    t.controls.push_back(b::AutoRadio(kPageRadio2, "", kLeft, 68, 12, 12, false));
    // The label starts 13 units right of kLeft so it sits beside the 12-unit-wide unlabelled
    // kPageRadio2, and its 30-unit height gives the long choice several lines.
    t.controls.push_back(b::LText(ui::IDC_STATIC, A("Je veux garder le plan comptable existant, les écritures, les budgets, les soldes des années précédentes ainsi que toutes les autres données"), kLeft + 13, 70, kWidth - 13, 30));
    return t;
}

std::string Date(std::int32_t day) { return vizui::DayToString(day, false); }

}  // namespace

// ---- Page 8_1 and 9_1

CNewPage8_1::CNewPage8_1(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page8_1Template(), kPictureAnalytique) {}

void CNewPage8_1::DoDataExchange(ui::DataExchange& dx) { ui::DDX_Check(dx, kPageCheck1, m_analytique); }

CNewPage9_1::CNewPage9_1(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page9_1Template(), kPictureGeneral) {}

void CNewPage9_1::DoDataExchange(ui::DataExchange& dx) { ui::DDX_Check(dx, kPageCheck1, m_exemples); }

// ---- Page 9

CNewPage9::CNewPage9(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page9Template(), kPictureFichier)
{
    // The folder button has no data binding; its click goes straight to OnChangeFolder.
    OnControl(kPageButtonFolder, ui::BN_CLICKED, [this] { OnChangeFolder(); });
}

bool CNewPage9::OnSetActive()
{
    // The folder is filled from the wizard only while the field is empty, so a folder the user
    // typed or chose survives leaving and re-entering the page.
    if (GetDlgItemText(kPageEdit2).empty()) SetDlgItemText(kPageEdit2, w.m_dossier);
    // A file name already present is kept; only an empty field gets the proposal built from the
    // title.
    if (!GetDlgItemText(kPageEdit1).empty()) return true;
    std::string name = w.m_titre;
    const bool endsWithDigit = !name.empty() && name.back() >= '0' && name.back() <= '9';
    // The start year is appended to a one-character title, or to a longer one not ending in a
    // digit. Example: "Dupont SA" becomes "Dupont SA " plus the year of w.m_debut, "Dupont 3"
    // stays unchanged, "7" still gets the year, and an empty title stays empty.
    if (name.size() == 1 || (name.size() >= 2 && !endsWithDigit)) name += plat::FormatC(" %d", vizui::DayToYear(w.m_debut));
    vizui::MakeValidFileName(name);
    SetDlgItemText(kPageEdit1, name);
    return true;
}

void CNewPage9::OnChangeFolder()
{
    ui::FolderRequest request;
    request.instruction = GetDlgItemText(kPageHidden1);
    // The dialog's text is passed to the chooser through AnsiToUtf8, and the answer comes back
    // through Utf8ToAnsi; an empty optional means the user cancelled, and the field is left as it
    // was.
    request.folder = plat::AnsiToUtf8(GetDlgItemText(kPageEdit2));
    const std::optional<std::string> chosen = ui::CurrentServices().ChooseFolder(this, request);
    if (!chosen) return;
    std::string folder = plat::Utf8ToAnsi(*chosen);
    // The chosen folder is made to end in '/' unless it already ends in '/' or '\\'; an empty
    // answer stays empty.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    SetDlgItemText(kPageEdit2, folder);
}

int CNewPage9::OnWizardNext()
{
    // Both fields are saved to the wizard before any check, so the wizard holds the typed values
    // even when the page refuses to move on.
    w.m_nomFichier = GetDlgItemText(kPageEdit1);
    w.m_dossier = GetDlgItemText(kPageEdit2);
    const std::string path = newfile::CheminNouveauFichier(w.m_dossier, w.m_nomFichier, w.m_municipal);
    // The checks run in order, each stopping the page with -1: an empty or badly-charactered name
    // or an invalid full path, then a folder that fails CheckFolderWritable (nonzero, with its
    // text in message), then a file that already exists.
    if (w.m_nomFichier.empty() || vizui::HasInvalidFileChar(w.m_nomFichier) || !vizui::IsValidFileName(path)) {
        ui::AfxMessageBox(static_cast<unsigned>(IDS_FILE_NAME_INVALID));
        return -1;
    }
    std::string message;
    if (vizui::CheckFolderWritable(w.m_dossier, &message) != 0) {
        ui::AfxMessageBox(message);
        return -1;
    }
    std::error_code error;
    // This overload of std::filesystem::exists does not throw; on an error it sets error and
    // returns false, so a path whose existence cannot be checked does not block this step.
    if (std::filesystem::exists(plat::PathFromAnsi(path), error)) {
        ui::AfxMessageBox(plat::FormatText(GetDlgItemText(kPageHidden2), {w.m_nomFichier, w.m_dossier}));
        return -1;
    }
    // Returning 0 lets the wizard go to its next page; without example entries the page names
    // kPageResume as the page to go to.
    return w.m_modeleAvecExemples == 1 ? 0 : static_cast<int>(kPageResume);
}

// ---- Page 10

CNewPage10::CNewPage10(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page10Template(), kPictureGeneral) {}

std::string CNewPage10::Resume() const
{
    // Each line ends with "\r\n" and each block starts with a blank line, which the multi-line
    // edit shows as separate paragraphs; the last line, the folder, has no line end.
    std::string text = "\r\n" + A("Titre de la comptabilité :") + "  " + w.m_titre + "\r\n";
    text += A("Période comptable :") + "  " + Date(w.m_debut) + " - " + Date(w.m_fin) + "\r\n";
    // The VAT block appears only for methods 0 to 2 and a model with VAT (m_sansTVA 0); any other
    // combination prints "Pas de TVA".
    if (w.m_methodeTVA >= 0 && w.m_methodeTVA <= 2 && w.m_sansTVA == 0) {
        text += "\r\n" + A(w.m_contrePrestationsRecues ? "TVA avec contre-prestations reçues" : "TVA avec contre-prestations convenues") + "\r\n";
        const char* periods[] = {"Décomptes TVA mensuels", "Décomptes TVA trimestriels", "Décomptes TVA semestriels"};
        // m_periodicite indexes monthly, quarterly, half-yearly as 0, 1, 2; std::clamp keeps a
        // value outside that range on the nearest end instead of reading past the array.
        text += A(periods[std::clamp(w.m_periodicite, 0, 2)]) + "\r\n";
        if (w.m_methodeTVA == newfile::kMethodeEffective) {
            text += A("TVA selon la méthode effective") + "\r\n" + A("Taux TVA utilisés :") + "\r\n";
            if (w.m_tauxNormal) text += " - " + A("Taux normal") + "\r\n";
            if (w.m_tauxReduit) text += " - " + A("Taux réduit") + "\r\n";
            if (w.m_tauxHebergement) text += " - " + A("Taux pour prestations d'hébergement") + "\r\n";
        } else {
            text += A(w.m_methodeTVA == newfile::kMethodeTauxNet ? "TVA selon taux de dette fiscale nette" : "TVA selon taux forfaitaires");
            text += " " + A(w.m_tauxMultiples ? " avec plusieurs taux différents" : " avec taux unique") + "\r\n";
        }
    } else {
        text += "\r\n" + A("Pas de TVA") + "\r\n";
    }
    // The analytics line is left out for municipal files, and its answer is read straight from
    // page8_1's checkbox field.
    if (!w.m_municipal)
        text += "\r\n" + A(w.page8_1.m_analytique ? "Utilise la comptabilité analytique" : "N'utilise pas de comptabilité analytique") + "\r\n";
    text += "\r\n" + A("Nom du fichier :") + "  " + w.m_nomFichier + "\r\n";
    text += A("Dossier :") + "  " + w.m_dossier;
    return text;
}

bool CNewPage10::OnSetActive()
{
    // The summary is rebuilt each time the page becomes active, so changes made on earlier pages
    // after a step back show up.
    SetDlgItemText(kPageEdit1, Resume());
    return true;
}

// ---- Page 11

CNewPage11::CNewPage11(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page11Template(), kPictureGeneral)
{
    // The option is written to the wizard on each click, as it happens, not through
    // DoDataExchange.
    OnControl(kPageCheck1, ui::BN_CLICKED, [this] { w.m_bAllerReglages = IsDlgButtonChecked(kPageCheck1); });
}

bool CNewPage11::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    ui::Font bold = GetFont();
    bold.weight = 700;
    for (int id : {kPageHidden1, kPageHidden2})
        if (ui::Window* text = GetDlgItem(id)) text->SetFont(bold);
    // The box starts checked.
    CheckDlgButton(kPageCheck1, 1);
    return true;
}

// ---- Page 12

CNewPage12::CNewPage12(CNewVizaduWizMain& wizard) : CNewVizaduPage(wizard, Page12Template(), kPictureGeneral)
{
    // Both radio buttons feed OnChoice, which re-evaluates Finish on every click.
    for (int id : {kPageRadio1, kPageRadio2}) OnControl(id, ui::BN_CLICKED, [this] { OnChoice(); });
}

void CNewPage12::DoDataExchange(ui::DataExchange& dx)
{
    // While loading controls with no choice yet (m_choix -1), the exchange is skipped so no radio
    // button is forced on; saving always runs.
    if (!dx.SaveAndValidate() && m_choix < 0) return;
    ui::DDX_Radio(dx, kPageRadio1, m_choix);
}

bool CNewPage12::OnInitDialog()
{
    CNewVizaduPage::OnInitDialog();
    // Finish starts disabled until the user picks one of the two buttons.
    EnableFinish(false);
    return true;
}

void CNewPage12::OnChoice()
{
    UpdateData(true);
    // Finish is enabled only when m_choix holds a chosen button (0 or 1); with neither checked it
    // stays off.
    EnableFinish(m_choix >= 0);
}

bool CNewPage12::OnSetActive()
{
    OnChoice();
    return true;
}

}  // namespace vizui
