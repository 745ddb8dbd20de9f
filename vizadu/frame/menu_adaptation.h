// The document's menu bar follows the file and the program mode: the posting items of the File menu
// (one "Vizadubiliser..." under secure posting, else the invoicing and payroll items), the custom
// import item named after the file's converter, and "Recalculer spécial" in the Vizadu menu while the
// file's option asks for it. A maximised document window puts its icon first in the bar; the menus
// are then found one place further.
#pragma once

#include <array>
#include <string>

namespace ui {
class Menu;
}

namespace frame {

inline constexpr unsigned kOptionComptabilisationSure = 0x20000;  // secure posting of invoicing and payroll

// What the adaptation reads of the document and the program.
struct AdaptationMenu {
    bool qm = false;                 // the program runs inside the business suite
    unsigned options = 0;            // the document's option word
    bool recalculSpecial = false;    // the special recalculation is on
    std::string convertisseur;       // name of the file's custom import converter; empty when none
    bool avecConvertisseur = false;  // the file has a custom import converter
    int positionVizadu = 3;          // place of the Vizadu menu in the bar (window icon not counted)
};

// The texts and commands of the five items as the first adaptation found them: they are put back from
// here. Kept for the whole program (the menus of every document look alike).
struct ElementsMenu {
    struct Element {
        std::string text;
        int id = 0;
    };
    std::array<Element, 5> elements;  // 32824, 32825, 32863, 32998, 32872
    bool lus = false;
};

// Adapts the bar; kept is filled on the first run (and read again when relire is set, after the
// definitions changed the menus).
void AdaptDocumentMenu(ui::Menu& bar, const AdaptationMenu& adaptation, ElementsMenu& kept, bool relire = false);

}  // namespace frame
