/*
 * Provides line reading through a fixed buffer, collapsing of blanks into tab-separated fields,
 * whole-file writing, a one-row edit distance, a rate derived from two amounts, and duplicate-free
 * lists of account and rate records. Each open file sits in a unique_ptr whose deleter calls
 * fclose, so every return closes it.
 */
#include "vizadu/document/vat/text_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr int kTamponLigne = 5000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads the next line (a longer one comes in pieces); the final line feed is removed.
bool LitLigne(std::FILE* file, std::string& line) {
    // fgets stops after 4999 characters, so each piece of a longer line reaches the caller as its
    // own line; a carriage return is dropped only when it ends a piece.
    char buffer[kTamponLigne];
    if (!std::fgets(buffer, sizeof buffer, file)) return false;
    line.assign(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Runs of blanks and tabs become one tab; tabs at both ends are dropped.
std::string CollapseBlanks(const std::string& line) {
    std::string out;
    bool inRun = false;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            inRun = true;
            continue;
        }
        // A tab goes out only before a following character and never into an empty result, so " a
        // b " becomes a, tab, b.
        if (inRun && !out.empty()) out += '\t';
        inRun = false;
        out += c;
    }
    return out;
}

}  // namespace

bool LitFichierTabule(const std::string& path, std::string& text) {
    FilePtr file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    text.clear();
    std::string line;
    while (LitLigne(file.get(), line)) {
        std::string collapsed = CollapseBlanks(line);
        // A line holding one field has no tab left and is dropped, as is a blank one.
        if (collapsed.find('\t') == std::string::npos) continue;
        text += collapsed;
        text += '\n';
    }
    return true;
}

bool LitLignesFichier(const std::string& path, std::vector<std::string>& lines) {
    FilePtr file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    lines.clear();
    std::string line;
    while (LitLigne(file.get(), line))
        if (!line.empty()) lines.push_back(line);
    return true;
}

bool EcritFichierTexte(const std::string& path, const std::string& text) {
    FilePtr file(std::fopen(path.c_str(), "w"));
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // release() keeps the deleter from closing the file again, and the fclose result, which
    // reports a failed flush, counts toward the return value.
    return std::fclose(file.release()) == 0 && written;
}

unsigned DistanceEditionN(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB) {
    if (lengthA == 0) return static_cast<unsigned>(lengthB);
    if (lengthB == 0) return static_cast<unsigned>(lengthA);
    // Keeps one row of costs; diagonal holds the value above-left before row[i] overwrites it. For
    // ab against b the row ends at 1.
    std::vector<unsigned> row(lengthA + 1);
    for (std::size_t i = 0; i <= lengthA; ++i) row[i] = static_cast<unsigned>(i);
    for (std::size_t j = 1; j <= lengthB; ++j) {
        unsigned diagonal = row[0];
        row[0] = static_cast<unsigned>(j);
        for (std::size_t i = 1; i <= lengthA; ++i) {
            unsigned above = row[i];
            unsigned substitution = diagonal + (a[i - 1] == b[j - 1] ? 0u : 1u);
            row[i] = std::min({above + 1, row[i - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[lengthA];
}

unsigned DistanceEdition(const char* a, const char* b) {
    // The same pointer is the same text.
    if (a == b) return 0;
    return DistanceEditionN(a, std::strlen(a), b, std::strlen(b));
}

// 800 over 10000 gives 800 hundredths, or 8.0; 157 over 1960 gives 801.02, truncated to 801, or
// 8.01.
float ComputeTauxFromMontants(Montant amount, Montant base) {
    if (base == 0) return 0.0f;
    // Signed 64-bit quotient in hundredths of a per cent, truncated toward zero.
    // 128-bit product so that no amount the books can hold overflows.
    auto hundredths = static_cast<std::int64_t>(static_cast<__int128>(amount) * 10000 / base);
    return static_cast<float>(hundredths) / 100.0f;
}

void AddTVACompteTaux(std::vector<TVACompteTaux>& list, const std::string& number, float rate, int kind,
                      const Vizadu* core) {
    if (number.empty()) return;
    // Rates are compared exactly, so 8.0 and 8.0001 make two records.
    for (const TVACompteTaux& record : list)
        if (record.numero == number && record.taux == rate && record.kind == kind) return;
    Compte* account = core ? CompteMapGet(core, number.c_str()) : nullptr;
    if (!account) return;
    list.push_back(TVACompteTaux{account, number.substr(0, 27), rate, kind});
}

void CollectDistinctTaux(const std::vector<TVACompteTaux>& records, std::vector<float>& rates) {
    for (const TVACompteTaux& record : records) {
        bool known = false;
        // Rates already in the list before the call also count as known.
        for (float rate : rates) known = known || rate == record.taux;
        if (!known) rates.push_back(record.taux);
    }
}

bool IsNearestTaux(float value, float rate, const std::vector<float>& rates) {
    float nearest = -1.0f;
    float best = 0.0f;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        float distance = std::fabs(value - rates[i]);
        // The strict < keeps the first of equally near rates; an empty list leaves nearest at -1.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = rates[i];
        }
    }
    return nearest == rate;
}
