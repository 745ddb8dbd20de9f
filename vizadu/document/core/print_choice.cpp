// The accounts to print or export with the account extract: the choice is remembered in the document,
// the dialog that edits it belongs to the caller, and the accounts come out in chart order.
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr std::uint32_t kPlusieursParPage = 1u << 8;   // cleared: several accounts per page
constexpr std::uint32_t kAvecInutilises = 1u << 12;    // accounts without entries printed too
constexpr std::uint32_t kEnteteSolde = 1u << 7;
constexpr std::uint32_t kEnteteBudget = 1u << 13;
constexpr std::uint32_t kEnteteBudget1 = 1u << 14;
constexpr std::uint32_t kEntetePrecedent = 1u << 15;
constexpr std::uint32_t kCompteChoisi = 0x100000;
constexpr std::uint32_t kCompteExclu = 0x200000;

// The stored choice of a dialog choice and back: the dialog's 8 (sub-accounts) is stored as 9 and its
// 9 (hand-made list) as 8; the stored -2 of a new file opens the dialog on choice 0.
int StoredOf(int dialogChoice) { return dialogChoice == 8 ? 9 : dialogChoice == 9 ? 8 : dialogChoice; }
int DialogOf(int stored) { return stored == -2 ? 0 : stored == 8 ? 9 : stored == 9 ? 8 : stored; }

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

}  // namespace

ChoixImpression CVedrinDoc::GetChoixImpression() const
{
    const ChoixImpression& stored = m_choixImpression;
    ChoixImpression c = stored;
    c.choix = DialogOf(m_etat.choixImpression);
    const std::uint32_t bits = m_options.optionsImpression;
    c.plusieursParPage = (bits & kPlusieursParPage) == 0;
    c.ignoreInutilises = (bits & kAvecInutilises) == 0;
    c.solde = (bits & kEnteteSolde) != 0;
    c.budget = (bits & kEnteteBudget) != 0;
    c.budget1 = (bits & kEnteteBudget1) != 0;
    c.precedent = (bits & kEntetePrecedent) != 0;
    c.monnaie = m_params.compte.o.m_bMonnaieEtrangere != 0;
    return c;
}

void CVedrinDoc::SetChoixImpression(const ChoixImpression& c)
{
    std::uint32_t& bits = m_options.optionsImpression;
    SetBit(bits, kPlusieursParPage, !c.plusieursParPage);
    SetBit(bits, kAvecInutilises, !c.ignoreInutilises);
    SetBit(bits, kEnteteSolde, c.solde);
    SetBit(bits, kEnteteBudget, c.budget);
    SetBit(bits, kEnteteBudget1, c.budget1);
    SetBit(bits, kEntetePrecedent, c.precedent);
    m_soldeEntete = c.solde ? 1 : 0;
    m_params.compte.o.m_bMonnaieEtrangere = c.monnaie ? 1 : 0;
    m_choixImpression.exclut = c.exclut;
    m_etat.choixImpression = StoredOf(c.choix);
    if (c.choix == 8) m_choixImpression.groupe = c.groupe;
    if (c.choix == 7) {
        m_choixImpression.premier = c.premier;
        m_choixImpression.dernier = c.dernier;
        m_choixImpression.motPremier = c.motPremier;
        m_choixImpression.motDernier = c.motDernier;
    }
}

int CVedrinDoc::ChoisitComptesImpression(std::vector<std::string>& numbers,
                                         const std::function<bool(ChoixImpression&)>& dialog)
{
    // A quiet export asks nothing and prints the shown account; the stored choice stays as it was.
    if (m_exportSilencieux) return 0;
    ChoixImpression c = GetChoixImpression();
    if (!dialog(c)) return 2;
    SetChoixImpression(c);
    if (c.choix == 0 || !m_core) return 1;

    const bool withUnused = (m_options.optionsImpression & kAvecInutilises) != 0;
    bool inRange = false;
    PtrListWalk<Compte>(&m_core->comptes, 0, [&](Compte* a, int) {
        if (c.choix >= 2 && c.choix <= 6 && !(a->category & (1u << (c.choix - 1)))) return true;
        if (a->IsTitre() || a->IsGroupe()) return true;
        bool chosen = false;
        switch (c.choix) {
        case 7:
            if (c.premier == a->number) inRange = true;
            chosen = inRange;
            break;
        case 8: chosen = vedrin_compte_dans_groupe(m_core, a->number, c.groupe.c_str()) != 0; break;
        case 9: chosen = (a->flags & kCompteChoisi) != 0; break;
        default: chosen = true; break;
        }
        if (c.exclut && (a->flags & kCompteExclu)) chosen = false;
        if (chosen && (withUnused || a->debit != 0 || a->credit != 0)) numbers.push_back(a->number);
        return !(c.choix == 7 && c.dernier == a->number);
    });
    return 1;
}
