// Account category words as texts and back, the texts of account fields, and the proposal of a new
// account's group and closing account from its neighbour in the chart.
#include <algorithm>
#include <cctype>

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace {

// Names the parser matches; position i stands for the bit 1 << (i + 1), 0 marks a skipped position.
constexpr int kNomsNormal[] = {IDS_CATEGORY_ASSETS, IDS_CATEGORY_LIABILITIES, IDS_CATEGORY_EXPENSE,
                               IDS_CATEGORY_REVENUE, IDS_CATEGORY_OPERATING};
constexpr int kNomsNMC[] = {IDS_CATEGORY_ASSETS, IDS_CATEGORY_LIABILITIES, IDS_CATEGORY_EXPENSE, 0,
                            IDS_CATEGORY_OPERATING, 0, 0, 0, 0, 0, 0,
                            IDS_CATEGORY_SPENDING, IDS_CATEGORY_RECEIPT, IDS_CATEGORY_INCOME};

bool FinitParSansCasse(const std::string& text, const std::string& end)
{
    if (end.empty() || text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                  std::toupper(static_cast<unsigned char>(b)); });
}

}  // namespace

std::string CVedrinDoc::GetCategorieTexte(std::uint16_t w, bool minus, bool debitCredit) const
{
    // Later categories win: the municipal ones carry the bits of an ordinary category as well.
    int id = 0;
    if (w & kCatActif) id = IDS_CATEGORY_ASSETS;
    if (w & kCatPassif) id = IDS_CATEGORY_LIABILITIES;
    if (w & kCatCharge) id = IDS_CATEGORY_EXPENSE;
    if (w & kCatProduit) id = IDS_CATEGORY_REVENUE;
    if (w & kCatExploitation) id = IDS_CATEGORY_OPERATING;
    if ((w & 0x4010) == 0x4010) id = IDS_CATEGORY_INCOME;
    if ((w & 0x2010) == 0x2010) id = IDS_CATEGORY_RECEIPT;
    if ((w & 0x1008) == 0x1008) id = IDS_CATEGORY_SPENDING;
    std::string text = id ? Texte(id) : std::string();
    if (w & kCatExploitation) {
        if (w & 0x400) text += Texte(IDS_CATEGORY_BALANCE_MARK);
        else if (w & 0x800) text += Texte(IDS_CATEGORY_PL_MARK);
    }
    if (w & 0x100) text += Texte(IDS_CATEGORY_PLUS);
    if (minus) text += "-";
    if (debitCredit) text += Texte(IDS_CATEGORY_DEBIT_CREDIT);
    return text;
}

int CVedrinDoc::ParseCategorieCompte(const std::string& input, std::uint16_t& w, int& minus, int& debitCredit) const
{
    const bool nmc = vizadu::IsNMC();
    w = 0;
    minus = debitCredit = 0;
    if (input.empty()) return 0;

    // The names of the mode, each kept once: where two names read alike in the language in use, only
    // the first stays. Read at every call, so a change of language or wording is followed.
    const int* ids = nmc ? kNomsNMC : kNomsNormal;
    const std::size_t count = nmc ? std::size(kNomsNMC) : std::size(kNomsNormal);
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!ids[i]) continue;
        names[i] = Texte(ids[i]);
        for (std::size_t j = 0; j < i && !names[i].empty(); ++j)
            if (names[j] == names[i]) names[i].clear();
    }

    std::string text = input;
    const std::string dc = Texte(IDS_CATEGORY_DEBIT_CREDIT);
    if (FinitParSansCasse(text, dc)) {
        debitCredit = 1;
        text.erase(text.size() - dc.size());
    }
    text = text.substr(0, 199);
    // Markers are looked for in the whole text; the name ends at the first of them.
    std::size_t cut = text.size();
    auto marker = [&](const char* mark) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) cut = std::min(cut, at);
        return at != std::string::npos;
    };
    if (marker("+")) w |= 0x100;
    if (!nmc && marker("-")) minus = 1;
    if (marker("(B)")) w |= 0x400;
    if (marker("(PP)")) w |= 0x800;
    const std::string pattern = text.substr(0, cut) + "*";

    int found = -1, matches = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i].empty() || vedrin_joker_compare(names[i].c_str(), pattern.c_str(), false) != 0) continue;
        if (found < 0) found = static_cast<int>(i);
        ++matches;
    }
    if (matches != 1) return engine::ERR_CATEGORIE_INCORRECTE;
    w |= static_cast<std::uint16_t>(1u << (found + 1));
    if (nmc) {
        if (w & (0x10 | 0x4000)) w = 0x4010;
        else if (w & 0x1000) w = 0x1008;
        else if (w & 0x2000) w = 0x2010;
    }
    if (!(w & (kCatActif | kCatPassif))) debitCredit = 0;
    if (minus && (!(w & kCatMaskResultat) || (w & 0x100))) return engine::ERR_CATEGORIE_INCORRECTE;
    return 0;
}

std::string CVedrinDoc::CompteNumeroTexte(const char* field) const
{
    const auto first = static_cast<unsigned char>(field[0]);
    if (first == kCompteMultiple) return Texte(IDS_ACCOUNT_MULTIPLE);
    if (first == kCompteVide) return Texte(IDS_ACCOUNT_NONE);
    return field;
}

bool CVedrinDoc::ProposeCompteVoisin(const std::string& number, const std::vector<Compte*>& chart, std::string& group,
                                     std::string& closing, std::uint16_t& word) const
{
    const auto greater = std::find_if(chart.begin(), chart.end(), [&](const Compte* a) {
        return !a->IsTitre() && CompareBytes(a->number, number.c_str()) > 0;
    });
    if (greater == chart.end()) return false;
    auto neighbour = std::find_if(std::make_reverse_iterator(greater), chart.rend(),
                                  [](const Compte* a) { return !a->IsTitre(); });
    if (neighbour == chart.rend()) return false;
    const Compte* n = *neighbour;
    if (!n->IsGroupe()) {
        group = n->group;
        closing = n->closing;
        word = n->level;
        return true;
    }
    group = n->number;
    const auto member = std::find_if(neighbour.base(), chart.end(), [](const Compte* a) { return a->IsDetail(); });
    if (member != chart.end()) {
        closing = (*member)->closing;
        word = (*member)->level;
    }
    return true;
}
