// Building the program's models of accounting files from their tables.
#include "vizadu/lifecycle/models/model_maker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/base/cformat.h"
#include "platform/base/text.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/doc_after_load.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/text/date_text.h"

namespace models {

namespace {

constexpr int kModelYear = 2024;           // a leap year: the examples show how 29 February moves
// Chart cells are number, kind, group, VAT code, then one title per language. Language 0 to 2
// therefore reads cell 4 to 6 of the seven.
constexpr int kChartTitles = 4;            // first language column of the chart
// A code's index here is the language number that ReadModelSpec stores. That number picks the
// title, journal, VAT comment and entry text columns.
constexpr const char* kLanguageCodes[] = {"FRA", "DEU", "ENG"};

// Trims spaces, tabs and CR at both ends. Trimming CR lets tables with CR LF line ends read the
// same as others. An all-blank string gives "".
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

[[noreturn]] void Refuse(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

// Blank lines and lines whose first non-blank character is '#' are skipped. Every other line is
// cut at each '|' and each cell is trimmed. A line without a bar gives one cell, and "a||b" gives
// three cells with an empty middle. Line numbers also count skipped lines, so where names the line
// as it stands in the file. A row with the wrong cell count throws.
std::vector<Row> ReadTable(const std::filesystem::path& path, std::size_t cells)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        Row row;
        row.where = path.filename().string() + ":" + std::to_string(number);
        std::string::size_type start = 0;
        for (;;) {
            const auto bar = line.find('|', start);
            row.cells.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (row.cells.size() != cells) Refuse(row.where, plat::FormatC("%zu cells, %zu expected", row.cells.size(), cells));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Code-page text of a cell.
std::string Ansi(const std::string& utf8) { return plat::Utf8ToAnsi(utf8); }

// Accepts one to six decimal digits only, so stoi sees no sign and cannot overflow. "007" gives 7,
// while "", "-1" and "1234567" are refused.
int Number(const Row& row, std::size_t cell)
{
    const std::string& text = row.cells[cell];
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        Refuse(row.where, "not a number: \"" + text + "\"");
    return std::stoi(text);
}

// "1234.50" in hundredths; digits, one point and two decimals.
Montant Amount(const Row& row, std::size_t cell)
{
    // The first point must have exactly two characters after it and one to twelve before it. The
    // digits are then folded in while the point is skipped, so "1234.50" gives 123450 and ".50",
    // "12.5" and "1,234.50" are refused.
    const std::string& text = row.cells[cell];
    const auto point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() - point != 3 || point > 12) Refuse(row.where, "not an amount: \"" + text + "\"");
    Montant value = 0;
    for (char c : text) {
        if (c == '.') continue;
        if (c < '0' || c > '9') Refuse(row.where, "not an amount: \"" + text + "\"");
        value = value * 10 + (c - '0');
    }
    return value;
}

float Rate(const Row& row, std::size_t cell)
{
    std::size_t used = 0;
    const float rate = plat::ParseFloatC(row.cells[cell], &used);
    // Text left after the number leaves used short of the cell length and is refused. So are
    // values outside 0 to 100.
    if (used != row.cells[cell].size() || rate < 0.0f || rate > 100.0f) Refuse(row.where, "not a rate: \"" + row.cells[cell] + "\"");
    return rate;
}

// Returns 0 when DateToDay reports an error. AddEntries takes 0 as "no such day".
std::int32_t Day(int year, int month, int day)
{
    vizui::DayNumber out = 0;
    if (vizui::DateToDay(year, month, day, out) != 0) return 0;
    return out;
}

// Only the kind's first letter counts, so a group kind such as "A*" gets the same category as "A".
// An empty kind is refused.
std::uint16_t Category(const Row& row)
{
    switch (row.cells[1].empty() ? ' ' : row.cells[1][0]) {
    case 'A': return kCatActif;
    case 'L': return kCatPassif;
    case 'E': return kCatCharge;
    case 'R': return kCatProduit;
    default: Refuse(row.where, "unknown kind \"" + row.cells[1] + "\"");
    }
}

// Rate slots are numbered from 1 in the table and stored from 0; each row sets the old and the new
// normal rate of its slot. A code's slot 0 in the table becomes -1. Its comment comes from cell 5
// plus the language.
void AddVatCodes(CVedrinDoc& doc, const ModelTables& tables, int language)
{
    for (const Row& row : tables.rates) {
        const int slot = Number(row, 0);
        if (slot < 1 || slot > TauxTVASlots::kSlotsNormaux) Refuse(row.where, "slot out of range");
        doc.TauxTVA().ancienNormal[static_cast<std::size_t>(slot - 1)] = Rate(row, 1);
        doc.TauxTVA().nouveauNormal[static_cast<std::size_t>(slot - 1)] = Rate(row, 2);
    }
    for (const Row& row : tables.vatCodes) {
        auto code = std::make_unique<CTVACode>();
        code->SetName(row.cells[0]);
        code->forfaitaire = row.cells[3] == "yes";
        const int slot = Number(row, 2);
        code->slot = static_cast<std::int16_t>(slot == 0 ? -1 : slot);
        code->compte = row.cells[4];
        code->commentaire = Ansi(row.cells[5 + static_cast<std::size_t>(language)]);
        if (code->DoInsertInList(doc.Listes().codesTVA, true) != CIDObject::kInserted) Refuse(row.where, "VAT code twice");
        // The list takes the code only when the insert succeeds. When Refuse throws, the
        // unique_ptr still owns the code and frees it during unwinding.
        code.release();  // the list owns it now
        if (!row.cells[1].empty()) doc.EquivalencesTVA().SetEquivalentTVA(row.cells[0], row.cells[1]);
    }
    // The option is set even when both tables are empty.
    doc.Options().options |= OptionsFichier::kTVACodes;
}

// VAT codes are found by name in the list, so AddVatCodes must run first; without VAT the code
// cell is ignored. Levels are computed once, after every account has been added.
void AddChart(CVedrinDoc& doc, const ModelTables& tables, int language, bool vat)
{
    Vizadu* core = doc.GetVizadu();
    for (const Row& row : tables.chart) {
        Compte account;
        account.Clear();
        account.SetNumero(row.cells[0].c_str());
        account.SetTitreLangue(0, Ansi(row.cells[kChartTitles + static_cast<std::size_t>(language)]).c_str());
        account.category = Category(row);
        // Category has already refused an empty kind, so back() always has a character. A trailing
        // '*' marks a group account.
        account.flags = row.cells[1].back() == '*' ? static_cast<std::uint32_t>(kCompteGroupeFlag) : 0u;
        account.order = 1;
        account.SetGroupe(row.cells[2].c_str());
        if (vat && !row.cells[3].empty()) {
            const int id = doc.Listes().codesTVA.FindIdByName(row.cells[3].c_str());
            if (id <= 0) Refuse(row.where, "unknown VAT code " + row.cells[3]);
            account.vatCode = static_cast<std::uint16_t>(id);
        }
        int position = -1;
        if (const int error = vedrin_compte_ajoute(core, nullptr, &position, &account, false, false); error != 0)
            Refuse(row.where, plat::FormatC("account refused (%d)", error));
    }
    vedrin_niveaux_calcule(core);
}

void AddEntries(CVedrinDoc& doc, const ModelTables& tables, int language)
{
    Vizadu* core = doc.GetVizadu();
    // Journal numbers come from cell 0 and names from cell 1 plus the language. Language names are
    // set up only after every name is in.
    for (const Row& row : tables.journals)
        doc.Journaux().Set().SetNom(Ansi(row.cells[1 + static_cast<std::size_t>(language)]), static_cast<std::int16_t>(Number(row, 0)));
    doc.Journaux().InitJournalLangNames();
    // The master list is kept in date order: the rows are taken by their day, table order within one.
    std::vector<std::pair<std::int32_t, const Row*>> byDay;
    for (const Row& row : tables.entries) {
        const std::string& date = row.cells[1];
        if (date.size() != 5 || date[2] != '.') Refuse(row.where, "not a day: \"" + date + "\"");
        // "dd.mm" is split into a two-cell row so that Number checks day and month like any cell.
        // "29.02" gives 29 February 2024, and "31.04" gives 0, which is refused.
        const Row day{{date.substr(0, 2), date.substr(3, 2)}, row.where};
        byDay.emplace_back(Day(kModelYear, Number(day, 1), Number(day, 0)), &row);
        if (byDay.back().first == 0) Refuse(row.where, "not a day: \"" + date + "\"");
    }
    // The stable sort keeps table order among entries of the same day.
    std::stable_sort(byDay.begin(), byDay.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [date, rowPointer] : byDay) {
        const Row& row = *rowPointer;
        Ecriture entry{};
        entry.date = date;
        entry.journal = static_cast<std::int16_t>(Number(row, 0));
        if (!doc.Journaux().Set().Contains(entry.journal)) Refuse(row.where, "unknown journal");
        entry.SetPiece(row.cells[2].c_str());
        entry.SetCompteDebit(row.cells[3].c_str());
        entry.SetCompteCredit(row.cells[4].c_str());
        entry.amount = Amount(row, 5);
        entry.quantity = kQuantiteAucune;
        entry.SetLibelle(Ansi(row.cells[7 + static_cast<std::size_t>(language)]).c_str());
        if (!row.cells[6].empty()) {
            const int id = doc.Listes().codesTVA.FindIdByName(row.cells[6].c_str());
            const auto* code = id > 0 ? dynamic_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(static_cast<std::uint16_t>(id))) : nullptr;
            if (code == nullptr) Refuse(row.where, "unknown VAT code " + row.cells[6]);
            entry.vatCode = code->GetId();
            const TauxPaire rates = GetTVACodeTauxPair(doc.TauxTVA(), *code);
            // Journal 1 takes the code's old rate, every other journal its new rate.
            entry.vatRate = entry.journal == 1 ? rates.ancien : rates.nouveau;
        }
        // The core's counter is raised before use, so each entry gets a serial one above the last
        // one given.
        entry.serial = static_cast<std::int32_t>(++core->serialCounter);
        int position = -1;
        OptionsAjout options;
        if (const int error = vedrin_ecriture_ajoute(core, nullptr, &position, &entry, options); error != 0)
            Refuse(row.where, plat::FormatC("entry refused (%d)", error));
    }
}

}  // namespace

// Each table has a fixed cell count. A missing file or a row of another width throws, and no table
// is returned.
ModelTables ReadTables(const std::string& folder)
{
    const std::filesystem::path base(folder);
    ModelTables tables;
    tables.chart = ReadTable(base / "chart.txt", 7);
    tables.journals = ReadTable(base / "journals.txt", 4);
    tables.vatCodes = ReadTable(base / "vat_codes.txt", 8);
    tables.rates = ReadTable(base / "rates.txt", 3);
    tables.entries = ReadTable(base / "entries.txt", 10);
    return tables;
}

// Settings are "key: value" lines up to a line "---". Every line after it is joined with CR LF
// into the definitions text, blank ones included. CR at a line end is dropped first. vat and
// examples are true only for exactly "yes". An unknown key or language throws, and the model's
// name is the file's stem.
ModelSpec ReadModelSpec(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    ModelSpec spec;
    spec.name = std::filesystem::path(path).stem().string();
    std::string line;
    bool definitions = false;
    std::string text;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (definitions) {
            text += (text.empty() ? "" : "\r\n") + line;
            continue;
        }
        if (line == "---") {
            definitions = true;
            continue;
        }
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) throw std::runtime_error(path + ": \"" + line + "\" is no setting");
        const std::string key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (key == "language") {
            const auto found = std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), value);
            if (found == std::end(kLanguageCodes)) throw std::runtime_error(path + ": unknown language " + value);
            spec.language = static_cast<int>(found - std::begin(kLanguageCodes));
        } else if (key == "title") {
            spec.title = Ansi(value);
        } else if (key == "vat") {
            spec.vat = value == "yes";
        } else if (key == "examples") {
            spec.examples = value == "yes";
        } else {
            throw std::runtime_error(path + ": unknown setting " + key);
        }
    }
    spec.definitions = Ansi(text);
    return spec;
}

// The core is made with write access and handed to the document before anything is added. VAT
// codes come before the chart, which looks them up. The entries come last, since they need the
// journals they set up and the VAT codes.
void BuildModel(CVedrinDoc& doc, const ModelTables& tables, const ModelSpec& spec)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    if (core == nullptr) throw std::runtime_error("out of memory");
    doc.SetVizadu(core);
    doc.Options().titre = spec.title;
    doc.Options().dateMin = Day(kModelYear, 1, 1);
    doc.Options().dateMax = Day(kModelYear, 12, 31);
    doc.Options().dateSaisie = doc.Options().dateMin;
    doc.Blocs().fichier.definitions = spec.definitions;
    doc.Blocs().langues.entrees[0].standard = spec.language;
    if (spec.vat) AddVatCodes(doc, tables, spec.language);
    AddChart(doc, tables, spec.language, spec.vat);
    if (spec.examples) AddEntries(doc, tables, spec.language);
    doc.Journaux().EnsureDefaultJournal();
    fileformat::RecalcSoldesPresentation(doc);
}

// Spec files are sorted by path, so models are written in name order. The first failure throws,
// and the models already written stay on disk. The result lists the written file names without
// their folder.
std::vector<std::string> WriteModels(const std::string& tablesFolder, const std::string& outputFolder)
{
    const ModelTables tables = ReadTables(tablesFolder);
    std::vector<std::filesystem::path> specs;
    for (const auto& item : std::filesystem::directory_iterator(std::filesystem::path(tablesFolder) / "models"))
        if (item.path().extension() == ".txt") specs.push_back(item.path());
    std::sort(specs.begin(), specs.end());
    std::filesystem::create_directories(outputFolder);
    std::vector<std::string> written;
    for (const auto& path : specs) {
        const ModelSpec spec = ReadModelSpec(path.string());
        CVedrinDoc doc;
        BuildModel(doc, tables, spec);
        const std::string target = (std::filesystem::path(outputFolder) / (spec.name + ".vdq")).string();
        std::string cause;
        if (const int error = newfile::EcritNouveauFichier(doc, target, &cause); error != 0)
            throw std::runtime_error(target + plat::FormatC(": not written (%d) ", error) + cause);
        written.push_back(spec.name + ".vdq");
    }
    return written;
}

}  // namespace models
