// Three read-only lists of entries shown while another operation runs: the entries that came from
// the invoicing, payroll and banking programs (1539), the entries refused by the last posting or
// import with their file, line and error, which can be exported (247), and a list of entries under a
// heading the caller chooses (471). All three grow with their window and change nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/view/entry_lists/entry_list_ctrl.h"

class CVedrinDoc;
struct Ecriture;

namespace ventries {

inline constexpr int kTemplateListeProvenance = 1539;
inline constexpr int kTemplateListeRefusees = 247;
inline constexpr int kTemplateListeEcritures = 471;
// Kind codes of the refused-entry list: which refusals it shows at first.
inline constexpr int kGenreHorsPeriode = 1537;      // dates outside the accounting period
inline constexpr int kGenrePeriodeBloquee = 1538;   // dates in a blocked period

// An entry refused by a posting or an import: its fields as read, where it came from and why.
struct CEcritureErr {
    std::array<std::string, 14> textes;  // the entry's texts, 12 the imputation period
    std::string fichier;                 // source file (cp1252)
    int ligne = 0;                       // line in that file
    int erreur = 0;                      // string id of the refusal
};

// The entries of the books that came from the suite's other programs, unprotected or released.
class CListEcrSimple : public vizui::ResizableDialog {
public:
    explicit CListEcrSimple(CVedrinDoc& doc);
    CEcritureListCtrl& Liste() { return m_liste; }
    // Whether the list shows an entry of these flags.
    static bool Montre(std::uint32_t flags);

protected:
    bool OnInitDialog() override;

private:
    CVedrinDoc& m_doc;
    CEcritureListCtrl m_liste;
};

// The refused entries, filtered by the two boxes; the export writes what the list shows.
class CListEcritDlg : public vizui::ResizableDialog {
public:
    CListEcritDlg(int genre, bool horsPeriode, bool periodeBloquee, CVedrinDoc& doc,
                  const std::vector<CEcritureErr>& refusees);
    CEcritureListCtrl& Liste() { return m_liste; }
    // The record passes the boxes: 41153 and 41155 with "dans une période bloquée", 41016 with "en
    // dehors de la période comptable".
    bool Passe(const CEcritureErr& record) const;
    // Writes the records that pass, one line each: texts 0 to 11 each followed by a tab, 12 and 13
    // joined, trailing tabs cut. False when the file cannot be created (nothing is written).
    bool Exporte(const std::string& utf8Path) const;

protected:
    bool OnInitDialog() override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Remplit();
    void MontreDetails();
    void OnExporter();

    CVedrinDoc& m_doc;
    int m_nGenre;
    bool m_bHorsPeriode;
    bool m_bPeriodeBloquee;
    const std::vector<CEcritureErr>& m_refusees;
    CEcritureListCtrl m_liste;
};

// Entries under a heading: the VAT closings with a wrong counter account, the accruals a new year
// reverses or replaces.
class CListEcrituresDlg : public vizui::ResizableDialog {
public:
    CListEcrituresDlg(CVedrinDoc& doc, const std::vector<const Ecriture*>& ecritures, std::string titre);

protected:
    bool OnInitDialog() override;

private:
    CVedrinDoc& m_doc;
    const std::vector<const Ecriture*>& m_ecritures;
    std::string m_titre;
};

}  // namespace ventries
