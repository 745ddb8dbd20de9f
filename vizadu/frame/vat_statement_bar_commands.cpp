// The commands of the VAT statement's bar that act on the saved statements: which of them the bar
// offers for the statement shown or the period to declare, the details of the saved statement shown
// (its contact texts, its finalisation removed, its deletion) and its deletion. The statement itself
// (its figures, saving, finalising, printing and display choices) is the VAT statement's own.
#include "libquessa/trace_file.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/frame/saved_statement_dialogs.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"

namespace frame {
namespace {

constexpr int kIdsSupprimerDecompte = 41707;
constexpr int kImprimerDecompte = 33141;
constexpr int kAffichageDecompte1 = 33151;
constexpr int kAffichageDecompte5 = 33155;
// Statement periods of the year by the declaration periodicity: months, quarters, half-years.
constexpr int kPeriodesParAnnee[] = {12, 4, 2};

bool FiltreDecompteActif(const CVedrinDoc& doc)
{
    return doc.GetFiltre(kind::kDecTVA).IsActive(doc.GetFiltreContexte()) != 0;
}

// The saved statement of the period to declare next, null when it has none yet.
const CDecEnreg* DecompteDuPeriodeCourante(const CVedrinDoc& doc)
{
    const DocDecomptesEnreg& d = doc.DecomptesEnreg();
    return d.indexCourant < d.nouveaux.size() ? &d.nouveaux[d.indexCourant] : nullptr;
}

bool DernierePeriode(const CVedrinDoc& doc)
{
    const int periodicity = doc.Reglages().tva.periodeDeclaration;
    const int periods = periodicity >= 0 && periodicity <= 2 ? kPeriodesParAnnee[periodicity] : kPeriodesParAnnee[0];
    return doc.DecomptesEnreg().indexCourant + 1 >= static_cast<std::uint32_t>(periods);
}

// The statement's period as its details show it: first and last day with their years.
std::string DescriptionDecompte(const CDecEnreg& statement)
{
    return vizui::DayToString(statement.debut, false) + " - " + vizui::DayToString(statement.fin, false);
}

}  // namespace

void CVedrinFrame::RegisterVatStatementBarCommands()
{
    auto shown = [this] { return m_doc != nullptr ? m_doc->DecomptesEnreg().Affiche() : nullptr; };

    OnUpdateCommandUI(ID_ENREGISTRER, [shown](ui::CmdUI& cmd) { cmd.Enable(shown() == nullptr); });
    OnUpdateCommandUI(ID_ENREGISTRER_DECOMPTE, [this](ui::CmdUI& cmd) {
        const CDecEnreg* current = m_doc != nullptr ? DecompteDuPeriodeCourante(*m_doc) : nullptr;
        cmd.Enable(m_doc != nullptr && !FiltreDecompteActif(*m_doc) && !(current != nullptr && current->IsFinalized()));
    });
    OnUpdateCommandUI(ID_FINALISER_DECOMPTE, [this](ui::CmdUI& cmd) {
        if (m_doc == nullptr || FiltreDecompteActif(*m_doc)) {
            cmd.Enable(false);
            return;
        }
        const CDecEnreg* current = DecompteDuPeriodeCourante(*m_doc);
        cmd.Enable(current != nullptr && (current->IsFinalized() || DernierePeriode(*m_doc)));
    });
    OnUpdateCommandUI(ID_SUPPRIMER_33146, [shown](ui::CmdUI& cmd) { cmd.Enable(shown() != nullptr); });
    OnUpdateCommandUI(ID_DETAILS, [this, shown](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && !FiltreDecompteActif(*m_doc) && shown() != nullptr);
    });
    OnUpdateCommandUI(kImprimerDecompte, [shown](ui::CmdUI& cmd) {
        const CDecEnreg* s = shown();
        cmd.Enable(s != nullptr && s->IsFinalized());
    });
    // The print buttons and the display choices stay as the bar made them.
    for (int id : {static_cast<int>(ID_IMPRIMER), static_cast<int>(ID_APERCU_IMPRIMER)}) OnUpdateCommandUI(id, [](ui::CmdUI&) {});
    for (int id = kAffichageDecompte1; id <= kAffichageDecompte5; ++id) OnUpdateCommandUI(id, [](ui::CmdUI&) {});

    OnCommand(ID_DETAILS, [this, shown] {
        if (m_doc != nullptr && shown() != nullptr) ShowSavedStatementDetails();
    });

    OnCommand(ID_SUPPRIMER_33146, [this, shown] {
        if (shown() == nullptr) return;
        CEntryFocusGuard guard(this);
        if (ui::AfxMessageBox(rc::LoadString(kIdsSupprimerDecompte), ui::MB_YESNO | ui::MB_DEFBUTTON2 | ui::MB_ICONWARNING) !=
            ui::IDYES)
            return;
        TraceMessage("%s\n", "OnSupprimerDecompte");
        m_doc->DecomptesEnreg().SupprimeAffiche();
        m_doc->SetModifiedKind(0);
        // The statement of the live books, without its page.
        ShowPresentation(kind::kDecTVA, 0, 0, 0, 0, 0, 0, 1);
    });
}

void CVedrinFrame::ShowStatementBarYear()
{
    constexpr int kTexteAnnee = 166;  // its own text is the format: first and last day
    if (m_wndDown == nullptr || m_wndDown->GetDlgItem(kTexteAnnee) == nullptr) return;
    const OptionsFichier& options = m_doc->Options();
    m_wndDown->SetDlgItemText(kTexteAnnee, plat::FormatText(m_wndDown->GetDlgItemText(kTexteAnnee),
                                                            {vizui::DayToString(options.dateMin, false),
                                                             vizui::DayToString(options.dateMax, false)}));
}

void CVedrinFrame::ShowSavedStatementDetails()
{
    TraceMessage("%s\n", "OnDetailsDecompte");
    CEntryFocusGuard guard(this);
    DocDecomptesEnreg& saved = m_doc->DecomptesEnreg();
    CDecEnreg& statement = *saved.Affiche();
    const std::string period = DescriptionDecompte(statement);
    bool deleted = false;
    if (statement.IsFinalized()) {
        CDetDecompteDlg dlg;
        dlg.m_periode = period;
        dlg.m_dateEnregistre = statement.dateEnregistre;
        dlg.m_contact = statement.contact;
        dlg.m_telephone = statement.telephone;
        dlg.m_reference = statement.referenceAffaire;
        dlg.m_finalise = dlg.m_finaliseEnregistre = true;
        dlg.m_dateFinalisation = statement.dateFinalisation;
        dlg.m_dernier = saved.IsDernier(statement);
        dlg.m_dernierFinalise = saved.IsDernierFinalise(statement);
        dlg.m_imprime = statement.imprime != 0;
        dlg.m_dateImpression = statement.dateImpression;
        dlg.m_envoye = statement.envoye != 0;
        dlg.m_dateEnvoi = statement.dateEnvoi;
        const int answer = dlg.DoModal();
        deleted = dlg.m_supprimer;
        if (!deleted && answer == ui::IDOK) {
            statement.contact = dlg.m_contact;
            statement.telephone = dlg.m_telephone;
            statement.referenceAffaire = dlg.m_reference;
            statement.finalise = dlg.m_finalise ? 1 : 0;
            m_doc->SetModifiedKind(0);
        }
    } else {
        CDetDecompteNonFinalDlg dlg;
        dlg.m_periode = period;
        dlg.m_dateEnregistre = statement.dateEnregistre;
        dlg.m_dernier = saved.IsDernier(statement);
        dlg.DoModal();
        deleted = dlg.m_supprimer;
    }
    if (!deleted) return;
    saved.SupprimeAffiche();
    m_doc->SetModifiedKind(0);
    ShowPresentation(kind::kDecTVA, 0, 0, 0, 0, 0, 0, 1);
}

}  // namespace frame
