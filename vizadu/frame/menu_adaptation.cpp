/*
 * Rebuilds the File and Vizadu menus of a document's menu bar from five items recorded the first
 * time they are seen. Lit copies each item's text and id from the bar into kept. AdaptDocumentMenu
 * then deletes the adjustable items and puts back the ones the mode and options call for, at
 * places found relative to anchor commands. Items are deleted before being put back, so kept has
 * to be read while they are still in the bar. An item that was never found keeps only its id and
 * an empty text.
 */
#include "vizadu/frame/menu_adaptation.h"

#include "platform/rc/styles.h"
#include "platform/ui/menu.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

// Indexes kept.elements and kIdsGardes alike, so both must list the five items in the same order.
enum ElementGarde : int { kFactures, kSalaires, kVizadubiliser, kImportPerso, kRecalcul };
constexpr int kIdsGardes[] = {ID_VIZADU_FACTURES, ID_VIZADU_SALAIRES, ID_FILE_VIZADU, ID_IMPORT_PERSO,
                              ID_VIZADU_RECALCULERSPEC};

int PositionOf(const ui::Menu& menu, int id)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuItemID(i) == id) return i;
    return -1;
}

// A found item overwrites its slot with its text and id. A missing one leaves the slot as an
// earlier run filled it, or just gives it its id the first time.
void Lit(const ui::Menu& bar, ElementsMenu& kept)
{
    for (std::size_t i = 0; i < kept.elements.size(); ++i) {
        const ui::Menu::Item* item = const_cast<ui::Menu&>(bar).FindCommand(kIdsGardes[i]);
        if (item != nullptr) kept.elements[i] = {item->text, item->id};
        else if (kept.elements[i].id == 0) kept.elements[i].id = kIdsGardes[i];
    }
    kept.lus = true;
}

// Puts the kept item back before position; an empty text takes the kept one.
void Insere(ui::Menu& menu, int position, const ElementsMenu::Element& element, const std::string& text = {})
{
    menu.InsertMenu(position, 0, element.id, text.empty() ? element.text : text);
}

// An empty converter name gives an empty text, so Insere falls back on the recorded text; "Conv"
// gives "Conv...".
std::string TexteImport(const AdaptationMenu& a) { return a.convertisseur.empty() ? std::string() : a.convertisseur + "..."; }

}  // namespace

void AdaptDocumentMenu(ui::Menu& bar, const AdaptationMenu& a, ElementsMenu& kept, bool relire)
{
    if (!kept.lus || relire) Lit(bar, kept);
    // The icon of a maximised document window takes the first place of the bar, without text.
    const int decalage = bar.GetMenuItemCount() > 0 && bar.GetMenuString(0).empty() ? 1 : 0;
    ui::Menu* fichier = bar.GetSubMenu(decalage);
    if (fichier == nullptr) return;
    const auto& e = kept.elements;
    // In the suite only the custom import item changes: it goes right after "Importer", and the
    // Vizadu menu is left alone.
    if (a.qm) {
        fichier->DeleteCommand(ID_IMPORT_PERSO);
        const int importer = PositionOf(*fichier, ID_IMPORT);
        if (a.avecConvertisseur && importer >= 0) Insere(*fichier, importer + 1, e[kImportPerso], TexteImport(a));
        return;
    }
    // Deleting all four first lets a second run rebuild the items without duplicating them.
    for (int id : {ID_VIZADU_FACTURES, ID_VIZADU_SALAIRES, ID_FILE_VIZADU, ID_IMPORT_PERSO}) fichier->DeleteCommand(id);
    const int sos = PositionOf(*fichier, ID_OUVRIR_SOS);
    if (sos >= 0) {
        // The posting items go two places below SOS. With SOS at 4, they go to 6 (and 7) and the
        // import item to 9.
        const int place = sos + 2;
        if ((a.options & kOptionComptabilisationSure) != 0) {
            Insere(*fichier, place, e[kVizadubiliser]);
        } else {
            Insere(*fichier, place, e[kFactures]);
            Insere(*fichier, place + 1, e[kSalaires]);
        }
        if (a.avecConvertisseur) Insere(*fichier, place + 3, e[kImportPerso], TexteImport(a));
    }
    ui::Menu* vizadu = bar.GetSubMenu(a.positionVizadu + decalage);
    if (vizadu == nullptr) return;
    // The recalculation item goes together with the separator that follows it. That separator is
    // the one a previous run added, so repeated runs do not pile up separators. Without the item,
    // anything new is appended at the end.
    int recalcul = PositionOf(*vizadu, ID_VIZADU_RECALCULERSPEC);
    if (recalcul >= 0) {
        vizadu->DeletePosition(recalcul);
        if (recalcul < vizadu->GetMenuItemCount() && vizadu->ItemAt(recalcul).IsSeparator()) vizadu->DeletePosition(recalcul);
    } else {
        recalcul = vizadu->GetMenuItemCount();
    }
    if (a.recalculSpecial) {
        Insere(*vizadu, recalcul, e[kRecalcul]);
        vizadu->InsertMenu(recalcul + 1, rc::MF_SEPARATOR, 0, "");
    }
}

}  // namespace frame
