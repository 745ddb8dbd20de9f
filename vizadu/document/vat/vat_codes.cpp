/*
 * Looks up VAT rates in the four sets of TauxTVASlots, matches VAT codes to slots and reads the
 * VAT field of an import line. The getters and setters choose a set from a set number and the
 * file's method, and the other functions build on the getters, comparing rates through TauxEgaux.
 * ParseTexteTVA splits the field, resolves the code through FindTVACode and, with the plausibility
 * check, checks the rate through FindSlotOfTaux.
 */
#include "vizadu/document/vat/vat_codes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/base/cformat.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

constexpr std::size_t kPartieCodeMax = 255;

std::size_t Index(int slot) {
    // Negative slots read slot 0, whereas the setters ignore them.
    return static_cast<std::size_t>(slot < 0 ? 0 : slot);
}

std::string Normalise(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    std::string out = text.substr(first, last - first + 1);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The rate text as a decimal number; reading stops at the first character that does not fit.
float LitTaux(const std::string& text) {
    return plat::ParseFloatC(text);
}

}  // namespace

bool TauxEgaux(float a, float b) { return std::fabs(a - b) < 0.001f; }

float TauxTVASlots::GetTauxTVAAncien(int slot, int set) const {
    std::size_t i = Index(slot);
    if (i >= kSlots) return 0.0f;
    // Set 2, or set 0 in a net-tax-rate file, reads the net-tax sets; set 1 and any other value
    // read the normal ones.
    bool forfait = set == 2 || (set == 0 && forfaitaire);
    return forfait ? ancienForfait[i] : ancienNormal[i];
}

float TauxTVASlots::GetTauxTVANouveau(int slot, int set) const {
    std::size_t i = Index(slot);
    if (i >= kSlots) return 0.0f;
    bool forfait = set == 2 || (set == 0 && forfaitaire);
    return forfait ? nouveauForfait[i] : nouveauNormal[i];
}

void TauxTVASlots::SetTauxTVAAncien(int slot, float rate, int set) {
    if (slot < 0 || slot >= kSlots) return;
    bool forfait = set == 2 || (set == 0 && forfaitaire);
    (forfait ? ancienForfait : ancienNormal)[static_cast<std::size_t>(slot)] = rate;
}

void TauxTVASlots::SetTauxTVANouveau(int slot, float rate, int set) {
    if (slot < 0 || slot >= kSlots) return;
    bool forfait = set == 2 || (set == 0 && forfaitaire);
    (forfait ? nouveauForfait : nouveauNormal)[static_cast<std::size_t>(slot)] = rate;
}

TauxPaire GetTVACodeTauxPair(const TauxTVASlots& rates, const CTVACode& code) {
    if (code.slot < 0) return {};
    if (code.slot >= 1) {
        int set = code.forfaitaire ? 2 : 1;
        // The code's slot is 1-based: slot 3 reads index 2 of the normal or net-tax sets, as the
        // code's own flag says.
        return {rates.GetTauxTVAAncien(code.slot - 1, set), rates.GetTauxTVANouveau(code.slot - 1, set)};
    }
    if (code.taux == 0.0f) return {};
    for (int i = 0; i < TauxTVASlots::kSlotsNormaux; ++i)
        if (TauxEgaux(rates.GetTauxTVAAncien(i, 1), code.taux))
            return {rates.GetTauxTVAAncien(i, 1), rates.GetTauxTVANouveau(i, 1)};
    return {};
}

int FindTauxSlot(const TauxTVASlots& rates, const CTVACode& code) {
    if (rates.forfaitaire) return -2;
    for (int i = 0; i < TauxTVASlots::kSlots; ++i) {
        float ancien = rates.GetTauxTVAAncien(i, 1);
        // Tested inside the loop, so a code without rate or with slot -1 stops at once, and the
        // first slot with an empty old rate ends the search.
        if (code.taux == 0.0f || ancien == 0.0f || code.slot == -1) return -1;
        if (TauxEgaux(ancien, code.taux) || TauxEgaux(rates.GetTauxTVANouveau(i, 1), code.taux)) return i + 1;
    }
    return -2;
}

bool FindSlotOfTaux(const TauxTVASlots& rates, float rate, int& slot, bool& isOld) {
    if (rate == 0.0f) {
        slot = -1;
        isOld = false;
        return true;
    }
    int count = rates.forfaitaire ? TauxTVASlots::kSlots : TauxTVASlots::kSlotsNormaux;
    for (int i = 0; i < count; ++i) {
        // The new rate is tested before the old one, so a slot where both are equal reports isOld
        // false.
        if (TauxEgaux(rates.GetTauxTVANouveau(i, 0), rate)) {
            slot = i;
            isOld = false;
            return true;
        }
        if (TauxEgaux(rates.GetTauxTVAAncien(i, 0), rate)) {
            slot = i;
            isOld = true;
            return true;
        }
    }
    return false;
}

bool FindSlotOfTaux(const TauxTVASlots& rates, float rate, int& slot, bool& isOld, Montant amount, Montant typedVat,
                    const CTVACode& code, const TVADeMontant& vatOf) {
    if (rate == 0.0f) return FindSlotOfTaux(rates, rate, slot, isOld);
    TauxPaire pair = GetTVACodeTauxPair(rates, code);
    // Example: amount 10000, typed VAT 770, VAT 770 at the old rate and 810 at the new: offOld 0,
    // offNew 40, so the old rate is searched.
    Montant offNew = std::llabs(vatOf(amount, pair.nouveau) - typedVat);
    Montant offOld = std::llabs(vatOf(amount, pair.ancien) - typedVat);
    float wanted = offNew < offOld ? pair.nouveau : pair.ancien;
    Montant off = offNew < offOld ? offNew : offOld;
    // slot >= 0 refuses a chosen rate of 0, which gives slot -1; off is in hundredths, so 20 means
    // 20 cents.
    return FindSlotOfTaux(rates, wanted, slot, isOld) && slot >= 0 && off < 20;
}

bool IsTauxTVAChange(const TauxTVASlots& rates, const EtatTVAVue& vue, float rate, std::int32_t date,
                     float* oldRate) {
    if (rate == 0.0f) return false;
    const bool surEtat = vue.etatAffiche && vue.anneeEnTransition;
    const int set = rates.forfaitaire ? 2 : 1;
    bool change = false;
    for (int i = 0; i < TauxTVASlots::kSlotsNormaux; ++i) {
        if (!TauxEgaux(rates.GetTauxTVAAncien(i, 0), rate)) continue;
        float ancien = rates.GetTauxTVAAncien(i, set);
        float nouveau = rates.GetTauxTVANouveau(i, set);
        // An unchanged rate counts as changing only on a shown statement in a transition year
        // whose end lies from the new rates' first day up to IDS_VAT_TRANSITION_END.
        if (TauxEgaux(nouveau, ancien)) {
            change = surEtat && vue.finEtat >= vue.dateNouveaux && vue.finEtat <= IDS_VAT_TRANSITION_END;
            break;
        }
        // A slot whose new rate is 0 brings no change; the search goes on.
        if (nouveau != 0.0f) {
            if (oldRate) *oldRate = ancien;
            change = true;
            break;
        }
    }
    // Seen from the statement, an entry dated before the new rates does not change, unless the
    // statement has its own period ending on or after their first day.
    if (change && surEtat && date < vue.dateNouveaux && !(vue.periodePropre && vue.finEtat >= vue.dateNouveaux))
        return false;
    return change;
}

float GetTauxCodeLePlusProche(CVedrinDoc& doc, const CTVACode& code, const std::function<bool(float)>& candidat) {
    float nearest = 100.0f;
    float best = 100.0f;
    for (CIDObject* record : doc.Listes().codesTVA) {
        // The code is skipped by address; on equal distances the first code in list order is kept.
        if (record == &code) continue;
        const auto* other = static_cast<const CTVACode*>(record);
        if (candidat && !candidat(other->taux)) continue;
        float distance = std::fabs(other->taux - code.taux);
        if (distance < best) {
            best = distance;
            nearest = other->taux;
        }
    }
    return nearest;
}

CTVACode* FindTVACode(CVedrinDoc& doc, const std::string& text) {
    const CIDObList& codes = doc.Listes().codesTVA;
    for (CIDObject* record : codes)
        if (record->GetName() == text) return static_cast<CTVACode*>(record);
    std::string wanted = Normalise(text);
    // The exact pass runs over the whole list first, so an exact match wins over an earlier code
    // that matches only once normalised.
    for (CIDObject* record : codes)
        if (Normalise(record->GetName()) == wanted) return static_cast<CTVACode*>(record);
    return nullptr;
}

int ParseTexteTVA(CVedrinDoc& doc, const TauxTVASlots& rates, bool plausibilite, const std::string& text,
                  TexteTVA& out) {
    out = TexteTVA{};
    if (text.empty()) return 0;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // At most three bars split the text; after the third, the remainder, further bars included, is
    // the side part.
    while (parts.size() < 3) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) break;
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    // given counts the parts present before the resize pads the missing ones with empty strings,
    // so "V77|" still counts as giving a rate.
    std::size_t given = parts.size();
    parts.resize(4);

    CTVACode* code = nullptr;
    if (!parts[0].empty()) {
        if (parts[0].size() > kPartieCodeMax) return IDS_VAT_CODE_UNKNOWN;
        code = FindTVACode(doc, parts[0]);
        if (!code) return IDS_VAT_CODE_UNKNOWN;
        if (code->flags & CTVACode::kDesactive) return IDS_VAT_CODE_DISABLED;
        out.codeId = code->GetId();
    }
    if (given >= 2) {
        if (parts[1].size() > kPartieCodeMax) return IDS_VAT_RATE_INCOMPATIBLE;
        out.taux = LitTaux(parts[1]);
        out.tauxDonne = true;
        if (plausibilite && code && !(code->flags & CTVACode::kTauxLibre) && out.taux != 0.0f) {
            int slot = -1;
            bool isOld = false;
            // A code with its own rate needs that rate, a slot code needs the rate at its 0-based
            // slot, and a code with slot -1 accepts only rate 0.
            bool fits = code->slot == 0 ? TauxEgaux(code->taux, out.taux)
                                        : code->slot > 0 && FindSlotOfTaux(rates, out.taux, slot, isOld) &&
                                              slot == code->slot - 1;
            if (!fits) return IDS_VAT_RATE_INCOMPATIBLE;
        }
    }
    if (!parts[2].empty()) {
        Montant amount = 0;
        TextToMontantEx(parts[2].c_str(), &amount, 2, 0, 0, '-', 0, '.', '\'', '0', '0');
        out.montantTVA = amount;
        out.montantDonne = true;
    }
    // Only an exact "D" or "C" sets the side.
    out.cote = parts[3] == "D" ? 1 : parts[3] == "C" ? 2 : 0;
    return 0;
}
