// The document's menu bar adapted to the file: the posting items follow the secure-posting option,
// the custom import takes the converter's name, "Recalculer spécial" follows its option, and a
// maximised window's icon in front of the menus changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rc/styles.h"
#include "platform/ui/menu.h"
#include "vizadu/frame/menu_adaptation.h"
#include "vizadu/res/resource.h"

namespace {

// Builds a document-like menu bar. When maximised, an empty popup comes first, which moves Fichier
// from index 0 to 1. Separators are added with ID 0, which is how they appear in the expected ID
// lists.
std::unique_ptr<ui::Menu> Bar(bool maximised)
{
    auto bar = std::make_unique<ui::Menu>();
    if (maximised) bar->AppendMenu(rc::MF_POPUP, 0, "", std::make_unique<ui::Menu>());
    auto file = std::make_unique<ui::Menu>();
    file->AppendMenu(0, 57601, "&Ouvrir...");
    file->AppendMenu(0, ID_OUVRIR_SOS, "Ouvrir SOS...");
    file->AppendMenu(rc::MF_SEPARATOR, 0, "");
    file->AppendMenu(0, ID_VIZADU_FACTURES, "Vizadubiliser les factures...");
    file->AppendMenu(0, ID_VIZADU_SALAIRES, "Vizadubiliser les salaires...");
    file->AppendMenu(0, ID_FILE_VIZADU, "Vizadubiliser...");
    file->AppendMenu(0, ID_IMPORT, "Im&porter...");
    file->AppendMenu(0, ID_IMPORT_PERSO, "Im&porter perso...");
    file->AppendMenu(0, 57665, "&Quitter");
    bar->AppendMenu(rc::MF_POPUP, 0, "&Fichier", std::move(file));
    for (const char* name : {"&Edition", "&Affichage"}) bar->AppendMenu(rc::MF_POPUP, 0, name, std::make_unique<ui::Menu>());
    auto vizadu = std::make_unique<ui::Menu>();
    vizadu->AppendMenu(0, 32873, "Recalculer");
    vizadu->AppendMenu(0, ID_VIZADU_RECALCULERSPEC, "Recalculer sp\xE9" "cial");
    vizadu->AppendMenu(rc::MF_SEPARATOR, 0, "");
    vizadu->AppendMenu(0, 32874, "Bloquer");
    bar->AppendMenu(rc::MF_POPUP, 0, "&Vizadu", std::move(vizadu));
    return bar;
}

// Item IDs of a menu in order; each separator gives 0.
std::vector<int> Ids(const ui::Menu& menu)
{
    std::vector<int> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

TEST(MenuAdaptation, PostingItemsFollowTheSecurePostingOption)
{
    // Each row gives the options for one run and the exact File-menu IDs expected after the menu
    // is adapted.
    struct Row {
        const char* name;
        bool maximised;
        unsigned options;
        std::vector<int> file;
    };
    const std::vector<Row> rows{
        {"invoicing_and_payroll", false, 0,
         {57601, ID_OUVRIR_SOS, 0, ID_VIZADU_FACTURES, ID_VIZADU_SALAIRES, ID_IMPORT, ID_IMPORT_PERSO, 57665}},
        {"secure_posting", false, frame::kOptionComptabilisationSure,
         {57601, ID_OUVRIR_SOS, 0, ID_FILE_VIZADU, ID_IMPORT, 57665}},
        {"secure_posting_maximised", true, frame::kOptionComptabilisationSure,
         {57601, ID_OUVRIR_SOS, 0, ID_FILE_VIZADU, ID_IMPORT, 57665}},
    };
    for (const Row& row : rows) {
        auto bar = Bar(row.maximised);
        frame::ElementsMenu kept;
        frame::AdaptationMenu adaptation;
        adaptation.options = row.options;
        // Only the row without options has a converter, so only that row keeps ID_IMPORT_PERSO and
        // has it renamed. Index 6 in that row's list is ID_IMPORT_PERSO, expected to read "Banque
        // XY...".
        adaptation.avecConvertisseur = !row.options;
        adaptation.convertisseur = row.options ? "" : "Banque XY";
        frame::AdaptDocumentMenu(*bar, adaptation, kept);
        // The File menu is found at index 1 when the icon popup comes first.
        const ui::Menu& file = *bar->GetSubMenu(row.maximised ? 1 : 0);
        std::vector<int> expected = row.file;
        EXPECT_EQ(Ids(file), expected) << row.name;
        if (!row.options) EXPECT_EQ(file.GetMenuString(6), "Banque XY...") << row.name;
        // The window's icon menu is left alone.
        if (row.maximised) EXPECT_EQ(bar->GetSubMenu(0)->GetMenuItemCount(), 0) << row.name;
    }
}

TEST(MenuAdaptation, SpecialRecalculationComesAndGoesWithItsSeparator)
{
    auto bar = Bar(false);
    frame::ElementsMenu kept;
    frame::AdaptationMenu adaptation;
    // Without recalculSpecial, the item and its separator are removed, leaving 32873 and 32874.
    frame::AdaptDocumentMenu(*bar, adaptation, kept);
    EXPECT_EQ(Ids(*bar->GetSubMenu(3)), (std::vector<int>{32873, 32874}));
    adaptation.recalculSpecial = true;
    // The same kept object is passed to both calls on the same bar, and the second call brings the
    // removed item back with a separator, after 32874.
    frame::AdaptDocumentMenu(*bar, adaptation, kept);
    EXPECT_EQ(Ids(*bar->GetSubMenu(3)), (std::vector<int>{32873, 32874, ID_VIZADU_RECALCULERSPEC, 0}));
    EXPECT_EQ(bar->GetSubMenu(3)->GetMenuString(2), "Recalculer sp\xE9" "cial");
    // In the business suite only the custom import changes: it follows "Importer..." with the name.
    auto qm = Bar(false);
    frame::ElementsMenu keptQm;
    frame::AdaptationMenu suite;
    // With qm set and avecConvertisseur on but no converter name, the File menu keeps all nine of
    // its items.
    suite.qm = true;
    suite.avecConvertisseur = true;
    frame::AdaptDocumentMenu(*qm, suite, keptQm);
    const ui::Menu& file = *qm->GetSubMenu(0);
    EXPECT_EQ(Ids(file), (std::vector<int>{57601, ID_OUVRIR_SOS, 0, ID_VIZADU_FACTURES, ID_VIZADU_SALAIRES, ID_FILE_VIZADU,
                                           ID_IMPORT, ID_IMPORT_PERSO, 57665}));
    // Index 7 is ID_IMPORT_PERSO in this list.
    EXPECT_EQ(file.GetMenuString(7), "Im&porter perso...") << "no name: the kept text";
}

}  // namespace
