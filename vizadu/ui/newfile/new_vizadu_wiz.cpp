// The new-file wizard of the accounting program.
#include "vizadu/ui/newfile/new_vizadu_wiz.h"

#include "platform/base/cformat.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/ui/newfile/page_layout.h"

namespace vizui {

using newwiz::A;
namespace b = ui::build;

rc::DialogTemplate NewWizTemplate()
{
    // The pages appear in the hidden placeholder that covers the top 195 units. The hidden quit
    // question is read back by QueryQuit.
    rc::DialogTemplate t = b::Template(A("Assistant pour créer une nouvelle comptabilité"), 332, 222);
    t.id = kNewWizTemplate;
    t.controls = {
        newwiz::Hidden(b::LText(kWizPlaceholder, "", 0, 0, 332, 195)),
        newwiz::Hidden(b::LText(kWizQuitQuestion, A("Voulez-vous quitter l'assistant de création \nd'une nouvelle comptabilité ?"), 7, 200, 80, 8)),
        b::PushButton(kWizBack, A("< Précédent"), 106, 202, 50, 14),
        b::DefPushButton(kWizNext, A("Suivant >"), 158, 202, 50, 14),
        b::PushButton(ui::IDCANCEL, A("Annuler"), 218, 202, 50, 14),
        b::PushButton(kWizFinish, A("Terminer"), 275, 202, 50, 14),
    };
    return t;
}

CNewVizaduWizMain::CNewVizaduWizMain(newfile::ListeModelesType models, int currentYear, std::string workingDir, bool municipal)
    : CNewWizDialog(NewWizTemplate()), m_dossier(std::move(workingDir)), m_municipal(municipal), m_modeles(std::move(models))
{
    // The order of this array is the order of the sequence, because Neighbour walks the pages in
    // the order they were added. kPageDeductions has no page here.
    const std::pair<CNewWizPage*, unsigned> pages[] = {
        {&page1, kPageDebut},         {&page2, kPagePlan},        {&page3, kPageTitre},      {&page4, kPagePeriode},
        {&page5, kPageMethodeTVA},    {&page5_1, kPageDecompteTVA}, {&page6, kPageTauxTVA},  {&page8, kPageTauxNets},
        {&page8_1, kPageAnalytique},  {&page9, kPageFichier},     {&page9_1, kPageExemples}, {&page10, kPageResume},
        {&page11, kPageFin},          {&page12, kPageBaseExistante},
    };
    // AddPage makes every identifier active, so the next line must switch the based-on page off
    // afterwards.
    for (const auto& [page, id] : pages) AddPage(*page, id);
    // The based-on page is left out of the normal sequence until a page switches it on.
    SetPageActive(kPageBaseExistante, false);
    // The proposed period is the whole calendar year, with the year zero-padded to four digits.
    page4.m_debutTexte = plat::FormatC("01.01.%04d", currentYear);
    page4.m_finTexte = plat::FormatC("31.12.%04d", currentYear);
}

bool CNewVizaduWizMain::OnInitDialog()
{
    // The placeholder must be set before the frame's OnInitDialog, which activates the first page
    // and positions it at the placeholder.
    SetPlaceholder(kWizPlaceholder);
    CNewWizDialog::OnInitDialog();
    // With asking on, Cancel puts the quit question and the pages' OnQueryCancel is not consulted.
    SetAskBeforeQuitting(true);
    if (ui::Window* finish = GetDlgItem(kWizFinish)) {
        ui::Font bold = GetFont();
        bold.weight = 700;
        finish->SetFont(bold);
    }
    // Returns false, like the frame, because activating the first page has already moved the focus
    // into it.
    return false;
}

bool CNewVizaduWizMain::QueryQuit()
{
    // m_bNoQuitQuestion starts at 1, so the wizard quits without asking unless a page clears it.
    if (m_bNoQuitQuestion) return true;
    // MB_DEFBUTTON2 makes "No" the default, so pressing Enter keeps the wizard open.
    return ui::AfxMessageBox(GetDlgItemText(kWizQuitQuestion), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

newfile::ReponsesNouveauFichier CNewVizaduWizMain::Reponses() const
{
    // Most answers are plain copies of the members the pages fill in.
    newfile::ReponsesNouveauFichier a;
    a.modeleFichier = m_modeleFichier;
    a.titre = m_titre;
    a.debut = m_debut;
    a.fin = m_fin;
    a.sansTVA = m_sansTVA;
    a.methodeTVA = m_methodeTVA;
    a.tauxMultiples = m_tauxMultiples;
    a.contrePrestationsRecues = m_contrePrestationsRecues;
    a.periodicite = m_periodicite;
    a.anciensTaux = m_anciensTaux;
    a.nouveauxTaux = m_nouveauxTaux;
    a.tauxNormal = m_tauxNormal;
    a.tauxReduit = m_tauxReduit;
    a.tauxHebergement = m_tauxHebergement;
    a.exportation = m_export;
    a.paveh = m_paveh;
    a.exclu = m_exclu;
    a.journalAvecTVA = m_journalAvecTVA;
    a.journalAvecTVANew = m_journalAvecTVANew;
    a.journalSansTVA = m_journalSansTVA;
    a.journalSAN = m_journalSAN;
    a.useAltTVACode = m_useAltTVACode;
    a.journalNom = m_journalNom;
    a.langue = m_langue;
    // Pages never shown leave their boxes unchecked.
    a.exemples = IsPageActive(kPageExemples) && page9_1.m_exemples != 0;
    a.analytique = page8_1.m_analytique != 0;
    a.nomFichier = m_nomFichier;
    a.dossier = m_dossier;
    a.allerReglages = m_bAllerReglages != 0;
    return a;
}

}  // namespace vizui
