#include "vizadu/fileformat/vat_repairs.h"

#include <array>
#include <string>

#include "vizadu/engine/vedrin_doc.h"
#include "vizadu/engine/vizadu.h"

namespace {

std::vector<CTVACode*> Codes(CVedrinDoc& doc) {
    std::vector<CTVACode*> codes;
    for (CIDObject* record : doc.Listes().codesTVA) codes.push_back(static_cast<CTVACode*>(record));
    return codes;
}

bool IsOptionTauxReduit(const CTVACode& code) {
    return code.GetName() == "TVAOPTRED" || code.GetName() == "USTOPTRED";
}

// With both sets kept, a code holds the old rate of its slot: new normal rate k becomes old rate k.
float AncienTauxDe(const TauxTVASlots& rates, float rate) {
    if (rate == 0.0f) return rate;
    for (int k = 0; k < TauxTVASlots::kSlotsNormaux; ++k)
        if (TauxEgaux(rate, rates.GetTauxTVANouveau(k, 1))) return rates.GetTauxTVAAncien(k, 1);
    return rate;
}

}  // namespace

void RepairTauxTVAOptRed(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux) {
    for (CTVACode* code : Codes(doc)) {
        if (!IsOptionTauxReduit(*code)) continue;
        if (TauxEgaux(code->taux, 7.6f)) code->taux = 2.4f;
        else if (TauxEgaux(code->taux, 8.0f)) code->taux = 2.5f;
        if (!TauxEgaux(code->taux, 2.4f)) continue;
        // The reduced rate in force is the one the other codes carry. A code without a rate (exempt
        // turnover) is no candidate, nor a rate this step itself moves away from; with no candidate
        // the rate stays. Otherwise the next load of the saved file would change the rate again.
        float nearest = GetTauxCodeLePlusProche(doc, *code, [](float rate) {
            return rate != 0.0f && !TauxEgaux(rate, 7.6f) && !TauxEgaux(rate, 8.0f);
        });
        if (nearest < 100.0f) code->taux = nearest;
    }
    if (!anciensEtNouveaux) return;
    for (CTVACode* code : Codes(doc)) code->taux = AncienTauxDe(rates, code->taux);
}

void RepairComptesTVACode(CVedrinDoc& doc) {
    constexpr std::uint32_t kMarquesConversion = 0x04000000 | 0x10000000 | 0x20000000;
    Vizadu* core = doc.GetVizadu();
    if (!core) return;
    for (int i = 0, n = PtrListGetCount(&core->comptes); i < n; ++i) {
        auto* account = static_cast<Compte*>(PtrListAt(&core->comptes, i));
        if (account->vatCode != 0 && !doc.Listes().codesTVA.GetById(account->vatCode)) account->vatCode = 0;
        account->flags &= ~kMarquesConversion;
    }
}

void RepairTVACodes(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux, bool& codesMarques) {
    for (CTVACode* code : Codes(doc)) {
        const std::string& name = code->GetName();
        if (!codesMarques && (name == "MF1" || name == "MF2" || name == "MC1" || name == "MC2"))
            code->flags |= CTVACode::kDesactive;
        // The slot's new rate, held as the old one where the normal sets pair them, as the step for
        // the reduced-rate codes leaves every code; else the next load would move it.
        if (anciensEtNouveaux && code->taux == 0.0f && code->slot > 0)
            code->taux = AncienTauxDe(rates, rates.GetTauxTVANouveau(code->slot - 1, code->forfaitaire ? 2 : 1));
        if (!code->compte.empty() && !(doc.GetVizadu() && CompteMapGet(doc.GetVizadu(), code->compte.c_str())))
            code->compte.clear();
    }
    codesMarques = true;
}

void RepairTauxForfaitaires(CVedrinDoc& doc, TauxTVASlots& rates, bool anciensEtNouveaux) {
    if (!anciensEtNouveaux || !rates.forfaitaire) return;
    struct Ligne {
        float trouve, remplace, nouveau;
    };
    static constexpr std::array<Ligne, 3> kTable{{{7.6f, 8.0f, 7.7f}, {2.4f, 2.5f, 2.5f}, {3.6f, 3.8f, 3.7f}}};
    std::vector<CTVACode*> codes = Codes(doc);
    if (codes.empty()) return;  // a file without codes keeps its sets
    for (CTVACode* code : codes) {
        for (const Ligne& ligne : kTable) {
            if (TauxEgaux(code->taux, ligne.trouve)) {
                code->taux = ligne.remplace;
                break;
            }
        }
    }
    for (std::size_t slot = 0; slot < TauxTVASlots::kSlots; ++slot) {
        for (const Ligne& ligne : kTable) {
            if (TauxEgaux(rates.ancienNormal[slot], ligne.trouve)) {
                rates.ancienNormal[slot] = ligne.remplace;
                rates.nouveauNormal[slot] = ligne.nouveau;
                break;
            }
        }
    }
}
