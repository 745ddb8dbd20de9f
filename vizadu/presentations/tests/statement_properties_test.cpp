// Properties of the statements over random books: charts with group chains up to six levels deep,
// accounts of another nature under a group, mirror pairs, and random entries. Whatever the chart,
//  - every group of the hierarchy totals holds the sum of its members (before and after the mirror
//    swap, and with a closing-account filter), previous-year amounts negated across natures;
//  - the trial balance's debit total equals its credit total, its debit balances equal its credit
//    balances, and each total is the sum of the shown detail lines, with or without mirrors and groups;
//  - each half of the balance sheet and of the profit and loss adds up, to the cent, to the total line.
#include <random>
#include <string>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/presentations/balance_sheet.h"
#include "vizadu/presentations/hierarchy_totals.h"
#include "vizadu/presentations/trial_balance.h"

namespace {

using prestest::MakeAccount;
using prestest::MakeEntry;

constexpr int kCases = 300;
constexpr int kFirstDay = 46023;   // 1 January 2026

struct RandomBooks {
    std::vector<std::string> details;   // accounts entries may be posted to
    std::vector<std::string> mirrors;
};

class StatementProperties : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }

    // A fresh document holding random books made from the seed.
    void MakeBooks(unsigned seed)
    {
        doc = std::make_unique<CVedrinDoc>();
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        doc->SetVizadu(core);
        doc->Options().dateMin = kFirstDay;
        doc->Options().dateMax = kFirstDay + 364;
        std::mt19937 random(seed);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        books = {};
        int serial = 0;
        auto number = [&](char root) { return std::string(1, root) + std::to_string(1000 + serial++); };
        const std::uint16_t natures[] = {kCatActif, kCatPassif, kCatCharge, kCatProduit};
        const char roots[] = {'1', '2', '4', '3'};
        std::vector<std::string> liabilityGroups;
        for (int r = 0; r < 4; ++r) {
            // A chain of groups up to six levels deep, with side branches.
            std::vector<std::string> groups{std::string(1, roots[r])};
            Add(MakeAccount(groups[0].c_str(), "Groupe", natures[r], kCompteGroupeFlag));
            const int depth = 1 + below(6);
            for (int level = 1; level < depth; ++level) {
                const std::string parent = groups[static_cast<std::size_t>(below(static_cast<int>(groups.size())))];
                const std::string g = number(roots[r]);
                Add(MakeAccount(g.c_str(), "Groupe", natures[r], kCompteGroupeFlag, parent.c_str()));
                groups.push_back(g);
            }
            if (r == 1) liabilityGroups = groups;
            const int count = 2 + below(8);
            for (int i = 0; i < count; ++i) {
                // Now and then an account of the other nature of its side under the group.
                std::uint16_t nature = natures[r];
                if (below(8) == 0) nature = natures[r ^ 1];
                const std::string a = number(roots[r]);
                const std::string& group = groups[static_cast<std::size_t>(below(static_cast<int>(groups.size())))];
                Add(MakeAccount(a.c_str(), "Compte", nature, 0, group.c_str()));
                Account(a)->previous[0] = below(50000) - 10000;
                books.details.push_back(a);
            }
        }
        // Mirror pairs: a liability account standing for an asset account in the red.
        for (const std::string& partner : books.details) {
            if (partner[0] != '1' || below(3) != 0) continue;
            const std::string m = number('2');
            Compte mirror = MakeAccount(m.c_str(), "Miroir", kCatPassif, kCompteMiroirFlag,
                                        liabilityGroups[static_cast<std::size_t>(below(static_cast<int>(liabilityGroups.size())))].c_str());
            mirror.SetCompteMiroir(partner.c_str());
            Add(mirror);
            books.mirrors.push_back(m);
        }
        vedrin_niveaux_calcule(core);
        const int entries = 20 + below(80);
        for (int i = 0; i < entries; ++i) {
            const std::string& debit = books.details[static_cast<std::size_t>(below(static_cast<int>(books.details.size())))];
            const std::string& credit = books.details[static_cast<std::size_t>(below(static_cast<int>(books.details.size())))];
            if (debit == credit) continue;
            Ecriture e = MakeEntry(kFirstDay + below(365), debit.c_str(), credit.c_str(), 1 + below(10000000));
            int position = -1;
            OptionsAjout options;
            options.skipChecks = true;
            ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e, options), 0);
        }
    }
    void Add(const Compte& a)
    {
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(doc->GetVizadu(), &doc->GetVizadu()->comptes, &position, &a, false, false), 0)
            << a.number;
    }
    Compte* Account(const std::string& number) { return CompteMapGet(doc->GetVizadu(), number.c_str()); }

    // Every group of the aggregate against the sum of its members.
    static void ExpectGroupsSumMembers(const pres::CBilan& bilan, const std::string& filter)
    {
        for (const pres::CSoldeBilan* g : bilan.Ordre()) {
            if (!g->compte->IsGroupe()) continue;
            Montant debit = 0, credit = 0, previous = 0;
            for (const pres::CSoldeBilan* m : g->membres) {
                const bool filtered = !filter.empty() && !m->compte->IsGroupe() &&
                                      vedrin_liste_tab_cherche(filter.c_str(), m->compte->closing) != 0;
                if (filtered) continue;
                debit += m->debit;
                credit += m->credit;
                const bool same = ((m->compte->category ^ g->compte->category) & 0x1E) == 0;
                previous += same ? m->precedent : -m->precedent;
            }
            ASSERT_EQ(g->debit, debit) << g->compte->number;
            ASSERT_EQ(g->credit, credit) << g->compte->number;
            ASSERT_EQ(g->precedent, previous) << g->compte->number;
        }
    }

    void ExpectTrialBalanceBalances()
    {
        for (const std::int32_t flags : {0x0, 0x2}) {
            for (const std::int32_t mirrors : {0, 1}) {
                doc->Params().balance.o.m_nFlags = flags | 0x1;   // zero accounts shown too
                doc->Params().balance.o.m_bMiroirs = mirrors;
                doc->Params().balance.o.m_nProfondeurA = 9;
                doc->SetPresentationKind(2);
                ASSERT_EQ(pres::BuildBalance(*doc), 0);
                const auto& totals = doc->PresentationEtat().totauxBalance;
                ASSERT_EQ(totals[0], totals[1]) << "flags " << flags << " mirrors " << mirrors;
                ASSERT_EQ(totals[2], totals[3]);
                Montant debit = 0, credit = 0;
                for (const Compte* line : doc->ComptesTemp()) {
                    if (line->IsGroupe()) continue;
                    debit += line->debit;
                    credit += line->credit;
                }
                ASSERT_EQ(debit, totals[0]);
                ASSERT_EQ(credit, totals[1]);
            }
        }
    }

    void ExpectStatementHalvesAddUp(int kind)
    {
        const bool pp = kind == 5;
        auto& flags = pp ? doc->Params().pp.o.m_nFlags : doc->Params().bilan.o.m_nFlags;
        flags = 9;
        doc->SetPresentationKind(kind);
        ASSERT_EQ(pres::BuildBilanPP(*doc, pres::GetParametresEtat(*doc, kind)), 0);
        const auto& lines = doc->PresentationEtat().lignesEtat;
        const int last = doc->PresentationEtat().derniereLigneEtat;
        ASSERT_LT(last, static_cast<int>(lines.size()));
        const LigneEtat& total = *lines[static_cast<std::size_t>(last)];
        ASSERT_EQ(total.montant[0], total.montant[1]);
        for (std::size_t h = 0; h < 2; ++h) {
            Montant sum = 0;
            for (int i = 0; i < last; ++i) {
                const LigneEtat* line = lines[static_cast<std::size_t>(i)].get();
                if (line != nullptr && line->montant[h] != kMontantVide) sum += line->montant[h];
            }
            ASSERT_EQ(sum, total.montant[h]) << (pp ? "profit and loss" : "balance sheet") << " half " << h;
        }
    }

    std::unique_ptr<CVedrinDoc> doc;
    RandomBooks books;
};

TEST_F(StatementProperties, TotalsAreTheSumOfTheirDetailsToTheCent)
{
    for (unsigned seed = 1; seed <= kCases; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_NO_FATAL_FAILURE(MakeBooks(seed));
        {
            pres::CBilan bilan(*doc, nullptr);
            ASSERT_NO_FATAL_FAILURE(ExpectGroupsSumMembers(bilan, {}));
            bilan.AppliqueMiroirs();
            ASSERT_NO_FATAL_FAILURE(ExpectGroupsSumMembers(bilan, {}));
            // The year's result equals revenue minus expenses, whatever the hierarchy.
            pres::CBilan fresh(*doc, nullptr);
            ASSERT_EQ(fresh.GetResultat(kCatActif, kCatPassif), fresh.GetResultat(kCatProduit, kCatCharge));
        }
        {
            // Half of the detail accounts close into 9000.
            for (std::size_t i = 0; i < books.details.size(); i += 2) Account(books.details[i])->SetBoucle("9000");
            const std::string filter = "9000";
            const pres::CBilan bilan(*doc, &filter);
            ASSERT_NO_FATAL_FAILURE(ExpectGroupsSumMembers(bilan, filter));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTrialBalanceBalances());
        ASSERT_NO_FATAL_FAILURE(ExpectStatementHalvesAddUp(4));
        ASSERT_NO_FATAL_FAILURE(ExpectStatementHalvesAddUp(5));
    }
}

}  // namespace
