// The creation of a new file from each generated model: the period, the examples moved by calendar,
// the journals no example uses removed, the VAT codes by the answers, the file written and read back;
// the QM road that asks nothing.
#include "vizadu/lifecycle/newfile/new_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/model_content.h"
#include "vizadu/lifecycle/newfile/new_file_existing.h"
#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"
#include "vizadu/lifecycle/newfile/vat_setup.h"

namespace {

using namespace newfile;
using newfiletest::Active;
using newfiletest::Code;
using newfiletest::Day;

// The pointers point into doc's entries, in list order; each test uses them only while its doc is
// in scope.
std::vector<Ecriture*> Entries(CVedrinDoc& doc)
{
    std::vector<Ecriture*> out;
    PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
        out.push_back(e);
        return true;
    });
    return out;
}

TEST(ExampleDates, MovedByCalendar)
{
    struct Case {
        const char* name;
        std::int32_t day, modelStart, newStart, newEnd, expected;
    };
    const Case cases[] = {
        {"leap_29_feb_to_common_year", Day(2024, 2, 29), Day(2024, 1, 1), Day(2026, 1, 1), Day(2026, 12, 31), Day(2026, 2, 28)},
        {"leap_to_leap_keeps_1_march", Day(2024, 3, 1), Day(2024, 1, 1), Day(2028, 1, 1), Day(2028, 12, 31), Day(2028, 3, 1)},
        {"common_to_leap_keeps_1_march", Day(2025, 3, 1), Day(2025, 1, 1), Day(2028, 1, 1), Day(2028, 12, 31), Day(2028, 3, 1)},
        {"common_to_leap_keeps_28_feb", Day(2025, 2, 28), Day(2025, 1, 1), Day(2028, 1, 1), Day(2028, 12, 31), Day(2028, 2, 28)},
        {"leap_to_leap_29_feb", Day(2024, 2, 29), Day(2024, 1, 1), Day(2028, 1, 1), Day(2028, 12, 31), Day(2028, 2, 29)},
        {"period_from_july", Day(2024, 8, 31), Day(2024, 7, 1), Day(2026, 4, 1), Day(2027, 3, 31), Day(2026, 5, 31)},
        {"past_short_period_day_before_last", Day(2024, 12, 20), Day(2024, 1, 1), Day(2026, 1, 1), Day(2026, 6, 30), Day(2026, 6, 29)},
        {"starts_on_other_day_shift_by_days", Day(2024, 1, 10), Day(2024, 1, 1), Day(2026, 1, 5), Day(2026, 12, 31), Day(2026, 1, 14)},
    };
    for (const Case& c : cases) EXPECT_EQ(DecaleDateExemple(c.day, c.modelStart, c.newStart, c.newEnd), c.expected) << c.name;
}

class NewFile : public newfiletest::NewFileFolder {
protected:
    // Each call builds a fresh document, and every message the creation sends is appended to the
    // fixture's messages.
    ResultatCreation Create(const ReponsesNouveauFichier& answers)
    {
        CVedrinDoc doc;
        return CreeDepuisModele(doc, VEDRIN_MODELS_DIR, answers, [this](const std::string& text) { messages.push_back(text); });
    }
    // The new file as the program reads it.
    void Reopen(const ResultatCreation& result, CVedrinDoc& doc)
    {
        // An ASSERT in a void helper only returns from the helper. The calling test then goes on
        // with an empty doc, and its own checks fail as well.
        ASSERT_TRUE(result.cree) << result.erreur;
        plat::File file(plat::PathFromAnsi(result.chemin), plat::File::OpenMode::kRead);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        fileformat::DocRoad road;
        // The file is read back through the document format's own loader. kLoaded, refusal 0 and
        // an empty refused report together mean nothing was dropped on reading.
        const fileformat::SerializeResult read = fileformat::Serialize(doc, ar, road);
        ASSERT_EQ(read.decision.outcome, fileformat::LoadOutcome::kLoaded) << read.decision.message.id;
        EXPECT_EQ(read.refusal, 0);
        EXPECT_TRUE(read.refusedReport.empty()) << read.refusedReport;
    }
    std::vector<std::string> messages;
};

// Every model gives a file, without examples: one journal named after the model's key, no entries,
// the new title and period, no definitions text.
TEST_F(NewFile, EveryModelGivesAFile)
{
    for (const auto& model : ListeModeles(VEDRIN_MODELS_DIR)) {
        // The language index comes from the file name's prefix: DEU 1, ENG 2, anything else 0.
        const int language = model->m_nomFichier.rfind("DEU", 0) == 0 ? 1 : model->m_nomFichier.rfind("ENG", 0) == 0 ? 2 : 0;
        ReponsesNouveauFichier answers = Answers(model->m_nomFichier, language);
        // The 4 characters of ".vdq" are cut off and " 2026" is appended, so "FRA-PME_20.vdq" is
        // written as "FRA-PME_20 2026.vdq" in the test folder.
        answers.nomFichier = model->m_nomFichier.substr(0, model->m_nomFichier.size() - 4) + " 2026";
        const ResultatCreation result = Create(answers);
        EXPECT_EQ(result.chemin, (dir_ / (answers.nomFichier + ".vdq")).string());
        CVedrinDoc doc;
        Reopen(result, doc);
        EXPECT_EQ(doc.Options().titre, "Atelier Dupont") << model->m_nomFichier;
        EXPECT_EQ(doc.Options().dateMin, Day(2026, 1, 1));
        EXPECT_EQ(doc.Options().dateMax, Day(2026, 12, 31));
        EXPECT_TRUE(Entries(doc).empty()) << model->m_nomFichier;
        EXPECT_EQ(doc.Journaux().GetJournalCount(), 1) << model->m_nomFichier;
        EXPECT_TRUE(doc.Blocs().fichier.definitions.empty());
        EXPECT_EQ(vedrin_liste_nombre(&doc.GetVizadu()->comptes), model->m_nombreComptes);
        // The journal's name is checked only for models whose definitions give one.
        if (!answers.journalNom.empty()) {
            EXPECT_EQ(doc.Journaux().Set().GetNomLangue(doc.Journaux().Set().GetNumberAt(0), 0), answers.journalNom);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Examples with VAT by the effective method: the opening balances and the current-rate examples,
// moved into 2026 and into the one remaining journal; 29.2.2024 lands on 28.2.2026.
TEST_F(NewFile, EffectiveMethodKeepsTheCurrentRateExamples)
{
    ReponsesNouveauFichier answers = Answers("FRA-PME_20.vdq");
    answers.exemples = true;
    // No reduced rate and the accommodation rate on: TVARED and SMRED end up inactive while TVAHEB
    // stays active.
    answers.tauxReduit = 0;
    answers.tauxHebergement = 1;
    CVedrinDoc doc;
    Reopen(Create(answers), doc);
    const std::vector<Ecriture*> entries = Entries(doc);
    ASSERT_EQ(entries.size(), 10u);
    std::vector<std::int32_t> days;
    for (const Ecriture* e : entries) {
        // Journal 0 for every entry shows that all examples were moved into the single journal
        // left.
        EXPECT_EQ(e->journal, 0);
        EXPECT_GE(e->date, Day(2026, 1, 1));
        EXPECT_LE(e->date, Day(2026, 12, 31));
        days.push_back(e->date);
    }
    EXPECT_NE(std::find(days.begin(), days.end(), Day(2026, 2, 28)), days.end());
    // Entry 3 is one of the current-rate examples, so its rate is the current 8.1.
    EXPECT_FLOAT_EQ(entries[3]->vatRate, 8.1f);  // the current-rate examples
    EXPECT_EQ(doc.Journaux().GetJournalCount(), 1);
    EXPECT_EQ(doc.Journaux().Set().GetNomLangue(0, 0), "Journal principal");
    // The codes by the rate answers; the deduction codes always go.
    const std::pair<const char*, bool> codes[] = {{"TVA", true},    {"SM", true},      {"TVARED", false}, {"SMRED", false},
                                                  {"TVAHEB", true}, {"EXPORT", false}, {"PAVEH", false},  {"EXCLU", false}};
    for (const auto& [name, active] : codes) EXPECT_EQ(Active(doc, name), active) << name;
    EXPECT_NE(doc.Options().options & OptionsFichier::kTVACodes, 0u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(NewFile, NoVatKeepsTheExamplesWithoutVat)
{
    ReponsesNouveauFichier answers = Answers("FRA-PME_20.vdq");
    answers.exemples = true;
    answers.methodeTVA = kSansTVA;
    CVedrinDoc doc;
    Reopen(Create(answers), doc);
    const std::vector<Ecriture*> entries = Entries(doc);
    // Without VAT only 7 of the 10 examples the effective method keeps remain, all without a VAT
    // code. Account 2200 is hidden with the VAT accounts.
    ASSERT_EQ(entries.size(), 7u);
    for (const Ecriture* e : entries) EXPECT_EQ(e->vatCode, 0);
    EXPECT_EQ(doc.Options().options & OptionsFichier::kTVACodes, 0u);
    EXPECT_TRUE(CompteMapGet(doc.GetVizadu(), "2200")->IsCache());
}

// The German model takes the alternative code names; the rate answers still reach them.
TEST_F(NewFile, GermanModelTakesTheAlternativeCodes)
{
    ReponsesNouveauFichier answers = Answers("DEU-KMU_20.vdq", 1);
    answers.exemples = true;
    // tauxNormal 0 switches UST off, and tauxReduit 1 switches USTRED and VSMDRED on. These are
    // the renamed forms of the French code names, so no TVA code is left.
    answers.tauxNormal = 0;
    answers.tauxReduit = 1;
    CVedrinDoc doc;
    Reopen(Create(answers), doc);
    EXPECT_EQ(Code(doc, "TVA"), nullptr);
    EXPECT_FALSE(Active(doc, "UST"));
    EXPECT_TRUE(Active(doc, "USTRED"));
    EXPECT_TRUE(Active(doc, "VSMDRED"));
    EXPECT_EQ(doc.Journaux().Set().GetNomLangue(0, 0), "Hauptjournal");
    EXPECT_EQ(Entries(doc).size(), 10u);
}

TEST_F(NewFile, NetTaxRateKeepsTheExamplesWithoutVatAndRecodesTheChart)
{
    ReponsesNouveauFichier answers = Answers("ENG-SME_20.vdq", 2);
    answers.exemples = true;
    answers.methodeTVA = kMethodeTauxNet;
    // Only the first slot has a rate, so revenue account 3000 takes TAUX1, and 6.2 is stored as
    // the new flat rate of slot 0.
    answers.anciensTaux = {6.1f, 0, 0, 0, 0, 0};
    answers.nouveauxTaux = {6.2f, 0, 0, 0, 0, 0};
    CVedrinDoc doc;
    Reopen(Create(answers), doc);
    EXPECT_EQ(Entries(doc).size(), 7u);
    EXPECT_EQ(CompteMapGet(doc.GetVizadu(), "3000")->vatCode, Code(doc, "TAUX1")->GetId());
    EXPECT_FLOAT_EQ(doc.TauxTVA().nouveauForfait[0], 6.2f);
    EXPECT_NE(doc.Options().options & OptionsFichier::kMethodeTauxNet, 0u);
}

// Examples asked for with a journal the model lacks: the message, and no entry at all.
TEST_F(NewFile, MissingExampleJournalGivesNoEntries)
{
    ReponsesNouveauFichier answers = Answers("FRA-PME_20.vdq");
    answers.exemples = true;
    // The examples need a journal that the model lacks. Creation still writes the file, because
    // Reopen asserts cree, but sends kProblemeExemples once and adds no entry.
    answers.journalAvecTVANew = "Autre journal";
    CVedrinDoc doc;
    Reopen(Create(answers), doc);
    EXPECT_EQ(messages, std::vector<std::string>{kProblemeExemples});
    EXPECT_TRUE(Entries(doc).empty());
    EXPECT_EQ(doc.Journaux().GetJournalCount(), 1);
}

TEST_F(NewFile, AnExistingFileIsNeverReplaced)
{
    const ReponsesNouveauFichier answers = Answers("FRA-PME_20.vdq");
    const std::filesystem::path path = dir_ / (answers.nomFichier + ".vdq");
    { std::ofstream(path) << "mine"; }
    const ResultatCreation result = Create(answers);
    EXPECT_FALSE(result.cree);
    std::ifstream in(path);
    std::string text;
    in >> text;
    // The file still holds only "mine", so the refused creation did not touch it.
    EXPECT_EQ(text, "mine");
}

// The QM road: "/tva:1" asks nothing, hides the VAT accounts, and writes the copy; the German
// interface switches to the alternative codes. A new file that exists already is never overwritten.
TEST_F(NewFile, QmRoadAsksNothing)
{
    ParametresQM parameters;
    parameters.fichierBase = std::string(VEDRIN_MODELS_DIR) + "/FRA-PME_20.vdq";
    // The new file keeps the ".vdq-qm" name given, and codeTVA 1 asks for no VAT.
    parameters.nouveauFichier = (dir_ / "qm.vdq-qm").string();
    parameters.debut = Day(2027, 1, 1);
    parameters.codeTVA = 1;
    parameters.allemand = true;
    CVedrinDoc doc;
    const ResultatCreation result = NewFileFromQMParameters(doc, parameters, [this](const std::string& t) { messages.push_back(t); });
    ASSERT_TRUE(result.cree);
    EXPECT_TRUE(messages.empty());
    CVedrinDoc read;
    ASSERT_TRUE(ChargeModele(read, parameters.nouveauFichier, false, true));
    // The period runs one year from debut, so 1.1.2027 gives 31.12.2027 as its last day.
    EXPECT_EQ(read.Options().dateMax, Day(2027, 12, 31));
    EXPECT_TRUE(CompteMapGet(read.GetVizadu(), "2200")->IsCache());
    EXPECT_NE(Code(read, "UST"), nullptr);
    EXPECT_TRUE(Entries(read).empty());
    EXPECT_TRUE(read.Listes().centres.GetCount() == 0);

    CVedrinDoc again;
    // The second run with the same parameters meets the file written by the first. The copy
    // refuses and sends the only message of the test, since the first run sent none.
    EXPECT_FALSE(NewFileFromQMParameters(again, parameters, [this](const std::string& t) { messages.push_back(t); }).cree);
    EXPECT_EQ(messages.size(), 1u);  // the copy refused to overwrite
}

// Based on an existing file: everything kept, or only the chart with its settings; either way the
// books are unnamed, have new identifiers and no longer name the base file's attachments.
TEST_F(NewFile, BasedOnAnExistingFile)
{
    ReponsesNouveauFichier answers = Answers("FRA-PME_20.vdq");
    answers.exemples = true;
    const ResultatCreation base = Create(answers);
    ASSERT_TRUE(base.cree);
    {
        CVedrinDoc withBudget;
        ASSERT_TRUE(ChargeModele(withBudget, base.chemin));
        Compte* cash = CompteMapGet(withBudget.GetVizadu(), "1000");
        // The base file gets a budget, a previous amount, an attachment set and a company name.
        // EcritNouveauFichier returns 0 when the write succeeds, and the two cases below then show
        // which of these survive.
        cash->budgets[0] = 500000;
        cash->previous[0] = 120000;
        cash->attachmentSet = 3;
        withBudget.Blocs().societe.name = "Atelier Dupont";
        ASSERT_EQ(EcritNouveauFichier(withBudget, base.chemin), 0);
    }
    // The base is read once more to compare account counts, VAT code counts and the text
    // identifier.
    CVedrinDoc original;
    ASSERT_TRUE(ChargeModele(original, base.chemin));

    struct Case {
        const char* name;
        bool keepEverything;
        int entries;
        Montant budget, previous;
        const char* company;
    };
    // Keeping everything preserves the 10 examples, the amounts and the company name; keeping only
    // the chart zeroes them. The attachment set is 0 in both cases.
    const Case cases[] = {{"everything", true, 10, 500000, 120000, "Atelier Dupont"}, {"only_the_chart", false, 0, 0, 0, ""}};
    for (const Case& c : cases) {
        CVedrinDoc doc;
        ASSERT_TRUE(NewFileFromExisting(doc, base.chemin, c.keepEverything)) << c.name;
        EXPECT_EQ(vedrin_ecritures_nombre(doc.GetVizadu()), c.entries) << c.name;
        const Compte* cash = CompteMapGet(doc.GetVizadu(), "1000");
        EXPECT_EQ(cash->budgets[0], c.budget) << c.name;
        EXPECT_EQ(cash->previous[0], c.previous) << c.name;
        EXPECT_EQ(cash->attachmentSet, 0u) << c.name;
        EXPECT_EQ(doc.Blocs().societe.name, c.company) << c.name;
        EXPECT_EQ(vedrin_liste_nombre(&doc.GetVizadu()->comptes), vedrin_liste_nombre(&original.GetVizadu()->comptes)) << c.name;
        EXPECT_EQ(doc.Listes().codesTVA.GetCount(), original.Listes().codesTVA.GetCount()) << c.name;
        // A different identifier shows that the new file is not taken for the base file.
        EXPECT_NE(doc.Blocs().textes.guid, original.Blocs().textes.guid) << c.name;
        EXPECT_TRUE(doc.GetPathName().empty()) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
    }
    CVedrinDoc missing;
    // A base path that cannot be read gives false instead of a document.
    EXPECT_FALSE(NewFileFromExisting(missing, (dir_ / "absent.vdq").string(), true));
}

}  // namespace

