#include "vizadu/fileformat/repairs/vat_document_repairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/archive.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using docfiletest::Day;

namespace {

std::vector<std::uint8_t> Save(CVedrinDoc& doc)
{
    return writertest::WriteToMemory([&](plat::Archive& ar) {
        fileformat::DocRoad road;
        EXPECT_EQ(fileformat::Serialize(doc, ar, road).decision.outcome, fileformat::LoadOutcome::kLoaded);
    });
}

void Open(CVedrinDoc& doc, const std::vector<std::uint8_t>& bytes)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    fileformat::DocRoad road;
    ASSERT_EQ(fileformat::Serialize(doc, ar, road).decision.outcome, fileformat::LoadOutcome::kLoaded);
}

std::vector<Ecriture*> EntriesOf(CVedrinDoc& doc)
{
    std::vector<Ecriture*> out;
    PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
        out.push_back(e);
        return true;
    });
    return out;
}

// The code "N" with id 1: 8.1 % of the first rate slot, its VAT on 2200.
void AddCodeN(CVedrinDoc& doc)
{
    auto* code = new CTVACode;
    code->SetName("N");
    code->taux = 8.1f;
    code->slot = 1;
    code->compte = "2200";
    code->commentaire = "ventes";
    code->textes[7] = "%1 sans TVA";
    ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
}

constexpr std::uint16_t kGenrePremierTaux = 1;
constexpr std::uint32_t kMarqueConversion = 0x04000000;

// Books in VAT-codes mode keeping old and new rates: two revenue accounts whose VAT goes to 2200 at
// 8.1 and 2.6, and a sale on the first whose VAT line gives 2.6 while it claims the first rate.
class VatOnOpen : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        doc.Options().options |= OptionsFichier::kTVACodes;
        doc.Reglages().tva.interrupteurTaux2011 = 1;
        doc.TauxTVA().ancienNormal = {7.7f, 2.5f, 3.7f};
        doc.TauxTVA().nouveauNormal = {8.1f, 2.6f, 3.8f};
        Add("1000", kCatActif);
        Add("2200", kCatPassif);
        for (auto [number, rate] : {std::pair{"3000", 8.1f}, std::pair{"3100", 2.6f}}) {
            Compte* sales = Add(number, kCatProduit);
            sales->SetCompteTVA("2200");
            sales->vatRate = rate;
        }
        Compte* coded = CompteMapGet(Core(), "3100");
        coded->vatCode = 1;
        coded->flags |= kMarqueConversion;
        for (auto [debit, amount] : {std::pair{"3000", Montant{10000}}, std::pair{"2200", Montant{260}}}) {
            Ecriture* e = Post(Day(2026, 3, 1), debit, "1000", amount);
            e->vatLink = 1;
            e->vatCode = 1;
            e->vatRate = 8.1f;
            e->vatWords[0] = kGenrePremierTaux;
        }
    }
};

// A file without VAT codes: the code ids name nothing and go with their rates, the rate kind that the
// amounts belie goes; the saved file opens again to the same books and bytes.
TEST_F(VatOnOpen, OpeningRunsTheRepairsAndTheSavedFileStaysAsItIs)
{
    CVedrinDoc opened;
    Open(opened, Save(doc));
    for (Ecriture* e : EntriesOf(opened)) {
        EXPECT_EQ(e->vatCode, 0);
        EXPECT_EQ(e->vatWords[0], 0);
        EXPECT_EQ(e->vatRate, 0.0f);  // no rate without a code, as the books store it
    }
    const Compte* coded = CompteMapGet(opened.GetVizadu(), "3100");
    EXPECT_EQ(coded->vatCode, 0);
    EXPECT_EQ(coded->flags & kMarqueConversion, 0u);
    EXPECT_EQ(opened.Reglages().tva.marqueTVACodes, 0);  // no code to mark
    EXPECT_EQ(opened.Reglages().tva.interrupteurTaux2011, 1);

    const std::vector<std::uint8_t> saved = Save(opened);
    CVedrinDoc again;
    Open(again, saved);
    EXPECT_EQ(ComputeVizaduDigest(again.GetVizadu()), ComputeVizaduDigest(opened.GetVizadu()));
    EXPECT_EQ(again.TauxTVA().ancienNormal, opened.TauxTVA().ancienNormal);
    EXPECT_EQ(again.TauxTVA().nouveauNormal, opened.TauxTVA().nouveauNormal);
    EXPECT_EQ(Save(again), saved);
}

// A code made in the document goes into the file and comes back into the code list, so neither the
// entries nor the accounts that name it lose it at the next opening, and the file stays as it is.
TEST_F(VatOnOpen, CodesOfTheDocumentSurviveSaveAndOpen)
{
    AddCodeN(doc);
    CVedrinDoc opened;
    Open(opened, Save(doc));
    ASSERT_EQ(opened.Listes().codesTVA.GetCount(), 1u);
    const auto* code = static_cast<const CTVACode*>(opened.Listes().codesTVA.GetById(1));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetName(), "N");
    EXPECT_EQ(code->compte, "2200");
    EXPECT_EQ(code->commentaire, "ventes");
    EXPECT_EQ(code->textes[7], "%1 sans TVA");
    EXPECT_EQ(code->slot, 1);
    for (Ecriture* e : EntriesOf(opened)) EXPECT_EQ(e->vatCode, 1);
    EXPECT_EQ(CompteMapGet(opened.GetVizadu(), "3100")->vatCode, 1);
    const std::vector<std::uint8_t> saved = Save(opened);
    CVedrinDoc again;
    Open(again, saved);
    EXPECT_EQ(Save(again), saved);
}

// The state the steps read: the shown presentation's period with the year filling its open ends,
// the file's method on the rate sets.
TEST_F(VatOnOpen, StateComesFromTheDocument)
{
    doc.Options().options |= OptionsFichier::kMethodeTauxNet;
    doc.Reglages().tva.dateChangement = Day(2026, 7, 1);
    EtatTVAChargement s = EtatTVADuDocument(doc);
    EXPECT_TRUE(s.anciensEtNouveaux);
    EXPECT_TRUE(doc.TauxTVA().forfaitaire);
    EXPECT_EQ(s.dateNouveaux, Day(2026, 7, 1));
    EXPECT_EQ(s.periodeDebut, Day(2026, 1, 1));
    EXPECT_EQ(s.periodeFin, Day(2026, 12, 31));
    EXPECT_TRUE(s.codesDuFichier);
    EXPECT_EQ(s.codesMarques, &doc.Reglages().tva.marqueTVACodes);
    doc.SetPresentationKind(0);
    doc.GetFiltreModifiable(0)->m_DateDebut = Day(2026, 4, 1);
    s = EtatTVADuDocument(doc);
    EXPECT_EQ(s.periodeDebut, Day(2026, 4, 1));
    EXPECT_EQ(s.periodeFin, Day(2026, 12, 31));
    // The sale lies before the period: its rate kind stays.
    RepairOldFileVat(doc);
    EXPECT_EQ(EntriesOf(doc)[1]->vatWords[0], kGenrePremierTaux);
    EXPECT_EQ(EntriesOf(doc)[1]->vatCode, 0);
}

}  // namespace
