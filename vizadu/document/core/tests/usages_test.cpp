/*
 * Tests where accounts, VAT codes and cost centres are used, on top of the Books fixture that
 * posts entries into a document. GetCompteUsage combines entries, VAT code accounts, special
 * accounts and an optional merged-file test into one usage value. IsCompteTVA takes its answer
 * from VAT codes or from the account field, depending on the file's VAT mode. GetCentreUsages
 * counts how a cost centre is used by entries, accounts, distributions and analytic accounts.
 * DocPeriodes sets up four imputation periods to test which period a date belongs to, and the
 * question CheckPeriodesImputation asks before changes would lose period data.
 */
#include <cstring>
#include <memory>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/res/res.h"

namespace {

using docsvctest::Books;
using docsvctest::Day;

class DocUsages : public Books {
protected:
    // Inserts a VAT code that books to the given account and fails the test if the code list does
    // not accept it. The forfaitaire flag marks net-tax-rate codes.
    CTVACode& Code(const char* name, const char* account, bool forfaitaire = false)
    {
        auto* code = new CTVACode;
        code->SetName(name);
        code->compte = account;
        code->forfaitaire = forfaitaire;
        EXPECT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        return *code;
    }
    // Inserts a cost centre into the document's list and checks that the insert succeeds.
    CCentreCharge& Centre(const char* name)
    {
        auto* centre = new CCentreCharge;
        centre->SetName(name);
        EXPECT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        return *centre;
    }
};

TEST_F(DocUsages, CompteUsageJoinsCodesSpecialAccountsMergesAndTheEngine)
{
    Post("1000", "3000", 5000);
    Code("N80", "2800");
    // Special-account slot 2 names 1020. It counts as used only while special accounts are
    // switched on.
    doc.ComptesSpeciaux()[2] = "1020";
    // The merged-file test given to GetCompteUsage reports 1100 as used.
    const auto fusion = [](const std::string& n) { return n == "1100"; };
    const struct {
        const char* name;
        const char* number;
        bool speciaux;   // special accounts switched on
        int usage;
    } cases[] = {
        {"entries", "1000", false, 4},
        {"VAT code account", "2800", false, CVedrinDoc::kUsageCodeTVA},
        {"special account while on", "1020", true, CVedrinDoc::kUsageSpecial},
        {"special account while off", "1020", false, 0},
        {"merged file", "1100", false, CVedrinDoc::kUsageFusion},
        {"unused", "4000", true, 0},
    };
    for (const auto& c : cases) {
        doc.ComptesSpeciauxActifs() = c.speciaux ? 1 : 0;
        EXPECT_EQ(doc.GetCompteUsage(c.number, fusion), c.usage) << c.name;
    }
    EXPECT_EQ(doc.GetCompteUsage("1100"), 0);   // no merged-file test given
}

TEST_F(DocUsages, CompteTVAFollowsTheFileVATMode)
{
    // 2800 belongs to a normal-method code and 2900 to a net-tax-rate code, while 3000's VAT
    // account field names 1100.
    Code("N80", "2800");
    Code("F61", "2900", true);
    std::strcpy(Account("3000").vatAccount, "1100");
    const struct {
        const char* name;
        std::uint32_t options;
        const char* number;
        // In code mode only normal-method codes count, unless kTVAComptes2 is also set, which adds
        // the net-tax-rate codes. Both account modes use the account field instead. With no VAT
        // mode nothing counts.
        bool vat;
    } cases[] = {
        {"code of the normal method", OptionsFichier::kTVACodes, "2800", true},
        {"code of the other method", OptionsFichier::kTVACodes, "2900", false},
        {"net-tax-rate codes", OptionsFichier::kTVACodes | OptionsFichier::kTVAComptes2, "2900", true},
        {"account field ignored in code mode", OptionsFichier::kTVACodes, "1100", false},
        {"account mode", OptionsFichier::kTVAComptes, "1100", true},
        {"second account mode", OptionsFichier::kTVAComptes2, "1100", true},
        {"code ignored in account mode", OptionsFichier::kTVAComptes, "2800", false},
        {"no VAT mode", 0, "1100", false},
    };
    for (const auto& c : cases) {
        doc.Options().options = c.options;
        EXPECT_EQ(doc.IsCompteTVA(c.number), c.vat) << c.name;
    }
}

TEST_F(DocUsages, CentreUsagesByEntryAccountDistributionAndAnalyticAccount)
{
    CCentreCharge& adm = Centre("ADM");
    CCentreCharge& rep = Centre("REP");
    // REP distributes 100 % to ADM. An entry names REP, and account 4000 names ADM with centre
    // mode 3, which makes it an analytic account.
    rep.kind = CCentreCharge::kRepartition;
    auto line = std::make_unique<CentreRepartition>();
    line->target = adm.GetId();
    line->share = 100.0f;
    rep.AddRepartition(std::move(line));
    Post("1000", "3000", 100)->costCentre = rep.GetId();
    Account("4000").costCentre = adm.GetId();
    Account("4000").costCentreMode = 3;

    // ADM is reached through one account, one distribution and one analytic account, but no entry.
    // REP is named by the single entry and by nothing else.
    const struct {
        const char* name;
        std::uint16_t id;
        int ecritures, comptes, repartitions, analytiques;
    } cases[] = {
        {"distributed onto by the entry's centre", adm.GetId(), 0, 1, 1, 1},
        {"named by the entry", rep.GetId(), 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The first three outputs start at 7 so the test can see they are overwritten.
        int e = 7, a = 7, r = 7, analytiques = 0;
        doc.GetCentreUsages(c.id, e, a, r, analytiques);
        EXPECT_EQ(e, c.ecritures) << c.name;
        EXPECT_EQ(a, c.comptes) << c.name;
        EXPECT_EQ(r, c.repartitions) << c.name;
        EXPECT_EQ(analytiques, c.analytiques) << c.name;
    }
    // A group account with the mode is no analytic account.
    Account("4000").flags |= kCompteGroupeFlag;
    int e = 0, a = 0, r = 0, analytiques = 0;
    doc.GetCentreUsages(adm.GetId(), e, a, r, analytiques);
    EXPECT_EQ(analytiques, 0);
}

class DocPeriodes : public Books {
protected:
    // Periods: 1 January to March, 2 April to June, 3 July to 31 December (closing record on 31.12).
    void SetUp() override
    {
        Books::SetUp();
        vizadu::res::InstallProgramResources();
        // The fourth period starts on 31 December, yet that day is reported as period 3. Dates
        // outside the year give 0.
        const std::int32_t starts[] = {Day(2026, 1, 1), Day(2026, 4, 1), Day(2026, 7, 1), Day(2026, 12, 31)};
        for (std::size_t i = 0; i < 4; ++i) doc.PeriodesImputation()[i].start = starts[i];
        doc.Fichier().nbPeriodes = 4;
    }
};

TEST_F(DocPeriodes, PeriodeOfDate)
{
    const struct {
        std::int32_t day;
        std::uint16_t period;
    } cases[] = {
        {Day(2025, 12, 31), 0}, {Day(2026, 1, 1), 1}, {Day(2026, 3, 31), 1}, {Day(2026, 4, 1), 2},
        {Day(2026, 12, 30), 3}, {Day(2026, 12, 31), 3}, {Day(2027, 1, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.GetPeriodeOfDate(c.day), c.period) << c.day;
    // With no periods in use, every date gives period 0.
    doc.Fichier().nbPeriodes = 0;
    EXPECT_EQ(doc.GetPeriodeOfDate(Day(2026, 5, 1)), 0);
}

TEST_F(DocPeriodes, CheckPeriodesImputationAsksByWhatWouldBeLost)
{
    Ecriture* stays = Post("1000", "3000", 100);                   // 1 February, period 1
    stays->period = 1;
    Ecriture* moved = Post("1000", "3000", 200);
    moved->period = 2;                                             // its date lies in period 1 now
    const struct {
        const char* name;
        bool lose;       // the second entry keeps a stale period
        int budgets;
        bool namesOnly;
        const char* start;   // question start, null when nothing is asked
        bool information;
    } cases[] = {
        {"nothing lost", false, 0, true, nullptr, false},
        {"entries, names only", true, 0, true, "Vous pouvez changer les noms", true},
        {"entries, count changed", true, 0, false, "Vous avez chang", false},
        {"budgets only", false, 3, true, "Vous pouvez changer les noms", true},
        {"entries and budgets", true, 3, false, "Vous avez chang", false},
    };
    for (const auto& c : cases) {
        moved->period = c.lose ? 2 : 1;
        // Each case runs with both answers. Whenever a question is asked, the result follows the
        // answer.
        for (bool answer : {true, false}) {
            std::string asked;
            // information starts at the opposite of the expected value, so the check proves that
            // the callback set it.
            bool information = !c.information;
            const int result = doc.CheckPeriodesImputation(c.namesOnly, c.budgets, [&](const std::string& t, bool i) {
                asked = t;
                information = i;
                return answer;
            });
            // When nothing would be lost, the callback is never asked and the call returns 1.
            if (c.start == nullptr) {
                EXPECT_EQ(result, 1) << c.name;
                EXPECT_TRUE(asked.empty()) << c.name;
                continue;
            }
            EXPECT_EQ(result, answer ? 1 : 0) << c.name;
            // The question must start with the expected text. A namesOnly change gets the
            // information message and any other change gets the question text.
            EXPECT_EQ(asked.rfind(c.start, 0), 0u) << c.name << ": " << asked;
            EXPECT_EQ(information, c.information) << c.name;
            // The question names the one entry only when an entry would lose its period, and
            // mentions budgets only when budgets are given.
            EXPECT_EQ(asked.find("de 1 \xE9" "critures") != std::string::npos, c.lose) << c.name << ": " << asked;
            EXPECT_EQ(asked.find("budgets") != std::string::npos, c.budgets != 0) << c.name << ": " << asked;
        }
    }
}

}  // namespace
