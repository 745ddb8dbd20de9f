/*
 * Checks that a save picks the oldest file version able to hold what the document uses.
 * SaveVersionBase builds books with one account, saves them through fileformat::Serialize into
 * memory and reopens bytes through the same call with a load-mode archive. Each entry of kCases
 * changes one thing in the document or the account and names the version it needs. EachFeature
 * applies one entry per run and reads the version the save recorded in the document. The last two
 * tests check the feature tests of a new document and that data only newer versions hold comes
 * back after a reopen.
 */
#include "vizadu/fileformat/document/format_features.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using docfiletest::Day;

namespace {

// A document whose standard VAT change day is the 2011 one that older files get, so that it uses
// nothing a newer format is needed for.
class SaveVersionBase : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        account = Add("1000");
        // Set after DocBooks::SetUp so that the base document saves as version 86, which is what
        // the "nothing special" case expects.
        doc.Reglages().tva.dateChangement = Day(2011, 1, 1);
    }

    std::vector<std::uint8_t> Save()
    {
        // Saving writes the chosen version into doc.Fichier().versionNumber as well as into the
        // bytes; the feature test relies on that and drops the bytes.
        return writertest::WriteToMemory([&](plat::Archive& ar) {
            fileformat::DocRoad road;
            fileformat::Serialize(doc, ar, road);
        });
    }

    void Reopen(CVedrinDoc& read, const std::vector<std::uint8_t>& bytes)
    {
        plat::MemFile file(bytes);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::DocRoad road;
        // The same entry point both saves and loads; the archive's mode chooses the direction.
        const fileformat::SerializeResult opened = fileformat::Serialize(read, ar, road);
        ASSERT_EQ(opened.decision.outcome, fileformat::LoadOutcome::kLoaded);
        // Later checks walk the core's lists, so a load that left no core must stop the test here.
        ASSERT_NE(read.GetVizadu(), nullptr);
    }

    Compte* account = nullptr;
};

using SaveVersion = SaveVersionBase;

// The list owns the record once it is placed.
template <typename Record>
Record* AddRecord(Record* record, CIDObList& list)
{
    // Returns the record it was given so that a case can set fields after placing it, as the
    // accumulated cost-centre balance case does.
    EXPECT_EQ(record->DoInsertInList(list, false), CIDObject::kInserted);
    return record;
}

struct FeatureCase {
    const char* name;
    std::function<void(CVedrinDoc&, Compte&)> set;
    std::uint16_t version;
};

// Pairs show each threshold: previous[0] keeps 86 but previous[1] needs 96; budgets[2] keeps 86
// but budgets[3] needs 96; the net tax rate only reaches 93 when modeTVA is set too. The
// cost-centre budget case only names key "7" under "1000" with operator[], which creates the entry
// without a value, and its presence alone must raise the version to 91.
const FeatureCase kCases[] = {
    {"nothing special", [](CVedrinDoc&, Compte&) {}, 86},
    {"VAT change day 1.1.2018", [](CVedrinDoc& d, Compte&) { d.Reglages().tva.dateChangement = Day(2018, 1, 1); },
     100},
    {"VAT change day 1.1.2019", [](CVedrinDoc& d, Compte&) { d.Reglages().tva.dateChangement = Day(2019, 1, 1); },
     86},
    {"sixth normal rate", [](CVedrinDoc& d, Compte&) { d.TauxTVA().nouveauNormal[5] = 2.6f; }, 96},
    {"old net-tax rate in slot 24", [](CVedrinDoc& d, Compte&) { d.TauxTVA().ancienForfait[24] = 0.1f; }, 96},
    {"five rates only", [](CVedrinDoc& d, Compte&) { d.TauxTVA().ancienNormal[4] = 3.8f; }, 86},
    {"amount two years back", [](CVedrinDoc&, Compte& a) { a.previous[1] = 100; }, 96},
    {"amount six years back", [](CVedrinDoc&, Compte& a) { a.previous[5] = -1; }, 96},
    {"amount last year only", [](CVedrinDoc&, Compte& a) { a.previous[0] = 100; }, 86},
    {"budget in two years", [](CVedrinDoc&, Compte& a) { a.budgets[3] = 500; }, 96},
    {"budget next year only", [](CVedrinDoc&, Compte& a) { a.budgets[2] = 500; }, 86},
    {"net tax rate with VAT-code mode",
     [](CVedrinDoc& d, Compte&) {
         // Or-ing keeps the other option bits the fixture set.
         d.Options().options |= OptionsFichier::kMethodeTauxNet;
         d.Blocs().modeTVA = 1;
     },
     93},
    {"net tax rate without VAT-code mode",
     [](CVedrinDoc& d, Compte&) { d.Options().options |= OptionsFichier::kMethodeTauxNet; }, 86},
    {"cost-centre budget",
     [](CVedrinDoc& d, Compte&) { d.ChartState().budgets.centresParCompte["1000"]["7"]; }, 91},
    {"merge member", [](CVedrinDoc& d, Compte&) { d.Fusion().merged = 1; }, 90},
    {"merge number", [](CVedrinDoc& d, Compte&) { d.Fusion().number = 3; }, 90},
    {"member file of a merge", [](CVedrinDoc& d, Compte&) { AddRecord(new CFichierFusion, d.Listes().fusions); }, 90},
    {"accumulated cost-centre balance",
     [](CVedrinDoc& d, Compte&) { AddRecord(new CCentreCharge, d.Listes().centres)->accumulated[2] = 5; }, 90},
    {"cost centre without balances", [](CVedrinDoc& d, Compte&) { AddRecord(new CCentreCharge, d.Listes().centres); },
     86},
    {"cost-centre accounting", [](CVedrinDoc& d, Compte&) { d.SetAnalytique(true); }, 87},
    {"special filter of the balance sheet",
     [](CVedrinDoc& d, Compte&) { d.GetFiltreModifiable(kind::kBilan)->m_bFiltreSpecial = 1; }, 87},
    {"special filter of the trial balance",
     [](CVedrinDoc& d, Compte&) { d.GetFiltreModifiable(kind::kBalance)->m_bFiltreSpecial = 1; }, 87},
    {"special filter of the journal",
     [](CVedrinDoc& d, Compte&) { d.GetFiltreModifiable(kind::kJournal)->m_bFiltreSpecial = 1; }, 86},
};

// The fixture's SetUp runs again for each parameter, so every case starts from the same
// one-account document.
class EachFeature : public SaveVersionBase, public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(EachFeature, RaisesTheSavedVersionToItsMinimum)
{
    GetParam().set(doc, *account);
    Save();
    EXPECT_EQ(doc.Fichier().versionNumber, GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(Features, EachFeature, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) {
                             // Keeps only letters and digits, since test names allow no spaces or
                             // dots; "VAT change day 1.1.2018" becomes "VATchangeday1112018".
                             std::string name;
                             for (const char* p = info.param.name; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A new document carries the 2018 VAT change day, so its files are of the version that knows that day.
TEST(NewDocument, SavesTheVersionOfThe2018VatChangeDay)
{
    CVedrinDoc doc;
    EXPECT_TRUE(fileformat::HasVatChangeDate2018(doc));
    EXPECT_FALSE(fileformat::HasMoreThanFiveVatRates(doc));
    EXPECT_FALSE(fileformat::HasCostAccounting(doc));
}

// What an older version drops now survives the save and the reopening.
TEST_F(SaveVersion, NewerDataSurvivesSaveAndReopen)
{
    // Each value lies beyond what version 96 or lower can hold: the 2018 day needs 100, and
    // previous[3] and budgets[5] sit past the slots that already need 96.
    doc.Reglages().tva.dateChangement = Day(2018, 1, 1);
    doc.TauxTVA().nouveauNormal[7] = 2.6f;
    account->previous[3] = 4200;
    account->budgets[5] = -300;

    CVedrinDoc read;
    Reopen(read, Save());
    EXPECT_EQ(read.Fichier().formatRead, 100);
    EXPECT_EQ(read.Reglages().tva.dateChangement, Day(2018, 1, 1));
    EXPECT_FLOAT_EQ(read.TauxTVA().nouveauNormal[7], 2.6f);
    Compte* back = nullptr;
    // Returning false stops the walk at the first account in chart order.
    PtrListWalk<Compte>(&read.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        back = a;
        return false;
    });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->previous[3], 4200);
    EXPECT_EQ(back->budgets[5], -300);
}

}  // namespace
