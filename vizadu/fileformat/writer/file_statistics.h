// File statistics and file history: at every save a short description of the file's use (journals
// and their sizes, features, opening and transitional entries, VAT method, model, programs that saved
// it, files it was fed from) goes into the file's history file and, behind a fixed tag, into the
// statistics text that the file carries.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class FileHistory;
struct Vizadu;

namespace fileformat {

inline constexpr char kStatisticsTag[] = "*E7BCA81D14CD457E818CDB8578E14C8D*";

// One program that saved the file (id, version, language) or one source file (name, id, version).
struct CStoreHistoryElement {
    std::string first;
    std::string second;
    std::string third;
    bool operator==(const CStoreHistoryElement&) const = default;
};
using StoreHistoryMap = std::vector<CStoreHistoryElement>;  // in the order they were added

// Adds the element under the key of its three texts run together; an element of the same key is
// replaced (the new one goes to the end).
void AddStoreHistoryElement(StoreHistoryMap& map, const CStoreHistoryElement& element);

// Entries per journal: every listed journal starts at 0, each entry of a journal 0 or above adds one.
std::map<int, int> CountJournalEntries(Vizadu* core, const std::vector<int>& journals);

// What the VAT words are made of.
struct VatWordsInput {
    std::uint32_t fileOptions = 0;      // file option flags of block 1
    std::uint8_t netTaxRateSetting = 0; // value 29 of block 43
    int declarationPeriodKind = 0;      // 0 monthly, 1 quarterly, 2 half-yearly
    bool newVatStatements = false;
    int eVatDeclarationCounter = 0;
};
// E.g. "std;4;cp-c;eTVA;0".
std::string BuildVatWords(const VatWordsInput& in);

class CPocInfo {
public:
    enum Feature { kBudget, kFavorites, kVat, kCurrencies, kAnalyt, kQuantity, kPeriod, kPreentered };

    std::string templateId;       // GUID text without "-", "{" and "}"
    std::string templateVersion;
    std::string fileId;           // GUID text without punctuation
    std::string softwareText;     // its first three characters are the software code
    std::string templateName;     // file name without folder and extension
    std::string programVersion;   // "%d.%d.%03d"
    std::map<int, int> journalCounts;
    int openingEntries = 0;
    int transitionalEntries = 0;
    std::string vatWords;
    StoreHistoryMap programs;
    StoreHistoryMap sources;

    void SetFeature(Feature f, bool condition);
    // Words of the features present, in value order, joined by ";".
    std::string GetFeaturesText() const;
    // Entry counts of the journal map in its order, joined by ";".
    std::string GetJournalSizesText() const;
    // Fills the history and saves it; returns what FileHistory::Save returns.
    bool WriteHistory(FileHistory& history) const;
    // Fills the history without saving it.
    void FillHistory(FileHistory& history) const;

private:
    std::set<Feature> features_;
};

// A GUID text without "-", "{" and "}".
std::string StripGuidPunctuation(const std::string& text);
// A path's file name without folder (either separator) and extension.
std::string StripPathExtension(const std::string& path);
// The statistics text the file carries: the tag, then the history's XML.
std::string StatisticsText(const FileHistory& history);

}  // namespace fileformat
