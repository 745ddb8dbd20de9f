/*
 * Removes the shown statement from the sequence and finds the last finalised one by scanning from
 * the end.
 */
#include "vizadu/document/vat/saved_statements.h"

bool DocDecomptesEnreg::SupprimeAffiche()
{
    if (Affiche() == nullptr) return false;
    nouveaux.erase(nouveaux.begin() + affiche);
    // Statements after the removed one move down by one, so indexCourant follows them and keeps
    // pointing at the same statement.
    if (indexCourant > static_cast<std::uint32_t>(affiche)) --indexCourant;
    affiche = -1;
    return true;
}

bool DocDecomptesEnreg::IsDernierFinalise(const CDecEnreg& s) const
{
    for (auto it = nouveaux.rbegin(); it != nouveaux.rend(); ++it)
        if (it->IsFinalized()) return &*it == &s;
    return false;
}
