/*
 * Out-of-line members of the amount records. PairesMontants keeps its pairs flat, and Premier and
 * Second map pair p to slots 2p and 2p+1. The comparisons bound their pair count through Paires,
 * so an out-of-range n cannot index past the array.
 */
#include "vizadu/document/services/presentation_records.h"

#include <algorithm>
#include <utility>

#include "vizadu/engine/core/records.h"

namespace {

// Example: -1 becomes 0 and 7 becomes 3.
int Paires(int n) { return std::clamp(n, 0, PairesMontants::kPaires); }

}  // namespace

void CompteSoldeItem::Init(Compte* account)
{
    compte = account;
    // A null account gives a zero balance.
    solde = account ? account->GetSolde() : 0;
}

void LignesMontants::Init(const void* newOwner)
{
    owner = newOwner;
    // Zeroing the rows keeps a reused block from carrying amounts from its previous owner.
    Clear();
}

void PairesMontants::Add(const PairesMontants& other)
{
    for (std::size_t i = 0; i < montants.size(); ++i) montants[i] += other.montants[i];
}

void PairesMontants::Net(const PairesMontants& source)
{
    Clear();
    for (int p = 0; p < kPaires; ++p) {
        const Montant d = source.Premier(p) - source.Second(p);
        // Clear leaves the other slot at zero. Example: (30, 50) gives (20, 0), and (50, 30) gives
        // (0, 20).
        if (d < 0) Premier(p) = -d;
        else Second(p) = d;
    }
}

void PairesMontants::Max(const PairesMontants& source)
{
    for (int p = 0; p < kPaires; ++p) Premier(p) = Second(p) = std::max(source.Premier(p), source.Second(p));
}

bool PairesMontants::AnyNonZero() const
{
    return std::any_of(montants.begin(), montants.end(), [](Montant m) { return m != 0; });
}

bool PairesMontants::Differ(int n) const
{
    for (int p = 0; p < Paires(n); ++p)
        if (Premier(p) != Second(p)) return true;
    return false;
}

bool PairesMontants::AnyLess(int n) const
{
    for (int p = 0; p < Paires(n); ++p)
        if (Premier(p) < Second(p)) return true;
    return false;
}

bool PairesMontants::AnyGreater(int n) const
{
    for (int p = 0; p < Paires(n); ++p)
        if (Premier(p) > Second(p)) return true;
    return false;
}

void PairesMontants::Swap()
{
    for (int p = 0; p < kPaires; ++p) std::swap(Premier(p), Second(p));
}

void PairesMontants::SetColumn(const TroisMontants& triple, bool first)
{
    for (int p = 0; p < kPaires; ++p) (first ? Premier(p) : Second(p)) = triple.montants[static_cast<std::size_t>(p)];
}
