// The program's string table for tests: the texts these helpers load, as the French resources hold them.
#pragma once

#include "platform/rc/module.h"

namespace vizui::testing {

inline void InstallStringTable() {
    static const rc::Tables tables = [] {
        rc::Tables t;
        t.strings = {
            {41203, "Erreur num\xE9ro %d."},
            {41205, "Dossier %s"},
            {41213, "Fichier source: %s\nFichier de destination: %s"},
            {41295, "Le dossier \"%1\"\nn'existe pas, n'est pas atteignable ou\nvous n'avez pas les droits n\xE9" "cessaires\npour y acc\xE9" "der."},
            {41364, "Vous n'avez pas les droits n\xE9" "cessaires\npour \xE9" "crire dans le dossier\n\"%1\""},
            {41410, "Il est impossible de cr\xE9" "er des fichiers dans ce dossier."},
            {56030, "Salaires"},
            {56031, "Achats - Ventes"},
        };
        return t;
    }();
    rc::SetProgramModule(tables);
}

}  // namespace vizui::testing
