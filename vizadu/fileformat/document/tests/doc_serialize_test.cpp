#include "vizadu/fileformat/document/doc_serialize.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/services/amount_display.h"
#include "vizadu/document/periphery/budget_cells.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/document/budgets/budget_blocks.h"
#include "vizadu/document/budgets/budget_computation.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/vat/upkeep.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/fileformat/document/account_repairs.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/params/param_classes.h"
#include "vizadu/res/res.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"
#include "vizadu/res/resource.h"

using fileformat::DocRoad;
using fileformat::LoadOutcome;
using fileformat::SerializeResult;
using docfiletest::Day;
using docfiletest::Open;

namespace {

std::vector<std::uint8_t> Save(CVedrinDoc& doc, SerializeResult* result = nullptr, DocRoad road = {})
{
    return writertest::WriteToMemory([&](plat::Archive& ar) {
        SerializeResult r = fileformat::Serialize(doc, ar, road);
        if (result != nullptr) *result = r;
    });
}

SerializeResult Open(CVedrinDoc& doc, const std::vector<std::uint8_t>& bytes)
{
    DocRoad road;
    return docfiletest::Open(doc, bytes, road);
}

// A document with accounts and entries of every kind, already in the shape the after-load pass leaves,
// so that reading it back must give the same books. The program's texts are in place, as they always
// are in the program, whatever tests ran before.
class RichDocument : public docfiletest::DocBooks {
public:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("10", kCatActif, kCompteGroupeFlag);
        Compte* cash = Add("1000", kCatActif, 0, "9000", "10");
        cash->budgets[2] = 123456;
        cash->attachmentSet = 4;
        Add("1100", kCatActif)->currency = 2;
        Add("2200", kCatPassif);
        Add("3000", kCatProduit);
        Add("9000", kCatExploitation);
        vedrin_niveaux_calcule(Core());

        Post(Day(2026, 1, 1), "1000", "9000", 50000, kEcrOuverture);
        Ecriture* plain = Post(Day(2026, 2, 1), "1000", "3000", 12345);
        plain->SetPiece("F-1");
        plain->attachmentSet = 9;
        PostMultiple(Day(2026, 2, 2), 1, 700, 700);
        doc.EntryRoad().SetNumeroMulti(1);  // the multiple entry took its number from the counter
        Ecriture* fx = Post(Day(2026, 2, 3), "1100", "3000", 2000);
        fx->currency = 2;
        fx->rate = 1050000;
        fx->currencyAmount = 1905;
        for (int line = 0; line < 2; ++line) {
            Ecriture* vat = Post(Day(2026, 2, 4), "1000", "3000", 10770);
            vat->vatCode = 3;
            vat->vatRate = 8.1f;
            vat->vatLink = 2;
            vat->SetCommentaire("remarque");
        }
        Ecriture* qty = Post(Day(2026, 2, 5), "1000", "3000", 300);
        qty->quantity = 2500;
        qty->quantityGiven = 1;
        qty->SetMarquee(true);
        Post(Day(2026, 3, 1), "1000", "3000", 10, 0, kJournalPresaisie);
        Post(Day(2026, 3, 2), "1000", "3000", 20, 0, 3);

        doc.SetPresentationKind(3);
        doc.SetCompteExtrait("1000");
        doc.Journaux().Set().AddJournal("Banque", false);
        doc.Options().titre = "Association des amis";
        doc.MonnaieBase() = "EUR";
        doc.Etat().optionsSaisie |= 0x40;
        doc.TextesLangues().listes[0][5] = "Texte du fichier";
        // The accounts' totals are written with them; a saved document holds those of its entries.
        fileformat::RecalcSoldesPresentation(doc);
        // Every plan language shares the first one's indent and spacing texts once the file is read.
        fileformat::CleanTitlesIndent(doc, LoadStringLangue(doc, doc.TextesLangues().listes[0], IDS_LEVEL_INDENT));
    }

    // A multiple entry of two lines: the debit line on 1000, then the credit line on 3000.
    void PostMultiple(std::int32_t date, std::int32_t number, Montant debit, Montant credit)
    {
        Ecriture* first = Post(date, "1000", "3000", debit, kEcrMultiple);
        first->multiple = number;
        first->SetCompteCredit("");
        first->SetCreditSpecial(kCompteMultiple);
        Ecriture* second = Post(date, "1000", "3000", credit, kEcrMultiple);
        second->multiple = number;
        second->SetCompteDebit("");
        second->SetDebitSpecial(kCompteMultiple);
    }
};

// Written, read back through the document and written again: the same books and the same bytes,
// with the bytes after the books kept.
TEST_F(RichDocument, SecondSaveGivesTheSameBytes)
{
    SerializeResult saved;
    std::vector<std::uint8_t> first = Save(doc, &saved);
    ASSERT_EQ(saved.decision.outcome, LoadOutcome::kLoaded);
    const std::vector<std::uint8_t> tail{'T', 'A', 'I', 'L', 0, 0xFF};
    first.insert(first.end(), tail.begin(), tail.end());

    CVedrinDoc read;
    const SerializeResult opened = Open(read, first);
    ASSERT_EQ(opened.decision.outcome, LoadOutcome::kLoaded);
    ASSERT_NE(read.GetVizadu(), nullptr);
    EXPECT_TRUE(opened.refusedReport.empty());
    EXPECT_TRUE(opened.notes.createdAccounts.empty());
    EXPECT_FALSE(opened.notes.erroneousMultiples);
    EXPECT_EQ(ComputeVizaduDigest(read.GetVizadu()), ComputeVizaduDigest(Core()));
    EXPECT_EQ(read.Lecture().queue, tail);
    EXPECT_EQ(read.Lecture().ecrituresLues, 10u);
    EXPECT_EQ(read.Fichier().formatRead, doc.Fichier().versionNumber);
    EXPECT_EQ(read.Fichier().versionNumber, CVedrinDoc().Fichier().versionNumber);  // reading keeps the new document's
    EXPECT_EQ(read.GetPresentationKind(), 3);
    EXPECT_EQ(read.GetCompteExtrait(), "1000");
    EXPECT_EQ(read.Journaux().GetJournalCount(), doc.Journaux().GetJournalCount());
    EXPECT_EQ(read.Options().titre, "Association des amis");
    EXPECT_EQ(read.Options().dateMax, doc.Options().dateMax);
    EXPECT_EQ(read.MonnaieBase(), "EUR");
    EXPECT_EQ(read.Etat().optionsSaisie, doc.Etat().optionsSaisie);
    EXPECT_EQ(read.TextesLangues().listes[0][5], "Texte du fichier");

    const std::vector<std::uint8_t> second = Save(read);
    EXPECT_EQ(readertest::FirstDifference(second, first), -1);
}

// A file keeping its VAT statements as a sequence is saved in the format that has their place (a
// concordance statement last asks for the newest one) and opens with them.
TEST_F(RichDocument, SavedVatStatementsComeBackAfterSaveAndReopen)
{
    DocDecomptesEnreg& decomptes = doc.DecomptesEnreg();
    decomptes.modeNouveau = true;
    CDecEnreg month;
    month.codes.push_back({{120000, 9720, 0, 0, 0, 0}, 1});
    month.debut = doc.Options().dateMin;
    month.fin = doc.Options().dateMin + 30;
    month.nom = "Janvier";
    month.finalise = 1;
    decomptes.nouveaux.push_back(month);
    decomptes.indexCourant = 1;
    for (const bool concordance : {false, true}) {
        SCOPED_TRACE(concordance);
        if (concordance) {
            CDecEnreg year = month;
            year.debut = year.fin = doc.Options().dateMax;
            decomptes.nouveaux.push_back(year);
        }
        const std::vector<std::uint8_t> bytes = Save(doc);
        EXPECT_EQ(doc.Fichier().versionNumber, concordance ? 102 : 101);
        CVedrinDoc read;
        ASSERT_EQ(Open(read, bytes).decision.outcome, LoadOutcome::kLoaded);
        EXPECT_TRUE(read.DecomptesEnreg().modeNouveau);
        EXPECT_EQ(read.DecomptesEnreg().nouveaux, decomptes.nouveaux);
        EXPECT_EQ(read.DecomptesEnreg().indexCourant, 1u);
    }
}

// The period budgets of both maps go into the file and come back into the document's budget store,
// where the budget grid finds them; a budget whose first two amounts are 0 is not written, and only
// the first two amounts are.
TEST_F(RichDocument, PeriodBudgetsComeBackIntoTheBudgetStore)
{
    auto& periods = doc.ChartState().budgets.periodes;
    vizui::CBudget& cash = periods[2].comptes[0]["1000"];
    cash.amounts[0] = 12345;
    cash.amounts[1] = -5000000000;  // beyond 32 bits
    cash.amounts[2] = 77;
    periods[2].comptes[1]["ADM"].amounts[1] = 900;
    periods[7].comptes[0]["3000"].amounts[0] = 1;
    periods[7].comptes[0]["2200"].amounts[2] = 55;  // nothing the file keeps

    CVedrinDoc read;
    ASSERT_EQ(Open(read, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    struct Case {
        const char* name;
        int period;
        int map;
        const char* key;
        std::int64_t first;
        std::int64_t second;
    };
    const Case cases[] = {
        {"accounts_map", 2, 0, "1000", 12345, -5000000000},
        {"second_map", 2, 1, "ADM", 0, 900},
        {"other_period", 7, 0, "3000", 1, 0},
    };
    const auto& loaded = read.ChartState().budgets.periodes;
    for (const Case& c : cases) {
        const BudgetsComptes& map = loaded[static_cast<std::size_t>(c.period)].comptes[static_cast<std::size_t>(c.map)];
        const auto found = map.find(c.key);
        ASSERT_NE(found, map.end()) << c.name;
        EXPECT_EQ(found->second.amounts[0], c.first) << c.name;
        EXPECT_EQ(found->second.amounts[1], c.second) << c.name;
        EXPECT_EQ(found->second.amounts[2], 0) << c.name;
    }
    EXPECT_EQ(loaded[7].comptes[0].count("2200"), 0u);
    EXPECT_EQ(CountBudgetValues(read), 4);

    Compte* account = CompteMapGet(read.GetVizadu(), "1000");
    ASSERT_NE(account, nullptr);
    BudgetPeriodesVue view;
    view.premiere = 2;
    EXPECT_EQ(CellBudgetPeriode(read, {account}, 2, view, BudgetAffichage{}).texte, "123.45");
}

// The budgets kept beside the accounts come back after a save and a reopening: the calculation mode
// and distribution code of each account, the budgets per cost centre and imputation period, the
// amounts per account and cost centre, and the count of imputation periods in use.
TEST_F(RichDocument, BudgetsComeBackAfterSaveAndReopen)
{
    auto* adm = new CCentreCharge;
    adm->SetName("ADM");
    ASSERT_EQ(adm->InsertInListWithId(1, doc.Listes().centres), CIDObject::kInserted);
    auto* code = new CCentreCharge;
    code->SetName("REP");
    code->kind = CCentreCharge::kRepartition;
    auto line = std::make_unique<CentreRepartition>();
    line->target = 1;
    line->share = 1.0f;
    code->AddRepartition(std::move(line));
    ASSERT_EQ(code->InsertInListWithId(2, doc.Listes().centres), CIDObject::kInserted);
    doc.Fichier().nbPeriodes = 3;
    doc.PeriodesImputation()[0].start = Day(2026, 1, 1);
    doc.PeriodesImputation()[1].start = Day(2026, 7, 1);
    doc.PeriodesImputation()[2].start = Day(2026, 12, 31);
    doc.Blocs().analytique.periodesBudget = {1, 2};  // a reading would set them so
    auto& store = doc.ChartState().budgets;
    store.periodes[1].centres["ADM"]["3000"].amounts[0] = -1;
    store.periodes[1].centres["ADM"]["3000"].amounts[1] = 250;
    store.periodes[2].centres["ADM"]["1000"].amounts[1] = 5'000'000'000;
    Compte* sales = CompteMapGet(Core(), "3000");
    sales->budgetMode = kBudgetRepartition;
    sales->budgetCentre = 2;
    sales->budgets[1] = 10000;
    CompteMapGet(Core(), "2200")->budgetMode = kBudgetAutomatique;
    ASSERT_TRUE(budgets::SetBudgetCentreCompte(doc, "2200", 1, 4200));
    budgets::RecalcBudgetsAnalytiques(doc);

    const std::vector<std::uint8_t> first = Save(doc);
    CVedrinDoc read;
    ASSERT_EQ(Open(read, first).decision.outcome, LoadOutcome::kLoaded);
    EXPECT_EQ(read.Fichier().nbPeriodes, 3);
    const Compte* readSales = CompteMapGet(read.GetVizadu(), "3000");
    ASSERT_NE(readSales, nullptr);
    EXPECT_EQ(readSales->budgetMode, kBudgetRepartition);
    EXPECT_EQ(readSales->budgetCentre, 2);
    EXPECT_EQ(CompteMapGet(read.GetVizadu(), "2200")->budgetMode, kBudgetAutomatique);
    EXPECT_EQ(budgets::FormatBudgetCalcSettings(read), "2200\t1\t0\n3000\t3\t2");
    const auto& centres = read.ChartState().budgets.periodes;
    EXPECT_EQ(centres[1].centres.at("ADM").at("3000").amounts[0], -1);
    EXPECT_EQ(centres[1].centres.at("ADM").at("3000").amounts[1], 250);
    EXPECT_EQ(centres[2].centres.at("ADM").at("1000").amounts[1], 5'000'000'000);
    EXPECT_EQ(budgets::GetBudgetCentreCompte(read, "3000", "ADM"), 10000);
    EXPECT_EQ(budgets::GetBudgetCentreCompte(read, "2200", "ADM"), 4200);
    EXPECT_EQ(readertest::FirstDifference(Save(read), first), -1);
}

// A manual distribution made for one entry reads back as one, not as a plain distribution code.
TEST_F(RichDocument, ManualDistributionStaysManualAfterSaveAndReopen)
{
    auto* manual = new CCentreCharge;
    manual->SetName("MAN1");
    manual->kind = CCentreCharge::kRepartition;
    manual->manuel = 1;
    ASSERT_EQ(manual->InsertInListWithId(5, doc.Listes().centres), CIDObject::kInserted);
    Entries().back()->costCentre = 5;  // an unused manual distribution is purged at load

    CVedrinDoc read;
    ASSERT_EQ(Open(read, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    const auto* readManual = dynamic_cast<const CCentreCharge*>(read.Listes().centres.GetById(5));
    ASSERT_NE(readManual, nullptr);
    EXPECT_EQ(readManual->manuel, 1);
    EXPECT_EQ(readManual->kind, CCentreCharge::kRepartition);
}

// A budget follows its account's new number into the file.
TEST_F(RichDocument, RenumberedBudgetIsSavedUnderTheNewNumber)
{
    doc.ChartState().budgets.periodes[4].comptes[0]["3000"].amounts[0] = 4200;
    ASSERT_EQ(RenommeCompte(doc, "3000", "3100"), 0);

    CVedrinDoc read;
    ASSERT_EQ(Open(read, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    const BudgetsComptes& map = read.ChartState().budgets.periodes[4].comptes[0];
    EXPECT_EQ(map.count("3000"), 0u);
    ASSERT_EQ(map.count("3100"), 1u);
    EXPECT_EQ(map.at("3100").amounts[0], 4200);
}

// An account with entries renumbered on the chart: its entries, its VAT code, its budget, the shown
// statement, the current statement block and a favourite follow it into the file, and the books read
// back know the old number nowhere.
TEST_F(RichDocument, RenumberedAccountWithEntriesIsSavedUnderTheNewNumber)
{
    auto* code = new CTVACode;
    code->SetName("V81");
    code->compte = "3000";
    ASSERT_EQ(code->InsertInListWithId(4, doc.Listes().codesTVA), CIDObject::kInserted);
    doc.ChartState().budgets.periodes[4].comptes[0]["3000"].amounts[0] = 4200;
    doc.SetCompteExtrait("3000");
    doc.Params().compte.SetCompte("3000");
    std::unique_ptr<CDocFavori> favourite = std::make_unique<CParamCompte>();
    favourite->SetCompte("3000");
    ASSERT_EQ(doc.Params().GetCollection(3)->Newfavori("Ventes", favourite), 1);
    const Montant credit = CompteMapGet(Core(), "3000")->credit;
    int onTheAccount = 0;
    PtrListWalk<Ecriture>(&Core()->ecritures, 0, [&](Ecriture* e, int) {
        onTheAccount += std::string(e->creditAccount) == "3000" ? 1 : 0;
        return true;
    });
    ASSERT_GT(onTheAccount, 3);

    // The chart shown, the account's line changed as the chart's entry line changes it.
    PtrList* const shown = doc.Selection();
    doc.Selection() = &Core()->comptes;
    Compte record;
    record.Assign(*CompteMapGet(Core(), "3000"));
    record.SetNumero("3100");
    int position = vedrin_liste_index(&Core()->comptes, CompteMapGet(Core(), "3000"));
    const int renumbered = RenumeroteCompte(doc, &position, record, "3000");
    doc.Selection() = shown;
    ASSERT_EQ(renumbered, 0);

    CVedrinDoc read;
    ASSERT_EQ(Open(read, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    Vizadu* books = read.GetVizadu();
    EXPECT_EQ(CompteMapGet(books, "3000"), nullptr);
    ASSERT_NE(CompteMapGet(books, "3100"), nullptr);
    int moved = 0;
    PtrListWalk<Ecriture>(&books->ecritures, 0, [&](Ecriture* e, int) {
        EXPECT_STRNE(e->debitAccount, "3000");
        EXPECT_STRNE(e->creditAccount, "3000");
        moved += std::string(e->creditAccount) == "3100" ? 1 : 0;
        return true;
    });
    EXPECT_EQ(moved, onTheAccount);
    EXPECT_EQ(CompteMapGet(books, "3100")->credit, credit);
    const auto* readCode = dynamic_cast<const CTVACode*>(read.Listes().codesTVA.GetById(4));
    ASSERT_NE(readCode, nullptr);
    EXPECT_EQ(readCode->compte, "3100");
    const BudgetsComptes& map = read.ChartState().budgets.periodes[4].comptes[0];
    EXPECT_EQ(map.count("3000"), 0u);
    ASSERT_EQ(map.count("3100"), 1u);
    EXPECT_EQ(map.at("3100").amounts[0], 4200);
    EXPECT_EQ(read.GetCompteExtrait(), "3100");
    EXPECT_EQ(read.Params().compte.GetCompte(), "3100");
    const CDocFavori* readFavourite = read.Params().GetCollection(3)->FindByName("Ventes");
    ASSERT_NE(readFavourite, nullptr);
    EXPECT_EQ(readFavourite->GetCompte(), "3100");
}

// An account the core refuses at load is counted and reported, and no save goes through until the
// user has seen the report.
TEST_F(RichDocument, RefusedRecordsBlockTheSaveUntilSeen)
{
    // The chart with its first account repeated: the reader's core refuses the repetition.
    std::vector<std::uint8_t> bytes = Save(doc);
    const std::uint16_t generation = fileformat::FormatGeneration(doc.Fichier().versionNumber);
    auto engineBlock = [&](Vizadu* core) {
        return writertest::WriteToMemory([&](plat::Archive& ar) {
            vedrin_fichier_ecrit(ar, core, {}, generation, false, doc.Fichier().versionNumber);
        }).size();
    };
    readertest::CorePtr one = readertest::NewCore();
    Compte first;
    first.Assign(*CompteMapGet(Core(), "10"));
    first.ClearMontants();
    int position = -1;
    ASSERT_EQ(vedrin_compte_ajoute(one.get(), nullptr, &position, &first, false, false), 0);
    const std::size_t recordLength = engineBlock(one.get()) - engineBlock(readertest::NewCore().get());
    const std::size_t records = bytes.size() - engineBlock(Core()) + 2 + 4 + 2 + 2;  // marker, serial, W 1, count
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(records), bytes.begin() + static_cast<std::ptrdiff_t>(records),
                 bytes.begin() + static_cast<std::ptrdiff_t>(records + recordLength));
    bytes[records - 2] = static_cast<std::uint8_t>(bytes[records - 2] + 1);

    CVedrinDoc read;
    const SerializeResult opened = Open(read, bytes);
    ASSERT_EQ(opened.decision.outcome, LoadOutcome::kLoaded);
    EXPECT_NE(opened.refusedReport.find("1 account(s) refused"), std::string::npos) << opened.refusedReport;
    EXPECT_EQ(read.Lecture().comptesRefuses, 1u);
    EXPECT_EQ(ComputeVizaduDigest(read.GetVizadu()), ComputeVizaduDigest(Core()));

    SerializeResult blocked;
    EXPECT_TRUE(Save(read, &blocked).empty());
    EXPECT_EQ(blocked.decision.outcome, LoadOutcome::kGiveUp);
    EXPECT_EQ(blocked.decision.message.id, IDS_SAVE_FAILED);
    EXPECT_FALSE(blocked.refusedReport.empty());

    fileformat::AcceptRefusedRecordsLoss(read);
    SerializeResult accepted;
    EXPECT_FALSE(Save(read, &accepted).empty());
    EXPECT_EQ(accepted.decision.outcome, LoadOutcome::kLoaded);
}

TEST_F(RichDocument, LoadFailuresEndInTheirOutcome)
{
    const std::vector<std::uint8_t> good = Save(doc);
    struct Case {
        const char* name;
        std::size_t cutTo;         // 0: whole file
        std::size_t patchAt;       // with a word written there, 0: none
        std::uint16_t patch;
        bool secondChance;
        bool settingsOnly;
        LoadOutcome outcome;
        int message;
        int refusal;
    };
    const std::size_t inEntries = good.size() - 150;
    const Case cases[] = {
        {"whole_file", 0, 0, 0, false, false, LoadOutcome::kLoaded, 0, 0},
        {"third_header_word", 0, 4, 1, false, false, LoadOutcome::kAskFallback, IDS_DAMAGED_HEADER, 1},
        {"newer_generation", 0, 8, 28, false, false, LoadOutcome::kGiveUp, 0, 1},
        {"cut_in_entries", inEntries, 0, 0, false, false, LoadOutcome::kAskFallback, IDS_RECOVERY_SUMMARY, 0},
        {"cut_with_second_chance", inEntries, 0, 0, true, false, LoadOutcome::kFallbackNow, 0, 0},
        {"settings_only_damaged", 0, 4, 1, false, true, LoadOutcome::kFallbackNow, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        if (c.cutTo != 0) bytes.resize(c.cutTo);
        if (c.patchAt != 0) {
            bytes[c.patchAt] = static_cast<std::uint8_t>(c.patch);
            bytes[c.patchAt + 1] = 0;
        }
        CVedrinDoc read;
        DocRoad road;
        road.secondChanceOpen = c.secondChance;
        road.settingsOnly = c.settingsOnly;
        const SerializeResult r = Open(read, bytes, road);
        EXPECT_EQ(r.decision.outcome, c.outcome);
        EXPECT_EQ(r.decision.message.id, c.message);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_FALSE(road.secondChanceOpen);  // a second chance is used once
    }
    // The summary says how far the books came: the whole chart, not every entry.
    CVedrinDoc read;
    const SerializeResult cut = Open(read, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(inEntries)));
    ASSERT_EQ(cut.decision.message.nested.size(), 2u);
    EXPECT_EQ(cut.decision.message.nested[0].id, IDS_COMPLETE);
    EXPECT_EQ(cut.decision.message.nested[1].id, IDS_ENTRIES_OF);
    EXPECT_EQ(cut.decision.message.nested[1].args.back(), "10");
}

// A multiple entry whose sides differ is reported once, unless the merge switch is on or questions are
// suppressed; the warning marks the document and leaves the journal's right margin to the marks.
TEST_F(RichDocument, ErroneousMultipleEntriesAreWarnedAfterTheLoad)
{
    PostMultiple(Day(2026, 2, 6), 2, 700, 600);
    doc.Blocs().colonnes.tables[0][6] = 990;
    const std::vector<std::uint8_t> bytes = Save(doc);
    struct Case {
        const char* name;
        bool mergeSwitch;
        bool quiet;
        int warnings;
        std::int32_t column;
    };
    const Case cases[] = {
        {"warned", false, false, 1, 970},
        {"merge_switch", true, false, 0, 990},
        {"questions_suppressed", false, true, 0, 990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVedrinDoc read;
        DocRoad road;
        int warnings = 0;
        road.mergeSwitch = c.mergeSwitch;
        road.warnErroneousEntries = nullptr;
        if (!c.quiet) road.warnErroneousEntries = [&warnings](CVedrinDoc&) { ++warnings; };
        const SerializeResult r = Open(read, bytes, road);
        ASSERT_EQ(r.decision.outcome, LoadOutcome::kLoaded);
        EXPECT_TRUE(r.notes.erroneousMultiples);
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(read.EcrituresErronees(), c.warnings != 0);
        EXPECT_EQ(read.Blocs().colonnes.tables[0][6], c.column);
    }
}

void AddCurrency(CVedrinDoc& doc, std::uint16_t id, const char* code, std::uint32_t unit, std::int64_t rate)
{
    auto* currency = new CMonnaie;
    currency->SetName(code);
    currency->unite = unit;
    currency->cours = rate;
    ASSERT_EQ(currency->InsertInListWithId(id, doc.Listes().monnaies), CIDObject::kInserted);
}

// The loaded file's only entry in a currency (USD, 2000 for 1905).
const Ecriture* CurrencyEntry(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    for (int i = 0, n = PtrListGetCount(&core->ecritures); i < n; ++i) {
        const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
        if (e->currency != 0) return e;
    }
    return nullptr;
}

// The currencies read from a file are the document's own: found by id and by code, and used by the
// amounts shown in a currency.
TEST_F(RichDocument, CurrenciesOfTheLoadedFileAreFoundAndConvert)
{
    AddCurrency(doc, 2, "USD", 1, 900000);
    AddCurrency(doc, 5, "JPY", 100, 600000);
    const std::vector<std::uint8_t> bytes = Save(doc);
    CVedrinDoc read;
    ASSERT_EQ(Open(read, bytes).decision.outcome, LoadOutcome::kLoaded);
    for (const auto& [id, code] : {std::pair<std::uint16_t, const char*>{2, "USD"}, {5, "JPY"}}) {
        const CIDObject* found = GetMonnaie(read, id);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->GetName(), code);
        EXPECT_EQ(FindMonnaieId(read, code), id);
    }
    const auto* jpy = GetMonnaieCours(read, 5);
    ASSERT_NE(jpy, nullptr);
    EXPECT_EQ(jpy->unite, 100u);
    EXPECT_EQ(jpy->cours, 600000);
    EXPECT_EQ(readertest::FirstDifference(Save(read), bytes), -1);

    const Ecriture* fx = CurrencyEntry(read);
    ASSERT_NE(fx, nullptr);
    const struct {
        const char* name;
        int kind;
        std::uint16_t shown;
        Montant expected;
    } cases[] = {
        {"balance sheet in yen, 100 for 0.60", kind::kBilan, 5, 333333},
        {"profit and loss in the entry's own currency", kind::kPP, 2, 1905},
        {"profit and loss in the base currency", kind::kPP, 0, 2000},
    };
    for (const auto& c : cases) {
        read.SetPresentationKind(c.kind);
        read.Params().bilan.o.m_nMonnaie = read.Params().pp.o.m_nMonnaie = c.shown;
        EXPECT_EQ(GetMontantAffiche(read, fx->amount, fx->currencyAmount, fx->currency), c.expected) << c.name;
    }
}

// The VAT-code equivalences are written from the document's map and read back into it; a file
// without any takes the standard ones, which a test run does not deliver.
TEST_F(RichDocument, VatCodeEquivalencesComeBackIntoTheMap)
{
    doc.EquivalencesTVA().ParseEquivalentsTVA("N77\tN81\nR25\tR26\n");
    const std::vector<std::uint8_t> bytes = Save(doc);
    CVedrinDoc read;
    ASSERT_EQ(Open(read, bytes).decision.outcome, LoadOutcome::kLoaded);
    EXPECT_EQ(read.EquivalencesTVA().Paires(), doc.EquivalencesTVA().Paires());
    EXPECT_EQ(read.EquivalencesTVA().GetCodeOfEquivalent("N81"), "N77");
    EXPECT_EQ(readertest::FirstDifference(Save(read), bytes), -1);

    doc.EquivalencesTVA().ParseEquivalentsTVA("");
    CVedrinDoc empty;
    empty.EquivalencesTVA().SetEquivalentTVA("X", "Y");
    ASSERT_EQ(Open(empty, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    EXPECT_TRUE(empty.EquivalencesTVA().empty());
}

// A currency renumbered through the list is saved under its new id, and its users with it.
TEST_F(RichDocument, RenumberedCurrencyIsSavedWithItsNewId)
{
    AddCurrency(doc, 2, "JPY", 100, 600000);
    AddCurrency(doc, 9, "USD", 1, 900000);
    RenumberMonnaies(doc);
    CVedrinDoc read;
    ASSERT_EQ(Open(read, Save(doc)).decision.outcome, LoadOutcome::kLoaded);
    ASSERT_NE(GetMonnaie(read, 1), nullptr);
    ASSERT_NE(GetMonnaie(read, 2), nullptr);
    EXPECT_EQ(GetMonnaie(read, 1)->GetName(), "JPY");
    EXPECT_EQ(GetMonnaie(read, 2)->GetName(), "USD");
    EXPECT_EQ(GetMonnaie(read, 9), nullptr);
    EXPECT_EQ(FindMonnaieId(read, "USD"), 2);
    ASSERT_NE(CurrencyEntry(read), nullptr);
    EXPECT_EQ(CurrencyEntry(read)->currency, 1);
}

// After any load, currencies with a rate or a unit of 0 are named for the user.
TEST_F(RichDocument, UnusableCurrenciesAreReportedAfterTheLoad)
{
    EXPECT_TRUE(Open(*std::make_unique<CVedrinDoc>(), Save(doc)).badCurrencies.empty());
    auto* sound = new CMonnaie;
    sound->cours = 1050000;
    sound->SetName("EUR");
    ASSERT_EQ(sound->InsertInListWithId(2, doc.Listes().monnaies), CIDObject::kInserted);
    auto* noUnit = new CMonnaie(*sound);
    noUnit->unite = 0;
    noUnit->SetName("USD");
    ASSERT_EQ(noUnit->InsertInListWithId(3, doc.Listes().monnaies), CIDObject::kInserted);
    std::vector<std::uint8_t> bytes = Save(doc);
    CVedrinDoc read;
    const SerializeResult loaded = Open(read, bytes);
    ASSERT_EQ(loaded.decision.outcome, LoadOutcome::kLoaded);
    EXPECT_EQ(loaded.badCurrencies.rfind("Cette comptabilit\xE9 contient des\nerreurs", 0), 0u) << loaded.badCurrencies;
    EXPECT_NE(loaded.badCurrencies.find("\n\n1 monnaies ont un cours de change"), std::string::npos);
    // A load that fails after the currencies still names them.
    bytes.resize(bytes.size() - 150);
    CVedrinDoc cut;
    const SerializeResult failed = Open(cut, bytes);
    EXPECT_NE(failed.decision.outcome, LoadOutcome::kLoaded);
    EXPECT_FALSE(failed.badCurrencies.empty());
}

// Body blocks of a test file: block 1 carries the version, block 7 a password, every block its number.
std::vector<int> g_settingsSeen;
void WriteTestBlock(plat::Archive& ar, int block, CVedrinDoc&, std::uint16_t version, bool)
{
    if (block == 1) ar.WriteWord(version);
    ar.WriteWord(static_cast<std::uint16_t>(block));
}
void ReadTestBody(plat::Archive& ar, int block, CVedrinDoc& doc, fileformat::ReadState& state)
{
    if (block == 1) state.version = ar.ReadWord();
    EXPECT_EQ(ar.ReadWord(), block);
    if (block == 7) {
        doc.MotsDePasse().textes[2] = "Secret";
        doc.MotsDePasse().droits[2] = 0x9;
    }
}
void ReadTestSettings(plat::Archive& ar, int block, CVedrinDoc&, fileformat::ReadState&)
{
    g_settingsSeen.push_back(block);
    EXPECT_EQ(ar.ReadWord(), block);
}
fileformat::DocBlockSerializers TestBlocks()
{
    return {WriteTestBlock, ReadTestBody, WriteTestBlock, ReadTestSettings};
}

TEST_F(RichDocument, BlocksGoToTheirFamiliesAndThePasswordIsAskedAfterBlock7)
{
    DocRoad road;
    road.blocks = TestBlocks();
    const std::vector<std::uint8_t> bytes = Save(doc, nullptr, road);
    struct Case {
        const char* name;
        std::optional<std::string> typed;
        LoadOutcome outcome;
        int refusal;
        std::uint32_t rights;
    };
    const Case cases[] = {
        {"right_password_any_case", "SECRET", LoadOutcome::kLoaded, 0, 0x9},
        {"wrong_password", "secret!", LoadOutcome::kGiveUp, -1, 0},
        {"cancelled", std::nullopt, LoadOutcome::kGiveUp, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_settingsSeen.clear();
        int asked = 0;
        road.askPassword = [&] {
            ++asked;
            return c.typed;
        };
        CVedrinDoc read;
        const SerializeResult r = Open(read, bytes, road);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(r.decision.outcome, c.outcome);
        EXPECT_EQ(r.refusal, c.refusal);
        if (c.outcome != LoadOutcome::kLoaded) continue;
        EXPECT_EQ(read.Etat().droits, c.rights);
        EXPECT_EQ(g_settingsSeen, (std::vector<int>{37, 38, 39, 40, 41, 42, 43, 45}));
    }
    // A merge member is read without a question.
    road.mergeMember = true;
    road.askPassword = nullptr;
    CVedrinDoc member;
    EXPECT_EQ(Open(member, bytes, road).decision.outcome, LoadOutcome::kLoaded);
}

}  // namespace

namespace {

// Only the password that opened the other document skips the question, with this file's rights for it.
TEST(OpeningPassword, QuestionAndSharedPassword)
{
    using fileformat::PasswordVerdict;
    struct Case {
        const char* name;
        const char* filePassword;  // password 2 of the file, rights 0x9
        const char* otherUsed;     // the other document's opening password, null: no other document
        const char* otherSpare;    // another password of the other document
        bool noQuestion;
        std::optional<std::string> typed;
        PasswordVerdict verdict;
        int asked;
    };
    const Case cases[] = {
        {"file_without_password", "", nullptr, "", false, "x", PasswordVerdict::kNotAsked, 0},
        {"road_without_question", "Secret", nullptr, "", true, "x", PasswordVerdict::kNotAsked, 0},
        {"other_opened_with_it", "Secret", "SECRET", "", false, std::nullopt, PasswordVerdict::kShared, 0},
        {"other_holds_it_unused", "Secret", "autre", "Secret", false, "secret", PasswordVerdict::kAccepted, 1},
        {"empty_never_shared", "Secret", "", "", false, std::nullopt, PasswordVerdict::kRefused, 1},
        {"wrong_typed", "Secret", nullptr, "", false, "Secre", PasswordVerdict::kRefused, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVedrinDoc doc;
        doc.MotsDePasse().textes[2] = c.filePassword;
        doc.MotsDePasse().droits[2] = 0x9;
        CVedrinDoc other;
        other.MotsDePasse().textes[0] = c.otherSpare;
        other.MotsDePasse().textes[1] = c.otherUsed != nullptr ? c.otherUsed : "";
        other.Etat().motDePasse = 1;
        int asked = 0;
        fileformat::PasswordRoad road;
        road.noQuestion = c.noQuestion;
        road.comparison = c.otherUsed != nullptr ? &other : nullptr;
        road.ask = [&] {
            ++asked;
            return c.typed;
        };
        EXPECT_EQ(fileformat::AskOpeningPassword(doc, road), c.verdict);
        EXPECT_EQ(asked, c.asked);
        const bool opened = c.verdict == PasswordVerdict::kShared || c.verdict == PasswordVerdict::kAccepted;
        EXPECT_EQ(doc.Etat().motDePasse, opened ? 2 : -1);
        if (opened) {
            EXPECT_EQ(doc.Etat().droits, 0x9u);
        }
    }
}

}  // namespace
