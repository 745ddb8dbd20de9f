// Choosing the one file that an expanded file pattern names for an entry: the files of the
// pattern's folder that match it, narrowed by the entry's document number, then the user's choice.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/text.h"
#include "vizadu/document/periphery/document_link.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/text/text_functions.h"

namespace {

namespace fs = std::filesystem;

std::string SansZerosDevant(std::string digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The run of digits that holds the first occurrence of the key (or that starts the name when the key
// does not occur) has the key's value. Compared as digit texts, so no length overflows; a name
// without such a run has no number and never matches.
bool PorteNumero(const std::string& name, const std::string& key)
{
    std::size_t start = name.find(key);
    if (start == std::string::npos)
        start = 0;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    std::size_t end = start;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
        ++end;
    return end > start && SansZerosDevant(name.substr(start, end - start)) == SansZerosDevant(key);
}

}  // namespace

int ChoisitFichierGED(const std::string& pattern, std::string& target, const Ecriture& entry, bool pieceUsed,
                      const GedChoixFichier& choix)
{
    const std::size_t cut = pattern.find_last_of("\\/");
    const std::string folderPart = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    const std::string namePattern = pattern.substr(folderPart.size());
    const std::string key = pieceUsed && entry.piece[0] != 0 && vizui::IsAllDigits(entry.piece) ? std::string(entry.piece) : std::string();

    // The accounting files of the suite come from a system whose names match without case.
    // The pattern is a text of the books (code page 1252), the names on disk are UTF-8: names are
    // matched and kept in the books' code page, and a name that has no such form is passed over.
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folderPart.empty() ? fs::path(".") : fs::path(plat::AnsiToUtf8(folderPart)), ec);
    if (ec)
        return kGedAucunFichier;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return kGedAucunFichier;
        bool lossy = false;
        std::string name;
        try {
            name = plat::Utf8ToAnsi(it->path().filename().string(), &lossy);
        } catch (const plat::TextError&) {
            continue;
        }
        if (!lossy && it->is_regular_file(ec) && fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    std::vector<std::string> candidates;
    for (const std::string& name : names)
        if (key.empty() || PorteNumero(name, key))
            candidates.push_back(name);
    if (candidates.empty())
        return kGedAucunFichier;
    if (candidates.size() == 1) {
        target = folderPart + candidates.front();
        return kGedFichierChoisi;
    }
    const int chosen = choix ? choix(candidates) : -1;
    if (chosen < 0 || chosen >= static_cast<int>(candidates.size())) {
        target.clear();
        return kGedChoixAnnule;
    }
    target = folderPart + candidates[static_cast<std::size_t>(chosen)];
    return kGedFichierChoisi;
}
