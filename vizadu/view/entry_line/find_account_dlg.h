// "Trouver un compte" (1709): one account picked from a list by typing the start of its number, of its
// title or of a word of its title. The entry line's account fields (F2) and "Trouver compte" use it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CVedrinDoc;
struct Compte;

namespace ventry {

inline constexpr int kTrouverTous = 116, kTrouverTexte = 101, kTrouverListe = 177;

// The offered accounts that the typed text finds, best first: the number begins with it, then the
// title does, then a word of the title does (case and accents ignored). Title accounts are never
// found; an empty text finds every other account in the offered order.
std::vector<Compte*> ComptesTrouves(const CVedrinDoc& doc, const std::vector<Compte*>& offered, const std::string& typed);

// Every account of the chart, in chart order.
std::vector<Compte*> ComptesDuPlan(const CVedrinDoc& doc);

// The finder over the whole chart, on the account of current: the chosen number, empty when cancelled.
std::string ChoisitCompte(CVedrinDoc& doc, const std::string& current);
// The finder over the offered accounts only, on the account of current.
std::string ChoisitCompte(CVedrinDoc& doc, std::vector<Compte*> offered, const std::string& current);

class CFindCompteDlg : public ui::Dialog {
public:
    CFindCompteDlg(CVedrinDoc& doc, std::vector<Compte*> accounts);
    // A second, complete list the user may switch to with "Montre tous les comptes".
    void SetTousComptes(std::vector<Compte*> accounts);
    // Preselects the account of that number (nothing for an unknown number).
    void OnCompteChanged(const std::string& number);
    // The chosen account after OK; null when none.
    Compte* GetCompteTrouve() const { return m_trouve; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;

private:
    const std::vector<Compte*>& Offered() const { return m_tousComptes ? m_tous : m_comptes; }
    // Refills the list from the typed text; the first account found is selected (none for no text).
    void Fill(bool selectFirst);
    void MoveSelection(int by);
    void EnableOk();

    CVedrinDoc& m_doc;
    std::vector<Compte*> m_comptes;
    std::vector<Compte*> m_tous;
    bool m_tousDisponible = false;
    bool m_tousComptes = false;
    bool m_initialising = true;
    Compte* m_trouve = nullptr;
};

}  // namespace ventry
