// The monthly exchange-rate table that the rate editor keeps: a text file of "YEAR=" lines and
// tab-separated currency lines (code, unit, twelve monthly rates, two texts). The document only reads
// it, under the named mutex that the editor holds while it writes the file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

class CCurrencyLine {
public:
    std::array<std::string, 3> textes;
    std::int32_t unite = 1;
    std::array<double, 12> taux{};    // months 1 to 12
};

struct CoursMensuel {
    double taux = 0.0;
    std::int32_t unite = 1;
};

class CCurrencyYearTable {
public:
    // With a line for the code, sets the month's rate only; otherwise makes the line with the rate and
    // the unit. The table counts as modified when something differs from a new line's defaults.
    void SetMonthRate(const std::string& code, int month, const CoursMensuel& rate);
    void SetTexte(const std::string& code, int index, const std::string& text);
    const CCurrencyLine* Find(const std::string& code) const;
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    const std::map<std::string, CCurrencyLine>& Lignes() const { return m_lignes; }

private:
    std::map<std::string, CCurrencyLine> m_lignes;
    bool m_modified = false;
};

class CCurrencyTableSet {
public:
    static constexpr const char* kMutexName = "VedrinCurrencyTableMutex";
    static constexpr std::uint32_t kAttenteMutex = 10000;   // ms the reader waits for the editor

    // Told when the table stays busy: the message names the table.
    using Avertissement = std::function<void(const std::string& message)>;

    // 1 loaded or unchanged since the last read, 0 when the file cannot be opened (the set is then
    // empty). When the editor keeps the table busy longer than the wait, the warning is given and the
    // set stays as it was (1); the next call tries again.
    int LoadFile(const std::string& path, const Avertissement& avertit = {});
    // 1 and the month's rate and the line's unit for a known year and currency, else 0.
    int GetRate(const std::string& code, int year, int month, CoursMensuel& out) const;
    const std::string& GetFileName() const { return m_fichier; }
    void RemoveAll() { m_annees.clear(); }
    const std::map<std::int16_t, CCurrencyYearTable>& Annees() const { return m_annees; }
    void SetAttenteMutex(std::uint32_t milliseconds) { m_attente = milliseconds; }

private:
    std::map<std::int16_t, CCurrencyYearTable> m_annees;
    std::filesystem::file_time_type m_dateFichier{};
    std::string m_fichier;
    std::uint32_t m_attente = kAttenteMutex;
};

// The warning given when the table stays busy.
std::string MessageTabelleOccupee(const std::string& path);
