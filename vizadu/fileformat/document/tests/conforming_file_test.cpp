// Files laid out from the layout tables by an independent maker (conforming_file.h) are read with every
// value they carry and written back byte for byte; files of the program are decoded by the same
// maker's reading side; newer and damaged files are refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/file_statistics.h"
#include "vizadu/fileformat/document/tests/conforming_file.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"

using conformingfile::Bytes;

namespace {

constexpr int kHeaderPart = 0;     // the header in the block offsets
constexpr int kBooksPart = 50;     // the engine block and what follows it

// A saved file with the offsets where each part starts: the header at 0, body block n at its number,
// the books at 50.
struct SavedFile {
    Bytes bytes;
    std::map<int, std::size_t> at;
    Bytes Part(int part) const
    {
        auto next = at.upper_bound(part);
        const std::size_t end = next == at.end() ? bytes.size() : next->second;
        return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at.at(part)),
                     bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
};

// The part that holds a byte offset, for the failure messages.
int PartAt(const SavedFile& file, long offset)
{
    int part = kHeaderPart;
    for (const auto& [number, at] : file.at)
        if (offset >= 0 && at <= static_cast<std::size_t>(offset)) part = number;
    return part;
}

SavedFile SaveWithOffsets(CVedrinDoc& doc, std::uint16_t version)
{
    SavedFile out;
    out.bytes = writertest::WriteToMemory([&](plat::Archive& ar) {
        fileformat::SaveInput input = fileformat::BuildSaveInput(doc, fileformat::StandardDocBlocks(), false);
        const fileformat::BodyBlockWriter blocks = input.bodyBlocks;
        input.bodyBlocks = [&](plat::Archive& a, int block, std::uint16_t v) {
            out.at[block] = a.GetPosition();
            blocks(a, block, v);
            out.at[kBooksPart] = a.GetPosition();
        };
        fileformat::VersionState versions;
        versions.saveAsVersionNumber = version;
        const fileformat::SaveResult saved = fileformat::WriteToArchive(ar, doc.GetVizadu(), versions, input);
        EXPECT_EQ(saved.version, version);
    });
    out.at[kHeaderPart] = 0;
    return out;
}

// Opens the bytes; batchRun leaves out the after-load pass, as the batch road does.
fileformat::SerializeResult OpenBytes(CVedrinDoc& doc, const Bytes& bytes, bool batchRun = false)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    fileformat::DocRoad road;
    road.batchRun = batchRun;
    return fileformat::Serialize(doc, ar, road);
}

void Append(Bytes& to, const Bytes& part) { to.insert(to.end(), part.begin(), part.end()); }

conformingfile::Font MakeFont(std::int16_t height, std::int16_t weight, const char* face, std::uint8_t italic = 0)
{
    conformingfile::Font f;
    f.height = height;
    f.weight = weight;
    f.face = face;
    f.italic = italic;
    return f;
}

// Books with the accounts and cost centres that the laid-out values name.
class ConformingFile : public docfiletest::DocBooks {
public:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        for (const char* number : {"1000", "2200", "4000"}) Add(number, kCatActif);
        vedrin_niveaux_calcule(Core());
        int id = 2;
        for (const char* code : {"ATELIER", "BUREAU"}) {
            auto* centre = new CCentreCharge;
            centre->SetName(code);
            ASSERT_EQ(centre->InsertInListWithId(static_cast<std::uint16_t>(id), doc.Listes().centres),
                      CIDObject::kInserted);
            id = 5;
        }
        doc.SetPresentationKind(3);
        doc.SetCompteExtrait("1000");
        // Books whose VAT codes the repairs after a load have already gone through, as the laid-out
        // codes have been.
        doc.Reglages().tva.marqueTVACodes = 1;
    }

    // Non-empty values for every laid-out part.
    conformingfile::Values MakeValues(std::uint16_t version)
    {
        conformingfile::Values v;
        v.version = version;
        v.presentationKind = 3;
        v.extractAccount = "1000";
        v.lastJournal = 0;
        doc.Journaux().Set().WriteToArchive(v.journalLines);
        v.multipleCounter = 7;
        v.fileOptions = 0x0040A009;
        v.printOptions = 0x0008087F;
        v.margins = {1.5f, 2.0f, 0.5f, 1.25f, 1.0f};
        v.fonts = {MakeFont(-200, 700, "Tahoma"), MakeFont(-120, 400, "Verdana", 1), MakeFont(-140, 400, "Courier New"),
                   MakeFont(-260, 700, "Georgia"), MakeFont(-12, 400, "Segoe UI")};
        v.lineSpacing = 1;
        v.title = "Atelier Muster";
        v.stamps = {1700000000, 1700000100, 1690000000};
        v.definitions = "defs";
        v.nextPiece = 1234;
        v.pieceStep = 10;
        v.transactions = 56;
        conformingfile::VatCode n;
        n.id = 1;
        n.code = "N81";
        n.rate = 8.1f;
        n.options = 2;
        n.account = "2200";
        n.flags = 0x1;
        n.deductible = 100.0f;
        n.texts = {"%1", "%1 TVA", "", "pay %1", "", "", "fourth", "%1 (%6), sans TVA"};
        n.comment = "ventes\nnormales";
        n.kept = {3, 4, 5};
        n.formFigure = 302;
        n.layoutAmount = 1000.0f;
        n.slot = 1;
        n.closingAccount = "4000";
        n.flags3 = 2;
        conformingfile::VatCode r = n;
        r.id = 4;
        r.code = "R26";
        r.rate = 2.6f;
        r.slot = 2;
        r.netTaxRate = 1;
        r.acquisition = 1;
        r.comment.clear();
        v.vatCodes = {n, r};
        for (std::size_t i = 0; i < v.pageSetups.size(); ++i) {
            auto& p = v.pageSetups[i];
            p.top = 1.0f + static_cast<float>(i) / 4;
            p.text = "pied " + std::to_string(20 + i);
            p.orientation = static_cast<std::uint16_t>(i % 2);
            p.lines = 5;
            p.periodFilter = 1;
            p.lineBytes = {1, 1, 0, 1};
            p.sameWidths = 1;
            p.colours = static_cast<std::uint8_t>(i % 2);
        }
        v.description[0] = "Compta 2026";
        v.description[9] = "fin";
        v.programs = {{"Old program", "13.2.004", "de"},
                      {rc::LoadString(2), vizui::GetVersionString(), rc::LoadString(56032)}};
        v.statistics = std::string(fileformat::kStatisticsTag) + "<old/>";
        v.historyId = "{12345678-ABCD-ef01-2345-6789ABCDEF01}";
        if (version >= 91) {
            v.centreBudgets = {{"1000", {{2, 150000}, {5, -2}}}, {"4000", {{5, -123'456'789'012}}}};
        }
        v.netTaxRates[1] = {6.1f, 6.2f};
        v.netTaxRates[8] = {0.5f, 0.6f};
        return v;
    }

    // The laid-out parts put into a file of the program for a document like this one: the header up
    // to its text list, the blocks 1, 3, 5, 18 and 29 and block 49 up to the attachment sets come from
    // the maker, everything else is what the program writes for these books.
    Bytes Assemble(const conformingfile::Values& v, std::size_t* block29At, std::size_t* statisticsAt)
    {
        const SavedFile w = SaveWithOffsets(doc, v.version);
        Bytes file = conformingfile::HeaderHead(v);
        const Bytes header = w.Part(kHeaderPart);
        // The program's header of these books is the maker's up to the text list.
        const Bytes ownHead = conformingfile::HeaderHead(v);
        EXPECT_EQ(Bytes(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(ownHead.size())), ownHead);
        file.insert(file.end(), header.begin() + static_cast<std::ptrdiff_t>(ownHead.size()), header.end());
        for (int block : fileformat::BodyBlockOrder()) {
            switch (block) {
            case 1: Append(file, conformingfile::Block1(v)); break;
            case 3: Append(file, conformingfile::Block3(v)); break;
            case 5: Append(file, conformingfile::Block5(v)); break;
            case 18: Append(file, conformingfile::Block18(v)); break;
            case 29:
                *block29At = file.size();
                Append(file, conformingfile::Block29(v, statisticsAt));
                break;
            case 49: {
                Append(file, conformingfile::Block49Head(v));
                // The program's books hold no cost-centre budgets: its block 49 starts with the DWORD 0.
                conformingfile::Values none = v;
                none.centreBudgets.clear();
                const Bytes own = w.Part(49);
                const std::size_t head = conformingfile::Block49Head(none).size();
                EXPECT_GE(own.size(), head);
                file.insert(file.end(), own.begin() + static_cast<std::ptrdiff_t>(head), own.end());
                break;
            }
            default: Append(file, w.Part(block)); break;
            }
        }
        Append(file, w.Part(kBooksPart));
        return file;
    }
};

void ExpectConformingValues(CVedrinDoc& d, const conformingfile::Values& v)
{
    EXPECT_EQ(d.Fichier().formatRead, v.version);
    EXPECT_EQ(d.GetCompteExtrait(), v.extractAccount);
    EXPECT_EQ(d.GetExtraitCle(), v.extractAccount);
    EXPECT_EQ(d.Options().titre, v.title);
    EXPECT_EQ(d.Options().optionsImpression, v.printOptions);
    for (std::size_t i = 0; i < 5; ++i) {
        const DocFont& f = i < 4 ? d.Options().policesImpression[i] : d.PoliceAffichage();
        EXPECT_EQ(f.face, v.fonts[i].face) << "font " << i;
        EXPECT_EQ(f.height, v.fonts[i].height) << "font " << i;
        EXPECT_EQ(f.weight, v.fonts[i].weight) << "font " << i;
        EXPECT_EQ(f.italic, v.fonts[i].italic) << "font " << i;
    }
    EXPECT_EQ(d.EntryRoad().GetPieceAutoValeur(), v.nextPiece);
    EXPECT_EQ(d.EntryRoad().GetPieceAutoPas(), v.pieceStep);
    EXPECT_EQ(d.EntryRoad().GetNumeroTransaction(), static_cast<std::int32_t>(v.transactions));

    ASSERT_EQ(d.Listes().codesTVA.GetCount(), v.vatCodes.size());
    for (const auto& expected : v.vatCodes) {
        const auto* code = dynamic_cast<const CTVACode*>(d.Listes().codesTVA.GetById(expected.id));
        ASSERT_NE(code, nullptr) << expected.code;
        EXPECT_EQ(code->GetName(), expected.code);
        EXPECT_EQ(code->taux, expected.rate);
        EXPECT_EQ(code->options, expected.options);
        EXPECT_EQ(code->compte, expected.account);
        EXPECT_EQ(code->compte2, expected.closingAccount);
        EXPECT_EQ(code->commentaire, expected.comment);
        EXPECT_EQ(code->textes, expected.texts);
        EXPECT_EQ(code->slot, expected.slot);
        EXPECT_EQ(code->forfaitaire, expected.netTaxRate != 0);
        EXPECT_EQ(code->acquisition, expected.acquisition != 0);
        EXPECT_EQ(code->chiffreFormulaire, expected.formFigure);
        EXPECT_EQ(code->flags3, expected.flags3);
    }

    const auto& layouts = d.Blocs().fichier.misesEnPage;
    for (std::size_t i = 0; i < v.pageSetups.size(); ++i) {
        const PresentationLayout& l = layouts[20 + i];
        const auto& p = v.pageSetups[i];
        EXPECT_EQ(l.topMargin, p.top) << i;
        EXPECT_EQ(l.text, p.text) << i;
        EXPECT_EQ(l.orientation, p.orientation) << i;
        EXPECT_EQ(l.horizontalLines, 0) << i;
        EXPECT_EQ(l.showFilter, 0) << i;
        // Stored 1, 1, 0, 1 with the first and the third inverted.
        EXPECT_EQ(l.lineSwitches, (std::array<std::uint8_t, 4>{0, 1, 1, 1})) << i;
        EXPECT_EQ(l.sameWidths, 1) << i;
    }

    EXPECT_EQ(d.Blocs().textes.historiqueId, v.historyId);
    EXPECT_EQ(d.Blocs().textes.description, v.description);
    EXPECT_EQ(d.Blocs().historique.programmes, v.programs);

    std::map<std::string, std::map<std::string, std::int64_t>> budgets;
    for (const auto& [account, centres] : d.ChartState().budgets.centresParCompte)
        for (const auto& [code, budget] : centres) budgets[account][code] = budget.amounts[0];
    std::map<std::string, std::map<std::string, std::int64_t>> expected;
    for (const auto& [account, centres] : v.centreBudgets)
        for (const auto& c : centres) expected[account][c.centre == 2 ? "ATELIER" : "BUREAU"] = c.amount;
    EXPECT_EQ(budgets, expected);
    if (v.version >= 93) {
        EXPECT_EQ(d.TauxTVA().ancienForfait[1], 6.1f);
        EXPECT_EQ(d.TauxTVA().nouveauForfait[8], 0.6f);
    }
}

class ConformingVersions : public ConformingFile, public ::testing::WithParamInterface<std::uint16_t> {};

// A conforming file gives every value it holds, and the program writes it back byte for byte; only
// the statistics text is made anew, behind its tag. The byte comparison reads the file without the
// after-load pass, whose renumbering gives the multiple-entry counter the count of multiple entries.
TEST_P(ConformingVersions, EveryValueIsReadAndWrittenBackUnchanged)
{
    const conformingfile::Values v = MakeValues(GetParam());
    std::size_t block29At = 0;
    std::size_t statisticsAt = 0;
    const Bytes file = Assemble(v, &block29At, &statisticsAt);

    CVedrinDoc opened;
    const fileformat::SerializeResult result = OpenBytes(opened, file);
    ASSERT_EQ(result.decision.outcome, fileformat::LoadOutcome::kLoaded) << result.decision.message.id;
    ASSERT_NE(opened.GetVizadu(), nullptr);
    EXPECT_TRUE(opened.Lecture().queue.empty());
    ExpectConformingValues(opened, v);
    EXPECT_EQ(opened.EntryRoad().GetNumeroMulti(), 0);  // these books hold no multiple entry

    CVedrinDoc read;
    ASSERT_EQ(OpenBytes(read, file, true).decision.outcome, fileformat::LoadOutcome::kLoaded);
    ExpectConformingValues(read, v);
    EXPECT_EQ(read.EntryRoad().GetNumeroMulti(), static_cast<std::int32_t>(v.multipleCounter));

    read.Fichier().saveAsVersionNumber = v.version;
    const SavedFile again = SaveWithOffsets(read, v.version);
    const std::size_t statistics = block29At + statisticsAt;
    ASSERT_GE(again.bytes.size(), statistics);
    const long before = readertest::FirstDifference(
        Bytes(again.bytes.begin(), again.bytes.begin() + static_cast<std::ptrdiff_t>(statistics)),
        Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(statistics)));
    EXPECT_EQ(before, -1) << "in part " << PartAt(again, before) << " at " << (before - static_cast<long>(again.at.at(PartAt(again, before))));
    conformingfile::LeReader ours(again.bytes, statistics);
    conformingfile::LeReader theirs(file, statistics);
    const std::string made = ours.String();
    theirs.String();
    EXPECT_EQ(made.rfind(fileformat::kStatisticsTag, 0), 0u);
    EXPECT_NE(made.find("JournalCount"), std::string::npos);
    const long after = readertest::FirstDifference(Bytes(again.bytes.begin() + static_cast<std::ptrdiff_t>(ours.At()), again.bytes.end()),
              Bytes(file.begin() + static_cast<std::ptrdiff_t>(theirs.At()), file.end()));
    EXPECT_EQ(after, -1) << "in part " << PartAt(again, static_cast<long>(ours.At()) + after) << " at " << (static_cast<long>(ours.At()) + after - static_cast<long>(again.at.at(PartAt(again, static_cast<long>(ours.At()) + after))));
}

INSTANTIATE_TEST_SUITE_P(Versions, ConformingVersions, ::testing::Values(86, 91, 95, 102),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

// What the program writes, the maker's reading side finds where the layout tables put it.
TEST_F(ConformingFile, ProgramFileDecodesToTheDocumentsValues)
{
    doc.SetCompteExtrait("4000");
    doc.EntryRoad().SetNumeroMulti(1234);
    doc.EntryRoad().SetPieceAutoValeur(500, 5);
    doc.EntryRoad().SetNumeroTransaction(77);
    doc.Options().policesImpression[1].face = "Tahoma";
    doc.Options().policesImpression[3].italic = 1;
    doc.PoliceAffichage().face = "Verdana";
    auto* code = new CTVACode;
    code->SetName("N81");
    ASSERT_EQ(code->InsertInListWithId(3, doc.Listes().codesTVA), CIDObject::kInserted);

    const conformingfile::Decoded d = conformingfile::Decode(SaveWithOffsets(doc, 102).bytes);
    EXPECT_EQ(d.version, 102);
    EXPECT_EQ(d.extractAccount, "4000");
    EXPECT_EQ(d.extractKey, "4000");
    EXPECT_EQ(d.multipleCounter, 1234u);
    EXPECT_EQ(d.nextPiece, 500u);
    EXPECT_EQ(d.pieceStep, 5u);
    EXPECT_EQ(d.transactions, 77u);
    EXPECT_EQ(d.fonts[0].face, "Arial");
    EXPECT_EQ(d.fonts[0].height, -195);
    EXPECT_EQ(d.fonts[1].face, "Tahoma");
    EXPECT_EQ(d.fonts[3].italic, 1);
    EXPECT_EQ(d.fonts[4].face, "Verdana");
    ASSERT_EQ(d.vatCodes.size(), 1u);
    EXPECT_EQ(d.vatCodes[0], (std::pair<std::uint16_t, std::string>{3, "N81"}));
}

// A typed document number keeps counting from where it stood after a save and a reopening.
TEST_F(ConformingFile, DocumentNumberKeepsCountingAfterReopening)
{
    std::string piece = "100";
    doc.EntryRoad().SetPieceAutoValeur(100, 1);
    doc.EntryRoad().AvancePieceAuto(piece);
    EXPECT_EQ(piece, "101");
    CVedrinDoc read;
    ASSERT_EQ(OpenBytes(read, SaveWithOffsets(doc, 102).bytes).decision.outcome, fileformat::LoadOutcome::kLoaded);
    std::string next = std::to_string(read.EntryRoad().GetPieceAutoValeur());
    EXPECT_EQ(next, "101");
    read.EntryRoad().AvancePieceAuto(next);
    EXPECT_EQ(next, "102");
}

// The quick search keeps its options and the search bar's recent texts across a save and a reopening;
// the file holds the ten newest texts.
TEST_F(ConformingFile, QuickSearchOptionsAndRecentTextsSurviveReopening)
{
    using S = vizui::CRapidSearchOptions;
    auto& r = doc.Blocs().recherche;
    r.options.searchText = "Loyer mars";
    r.options.switches[S::kWholeWords] = 1;
    r.options.switches[S::kPieces] = 0;
    r.options.switches[S::kModificationDate] = 1;
    for (int i = 12; i > 0; --i) r.recentes.push_back("texte " + std::to_string(i));
    CVedrinDoc read;
    ASSERT_EQ(OpenBytes(read, SaveWithOffsets(doc, 102).bytes).decision.outcome, fileformat::LoadOutcome::kLoaded);
    const auto& back = read.Blocs().recherche;
    EXPECT_EQ(back.options.searchText, "Loyer mars");
    EXPECT_EQ(back.options.switches, r.options.switches);
    ASSERT_EQ(back.recentes.size(), 10u);
    EXPECT_EQ(back.recentes.front(), "texte 12");
    EXPECT_EQ(back.recentes.back(), "texte 3");
}

// Versions past the newest this program writes are refused as newer files, never read as another one.
TEST_F(ConformingFile, NewerVersionsAreRefused)
{
    const SavedFile w = SaveWithOffsets(doc, 102);
    for (std::uint16_t version : {103, 250}) {
        Bytes file = w.bytes;
        const std::size_t at = w.at.at(1);
        file[at] = static_cast<std::uint8_t>(version);
        file[at + 1] = static_cast<std::uint8_t>(version >> 8);
        CVedrinDoc read;
        const fileformat::SerializeResult opened = OpenBytes(read, file);
        EXPECT_TRUE(opened.newer) << version;
        EXPECT_EQ(opened.decision.outcome, fileformat::LoadOutcome::kGiveUp) << version;
        EXPECT_EQ(read.GetVizadu(), nullptr) << version;
    }
}

// Books that end before their block says, or books that come out empty while bytes follow them, are
// reported as damage, never opened as empty books.
TEST_F(ConformingFile, BooksCutOrMisplacedAreReportedDamaged)
{
    const SavedFile w = SaveWithOffsets(doc, 102);
    Bytes cut(w.bytes.begin(), w.bytes.end() - 10);
    CVedrinDoc first;
    EXPECT_NE(OpenBytes(first, cut).decision.outcome, fileformat::LoadOutcome::kLoaded);

    CVedrinDoc empty;
    empty.SetVizadu(vedrin_vizadu_cree(kAccesEcriture, 0));
    Bytes file = SaveWithOffsets(empty, 102).bytes;
    CVedrinDoc plain;
    EXPECT_EQ(OpenBytes(plain, file).decision.outcome, fileformat::LoadOutcome::kLoaded);  // empty books alone open
    // Bytes the reader cannot place after books that came out empty.
    const Bytes stray{2, 0, 1, 0, 3, 0, 0, 0};
    file.insert(file.end(), stray.begin(), stray.end());
    CVedrinDoc second;
    const fileformat::SerializeResult opened = OpenBytes(second, file);
    EXPECT_NE(opened.decision.outcome, fileformat::LoadOutcome::kLoaded);
    EXPECT_EQ(opened.decision.message.id, IDS_RECOVERY_SUMMARY);
    EXPECT_EQ(opened.refusal, 1);
}

}  // namespace
