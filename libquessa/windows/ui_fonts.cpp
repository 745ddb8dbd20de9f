// Installed families come from fontconfig, which every Linux desktop uses to find its fonts.
#include "libquessa/windows/ui_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace quessa {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Folds ASCII A–Z only; other bytes, including UTF-8 letters, must match exactly.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const std::vector<std::string>& DefaultUIFontList() {
    // The order is the preference; the first entry is also the fallback.
    static const std::vector<std::string> list{"Microsoft Sans Serif", "Arial", "Tahoma", "Segoe UI",
                                               "Calibri", "Lucida Sans Unicode", "Verdana"};
    return list;
}

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> families;
    // Returns an empty list when fontconfig cannot load its configuration.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return families;
    // unique_ptr with the destroy functions releases each fontconfig object on every return path.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                          FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        pattern && objects ? FcFontList(config, pattern.get(), objects.get()) : nullptr, FcFontSetDestroy);
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            // A font may carry its family under several names (one per language); each one counts.
            FcChar8* name = nullptr;
            // Walks the family names by index until FcPatternGetString stops matching.
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
                std::string family(reinterpret_cast<const char*>(name));
                // Duplicates are dropped without regard to case, keeping the first spelling; each
                // check scans the whole list.
                if (!FamilyListed(families, family)) families.push_back(std::move(family));
            }
        }
    }
    FcConfigDestroy(config);
    return families;
}

bool FamilyListed(const std::vector<std::string>& families, std::string_view faceName) {
    return std::any_of(families.begin(), families.end(),
                       [&](const std::string& family) { return EqualNoCase(family, faceName); });
}

std::string DefaultUIFontNameAmong(const std::vector<std::string>& families) {
    // Goes in the default list's order, not the installed order: for {"Verdana", "Arial"} it
    // returns "Arial".
    for (const std::string& face : DefaultUIFontList())
        if (FamilyListed(families, face)) return face;
    return DefaultUIFontList().front();
}

}  // namespace quessa

// Each call queries fontconfig afresh.
std::string GetDefaultUIFontName() { return quessa::DefaultUIFontNameAmong(quessa::InstalledFontFamilies()); }

bool IsFontInstalled(std::string_view faceName) {
    return quessa::FamilyListed(quessa::InstalledFontFamilies(), faceName);
}
