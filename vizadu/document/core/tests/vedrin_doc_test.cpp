/*
 * Tests the accounting document class. One suite checks every value a freshly created document
 * starts with. Others check the merge record shared with the file header, the entry road's payroll
 * boundary and piece counter, the round trip of named settings, the dropping and reloading of
 * content, the mapping of presentation kinds to filter slots, and the questions asked of a
 * presentation kind. DocTest installs the program resources once per suite. DocLifeCycle adds a
 * per-process temporary folder and an open trace file, and its Load helper fills each kind of
 * content so that KillDocContent and the destructor can be checked through the trace they write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>

#include "vizadu/engine/core/tests/engine_fixture.h"
#include "libquessa/key_value_file.h"
#include "libquessa/trace_file.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/file_header.h"
#include "vizadu/res/res.h"
#include "vizadu/text/date_text.h"

namespace {

class DocTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
};

// Pairs a name, printed when its check fails, with a predicate over a new document; captureless
// lambdas convert to this plain function pointer.
struct DefaultCase {
    const char* name;
    bool (*holds)(CVedrinDoc&);
};

// Packs red into the low byte, green into the next and blue into the third: Rgb(0, 128, 0) is 128
// << 8 = 32768, and Rgb(255, 152, 204) is 0xCC98FF.
std::uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Each entry checks one group of defaults on the same freshly created document, so a failing group
// is reported by name while the others still run.
const DefaultCase kDefaults[] = {
    {"amount_format", [](CVedrinDoc& d) {
         const MontantFormat& f = d.Formats().montant;
         // Thousands are separated by an apostrophe and signs are prefixes only; a zero suffix
         // means no character.
         return f.decimals == 2 && f.decimalChar == '.' && f.thousandsChar == '\'' && f.zeroIntegerChar == '0' &&
                f.zeroDecimalsChar == '0' && f.positivePrefix == '+' && f.positiveSuffix == 0 &&
                f.negativePrefix == '-' && f.negativeSuffix == 0;
     }},
    {"quantity_format", [](CVedrinDoc& d) {
         const MontantFormat& f = d.Formats().quantite;
         return f.decimals == 3 && f.thousandsChar == '\'' && f.negativePrefix == '-';
     }},
    {"colour_slots_from_table", [](CVedrinDoc& d) {
         const auto& c = d.Couleurs().slots;
         // Slots 6 and 7 are not checked here.
         return c[0] == Rgb(192, 192, 192) && c[1] == Rgb(255, 0, 0) && c[2] == Rgb(0, 128, 0) &&
                c[3] == Rgb(0, 0, 255) && c[4] == Rgb(128, 255, 255) && c[5] == Rgb(128, 128, 128) &&
                c[8] == Rgb(255, 192, 111) && c[9] == Rgb(252, 183, 150) && c[10] == Rgb(255, 152, 204) &&
                c[11] == Rgb(204, 255, 204) && c[12] == Rgb(204, 255, 255);
     }},
    {"vat_rates", [](CVedrinDoc& d) {
         const auto& r = d.TauxTVA();
         // Index 24 must be zero, so the old normal rates are zero beyond their first three; the
         // new list is checked to stop at index 3.
         return r.ancienNormal[0] == 7.6f && r.ancienNormal[1] == 2.4f && r.ancienNormal[2] == 3.6f &&
                r.ancienNormal[24] == 0 && r.nouveauNormal[0] == 8.0f && r.nouveauNormal[1] == 2.5f &&
                r.nouveauNormal[2] == 3.8f && r.nouveauNormal[3] == 0 && !r.forfaitaire;
     }},
    {"version_number_74", [](CVedrinDoc& d) {
         return d.Fichier().versionNumber == 74 && d.Fichier().saveAsVersionNumber == 0 &&
                d.Fichier().version1 == 18 && d.Fichier().version2 == 8 && d.Fichier().modeProgramme == 0 &&
                d.Fichier().creation > 0;
     }},
    {"filters_built_empty", [](CVedrinDoc& d) {
         // Every slot must equal a value-initialised filter.
         for (int slot = 0; slot < DocFiltres::kSlots; ++slot)
             if (!(d.GetFiltreSlot(slot) == CFiltreEcritures{})) return false;
         return true;
     }},
    {"file_options", [](CVedrinDoc& d) {
         const OptionsFichier& o = d.Options();
         return o.options == 0x0040A001 && o.option16 == 1 && o.option16b == 0x003E &&
                o.optionsImpression == 0x0008083F && o.masques[3] == 0xFFFFF3FF && o.mots[0] == -1 &&
                o.echelles[2] == 1.0f;
     }},
    {"fonts", [](CVedrinDoc& d) {
         const auto& p = d.Options().policesImpression;
         return d.PoliceAffichage() == DocFont{-10, 400, "Arial"} && p[0] == DocFont{-195, 700, "Arial"} &&
                p[1] == DocFont{-111, 400, "Arial"} && p[2] == DocFont{-139, 400, "Arial"} &&
                p[3] == DocFont{-250, 700, "Arial"};
     }},
    {"accounting_year_of_today", [](CVedrinDoc& d) {
         const OptionsFichier& o = d.Options();
         int y1, m1, d1, y2, m2, d2;
         vizui::DayToDate(o.dateMin, y1, m1, d1);
         vizui::DayToDate(o.dateMax, y2, m2, d2);
         // The accounting year runs from 1 January to 31 December of today's year, the entry date
         // is today, and no previous year start is set.
         return y1 == vizui::DayToYear(vizui::GetToday()) && m1 == 1 && d1 == 1 && y2 == y1 && m2 == 12 &&
                d2 == 31 && o.dateSaisie == vizui::GetToday() && o.dateMinPrecedent == 0;
     }},
    {"state_words", [](CVedrinDoc& d) {
         const DocEtat& e = d.Etat();
         return e.kind == -1 && e.lignes == 0 && e.droits == 1007 && e.motDePasse == -1 && e.readOnly == 0 &&
                e.periodeGelee == 0 && e.choixImpression == -2 && e.lettreOuverture == 'O' &&
                e.lettreBouclement == 'B' && e.motFichier == 27 && e.saisieAuto == 2 && e.saisieSens == 2 &&
                e.intelliSense == std::array<std::int32_t, 4>{1, 1, 1, 1} && e.optionsSaisie == 0x080001C0;
     }},
    {"texts_and_words", [](CVedrinDoc& d) {
         return d.MonnaieBase() == "CHF" && d.MotsPaiement() == std::vector<std::string>{"Paiement", "Virement"} &&
                d.MotsEscompte() ==
                    std::vector<std::string>{"Escompte", "Bonification", "Rabais", "Remise", "Ristourne"} &&
                d.MotifsNMC()[0].empty() && d.GetTexteEscompte() == "Escompte";
     }},
    {"journal_0_principal", [](CVedrinDoc& d) {
         return d.Journaux().GetCurJournal() == 0 && d.Journaux().GetJournalName(0) == "principal";
     }},
    {"lists_empty_centres_folded", [](CVedrinDoc& d) {
         // The centre list compares folded names, 200 imputation periods are allotted up front,
         // and no engine core is attached yet.
         return d.Listes().centres.IsFoldedCompare() && d.Listes().monnaies.GetCount() == 0 &&
                d.PeriodesImputation().size() == 200 && d.GetVizadu() == nullptr;
     }},
    {"merge_record_cleared", [](CVedrinDoc& d) {
         const FusionFileRecord& f = d.Fusion();
         // The arrays are compared with those of a value-initialised record, so every byte of the
         // path and data must match it.
         return f.number == 0 && f.secondByte == 0 && f.parentPath == FusionFileRecord{}.parentPath &&
                f.merged == 0 && f.data == FusionFileRecord{}.data && !d.IsFusionnee();
     }},
    {"language_texts_program_wording_in_first_language", [](CVedrinDoc& d) {
         const DocTextesLangues& t = d.TextesLangues();
         // Each language holds one slot per translatable text and none is marked stored; only the
         // first language has any text, and the others are entirely empty.
         const auto count = static_cast<std::size_t>(GetTranslatableTextCount());
         for (std::size_t i = 0; i < t.listes.size(); ++i) {
             if (t.listes[i].size() != count || t.stockes[i] != 0) return false;
             const bool anyText = std::any_of(t.listes[i].begin(), t.listes[i].end(),
                                              [](const std::string& text) { return !text.empty(); });
             if (anyText != (i == 0)) return false;
         }
         return true;
     }},
    {"no_password_no_payroll_link_no_cost_accounting", [](CVedrinDoc& d) {
         const MotsDePasseFichier& m = d.MotsDePasse();
         // No password and no rights, a payroll link with no boundary, not suspended and in mode
         // 1, no cost accounting, and today as the reference date.
         return m.Aucun() && m.droits == std::array<std::uint32_t, 4>{} && d.Pellon().frontiere == 0 &&
                d.Pellon().suspendu == 0 && d.Pellon().mode == 1 && d.IsAnalytique() == 0 &&
                d.GetReferenceDate() == vizui::GetToday();
     }},
    {"entry_road_counters", [](CVedrinDoc& d) {
         const CEntryRoad& r = d.EntryRoad();
         return r.GetPieceAutoValeur() == 1 && r.GetNumeroMulti() == 0 && r.GetNumeroTransaction() == 0 &&
                r.GetNumeroMultiEnCours() == 0 && !r.HasSavedMultipleLines() && r.GetMarkedCount() == 0;
     }},
    {"parameter_blocks_and_favourites", [](CVedrinDoc& d) {
         // The current parameter of kind 3 is the account block, and the collection for kind 2
         // starts empty.
         return d.Params().Kinds().size() == 16 && d.Params().GetCurrentParam(3) == &d.Params().compte &&
                d.Params().GetCollection(2)->GetCount() == 0;
     }},
};

TEST_F(DocTest, NewDocumentHoldsEveryDefault)
{
    auto doc = CVedrinDoc::CreateObject();
    ASSERT_TRUE(doc);
    for (const DefaultCase& c : kDefaults) EXPECT_TRUE(c.holds(*doc)) << c.name;
    // The default table is indexed apart from the slots: index 8 gives the colour that slot 10
    // holds, and index 13 yields 0.
    EXPECT_EQ(CVedrinDoc::GetCouleurDefaut(8), Rgb(255, 152, 204));
    EXPECT_EQ(CVedrinDoc::GetCouleurDefaut(13), 0u);
}

// The file header carries the document's own merge record: one type, one layout.
TEST_F(DocTest, MergeRecordIsTheOneTheFileHeaderCarries)
{
    // A compile-time check that the header's merge member has the document's own type, so the
    // assignment below copies the record unchanged.
    static_assert(std::is_same_v<decltype(fileformat::FileHeaderData::merge), FusionFileRecord>);
    CVedrinDoc doc;
    const std::string parent = "/comptes/mere.vdr";
    // No terminator is copied; reading the path back as a C string relies on the rest of the
    // record's array being zero.
    std::copy(parent.begin(), parent.end(), doc.Fusion().parentPath.begin());
    doc.Fusion().number = 3;
    doc.Fusion().merged = 1;
    // With merged set the document reports itself merged; Clear below undoes both the flag and the
    // path.
    EXPECT_TRUE(doc.IsFusionnee());

    fileformat::FileHeaderData header;
    header.merge = doc.Fusion();
    EXPECT_EQ(std::string(header.merge.parentPath.data()), parent);
    EXPECT_EQ(header.merge.number, 3);
    EXPECT_EQ(header.merge.merged, 1);

    doc.Fusion().Clear();
    EXPECT_FALSE(doc.IsFusionnee());
    EXPECT_EQ(doc.Fusion().parentPath[0], '\0');
}

// The road of a document reads the document's payroll link and counts on the document it belongs to.
TEST_F(DocTest, EntryRoadWorksOnItsOwnDocument)
{
    CVedrinDoc doc;
    Ecriture entry{};
    // The entry lies ten days into the accounting year; with no payroll boundary set it may be
    // modified.
    entry.date = doc.Options().dateMin + 10;
    EXPECT_EQ(doc.EntryRoad().CanModifyEcriture(entry), 0);
    doc.Pellon().frontiere = doc.Options().dateMin + 20;   // days up to the boundary belong to payroll
    // The boundary now lies ten days after the entry, so the entry falls in payroll days and is
    // refused; suspending the link lifts the refusal.
    EXPECT_EQ(doc.EntryRoad().CanModifyEcriture(entry), engine::ERR_DATE_AVANT_PELLON);
    doc.Pellon().suspendu = 1;
    EXPECT_EQ(doc.EntryRoad().CanModifyEcriture(entry), 0);

    // From value 41 with a second argument of 2, advancing the piece text "41" gives "43" and the
    // stored value becomes 43; a second document keeps its own counter at 1.
    doc.EntryRoad().SetPieceAutoValeur(41, 2);
    std::string piece = "41";
    doc.EntryRoad().AvancePieceAuto(piece);
    EXPECT_EQ(piece, "43");
    EXPECT_EQ(doc.EntryRoad().GetPieceAutoValeur(), 43u);
    CVedrinDoc other;
    EXPECT_EQ(other.EntryRoad().GetPieceAutoValeur(), 1u);
}

TEST_F(DocTest, NamedSettingsTravelByName)
{
    CVedrinDoc doc;
    CKeyValueFile file;
    // Store writes fixed key names; the first two checks read the default wording back by those
    // keys.
    doc.StoreNamedSettings(file);
    std::string value;
    ASSERT_TRUE(file.Lookup("libellebouclement", value));
    EXPECT_EQ(value, "Bouclement");
    ASSERT_TRUE(file.Lookup("nomfonctionmaire", value));
    EXPECT_EQ(value, "Maire");
    // Load takes values set under the expected keys: the integer becomes the previous year start,
    // and the text is written back under the same key by the next store.
    file.SetInt("m_def_dateminprevious", 44561);
    file.SetString("libellesan", "Report");
    doc.LoadNamedSettings(file);
    CKeyValueFile again;
    doc.StoreNamedSettings(again);
    ASSERT_TRUE(again.Lookup("libellesan", value));
    EXPECT_EQ(value, "Report");
    EXPECT_EQ(doc.Options().dateMinPrecedent, 44561);

    // The accrual entry's choices, the box "Date de l'écriture" ticked.
    doc.MemosLignes() = {46000, "1300", "R\xE9gul.", true, {}, 0};
    // The accrual memo stored by one document is read whole by a new one, including its tick box.
    CKeyValueFile accrual;
    doc.StoreNamedSettings(accrual);
    CVedrinDoc next;
    next.LoadNamedSettings(accrual);
    EXPECT_EQ(next.MemosLignes().dateRegularisation, 46000);
    EXPECT_EQ(next.MemosLignes().compteRegularisation, "1300");
    EXPECT_EQ(next.MemosLignes().prefixeRegularisation, "R\xE9gul.");
    EXPECT_TRUE(next.MemosLignes().dateEcritureRegularisation);
}

// Life cycle ------------------------------------------------------------------------------------

class DocLifeCycle : public DocTest {
protected:
    void SetUp() override
    {
        // The folder is named after the process id so that concurrent test processes do not share
        // it; TearDown removes it with all it holds.
        dir_ = std::filesystem::temp_directory_path() / ("vedrin_doc_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
        SetDiagnosticsFolder("Corvant", "doctest");
        // The trace file must open, since the life-cycle test compares its whole content.
        ASSERT_NE(OpenTraceFile(1), nullptr);
    }
    void TearDown() override
    {
        // The trace is closed before its folder is removed.
        CloseTraceFile();
        std::filesystem::remove_all(dir_);
    }
    static std::string Trace()
    {
        // Binary mode keeps the CRLF line ends, so the comparison with the expected text is exact.
        std::ifstream in(GetTraceFileName(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Gives the document one item of each kind of content it holds: a core with two accounts, a
    // record in each of five lists, a selection, an auxiliary list, a temporary account copy, a
    // text pair, an extract line, a VAT statement, a formula, an attachment set and a budget
    // amount, so the test can see each one dropped.
    static void Load(CVedrinDoc& doc)
    {
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        // Passed by address to both adds, starting at -1.
        int position = -1;
        Compte a = enginetest::MakeAccount("1000", "Caisse", kCatActif);
        ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0);
        Compte b = enginetest::MakeAccount("3000", "Ventes", kCatProduit);
        ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &b, false, false), 0);
        doc.SetVizadu(core);
        for (CIDObList* list : {&doc.Listes().monnaies, &doc.Listes().centres, &doc.Listes().fusions,
                                &doc.Listes().natures, &doc.Listes().modelesTableur}) {
            // One record of the same type goes into each list, and each insert must report
            // kInserted.
            auto* record = new CFichierFusion;
            record->SetName("R");
            ASSERT_EQ(record->DoInsertInList(*list, false), CIDObject::kInserted);
        }
        ASSERT_EQ(BuildEcritureList(core, &doc.Selection(), 0, 0, nullptr, nullptr, kJournalTout, false, false), 0);
        ASSERT_EQ(vedrin_liste_nouvelle(core, &doc.ListeAuxiliaire()), 0);
        // A heap copy of the first account; after the drop this list must be empty.
        doc.ComptesTemp().push_back(new Compte(a));
        doc.PairesTextes().emplace_back("a", "b");
        // A null line, so the drop is exercised on an empty entry too.
        doc.LignesExtrait().push_back(nullptr);
        DocTVAPieces& pieces = doc.TVAPieces();
        pieces.decomptes.Add(std::make_unique<CDecompteEnreg>());
        auto* formula = new CFichierFusion;
        formula->SetName("F");
        ASSERT_EQ(formula->DoInsertInList(pieces.definitions[4].formules, false), CIDObject::kInserted);
        pieces.piecesJointes.NewSet();
        // One budget amount for account 1000 in period 3, which the drop must clear.
        doc.ChartState().budgets.periodes[3].comptes[0]["1000"].amounts[0] = 100;
    }
    std::filesystem::path dir_;
};

// The text one run of KillDocContent writes to the trace: fifteen numbered stage lines, each ended
// by CRLF.
std::string Stages()
{
    std::string text;
    for (int stage = 1; stage <= 15; ++stage) text += "KillDocContent() " + std::to_string(stage) + "\r\n";
    return text;
}

TEST_F(DocLifeCycle, ContentDroppedAndLoadedAgainThenDestroyedWithItsTrace)
{
    {
        CVedrinDoc doc;
        Load(doc);
        // After the drop, the engine links are null and the temporary lists are empty. Natures and
        // spreadsheet models keep their one record while the other three lists are emptied, and
        // the 16 parameter kinds remain.
        doc.KillDocContent();
        EXPECT_EQ(doc.GetVizadu(), nullptr);
        EXPECT_EQ(doc.Selection(), nullptr);
        EXPECT_EQ(doc.ListeAuxiliaire(), nullptr);
        EXPECT_TRUE(doc.ComptesTemp().empty());
        EXPECT_TRUE(doc.PairesTextes().empty());
        EXPECT_TRUE(doc.LignesExtrait().empty());
        EXPECT_EQ(doc.Listes().monnaies.GetCount(), 0u);
        EXPECT_EQ(doc.Listes().centres.GetCount(), 0u);
        EXPECT_EQ(doc.Listes().fusions.GetCount(), 0u);
        EXPECT_EQ(doc.Listes().natures.GetCount(), 1u);
        EXPECT_EQ(doc.Listes().modelesTableur.GetCount(), 1u);
        EXPECT_EQ(doc.Params().Kinds().size(), 16u);
        EXPECT_EQ(doc.TVAPieces().decomptes.GetCount(), 0);
        EXPECT_EQ(doc.TVAPieces().definitions[4].formules.GetCount(), 0u);
        EXPECT_EQ(doc.TVAPieces().piecesJointes.GetCount(), 0);
        EXPECT_TRUE(doc.ChartState().budgets.periodes[3].comptes[0].empty());

        Load(doc);  // the same document takes a second content; the destructor drops it
        doc.KillDocContent();  // a second drop finds nothing more to free
        Load(doc);
    }
    const std::string trace = Trace();
    // Three runs of stages are expected, from the two explicit drops and the one at destruction
    // after the third load, followed by the destructor's closing line.
    EXPECT_EQ(trace, Stages() + Stages() + Stages() + "~CVedrinDoc() OK\r\n");
}

TEST_F(DocLifeCycle, ResetSelectionWithoutCoreEmptiesOnlyDerivedLists)
{
    CVedrinDoc doc;
    // Called on a document without a core, which must go through without effect.
    doc.ResetSelection();
    Load(doc);
    Compte* caisse = nullptr;
    ASSERT_EQ(CompteMapFind(doc.GetVizadu(), "1000", &caisse, false), 0);
    caisse->debit = 500;  // stale totals are recomputed from the entries
    doc.ResetSelection();
    // No entries exist, so the recomputed debit is 0; the reset also leaves the selection and the
    // auxiliary list null.
    EXPECT_EQ(caisse->debit, 0);
    EXPECT_EQ(doc.Selection(), nullptr);
    EXPECT_EQ(doc.ListeAuxiliaire(), nullptr);
}

// Filters ---------------------------------------------------------------------------------------

TEST_F(DocTest, FilterOfEachKind)
{
    CVedrinDoc doc;
    struct Case {
        int kind;
        int slot;  // -1: the shared empty filter
    };
    // Several kinds share a slot; for example kinds 0, 3 and 16 all read slot 1. Kinds marked -1
    // read one shared empty filter and have no modifiable filter.
    const Case cases[] = {{1, 0},  {0, 1},  {3, 1},  {16, 1}, {17, 2}, {2, 3},  {4, 5},  {5, 5},
                          {6, 5},  {7, 5},  {9, 5},  {11, 5}, {23, 5}, {14, 6}, {18, 6}, {24, 6},
                          {19, 7}, {13, 9}, {8, -1}, {10, -1}, {12, -1}, {15, -1}, {20, -1}, {21, -1}, {22, -1}};
    for (const Case& c : cases) {
        const CFiltreEcritures& filter = doc.GetFiltre(c.kind);
        if (c.slot < 0) {
            EXPECT_EQ(doc.GetFiltreModifiable(c.kind), nullptr) << c.kind;
            EXPECT_NE(&filter, &doc.GetFiltreSlot(0)) << c.kind;
        } else {
            EXPECT_EQ(&filter, &doc.GetFiltreSlot(c.slot)) << c.kind;
            EXPECT_EQ(doc.GetFiltreModifiable(c.kind), &doc.GetFiltreSlot(c.slot)) << c.kind;
        }
    }
    // Switching slot 3 sends kind 2 on to slot 4, and switching slot 7 sends kind 19 on to slot 8;
    // the current filter follows the presentation kind through the same redirection.
    doc.GetFiltreSlot(3).m_nSwitch = 1;
    doc.GetFiltreSlot(7).m_nSwitch = 1;
    EXPECT_EQ(&doc.GetFiltre(2), &doc.GetFiltreSlot(4));
    EXPECT_EQ(&doc.GetFiltre(19), &doc.GetFiltreSlot(8));
    doc.SetPresentationKind(2);
    EXPECT_EQ(&doc.GetFiltreCourant(), &doc.GetFiltreSlot(4));
}

TEST_F(DocTest, SharedEmptyFilterIsTheSameForAllAndNoDocumentChangesIt)
{
    CVedrinDoc a, b;
    // Kind 10 of one document and kind 12 of another return the very same object.
    EXPECT_EQ(&a.GetFiltre(10), &b.GetFiltre(12));
    CParamBalance favori;
    favori.SetFiltreActif(1);
    favori.GetFiltre().m_DateDebut = 45000;
    favori.GetFiltre().m_strLibelle = "x";
    // Applying an active favourite to any kind served by the shared filter leaves that filter, as
    // another document sees it, unchanged.
    for (int kind : {8, 10, 12, 15, 20, 21, 22}) a.ApplyFavoriFiltre(kind, &favori);
    EXPECT_TRUE(b.GetFiltre(10) == CFiltreEcritures{});
    // Kind 2's filter takes the active favourite's filter; once the favourite is inactive, a
    // second apply changes nothing.
    a.ApplyFavoriFiltre(2, &favori);
    EXPECT_EQ(a.GetFiltre(2).m_strLibelle, "x");
    favori.SetFiltreActif(0);
    favori.GetFiltre().m_strLibelle = "y";
    a.ApplyFavoriFiltre(2, &favori);
    EXPECT_EQ(a.GetFiltre(2).m_strLibelle, "x");
}

TEST_F(DocTest, PeriodResetsLeaveTheSecondQuantitiesAndVatStatementFilters)
{
    CVedrinDoc doc;
    for (int slot = 0; slot < DocFiltres::kSlots; ++slot) {
        doc.GetFiltreSlot(slot).m_DateDebut = 100 + slot;
        doc.GetFiltreSlot(slot).m_strLibelle = "keep";
    }
    doc.ResetFiltresPeriode();
    for (int slot = 0; slot < DocFiltres::kSlots; ++slot) {
        // Slots 0 to 7 lose their start date while slots 8 and above keep it; labels survive in
        // every slot.
        EXPECT_EQ(doc.GetFiltreSlot(slot).m_DateDebut, slot <= 7 ? 0 : 100 + slot) << slot;
        EXPECT_EQ(doc.GetFiltreSlot(slot).m_strLibelle, "keep") << slot;
    }
    doc.GetFiltreSlot(1).m_DateFin = 9;
    // The journal reset clears slot 1, the slot that kinds 0, 3 and 16 read.
    doc.ResetFiltreJournal();
    EXPECT_EQ(doc.GetFiltreSlot(1).m_DateFin, 0);
}

TEST_F(DocTest, PresentationKindQuestions)
{
    CVedrinDoc doc;
    for (int kind = -1; kind <= 24; ++kind) {
        doc.SetPresentationKind(kind);
        // Computed kinds are 6 to 19, 21, 23 and 24; the kinds -1, 0 to 5, 20 and 22 are not.
        const bool computed = (kind >= 6 && kind <= 19) || kind == 21 || kind == 23 || kind == 24;
        EXPECT_EQ(doc.IsPresentationCalculee(), computed) << kind;
        // Only kind 0 treats fields as code fields, and among the tested fields only 102, 103, 108
        // and 129.
        for (int field : {102, 103, 104, 105, 108, 129, 132})
            EXPECT_EQ(doc.IsCodeField(field), kind == 0 && field != 104 && field != 105 && field != 132)
                << kind << "/" << field;
        // Enter never validates with the default entry options.
        EXPECT_FALSE(doc.IsEnterValide()) << kind;
    }
    // With bit 0x8 of the entry options set, Enter validates in kind 0 but still not in kind 3.
    doc.Etat().optionsSaisie |= 0x8;
    doc.SetPresentationKind(0);
    EXPECT_TRUE(doc.IsEnterValide());
    doc.SetPresentationKind(3);
    EXPECT_FALSE(doc.IsEnterValide());
}

TEST_F(DocTest, ExtractModeAndTitles)
{
    CVedrinDoc doc;
    // With the nature flag of the account block set, kind 0 gives mode 0 and kind 3 gives mode 2;
    // SetExtraitMode accepts 4 and 1 but keeps 4 when given 7.
    doc.Params().compte.o.m_bNature = 1;
    EXPECT_EQ(doc.GetExtraitMode(), 0);
    doc.SetPresentationKind(3);
    EXPECT_EQ(doc.GetExtraitMode(), 2);
    doc.SetExtraitMode(4);
    EXPECT_EQ(doc.GetExtraitMode(), 4);
    doc.SetExtraitMode(7);
    EXPECT_EQ(doc.GetExtraitMode(), 4);
    doc.SetExtraitMode(1);
    EXPECT_EQ(doc.GetExtraitMode(), 1);

    // Without a path the title is empty; with one it is the file name without folder and
    // extension, until the options give a title, which then wins.
    EXPECT_EQ(doc.GetTitreVizadu(), "");
    doc.SetPathName("/data/books/Dupont-2026.vdq");
    EXPECT_EQ(doc.GetTitreVizadu(), "Dupont-2026");
    EXPECT_EQ(doc.GetNomFichierCourt(), "Dupont-2026.vdq");
    EXPECT_EQ(doc.GetDossierFichier(), "/data/books/");
    doc.Options().titre = "Dupont SA";
    EXPECT_EQ(doc.GetTitreVizadu(), "Dupont SA");

    // The freeze date counts only while the period is marked frozen.
    doc.SetDateGel(45000);
    EXPECT_EQ(doc.GetDateGelActive(), 0);
    doc.SetPeriodeGelee(1);
    EXPECT_EQ(doc.GetDateGelActive(), 45000);
}

}  // namespace
