// The monthly rates of the rates service merged into a table set: one HTTPS request per year answers
// the twelve months as JSON (an element per month, null while unpublished, else an array of objects
// with "Code", "Base", "Rate" and an optional "Country"). How the answer changes a table depends on
// the caller's flags: the dialog's download, the automatic download and the silent refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cambiol/answer_cache.h"
#include "cambiol/currency_tables.h"

// A message for the user (French or German text, ready to show).
using ShowMessage = std::function<void(const std::string& text)>;

// The request path of a year's rates ("exchange-rates/api-1/monthly/2024?lang=fr").
std::string RatesRequestPath(int year);

// Whether the rates service answers at all (status 200 or 404 for its base path).
bool IsRatesServerReachable(const HttpsEndpoint& server);

class CRatesReader {
public:
    // Opens the connection; a failure is shown through showMessage when it is given.
    CRatesReader(const HttpsEndpoint& server, ShowMessage showMessage = {});
    // Fetches the year's answer (from the cache when fresh); false and the message when it fails.
    bool ReadYear(int year);
    std::string GetYearText(int year) const;

private:
    void ShowFailure(const std::string& site);

    CReadHtmlFileCache reader_;
    ShowMessage showMessage_;
    std::map<int, std::string> answers_;
};

struct DownloadFlags {
    bool createMissing = false;    // add currencies the table lacks
    bool replaceExisting = false;  // overwrite rates the table holds
    bool keepNonZero = false;      // never write `rates`, even where they are 0
};

struct DownloadResult {
    std::set<int> monthsNotPublished;  // 1 to 12
    std::set<int> monthsMerged;        // months the answer held rates for
    std::set<std::string> providedCodes;
};

// Merges one year's answer. months holds the chosen month indexes (0 January); empty stands for none
// chosen. Items that cannot be placed (no three-letter code, a rate or a unit out of range) are
// skipped.
void MergeYearAnswer(CCurrencyTableSet& tables, std::uint16_t year, const std::string& answer,
                     const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                     DownloadResult& result);

// Fetches and merges one year; false only when the answer cannot be had.
bool DownloadRates(CCurrencyTableSet& tables, const HttpsEndpoint& server, std::uint16_t year,
                   const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                   DownloadResult& result, ShowMessage showMessage = {});

// A "Country" text of the service (UTF-8) as the table keeps it: cp1252, no control characters, at
// most 254 bytes; bytes that are no UTF-8 become '?'.
std::string CountryFromService(const std::string& utf8);
