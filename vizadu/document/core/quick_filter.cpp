// The engine's row callbacks of the instant filter: while a presentation is built, each account or
// entry row is asked whether the search bar's text keeps it, and a key typed into the search bar in
// the meantime stops a build that has become useless.
#include <vector>

#include "platform/ui/input.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// The document whose presentation is being built; the callbacks serve one build at a time.
CVedrinDoc* g_docFiltre = nullptr;
// Refused entries of every document: the queue is looked at on every 32nd only.
unsigned g_ecrituresRefusees = 0;

constexpr unsigned kPremierClavier = 0x0100;   // key down
constexpr unsigned kDernierClavier = 0x0109;   // last character message

enum class Clavier { kAucun, kToucheRelachee, kToucheEnfoncee, kAutre };

// The first keyboard message waiting, left queued; a key-up found is taken out of the queue.
Clavier RegardeClavier()
{
    std::vector<ui::InputMessage> attente;
    while (auto m = ui::TakeInput()) attente.push_back(*m);
    Clavier vu = Clavier::kAucun;
    bool retire = false;
    for (const ui::InputMessage& m : attente) {
        const bool clavier = m.message >= kPremierClavier && m.message <= kDernierClavier;
        if (vu == Clavier::kAucun && clavier) {
            vu = m.message == ui::WM_KEYUP ? Clavier::kToucheRelachee
                 : m.message == ui::WM_KEYDOWN ? Clavier::kToucheEnfoncee : Clavier::kAutre;
            retire = vu == Clavier::kToucheRelachee;
            if (retire) continue;
        }
        ui::QueueInput(m);
    }
    return vu;
}

bool FiltreEnAttente(const CVedrinDoc* doc)
{
    return doc != nullptr && doc->IsRapidActive() && !doc->FiltreRapide().texte.empty();
}

}  // namespace

void CVedrinDoc::InstalleFiltreCallbacks()
{
    g_docFiltre = this;
    vedrin_filtre_comptes_fixe(&CVedrinDoc::FiltreRapideCompteCallback);
    vedrin_filtre_ecritures_fixe(&CVedrinDoc::FiltreRapideEcritureCallback);
}

void CVedrinDoc::ClearFiltreCallbacks()
{
    vedrin_filtre_comptes_fixe(nullptr);
    vedrin_filtre_ecritures_fixe(nullptr);
    g_docFiltre = nullptr;
}

void CVedrinDoc::RelacheFiltreCallbacks() const
{
    if (g_docFiltre == this) ClearFiltreCallbacks();
}

int CVedrinDoc::FiltreRapideCompteCallback(const Compte* account)
{
    const CVedrinDoc* doc = g_docFiltre;
    if (!FiltreEnAttente(doc) || account == nullptr) return 0;
    const RechercheRapide& f = doc->m_filtreRapide;
    bool garde = true;
    switch (doc->m_etat.kind) {
    case 1: case 14: case 24: garde = !f.comptePlan || f.comptePlan(*account); break;
    case 2: case 4: case 5: case 23: garde = !f.compteBilan || f.compteBilan(*account); break;
    default: break;
    }
    if (garde) return 0;
    const Clavier vu = RegardeClavier();
    return vu == Clavier::kAucun || vu == Clavier::kToucheRelachee ? 1 : 2;
}

int CVedrinDoc::FiltreRapideEcritureCallback(const Ecriture* entry)
{
    const CVedrinDoc* doc = g_docFiltre;
    if (!FiltreEnAttente(doc) || entry == nullptr) return 0;
    const int kind = doc->m_etat.kind;
    if (kind != 0 && kind != 3 && kind != 16) return 0;
    const RechercheRapide& f = doc->m_filtreRapide;
    if (!f.ecriture || f.ecriture(*entry)) return 0;
    if (g_ecrituresRefusees++ % 32 != 0) return 1;
    return RegardeClavier() == Clavier::kToucheEnfoncee ? 2 : 1;
}
