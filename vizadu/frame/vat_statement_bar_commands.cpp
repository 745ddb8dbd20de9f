// The commands of the VAT statement's bar that act on the saved statements: which of them the bar
// offers for the statement shown or the period to declare, and the deletion of the saved statement
// shown. The statement itself (its figures, saving, finalising, printing and display choices) is the
// VAT statement's own.
#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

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

}  // namespace frame
