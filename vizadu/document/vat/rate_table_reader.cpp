/*
 * Reads the monthly exchange-rate text file into per-year tables of currency lines, under a named
 * mutex shared with the writer. LoadFile skips rereading an unchanged file, waits for the mutex
 * and empties the set. It then splits the bytes into lines and tab-separated fields and feeds each
 * currency line to its year's table through SetMonthRate and SetTexte. GetRate then looks a month
 * up by year and code.
 */
#include "vizadu/document/vat/rate_table_reader.h"

#include <cstdlib>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/base/file.h"
#include "platform/base/named_object.h"

namespace {

constexpr std::size_t kMorceauLigneMax = 4999;
constexpr std::size_t kChampsMin = 15;   // code, unit, twelve rates and the second text

// The file's lines without their ends; a line longer than the limit comes in pieces.
std::vector<std::string> Lignes(plat::File& file) {
    std::string bytes;
    char buffer[65536];
    // The whole file is read into memory before splitting, so a line can span several read
    // buffers.
    for (std::size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line yields no piece. Example: a 12000-character line becomes pieces of 4999,
        // 4999 and 2002 characters, each parsed as its own line.
        for (std::size_t at = 0; at < line.size(); at += kMorceauLigneMax) lines.push_back(line.substr(at, kMorceauLigneMax));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Champs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    // The last field is always pushed, so a line without a tab gives one field and "a\t\tb" gives
    // "a", "" and "b".
    fields.push_back(line.substr(start));
    return fields;
}

// Owns the named mutex from a successful wait to the end of the scope.
class MutexTenu {
public:
    explicit MutexTenu(plat::NamedMutex& mutex) : m_mutex(mutex) {}
    // Release runs on every exit after a successful wait, including the early return when the file
    // cannot be opened.
    ~MutexTenu() { m_mutex.Release(); }
    MutexTenu(const MutexTenu&) = delete;
    MutexTenu& operator=(const MutexTenu&) = delete;

private:
    plat::NamedMutex& m_mutex;
};

}  // namespace

void CCurrencyYearTable::SetMonthRate(const std::string& code, int month, const CoursMensuel& rate) {
    if (month < 1 || month > 12) return;
    auto found = m_lignes.find(code);
    // A duplicate code keeps the unit of its first line, because this branch sets only the rate.
    if (found != m_lignes.end()) {
        found->second.taux[static_cast<std::size_t>(month - 1)] = rate.taux;
        m_modified = true;
        return;
    }
    CCurrencyLine line;
    line.taux[static_cast<std::size_t>(month - 1)] = rate.taux;
    line.unite = rate.unite;
    // Example: a rate of 0 with a unit of 1 equals a new line's defaults and leaves the table
    // unmodified.
    if (rate.taux != 0.0 || rate.unite != 1) m_modified = true;
    m_lignes.emplace(code, line);
}

void CCurrencyYearTable::SetTexte(const std::string& code, int index, const std::string& text) {
    if (index < 0 || index > 2) return;
    m_lignes[code].textes[static_cast<std::size_t>(index)] = text;
    m_modified = true;
}

const CCurrencyLine* CCurrencyYearTable::Find(const std::string& code) const {
    auto found = m_lignes.find(code);
    return found == m_lignes.end() ? nullptr : &found->second;
}

int CCurrencyTableSet::LoadFile(const std::string& path, const Avertissement& avertit) {
    std::error_code error;
    std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    bool exists = !error;
    // A missing file is never treated as unchanged. Its time is not stored, so it is retried on
    // each call.
    if (exists && path == m_fichier && written <= m_dateFichier) return 1;

    plat::NamedMutex mutex = plat::NamedMutex::Create(kMutexName);
    // The editor holds the mutex only while it writes one small file; a holder that ended without
    // releasing it gives the mutex up (abandoned), so only a live, stuck holder makes us give up.
    if (mutex.Wait(m_attente) == plat::WaitResult::Timeout) {
        if (avertit) avertit(MessageTabelleOccupee(path));
        return 1;
    }
    MutexTenu held(mutex);
    if (exists) m_dateFichier = written;
    // The set is emptied before opening, so an open failure leaves it empty and returns 0.
    RemoveAll();

    plat::File file;
    try {
        // Read-only, with writers kept out while the table is read.
        file.Open(path, plat::File::OpenMode::kRead, plat::File::Share::kDenyWrite);
    } catch (const std::exception&) {
        return 0;
    }
    std::int16_t year = 0;
    for (const std::string& line : Lignes(file)) {
        if (line.empty()) continue;
        if (line.rfind("YEAR=", 0) == 0) {
            // Lines before the first "YEAR=" line go to year 0.
            year = static_cast<std::int16_t>(std::atoi(line.c_str() + 5));
            continue;
        }
        std::vector<std::string> fields = Champs(line);
        if (fields.size() < kChampsMin) continue;
        CCurrencyYearTable& table = m_annees[year];
        CoursMensuel rate;
        rate.unite = std::atoi(fields[1].c_str());
        for (int month = 1; month <= 12; ++month) {
            // Fields 2 to 13 are months 1 to 12. Field 14 becomes text 1 and an optional field 15
            // becomes text 2; text 0 is left empty.
            rate.taux = plat::ParseDoubleC(fields[static_cast<std::size_t>(month + 1)]);
            table.SetMonthRate(fields[0], month, rate);
        }
        table.SetTexte(fields[0], 1, fields[14]);
        if (fields.size() > kChampsMin) table.SetTexte(fields[0], 2, fields[15]);
        table.SetModified(false);
    }
    file.Abort();
    m_fichier = path;
    // Loading counts as no modification, so every year table is reset after the reads.
    for (auto& [y, table] : m_annees) table.SetModified(false);
    return 1;
}

int CCurrencyTableSet::GetRate(const std::string& code, int year, int month, CoursMensuel& out) const {
    // The year is narrowed to 16 bits to match the map's key.
    auto table = m_annees.find(static_cast<std::int16_t>(year));
    if (table == m_annees.end() || month < 1 || month > 12) return 0;
    const CCurrencyLine* line = table->second.Find(code);
    if (!line) return 0;
    out.taux = line->taux[static_cast<std::size_t>(month - 1)];
    out.unite = line->unite;
    return 1;
}

std::string MessageTabelleOccupee(const std::string& path) {
    return "La tabelle des cours mensuels\n" + path +
           "\nest en cours de modification par un autre programme.\nLes cours n'ont pas été relus.";
}
