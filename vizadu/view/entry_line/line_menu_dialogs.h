// The small dialogs three commands of the line menus ask with: the label and piece of an entry, the
// payment of an invoice (standing just above the entry line) and the label a two-line multiple entry
// keeps when it becomes a normal entry.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

// "Modifie le libellé" (224): OK only with a label; line breaks become blanks.
class CModLibDlg : public ui::Dialog {
public:
    CModLibDlg();
    std::string m_libelle;  // at most 120 characters
    std::string m_piece;    // at most 24 characters

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// CSoldeFactDlg (296): the amount paid (the amount due at first) and, while it differs from the
// amount due, the discount account.
class CSoldeFactDlg : public ui::Dialog {
public:
    explicit CSoldeFactDlg(const CVedrinDoc& doc);
    int m_kind = 0;                 // 0 a creditor's invoice, 1 a debtor's
    std::string m_montantDu;        // 101
    std::string m_monnaie;          // 158
    std::string m_montantPaye;      // 102
    std::string m_libelle;          // 104
    std::string m_compteEscompte;   // 103
    std::string m_compte;           // 105
    bool m_payeEgalDu = true;
    ui::Rect m_entryLine;           // the entry line's screen rectangle; empty: the dialog stays put

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyAmounts();
    const CVedrinDoc& m_doc;
};

// CChoixLibelleDlg (598): one label among the lines' labels.
class CChoixLibelleDlg : public ui::Dialog {
public:
    explicit CChoixLibelleDlg(std::vector<std::string> labels);
    std::string m_choisi;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::string> m_labels;
};

}  // namespace ventry
