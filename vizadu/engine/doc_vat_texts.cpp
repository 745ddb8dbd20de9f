/*
 * Decides which of two accounts of a VAT posting carries the VAT, using each account's category
 * bits and default VAT code from the core's index. It also expands a VAT line template by
 * replacing its marker characters.
 */
#include "vizadu/engine/doc_vat_texts.h"

#include <cstdio>

#include "vizadu/engine/records.h"
#include "vizadu/engine/vizadu.h"

namespace {

bool IsPlaceholder(const char* number) {
    auto first = static_cast<unsigned char>(number[0]);
    return first == 0xFF || first == 0xFE;
}

struct CoteCompte {
    std::uint16_t category = 0;
    bool codeTVA = false;
};

CoteCompte Lit(const Vizadu* core, const char* number) {
    Compte* account = nullptr;
    // A missing core or an unknown account reads as category 0 with no code, so it counts as
    // neither expense, revenue nor coded.
    if (!core || CompteMapFind(core, number, &account, false) != 0 || !account) return {};
    return {account->category, account->vatCode != 0};
}

}  // namespace

int GetCoteTVAComptes(const Vizadu* core, const char* first, const char* second) {
    // The first side is tested first, so two placeholders give 1.
    if (IsPlaceholder(first)) return 1;
    if (IsPlaceholder(second)) return 0;
    const CoteCompte a = Lit(core, first);
    const CoteCompte b = Lit(core, second);
    constexpr std::uint16_t kResultat = kCatCharge | kCatProduit;
    if (b.category & kResultat) return 1;
    // A first account that is neither expense nor revenue and has no code, against a second
    // account with a code, gives 1; with codes on both sides the result is 0.
    if (!(a.category & kResultat) && !a.codeTVA && b.codeTVA) return 1;
    return 0;
}

std::string FormatTauxTVA(const std::string& templateText, const std::string& text, double rate,
                          const std::string& texteTVA) {
    char taux[64];
    std::snprintf(taux, sizeof taux, "%2.1f %%", rate);
    std::string out;
    // Every marker is replaced wherever it occurs; all other characters are copied unchanged.
    for (char c : templateText) {
        if (c == '#') out += text;
        else if (c == '$') out += taux;
        else if (c == '@') out += texteTVA;
        else out += c;
    }
    return out;
}
