// The list pickers of the entry line's fields: the cost centres (1602) of the cost-centre field, the
// foreign currencies (1683) of the chart's currency field, the monthly rates of a currency (1586) of
// the rate field and the imputation periods (1606) of the period field. Each starts on the field's current value and gives back the chosen one after OK.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/lists.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kPickerListe = 117;
inline constexpr int kCentresManuel = 197;
inline constexpr int kTauxMonnaie = 101, kTauxAnnee = 120;

// A picker whose choice is a line of its list 117: OK needs a line, a double click on one is OK.
class CChoixDansListeDlg : public ui::Dialog {
protected:
    explicit CChoixDansListeDlg(int templateId);
    // After the list is filled: OK only while a line is chosen.
    void EnableOk();
    // OK with the chosen line of list.
    virtual void Prend(const ui::ListBox& list) = 0;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
};

// "Liste des codes analytiques": the file's cost-centre codes, never the hidden manual distributions;
// OK with a code chosen, or "Manuel..." (when offered) for a manual distribution instead.
class CListCentresDlg : public CChoixDansListeDlg {
public:
    explicit CListCentresDlg(const CVedrinDoc& doc);
    std::string code;           // in: the code to select; out: the chosen code
    bool manuelPropose = false; // in: "Manuel..." is offered
    bool manuelChoisi = false;  // out: the dialog ended with "Manuel..."

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void Prend(const ui::ListBox& list) override;

private:
    const CVedrinDoc& m_doc;
};

// "Monnaies étrangères": the file's currencies with their rates; OK with a currency chosen.
class CChoixMonnaieSimpleDlg : public CChoixDansListeDlg {
public:
    explicit CChoixMonnaieSimpleDlg(const CVedrinDoc& doc);
    std::uint16_t monnaie = 0;  // in: the currency to select; out: the chosen currency

protected:
    bool OnInitDialog() override;
    void Prend(const ui::ListBox& list) override;

private:
    const CVedrinDoc& m_doc;
};

// "Liste des périodes d'imputation": the imputation periods in use by number, name and first day; OK
// with a period chosen.
class CPerVizadublesDlg : public CChoixDansListeDlg {
public:
    explicit CPerVizadublesDlg(CVedrinDoc& doc);
    int periode = 0;  // in: the period to select (from 1); out: the chosen period

protected:
    bool OnInitDialog() override;
    void Prend(const ui::ListBox& list) override;

private:
    CVedrinDoc& m_doc;
};

// "Liste des cours de change": the months of a year of the monthly rate table with the currency's
// rate; OK with a month chosen.
class CListTauxDlg : public CChoixDansListeDlg {
public:
    explicit CListTauxDlg(CVedrinDoc& doc);
    std::string code;       // the currency's code
    std::string coursTexte; // the rate the entry line shows: its month is selected
    int annee = 0;          // the year to show first (the last year of the table when it has none)
    double cours = 0.0;     // out: the chosen rate

protected:
    bool OnInitDialog() override;
    void Prend(const ui::ListBox& list) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Remplit();

    CVedrinDoc& m_doc;
};

// A rate as the rate field and the list show it: six decimals at most, trailing zeros removed, one
// decimal kept.
std::string TexteCoursMensuel(double rate);

}  // namespace ventry
