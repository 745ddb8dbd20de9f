// What the journal's entry line shows of the accounts being typed: under the debit and the credit
// account, a rectangle with the account's title above its balance ("Sous-total" and the open balance
// of the multiple entry for the placeholder "...", "Le compte n'existe pas" for an unknown account).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/geometry.h"
#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
namespace ui {
class DC;
}

namespace ventry {

inline constexpr std::uint32_t kOptionTitresRaccourcis = 0x1000;  // long titles shortened in the middle

// One side's rectangle: its title, and its balance when one is shown.
struct InfoCompte {
    enum Sorte { kAucun, kTrouve, kMultiple };
    Sorte sorte = kAucun;
    std::string titre;
    bool avecSolde = false;
    Montant solde = 0;
    bool avecSens = false;  // the balance as an absolute value followed by "D" or "C"
    std::uint32_t flags = 0;  // the account's type flags (title, group, mirror accounts show no balance)
};

// The side of an account field's text: "..." (any case) the multiple entry's open balance; an account
// found its title in the plan language and its debit minus credit, negated for the categories whose
// balances are entered the other way round; an unknown account the "does not exist" text unless the
// text is blank.
InfoCompte InfoDuCote(CVedrinDoc& doc, const std::string& text);

// The balance as the rectangle shows it: empty when none is shown, stars when the balances are hidden
// from the password.
std::string TexteSolde(CVedrinDoc& doc, const InfoCompte& info, bool canSeeBalances);

// A title too wide for the rectangle: as many leading characters as fit (at most 121 less the tail),
// "..." and the last 10 characters, the whole at least 8 pixels narrower than the rectangle. width
// measures a text in pixels.
std::string TitreRaccourci(const std::string& title, int rectWidth, const std::function<int(const std::string&)>& width);

// The debit and credit rectangles of the row above the fields: the debit one ends where the debit
// account field ends, the credit one is as wide again.
std::array<ui::Rect, 2> RectanglesInfo(const ui::Rect& debitField, int rowTop);

// Paints a side: button face, the title centred in the upper half, the balance right-aligned in the
// lower half, a shadow outline and a line between the halves.
void DrawAccountInfo(ui::DC& dc, const ui::Rect& side, const std::string& title, const std::string& balance,
                     bool shorten);

}  // namespace ventry
