/*
 * Tests the VAT rate slots and code lookups against one table of old and new rates, three normal
 * ones and four net-tax ones, with a flag choosing the file's set. Table loops drive the slot
 * functions directly and print the case name on failure. The VatField fixture adds four codes to a
 * document and checks the nearest-rate search and the parser of code|rate|amount|side texts. Slots
 * count from 1 in a code and from 0 when FindSlotOfTaux reports them.
 */
#include "vizadu/document/vat/vat_codes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/res/resource.h"

namespace {

// Each old rate shares its index with its new rate, so index 1 of the normal set pairs 2.4 with
// 2.5.
TauxTVASlots Rates(bool forfaitaire = false) {
    TauxTVASlots r;
    r.ancienNormal = {7.6f, 2.4f, 3.6f};
    r.nouveauNormal = {7.7f, 2.5f, 3.7f};
    r.ancienForfait = {6.1f, 5.9f, 0.1f, 1.2f};
    r.nouveauForfait = {6.2f, 5.8f, 0.1f, 1.3f};
    r.forfaitaire = forfaitaire;
    return r;
}

// As the cases use it, slot -1 means no rate, 0 means an own rate in taux, and a slot above 0 is a
// 1-based index into the set that net picks.
CTVACode Code(std::int16_t slot, float own, bool net = false) {
    CTVACode c;
    c.slot = slot;
    c.taux = own;
    c.forfaitaire = net;
    return c;
}

TEST(VatRateSlots, OldAndNewRatesBySet) {
    const TauxTVASlots normal = Rates(false);
    const TauxTVASlots net = Rates(true);
    struct Case {
        const char* name;
        const TauxTVASlots& rates;
        int slot, set;
        float ancien, nouveau;
    };
    // Set 0 follows the file's flag, 1 is normal, 2 is net and any other value means normal; a
    // negative slot reads index 0, and a slot past the arrays gives 0.0 for both rates.
    for (const Case& c : {Case{"file method, normal file", normal, 1, 0, 2.4f, 2.5f},
                          Case{"file method, net file", net, 1, 0, 5.9f, 5.8f},
                          Case{"net set asked in a normal file", normal, 3, 2, 1.2f, 1.3f},
                          Case{"normal set asked in a net file", net, 0, 1, 7.6f, 7.7f},
                          Case{"any other set is the normal one", net, 2, 7, 3.6f, 3.7f},
                          Case{"negative slot counts as 0", normal, -4, 1, 7.6f, 7.7f},
                          Case{"slot beyond the sets", normal, 25, 1, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(c.rates.GetTauxTVAAncien(c.slot, c.set), c.ancien) << c.name;
        EXPECT_FLOAT_EQ(c.rates.GetTauxTVANouveau(c.slot, c.set), c.nouveau) << c.name;
    }
}

TEST(VatRateSlots, RatePairAndSlotOfACode) {
    const TauxTVASlots rates = Rates();
    struct Case {
        const char* name;
        CTVACode code;
        float ancien, nouveau;
        int slot;
    };
    // Code(2, 0) reads index 1 of the normal set (2.4 and 2.5), and Code(4, 0, true) reads index 3
    // of the net set. An own rate matches an old rate within a thousandth, so 2.4005 finds 2.4 in
    // slot 2; an own rate that is a new rate gets its slot but no pair.
    for (const Case& c : {Case{"no rate", Code(-1, 7.6f), 0, 0, -1},
                          Case{"normal slot 2", Code(2, 0), 2.4f, 2.5f, -1},
                          Case{"net slot 4", Code(4, 0, true), 1.2f, 1.3f, -1},
                          Case{"own old rate", Code(0, 3.6f), 3.6f, 3.7f, 3},
                          Case{"own new rate: in a slot, no pair", Code(0, 7.7f), 0, 0, 1},
                          Case{"own rate within a thousandth", Code(0, 2.4005f), 2.4f, 2.5f, 2},
                          Case{"own rate 0", Code(0, 0), 0, 0, -1},
                          Case{"own rate beyond the used slots", Code(0, 9.9f), 0, 0, -1}}) {
        TauxPaire pair = GetTVACodeTauxPair(rates, c.code);
        EXPECT_FLOAT_EQ(pair.ancien, c.ancien) << c.name;
        EXPECT_FLOAT_EQ(pair.nouveau, c.nouveau) << c.name;
        EXPECT_EQ(FindTauxSlot(rates, c.code), c.slot) << c.name;
    }
    // An unmatched rate gives -2 rather than -1 here: for a normal rate in a net file, and for a
    // normal file whose slots all hold 1.0.
    EXPECT_EQ(FindTauxSlot(Rates(true), Code(0, 7.6f)), -2);
    TauxTVASlots full = Rates();
    full.ancienNormal.fill(1.0f);
    full.nouveauNormal.fill(1.0f);
    EXPECT_EQ(FindTauxSlot(full, Code(0, 9.9f)), -2);
}

TEST(VatRateSlots, SlotOfARate) {
    struct Case {
        const char* name;
        bool net;
        float rate;
        bool found;
        int slot;
        bool isOld;
    };
    // 2.5 is found at index 1 as a new rate and 3.6 at index 2 as an old one. Zero succeeds with
    // slot -1, and only the file's set is searched, so 5.9 fails in a normal file.
    for (const Case& c : {Case{"zero", false, 0.0f, true, -1, false}, Case{"new rate", false, 2.5f, true, 1, false},
                          Case{"old rate", false, 3.6f, true, 2, true},
                          Case{"net rate in a normal file", false, 5.9f, false, 0, false},
                          Case{"net rate in a net file", true, 1.2f, true, 3, true},
                          Case{"unknown", false, 9.9f, false, 0, false}}) {
        int slot = 0;
        bool isOld = false;
        ASSERT_EQ(FindSlotOfTaux(Rates(c.net), c.rate, slot, isOld), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(slot, c.slot) << c.name;
        EXPECT_EQ(isOld, c.isOld) << c.name;
    }
}

TEST(VatRateSlots, SlotOfARateFromTheAmounts) {
    // VAT of 1000.00 at 7.6 is 76.00, at 7.7 is 77.00; of 100.00, 7.60 and 7.70.
    auto vatOf = [](Montant amount, float rate) { return static_cast<Montant>(std::llround(amount * rate / 100.0)); };
    struct Case {
        const char* name;
        std::int16_t codeSlot;
        float rate;
        Montant amount, typed;
        bool found;
        int slot;
        bool isOld;
    };
    // Code slot 1 gives 7.6 and 7.7, and the typed VAT is compared with vatOf at both rates. 7610
    // is 10 from 7600 and 90 from 7700, so it is old; 765 is 5 from both 760 and 770, and the tie
    // goes to old. 7719 is 19 off and is kept, while 7720 is 20 off and fails.
    for (const Case& c : {Case{"new rate's VAT", 1, 7.7f, 100000, 7700, true, 0, false},
                          Case{"old rate's VAT", 1, 7.7f, 100000, 7610, true, 0, true},
                          Case{"tie goes to the old rate", 1, 7.7f, 10000, 765, true, 0, true},
                          Case{"19 cents off", 1, 7.7f, 100000, 7719, true, 0, false},
                          Case{"20 cents off", 1, 7.7f, 100000, 7720, false, 0, false},
                          Case{"code without rate", -1, 7.7f, 100000, 0, false, 0, false},
                          Case{"zero rate", 1, 0.0f, 100000, 7700, true, -1, false}}) {
        // Outputs start at values no case expects, so a found case proves both were written.
        int slot = 99;
        bool isOld = true;
        ASSERT_EQ(FindSlotOfTaux(Rates(), c.rate, slot, isOld, c.amount, c.typed, Code(c.codeSlot, 0.0f), vatOf), c.found)
            << c.name;
        if (!c.found) continue;
        EXPECT_EQ(slot, c.slot) << c.name;
        EXPECT_EQ(isOld, c.isOld) << c.name;
    }
}

TEST(VatRateSlots, ChangedRateOfAnEntry) {
    TauxTVASlots rates = Rates();
    // 5.0 first sits in a slot without new rate, then in one that changes to 5.2; 8.0 does not change.
    rates.ancienNormal = {7.6f, 5.0f, 8.0f, 5.0f};
    rates.nouveauNormal = {7.7f, 0.0f, 8.0f, 5.2f};
    const EtatTVAVue none;
    EtatTVAVue etat{true, true, 43050, false, 43000};
    EtatTVAVue lateEnd = etat;
    lateEnd.finEtat = 43100;
    EtatTVAVue outOfTransition = etat;
    outOfTransition.anneeEnTransition = false;
    EtatTVAVue ownPeriod = etat;
    ownPeriod.periodePropre = true;
    struct Case {
        const char* name;
        bool net;
        EtatTVAVue vue;
        float rate;
        std::int32_t date;
        bool changed;
        float old;  // -1: not given out
    };
    // The etat view makes the unchanged 8.0 count as changed without giving an old rate. The entry
    // before the new rates returns false yet still writes 7.6.
    const Case cases[] = {
        {"old rate that changes", false, none, 7.6f, 42990, true, 7.6f},
        {"a new rate is no old one", false, none, 7.7f, 42990, false, -1.0f},
        {"slot without new rate is passed", false, none, 5.0f, 42990, true, 5.0f},
        {"unchanged rate off the statement", false, none, 8.0f, 43010, false, -1.0f},
        {"no rate", false, none, 0.0f, 43010, false, -1.0f},
        {"unchanged rate on the statement", false, etat, 8.0f, 43010, true, -1.0f},
        {"statement ends after the transition", false, lateEnd, 8.0f, 43010, false, -1.0f},
        {"year outside the transition", false, outOfTransition, 8.0f, 43010, false, -1.0f},
        {"entry before the new rates", false, etat, 7.6f, 42990, false, 7.6f},
        {"statement's own period covers the change", false, ownPeriod, 7.6f, 42990, true, 7.6f},
        {"before the new rates outside the transition", false, outOfTransition, 7.6f, 42990, true, 7.6f},
        {"net-tax file", true, none, 6.1f, 42990, true, 6.1f},
        {"normal rate in a net-tax file", true, none, 7.6f, 42990, false, -1.0f},
    };
    for (const Case& c : cases) {
        TauxTVASlots r = rates;
        r.forfaitaire = c.net;
        // Reset for each case; -1 means nothing was written.
        float old = -1.0f;
        EXPECT_EQ(IsTauxTVAChange(r, c.vue, c.rate, c.date, &old), c.changed) << c.name;
        EXPECT_FLOAT_EQ(old, c.old) << c.name;
    }
}

// V77 uses normal slot 1, OFF uses the same slot but is disabled, FREE takes a free rate and OWN
// has its own 3.6; each insertion must report kInserted.
class VatField : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        AddCode("V77", 1, 0, 0);
        AddCode("OFF", 1, 0, CTVACode::kDesactive);
        AddCode("FREE", 1, 0, CTVACode::kTauxLibre);
        AddCode("OWN", 0, 3.6f, 0);
    }
    void AddCode(const char* name, std::int16_t slot, float own, std::uint32_t flags) {
        auto* code = new CTVACode;
        code->SetName(name);
        code->slot = slot;
        code->taux = own;
        code->flags = flags;
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
    }
    // Dereferences the lookup without a check, so it is only for names the fixture added.
    std::uint16_t Id(const char* name) { return FindTVACode(doc, name)->GetId(); }
};

TEST_F(VatField, NearestOtherCode) {
    // B and C lie 0.5 above and below A's 2.5, and the first check expects B's 3.0.
    AddCode("A", 0, 2.5f, 0);
    AddCode("B", 0, 3.0f, 0);
    AddCode("C", 0, 2.0f, 0);
    CTVACode& a = *FindTVACode(doc, "A");
    EXPECT_FLOAT_EQ(GetTauxCodeLePlusProche(doc, a), 3.0f);  // V77, OFF and FREE hold 0, OWN 3.6
    // Among the other codes only C's 2.0 passes this filter; A is never its own candidate.
    EXPECT_FLOAT_EQ(GetTauxCodeLePlusProche(doc, a, [](float r) { return r < 2.9f && r != 0.0f; }), 2.0f);
    // With no candidate left the result is 100.0.
    EXPECT_FLOAT_EQ(GetTauxCodeLePlusProche(doc, a, [](float) { return false; }), 100.0f);
}

TEST_F(VatField, ParsesCodeRateAmountAndSide) {
    const TauxTVASlots rates = Rates();
    struct Case {
        const char* text;
        int result;
        const char* code;
        float taux;
        Montant montant;
        bool tauxDonne, montantDonne;
        int cote;
    };
    const std::string longRate = "V77|" + std::string(256, '7');
    // Codes are trimmed and matched without regard to case, and an empty rate field still counts
    // as given. Amount 1 reads as 100 cents, D or C give side 1 or 2, and any other letter gives
    // 0. V77 refuses 2.5, which is slot 2's new rate, and OWN refuses anything but 3.6.
    for (const Case& c : {
             Case{"", 0, nullptr, 0, 0, false, false, 0},
             Case{"V77", 0, "V77", 0, 0, false, false, 0},
             Case{" v77 ", 0, "V77", 0, 0, false, false, 0},
             Case{"V77|7.7|15.40|D", 0, "V77", 7.7f, 1540, true, true, 1},
             Case{"V77|7.6||C", 0, "V77", 7.6f, 0, true, false, 2},
             Case{"V77||", 0, "V77", 0, 0, true, false, 0},
             Case{"|8.0|1|X", 0, nullptr, 8.0f, 100, true, true, 0},
             Case{"OWN|3.6", 0, "OWN", 3.6f, 0, true, false, 0},
             Case{"FREE|9.9", 0, "FREE", 9.9f, 0, true, false, 0},
             Case{"NONE|7.7", IDS_VAT_CODE_UNKNOWN, nullptr, 0, 0, false, false, 0},
             Case{"OFF|7.7", IDS_VAT_CODE_DISABLED, nullptr, 0, 0, false, false, 0},
             Case{"V77|2.5", IDS_VAT_RATE_INCOMPATIBLE, "V77", 2.5f, 0, true, false, 0},
             Case{"OWN|3.7", IDS_VAT_RATE_INCOMPATIBLE, "OWN", 3.7f, 0, true, false, 0},
             Case{longRate.c_str(), IDS_VAT_RATE_INCOMPATIBLE, "V77", 0, 0, false, false, 0},
         }) {
        TexteTVA out;
        // Set to 9 so that a reset of the side to 0 can be seen.
        out.cote = 9;
        ASSERT_EQ(ParseTexteTVA(doc, rates, true, c.text, out), c.result) << c.text;
        if (c.result != 0) continue;
        EXPECT_EQ(out.codeId, c.code ? Id(c.code) : 0) << c.text;
        EXPECT_FLOAT_EQ(out.taux, c.taux) << c.text;
        EXPECT_EQ(out.montantTVA, c.montant) << c.text;
        EXPECT_EQ(out.tauxDonne, c.tauxDonne) << c.text;
        EXPECT_EQ(out.montantDonne, c.montantDonne) << c.text;
        EXPECT_EQ(out.cote, c.cote) << c.text;
    }
    TexteTVA out;
    // With the check flag false the typed rate stands, and a 256-character code name is reported
    // as unknown.
    EXPECT_EQ(ParseTexteTVA(doc, rates, false, "V77|2.5", out), 0);
    EXPECT_FLOAT_EQ(out.taux, 2.5f);
    EXPECT_EQ(ParseTexteTVA(doc, rates, false, std::string(256, 'V') + "|7.7", out), IDS_VAT_CODE_UNKNOWN);
}

}  // namespace
