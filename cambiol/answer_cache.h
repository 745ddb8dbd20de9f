// Answers of the rates service kept as files in the user's application-data folder, so that asking for
// the same year again within eight hours reaches no server. A cache file holds the answer's bytes as
// they came; it is fresh while it was written less than eight hours ago (and not in the future).
#pragma once

#include <string>

#include "cambiol/https_reader.h"

class CReadHtmlFileCache : public CReadHtmlFile {
public:
    static constexpr long kFreshSeconds = 8 * 60 * 60;

    // Takes a fresh cached answer of the path, or sends the GET.
    bool Open(const std::string& path);
    // Hands out the cached answer, or reads the network's and keeps it in the cache.
    bool ReadAll(std::string& out) override;
    // The cache file of the current server and path; empty when the cache folder cannot be made.
    std::string GetCacheFileName() const;

private:
    bool ReadCacheFile(std::string& out) const;
    std::string cached_;
    bool holdsCached_ = false;
};

// The cache folder with its final "/", made when missing; empty when it cannot be made.
std::string GetRatesCacheFolder();
// Deletes every cached answer.
void ClearRatesCache();
bool IsRatesCacheEmpty();
