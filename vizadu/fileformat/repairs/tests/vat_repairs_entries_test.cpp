/*
 * Tests the VAT repairs on entries, saved statements, statement titles and form codes, the
 * exchange-file warning, and the order of the VAT steps in the after-load pass. The
 * VatEntryRepairs fixture fills a document with three accounts and old and new rate sets. Its
 * helpers insert codes into the document's list and post entries through the core. They hand back
 * the stored entries, so tests can change them and read what the repairs left. Linked sales are
 * posted base line first, then VAT line, because the entry repair expects the VAT line right after
 * the base line of its run. VatFormCodes adds the codes and form lines that the form repair looks
 * for.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/fileformat/reader/after_load.h"
#include "vizadu/fileformat/repairs/vat_repairs.h"

namespace {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

// Used as the change day: each case is dated before, on or after it.
constexpr std::int32_t kDay2024 = 45291;  // 1.1.2024

class VatEntryRepairs : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        // Three normal slots with an old and a new rate each; the entry repair chooses between a
        // slot's two rates by comparing an entry's date with the change day.
        rates.ancienNormal = {7.7f, 2.5f, 3.7f};
        rates.nouveauNormal = {8.1f, 2.6f, 3.8f};
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("2200", "TVA due", kCatPassif));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
    }
    // Inserts a code into the document's list and expects it to be new. The fixture never deletes
    // the returned pointer, so tests read its id or rate after the repairs.
    CTVACode* Code(const char* name, float rate, std::int16_t slot = 0) {
        auto* code = new CTVACode;
        code->SetName(name);
        code->taux = rate;
        code->slot = slot;
        EXPECT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        return code;
    }
    // Appends through the core, then reads back the entry at the position the core reports. The
    // caller gets the stored entry rather than its local e, so it can change that entry or check
    // the repairs' results.
    Ecriture* Post(Ecriture e) {
        Vizadu* core = doc.GetVizadu();
        int position = -1;
        EXPECT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0);
        Ecriture* stored = nullptr;
        EXPECT_EQ(GetEcritureAt(core, position, &stored), 0);
        return stored;
    }
    // A sale and its VAT line, linked.
    std::pair<Ecriture*, Ecriture*> Sale(std::int32_t day, Montant base, Montant vat, std::uint16_t code, float rate,
                                         std::int32_t link) {
        // Base line first: for a run that is not a purchase or sale, the entry repair takes the
        // run's first line as base and the next as the VAT line. Both lines share link, code and
        // rate, so they form one run.
        Ecriture b = MakeEntry(day, "1000", "3000", base);
        b.vatLink = link;
        b.vatCode = code;
        b.vatRate = rate;
        Ecriture* first = Post(b);
        Ecriture t = MakeEntry(day, "1000", "2200", vat);
        t.vatLink = link;
        t.vatCode = code;
        t.vatRate = rate;
        Ecriture* second = Post(t);
        return {first, second};
    }
    TauxTVASlots rates;
};

TEST_F(VatEntryRepairs, EntryRatesFollowTheirCodes) {
    // Codes mode must be on, or the entry repair returns at once, as the end of this test checks.
    doc.Options().options |= OptionsFichier::kTVACodes;
    // N has no own rate and sits in slot 1, so its lines take 7.7 or 8.1 by date; OWN carries 7.7
    // itself in slot 0.
    const std::uint16_t n = Code("N", 0.0f, 1)->GetId();
    const std::uint16_t own = Code("OWN", 7.7f)->GetId();
    rates.ancienNormal[3] = 2.0f;  // slot 4 has no new rate
    // Slot 4 reads index 3 of both sets; its new rate is left at zero, so the repair keeps the old
    // 2.0 even after the change.
    const std::uint16_t oldOnly = Code("S4", 0.0f, 4)->GetId();
    struct Case {
        const char* name;
        std::int32_t day;
        Montant base, vat;
        std::uint16_t code;
        float rate;
        float expected;
    };
    // The code without own rate gives R 0, so C/0.01 % is no rate of its slot: the date decides.
    const Case cases[] = {
        {"missing_rate_before_change", kDay2024 - 10, 10000, 770, n, 0.0f, 7.7f},
        {"missing_rate_after_change", kDay2024 + 10, 10000, 810, n, 0.0f, 8.1f},
        {"foreign_rate_after_change", kDay2024 + 20, 10000, 810, n, 5.0f, 8.1f},
        {"own_rate_code_keeps_its_rate", kDay2024 + 40, 10000, 770, own, 7.7f, 7.7f},
        {"slot_without_new_rate_after_change", kDay2024 + 50, 10000, 810, oldOnly, 5.0f, 2.0f},
    };
    std::vector<std::pair<Ecriture*, Ecriture*>> lines;
    std::int32_t link = 1;
    // Each case gets its own link number, so consecutive sales never merge into one run. The
    // foreign rate 5.0 matches neither the computed rate nor the code's pair, so the date sets it
    // too: 8.1 after the change.
    for (const Case& c : cases) lines.push_back(Sale(c.day, c.base, c.vat, c.code, c.rate, link++));
    // An unlinked entry with code 77, which no inserted code has; the repair drops its code and
    // rate although it belongs to no run.
    Ecriture unknown = MakeEntry(kDay2024, "1000", "3000", 100);
    unknown.vatCode = 77;
    unknown.vatRate = 7.7f;
    Ecriture* orphan = Post(unknown);
    RepairEcrituresTVACodes(doc, rates, kDay2024);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(lines[i].first->vatRate, cases[i].expected) << cases[i].name;
        EXPECT_FLOAT_EQ(lines[i].second->vatRate, cases[i].expected) << cases[i].name;
    }
    EXPECT_EQ(orphan->vatCode, 0);
    EXPECT_EQ(orphan->vatRate, 0.0f);
    // Outside the VAT-codes mode nothing moves.
    doc.Options().options &= ~OptionsFichier::kTVACodes;
    // In codes mode a zero rate would be refilled; with the mode off the call must leave it at
    // zero.
    lines[0].first->vatRate = 0.0f;
    RepairEcrituresTVACodes(doc, rates, kDay2024);
    EXPECT_EQ(lines[0].first->vatRate, 0.0f);
}

TEST_F(VatEntryRepairs, ShortPurchaseRunIsSkipped) {
    doc.Options().options |= OptionsFichier::kTVACodes;
    const std::uint16_t n = Code("N", 0.0f, 1)->GetId();
    auto [base, vat] = Sale(kDay2024 + 5, 10000, 810, n, 0.0f, 9);
    // Type 5 marks a purchase or sale, whose run needs at least four lines. This run has two, so
    // the repair skips it and both rates stay zero.
    base->vatType = 5;
    RepairEcrituresTVACodes(doc, rates, kDay2024);
    EXPECT_EQ(base->vatRate, 0.0f);
    EXPECT_EQ(vat->vatRate, 0.0f);
}

TEST_F(VatEntryRepairs, EntriesMoveToTheNewRatesAfterTheChange) {
    // The move step only asks for a nonzero code, so the literal 1 in the cases works whatever id
    // N gets.
    Code("N", 7.7f);
    struct Case {
        const char* name;
        std::int32_t day;
        std::uint16_t code;
        float rate, expected;
    };
    const Case cases[] = {
        {"after_change", kDay2024 + 1, 1, 7.7f, 8.1f},
        {"second_slot", kDay2024 + 1, 1, 2.5f, 2.6f},
        {"on_change_day", kDay2024, 1, 7.7f, 7.7f},
        {"without_code", kDay2024 + 1, 0, 7.7f, 7.7f},
        {"already_new", kDay2024 + 1, 1, 8.1f, 8.1f},
    };
    std::vector<Ecriture*> entries;
    for (const Case& c : cases) {
        Ecriture* e = Post(MakeEntry(c.day, "1000", "3000", 100));
        e->vatCode = c.code;
        e->vatRate = c.rate;
        entries.push_back(e);
    }
    MoveEcrituresToNewTaux(doc, rates, false, kDay2024);
    EXPECT_FLOAT_EQ(entries[0]->vatRate, 7.7f);  // old and new rates not kept: nothing moves
    // Coded entries dated after the change move from a slot's old rate to its new one: 7.7 to 8.1,
    // 2.5 to 2.6. The change day counts as before, an entry without a code stays, and 8.1 matches
    // no old rate.
    MoveEcrituresToNewTaux(doc, rates, true, kDay2024);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(entries[i]->vatRate, cases[i].expected) << cases[i].name;
}

TEST_F(VatEntryRepairs, RateKindOfLinkedVatLines) {
    // Both accounts name 2200 as their VAT account, which makes 2200 a VAT account for the
    // rate-kind repair. Their first rates are 8.1 and 2.6.
    Compte sales = MakeAccount("3200", "Ventes 2", kCatProduit);
    sales.SetCompteTVA("2200");
    sales.vatRate = 8.1f;
    Add(sales);
    Compte other = MakeAccount("3300", "Ventes 3", kCatProduit);
    other.SetCompteTVA("2200");
    other.vatRate = 2.6f;
    Add(other);
    struct Case {
        const char* name;
        const char* baseAccount;
        Montant vat;
        std::uint16_t kept;
    };
    const Case cases[] = {
        {"rate_matches_first_vat_rate", "3200", 810, 1},
        {"rate_of_another_account", "3200", 260, 0},
    };
    std::int32_t link = 1;
    for (const Case& c : cases) {
        // Base line on 3200, then the VAT line on 2200, linked: the repair judges a VAT line
        // against the entry just before it.
        Ecriture b = MakeEntry(kDay2024 + 3, c.baseAccount, "1000", 10000);
        b.vatLink = link;
        Ecriture* base = Post(b);
        Ecriture t = MakeEntry(kDay2024 + 3, "2200", "1000", c.vat);
        t.vatLink = link++;
        // Kind 1 says the line's rate is its account's first VAT rate; the repair clears it on the
        // whole run when the amounts point elsewhere.
        t.vatWords[0] = 1;
        Ecriture* vat = Post(t);
        // Set on the stored base line after posting, so the clearing of the whole run shows on
        // both lines.
        base->vatWords[0] = 1;
        // 810 over 10000 gives the base account's first rate 8.1, so the kind stays. 260 gives
        // 2.6, the other account's rate, so both lines lose it. Each call judges the earlier
        // cases' entries again, and they keep their result.
        RepairEcrituresTauxMode(doc, kDay2024, kDay2024 + 365);
        EXPECT_EQ(vat->vatWords[0], c.kept) << c.name;
        EXPECT_EQ(base->vatWords[0], c.kept) << c.name;
        RepairEcrituresTauxMode(doc, kDay2024 + 10, kDay2024 + 365);  // outside the period: unchanged
        EXPECT_EQ(vat->vatWords[0], c.kept) << c.name;
    }
}

TEST_F(VatEntryRepairs, SavedStatementsPurgedAtLoad) {
    // N must exist: a saved statement that names a code missing from the list counts as damaged.
    const std::uint16_t n = Code("N", 7.7f)->GetId();
    std::vector<DecompteEnregistre> statements = {
        {{n}, 31047, 31136},        // 1.1.1985 to 31.3.1985: kept
        {{n}, 31046, 31136},        // from 31.12.1984
        {{}, 45000, 45090},         // no code line
        {{n, 99}, 45000, 45090},    // a code that no longer exists
        {{n}, 45090, 45000},        // ends before it starts
        {{n}, 45000, 45090},        // kept
    };
    // remove_if keeps the survivors in their order, so the first and last statements end up at
    // positions 0 and 1.
    EXPECT_EQ(PurgeDecomptesEnreg(doc, statements), 4);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0].debut, 31047);
    EXPECT_EQ(statements[1].debut, 45000);
}

TEST(VatStatementNames, ObsoleteTitles) {
    struct Case {
        const char* name;
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"single_rate", "Avec un seul taux", "Ancien d\xE9" "compte obsol\xE8te"},
        {"case_and_accents_ignored", "2009: AVEC UN SEUL TAUX", "2009: Ancien d\xE9" "compte obsol\xE8te"},
        {"doubled_obsolete", "Ancien d\xE9" "compte obsol\xE8te (Ancien decompte obsolete)",
         "Ancien d\xE9" "compte obsol\xE8te"},
        {"two_blanks", "Avec anciens et nouveaux  taux", "D\xE9" "compte effectif"},
        {"german_two_rates", "MWST-Abrechnung mit zwei Steuers\xE4tzen",
         "MWST-Abrechnung f\xFCr die effektive Abrechnungsmethode"},
        {"current_title", "D\xE9" "compte effectif", "D\xE9" "compte effectif"},
    };
    // Folding to upper case without accents finds the old text anywhere in the title, and only the
    // matched part is replaced, so a prefix such as 2009: stays. A title that repeats the obsolete
    // text in brackets is reset to it whole.
    for (const Case& c : cases) {
        std::string title = c.title;
        RenameObsoleteDecompte(title);
        EXPECT_EQ(title, c.expected) << c.name;
    }
    std::vector<DefinitionDecompte> defs = {
        {"Avec un seul taux", {"Prestations 1", "Leistungen zum zweiten MWST-Satz (B)"}},
        {"X", {"Prestations 2"}},
    };
    // Two formula lines across the definitions contain Prestations, which is more than one. So the
    // German phrase in the first definition is replaced while its suffix (B) stays, and the title
    // is renamed too.
    RepairDecompteNames(defs);
    EXPECT_EQ(defs[0].titre, "Ancien d\xE9" "compte obsol\xE8te");
    EXPECT_EQ(defs[0].formules[1], "Prestations soumises au 2\xE8me taux (B)");
    defs = {{"X", {"Prestations 1", "Leistungen zum zweiten MWST-Satz"}}};
    RepairDecompteNames(defs);
    EXPECT_EQ(defs[0].formules[1], "Leistungen zum zweiten MWST-Satz");  // one "Prestations" only
}

// Adds the codes the form repair names, plus X, and a form holding every line the repair requires,
// each with sign +. Ids 399 and 500 get a second id ending in _I, because the repair asks for
// those names and matches either id.
class VatFormCodes : public VatEntryRepairs {
protected:
    void SetUp() override {
        VatEntryRepairs::SetUp();
        for (const char* name : {"DIMCP", "DIMCPRED", "EXPORT", "EXONERE", "COR", "TVAOPTRED", "X"}) Code(name, 0.0f);
        for (const char* id : {"200", "205", "220", "221", "225", "230", "235", "280", "289", "299", "300", "310",
                               "340", "380", "399", "400", "405", "410", "415", "500", "510", "900", "910"})
            form.push_back({id, std::string(id) == "399" || std::string(id) == "500" ? std::string(id) + "_I" : "", {}, "+"});
    }
    // Looks a code up by name; the tests compare form codes by these ids.
    std::uint16_t Id(const char* name) { return static_cast<std::uint16_t>(doc.Listes().codesTVA.FindIdByName(name)); }
    // Finds a form line by its first id; a missing id throws, which fails the test.
    LigneFormulaireTVA& Line(const char* id) {
        for (LigneFormulaireTVA& l : form)
            if (l.id1 == id) return l;
        throw std::logic_error(id);
    }
    std::vector<LigneFormulaireTVA> form;
    // Set by the form repair once it has added its codes; when set, later calls return at once.
    bool done = false;
};

TEST_F(VatFormCodes, LaterFormCodesAddedOnce) {
    Line("235").codes = {Id("X")};
    // EXPORT is already on form id 200 but negative; the +EXPORT item gives it a plus sign in
    // place, then EXONERE is appended. Form id 235 is emptied first, so X goes.
    Line("200").codes = {static_cast<std::uint16_t>(Id("EXPORT") | kCodeNegatif)};
    RepairFormCodes(doc, form, false, done);
    EXPECT_TRUE(done);
    const std::uint16_t neg = kCodeNegatif;
    EXPECT_EQ(Line("235").codes, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(Id("DIMCP") | neg),
                                                             static_cast<std::uint16_t>(Id("DIMCPRED") | neg)}));
    EXPECT_EQ(Line("200").codes, (std::vector<std::uint16_t>{Id("EXPORT"), Id("EXONERE")}));
    // CORRED is no code of the document, so only COR is added, negative, and the line's sign turns
    // to minus.
    EXPECT_EQ(Line("415").codes, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(Id("COR") | neg)}));
    EXPECT_EQ(Line("415").signe, "-");
    EXPECT_EQ(Line("300").codes, (std::vector<std::uint16_t>{Id("DIMCP")}));
    EXPECT_EQ(Line("310").codes, (std::vector<std::uint16_t>{Id("TVAOPTRED"), Id("DIMCPRED")}));
    // With the marker set, a code the user removed is not added again.
    Line("300").codes.clear();
    RepairFormCodes(doc, form, false, done);
    EXPECT_TRUE(Line("300").codes.empty());
}

TEST_F(VatFormCodes, IncompleteFormOrModelLoadLeftAlone) {
    struct Case {
        const char* name;
        bool dropLine;
        bool model;
    };
    const std::vector<LigneFormulaireTVA> whole = form;
    // Dropping the last line removes 910, one of the required lines, so the repair returns before
    // adding anything; a model load returns at once.
    for (const Case& c : {Case{"line_910_missing", true, false}, Case{"model_load", false, true}}) {
        form = whole;
        done = false;
        if (c.dropLine) form.pop_back();
        RepairFormCodes(doc, form, c.model, done);
        EXPECT_FALSE(done) << c.name;
        EXPECT_TRUE(Line("300").codes.empty()) << c.name;
    }
}

TEST_F(VatEntryRepairs, InvoicingRatesWarning) {
    const auto folder = std::filesystem::temp_directory_path() / "vat-ecc-test";
    std::filesystem::create_directories(folder);
    const std::string book = (folder / "books.vzd").string();
    std::ofstream(folder / "books.ecc") << "1\n1\n1\n";
    doc.Options().options |= OptionsFichier::kTVACodes;
    Code("N", 8.1f);
    Code("R", 2.6f);
    // The posting-file reader stands in: one record per line, its kind the line's number.
    const CompteEcc kinds = [](std::FILE* f) {
        // Counts the numbers read that equal 1; the warning check wants a count other than 4.
        int kind = 0, count = 0;
        while (std::fscanf(f, "%d", &kind) == 1) count += kind == 1;
        return count;
    };
    struct Case {
        const char* name;
        const char* ecc;
        bool off, netTax;
        int result;
    };
    const Case cases[] = {
        {"three_records", "1\n1\n1\n", false, false, 1},
        {"four_records", "1\n2\n1\n1\n1\n", false, false, -1},
        {"switched_off", "1\n", true, false, -1},
        {"net_tax_rate_method", "1\n", false, true, -1},
    };
    // Three records give a count of 3, so the check reports 1; four kind-1 records give 4, so no
    // warning. A switched-off warning or the net tax rate method gives -1 before any file is
    // opened.
    for (const Case& c : cases) {
        // The temporary stream truncates, writes and closes within this statement, so the check
        // reads the new contents.
        std::ofstream(folder / "books.ecc") << c.ecc;
        doc.Reglages().tva.avertitTauxFacture = c.off ? 1 : 0;
        doc.Options().options &= ~OptionsFichier::kMethodeTauxNet;
        if (c.netTax) doc.Options().options |= OptionsFichier::kMethodeTauxNet;
        EXPECT_EQ(CheckEccTauxTVA(doc, book, kinds), c.result) << c.name;
    }
    doc.Reglages().tva.avertitTauxFacture = 0;
    doc.Options().options &= ~OptionsFichier::kMethodeTauxNet;
    // A dot in a folder name is no extension, so .ecc is appended; a real extension is replaced.
    EXPECT_EQ(EccPathOf("/a.b/books"), "/a.b/books.ecc");
    EXPECT_EQ(EccPathOf("/a/books.vzd"), "/a/books.ecc");
    std::ofstream(folder / "books.ecc") << "1\n";
    std::vector<std::string> shown;
    // One record passes the check, and the test expects the prompt for a document holding only
    // codes N and R. The callback answers true, which is stored as the switch-off, so the next
    // check returns -1.
    AvertitTauxTVAFacture(doc, book, kinds, [&](const std::string& path) {
        shown.push_back(path);
        return true;
    });
    EXPECT_EQ(shown, std::vector<std::string>{book});
    EXPECT_EQ(doc.Reglages().tva.avertitTauxFacture, 1);
    EXPECT_EQ(CheckEccTauxTVA(doc, book, kinds), -1);  // switched off by the box
    doc.Reglages().tva.avertitTauxFacture = 0;
    std::filesystem::remove(folder / "books.ecc");
    EXPECT_EQ(CheckEccTauxTVA(doc, book, kinds), -1);  // no exchange file
    std::filesystem::remove_all(folder);
}

TEST_F(VatEntryRepairs, StepsOfTheAfterLoadPass) {
    Code("MF1", 0.0f, 1);
    Code("TVAOPTRED", 7.6f);
    // An account code that no code of the document has; the account step resets it to zero.
    Account("3000")->vatCode = 42;
    std::int32_t marked = 0, formDone = 0;
    bool codesDuFichier = true;
    std::vector<DefinitionDecompte> defs = {{"Avec un seul taux", {}}};
    std::vector<LigneFormulaireTVA> form;
    fileformat::AfterLoadPass pass;
    // The provider reads codesDuFichier by reference, so changing the local before a later run
    // changes what every step sees.
    RegisterVatRepairSteps(pass, [&](fileformat::AfterLoadContext&) {
        EtatTVAChargement s;
        s.taux = &rates;
        s.anciensEtNouveaux = true;
        s.codesMarques = &marked;
        s.codesFormulaire = &formDone;
        s.formulaire = &form;
        s.definitions = &defs;
        s.codesDuFichier = codesDuFichier;
        return s;
    });
    fileformat::AfterLoadContext context;
    context.core = doc.GetVizadu();
    context.document = &doc;
    // Every step runs once on this document, and the names come back in this order.
    const std::vector<std::string> ran = pass.Run(context);
    EXPECT_EQ(ran, (std::vector<std::string>{"entry VAT rate kinds", "entry VAT codes", "account VAT codes",
                                              "statement form codes", "statement titles", "reduced-rate option codes",
                                              "VAT codes", "net tax rates"}));
    EXPECT_EQ(Account("3000")->vatCode, 0);
    EXPECT_TRUE(marked);
    EXPECT_FALSE(formDone);  // the form lacks its lines
    EXPECT_EQ(defs[0].titre, "Ancien d\xE9" "compte obsol\xE8te");
    // MF1 is switched off on its first marking. It has no own rate and both sets are kept, so it
    // gets slot 1's new rate 8.1, held as the old 7.7. TVAOPTRED goes from 7.6 to 2.4 and keeps
    // it, since MF1 still had rate 0 when the reduced-rate step looked for a nearby code.
    auto* mf1 = static_cast<CTVACode*>(doc.Listes().codesTVA.GetAt(0));
    EXPECT_TRUE(mf1->flags & CTVACode::kDesactive);
    EXPECT_FLOAT_EQ(mf1->taux, 7.7f);  // its slot's new rate, held as the old one
    EXPECT_FLOAT_EQ(static_cast<CTVACode*>(doc.Listes().codesTVA.GetAt(1))->taux, 2.4f);
    // While the file's codes are not the document's, nothing is judged by the document's codes.
    codesDuFichier = false;
    marked = 0;
    Account("3000")->vatCode = 42;
    pass.Run(context);
    // Had the code steps run, code 42 would be cleared and the marker set.
    EXPECT_EQ(Account("3000")->vatCode, 42);
    EXPECT_EQ(marked, 0);
    // A member file of a merge runs no step.
    context.mergeMember = true;
    EXPECT_TRUE(pass.Run(context).empty());
}

}  // namespace
