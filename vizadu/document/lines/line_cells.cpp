// Clearing the line records and the texts of the amount columns of a statement line.
#include "platform/base/cformat.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

constexpr std::uint32_t kFlagBaseDe = 0x80;         // a percentage is followed by " de " and the base
constexpr std::uint32_t kFlagRetrait = 0x100;       // amounts indented by their column's level
constexpr std::uint32_t kFlagDifference = 0x800;    // base minus value
constexpr std::uint32_t kFlagPourcent = 0x1000;     // value as a whole percentage of the base

bool ColonneValide(int pane, int column)
{
    return pane >= 0 && pane < LigneBuffer::kPanes && column >= 0 && column < LigneColonnes::kColonnes;
}

}  // namespace

void CVedrinDoc::ClearLigne(LigneColonnes& ligne)
{
    for (std::string& text : ligne.m_textes) text.clear();
    ligne.m_montants.fill(PaireMontant{});
    ligne.m_niveaux.fill(0);
    ligne.m_affiche.fill(0);
}

void CVedrinDoc::ClearLigne(LigneBuffer& ligne)
{
    ligne.m_ecriture.Clear();
    ligne.m_compte.Clear();
    ClearLigne(ligne.m_colonnes);
}

void CVedrinDoc::GetCellMontantTexte(std::string& out, int pane, int column) const
{
    out.clear();
    if (!ColonneValide(pane, column)) return;
    const LigneColonnes& ligne = GetLigneBuffer(pane).m_colonnes;
    const auto c = static_cast<std::size_t>(column);
    const Montant a = ligne.m_montants[c].valeur;
    const Montant b = ligne.m_montants[c].base;
    const bool affiche = (b != 0 && a != kMontantVide) || ligne.m_affiche[c] != 0;
    // The marker in the base is never written as a number, whatever the flags.
    if (!affiche || b == kMontantVide) return;

    const std::uint32_t flags = GetPresentationFlags();
    // A difference or a percentage needs a value; a percentage also needs a base other than zero.
    // Without them the cell falls back to the base.
    if (a != kMontantVide) {
        if (flags & kFlagDifference) FormatMontant(*this, b - a, out, -1, false);
        if ((flags & kFlagPourcent) && b != 0) {
            out = plat::FormatC("%lld%%", static_cast<long long>(MontantPourcent(a, b)));
            if (flags & kFlagBaseDe) {
                std::string base;
                FormatMontant(*this, b, base, -1, false);
                out += LoadStringLangue(*this, TextesCourants(), IDS_OF) + base;
            }
        }
    }
    if (out.empty()) FormatMontant(*this, b, out, -1, false);
    if (flags & kFlagRetrait) AppendIndent(*this, TextesCourants(), out, ligne.m_niveaux[c]);
}

void CVedrinDoc::GetCellMontantSimple(std::string& out, int pane, int column) const
{
    out.clear();
    if (!ColonneValide(pane, column)) return;
    const Montant a = GetLigneBuffer(pane).m_colonnes.m_montants[static_cast<std::size_t>(column)].valeur;
    if (a != kMontantVide) FormatMontant(*this, a, out, -1, false);
}
