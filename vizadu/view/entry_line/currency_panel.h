// Currency mode of the journal's entry line: when one of the typed accounts is kept in a foreign
// currency (the credit account first), the line grows by a row with the currency's name, the input
// side (base amount, foreign amount or both), the rate mode, the rate and the foreign amount, and every
// change of the base amount, the rate or the foreign amount writes the partner field at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CMonnaie;
class CVedrinDoc;
namespace ui {
class Dialog;
}
namespace entryline {
class CEntryCommit;
}

namespace ventry {

inline constexpr int kRadioCoteBase = 115;
inline constexpr int kRadioCoteDevise = 122;
inline constexpr int kRadioCoteDeux = 123;
inline constexpr int kRadioAuto = 125;
inline constexpr int kRadioManuel = 126;
inline constexpr int kLabelMonnaie = 167;
inline constexpr int kBoutonCours = 161;
inline constexpr int kLabelCours = 162;

class CCurrencyPanel {
public:
    CCurrencyPanel(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit);

    // How the panel writes a field: as the program, so that its change is not typing.
    std::function<void(int id, const std::string& text)> writeField;
    // The day of the line's date field, -1 when it holds no date of the year.
    std::function<std::int32_t()> dayOfLine;

    void OnInitDialog();
    // The accounts of the line changed: enters, changes or leaves currency mode.
    void RefreshAccounts();
    // A field changed: the partner field is computed (nothing outside currency mode, nor nested).
    void OnFieldChanged(int id, int origin);
    // Up or Down in 106 or 112: the next input side; true when handled.
    bool StepInputSide(bool up);
    bool OnCommand(int id, int code);

    bool InCurrencyMode() const { return m_currency != 0; }
    std::uint16_t GetCurrencyId() const { return m_currency; }

private:
    void SelectSide(int side);
    void SetRateMode(int mode);
    void UpdateControlStates();
    void UpdateRadios();
    void ShowControls(bool show);
    void Layout();
    void ResizeForCurrency(bool grow);
    std::int32_t Unit() const;
    const CMonnaie* Currency() const;
    // The currency takes its rates from the monthly rate table.
    bool Mensuelle() const;
    // The monthly rate of the line's date: named beside "Auto", and in the rate field in Auto mode.
    void UpdateMonthlyRate();
    // "Mémoriser le cours" can be used while the typed rate differs from the currency's own.
    void UpdateRateButton();
    void MemoriseRate();

    CVedrinDoc& m_doc;
    ui::Dialog& m_bar;
    entryline::CEntryCommit& m_commit;
    std::uint16_t m_currency = 0;   // the line's currency, 0 outside currency mode
    std::string m_account;          // the account whose currency it is
    int m_grown = 0;                // pixels the line grew by
    bool m_ready = false;
};

}  // namespace ventry
