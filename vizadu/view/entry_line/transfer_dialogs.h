// Where entries go when they move or are copied to another journal: the question of a file with a
// single journal (to the pre-entered entries), the choice of the journal for the clicked entry with
// the date, piece and extra text a copy asks for, and the choice for moving every entry of the
// journal shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

// "Transférer une écriture" (1584): OK moves (or copies) into the pre-entered entries.
class CTransEcritProvDlg : public ui::Dialog {
public:
    explicit CTransEcritProvDlg(bool copy);

protected:
    bool OnInitDialog() override;

private:
    bool m_bCopie;
};

// The journal list of both choices: the journals the password may use but `except`, each with its
// number, then the pre-entered entries when asked.
void FillJournalList(const CVedrinDoc& doc, ui::Window& dialog, int listId, std::int16_t except, bool withPresaisie);

// CTransEDlg (191): the target of the clicked entry.
class CTransEDlg : public ui::Dialog {
public:
    explicit CTransEDlg(const CVedrinDoc& doc);

    std::int16_t m_journalSource = 0;   // the clicked entry's journal: not listed, named in the heading
    std::int16_t m_journalCourant = 0;  // in: the journal shown; out: the one chosen
    std::int16_t m_journalPropose = 0;  // in: preselected; out: the one chosen
    std::int32_t m_dateEcriture = 0;    // in: the entry's date; out: the date typed, when asked
    bool m_bCopie = false;
    bool m_bHorsExercice = false;       // set at start: the entry lies outside the accounting year
    bool m_bTexteSupp = false;          // in: offer the extra text (a label holds "@")
    std::string m_textePiece;           // in: the proposed piece number; out: the text of 102
    std::string m_texteSupp;            // out: the extra text

    // The date is asked: a copy, or an entry dated outside the accounting year.
    bool DateDemandee() const { return m_bCopie || m_bHorsExercice; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CVedrinDoc& m_doc;
};

// CTransjDlg (182): the target of every entry of the journal shown.
class CTransjDlg : public ui::Dialog {
public:
    explicit CTransjDlg(const CVedrinDoc& doc);

    int m_nChoix = 0;                   // 0 the entries of the filtered list, 1 all entries
    std::int16_t m_journalCible = 0;    // in: preselected; out: the one chosen
    std::string m_nomJournal;
    std::int16_t m_journalCourant = 0;
    int m_nFiltrees = 0;
    int m_nTotal = 0;
    bool m_filtreActif = false;         // the presentation's entry filter is on

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CVedrinDoc& m_doc;
};

}  // namespace ventry
