// "Création d'un nouveau compte" (300), "Créer le compte" (Ctrl+B) on the entry line's debit or credit
// field: the typed number with a title, and the category, group account, closing account and order
// proposed from the neighbours in the chart until the user picks them; OK creates the account.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CVedrinDoc;
struct Compte;

namespace ventry {

inline constexpr int kCreeNumero = 102, kCreeExiste = 158, kCreeTitre = 103, kCreeCategorie = 120,
                     kCreeGroupe = 121, kCreeTVA = 122, kCreeBoucle = 123, kCreeOrdre = 132, kCreeMonnaie = 124;
inline constexpr std::size_t kCreeNumeroMax = 15;

// The most frequent category among the accounts whose number has the length and first character of
// number; 0 when there is none.
std::uint16_t CategorieDefaut(const std::string& number, const std::vector<Compte*>& chart);

class CCreeCompteDlg : public ui::Dialog {
public:
    explicit CCreeCompteDlg(CVedrinDoc& doc);
    std::string numero;  // in: the proposed number; out after OK: the number of the new account

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void OnNumeroChange();
    void UpdateDefaults();
    bool NumeroExiste(const std::string& number) const;
    bool TitreVide() const;

    CVedrinDoc& m_doc;
    std::vector<Compte*> m_comptes;
    bool m_categorieChoisie = false, m_groupeChoisi = false, m_boucleChoisie = false, m_ordreChoisi = false;
};

}  // namespace ventry
