/*
 * Tests AppliqueNaturesCompte, which reads a nature list from a file and applies it in one of four
 * modes. It returns an empty string on success or a message for the caller to show, and appends
 * one report line per nature changed or created. The fixture installs scripted UI services so the
 * tests can check that the import itself shows nothing. It also writes each file into a
 * per-process temporary directory that is removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "platform/ui/services.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/chart/natures_import.h"

namespace {

class NatureImport : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        // Scripted services record any UI call; the tests expect Calls() to stay empty.
        ui::SetServices(&services);
        // The process id keeps concurrent test runs in separate directories.
        dir = std::filesystem::temp_directory_path() / ("natures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The services pointer is cleared before the fixture's services member is destroyed.
        ui::SetServices(nullptr);
        std::filesystem::remove_all(dir);
        ChartDoc::TearDown();
    }
    void Nature(const char* code, const char* title, const char* text = "")
    {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        nature->SetTitre(title, 1);
        nature->SetTexte(text, 1);
        // Title and text go into slot 1, the slot the plain-file import is applied to in these
        // tests.
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    }
    std::filesystem::path File(const std::string& content)
    {
        const std::filesystem::path path = dir / "natures.txt";
        // Every call rewrites the same file; binary mode keeps the "\r\n" endings as written.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Code, title and text of slot 1 of every nature, sorted by code.
    std::string Natures()
    {
        std::string out;
        for (const CNatureCompte* n : GetNaturesCompte(doc, true))
            out += n->GetCode() + "=" + n->GetTitre(1) + "/" + n->GetTexte(1) + ";";
        return out;
    }

    ui::ScriptedServices services;
    std::filesystem::path dir;
};

TEST_F(NatureImport, PlainFileAppliedByMode)
{
    // A tab separates title from text; the "30 ab" line and the empty line create no nature in any
    // mode.
    const std::string file = "300 Biens et services\tachats\n301 Nouvelle nature\r\n30 ab\n\n";
    struct Case {
        const char* name;
        int mode;
        const char* natures;
        const char* report;
    } cases[] = {
        {"replace_changes_title_and_text_and_creates", kNaturesRemplace,
         "300=Biens et services/achats;301=Nouvelle nature/;", "Modifi\xE9 le compte 300 Ancien titre\r\nCr\xE9\xE9 compte 301  Nouvelle nature\r\n"},
        {"complete_keeps_existing", kNaturesComplete, "300=Ancien titre/ancien;301=Nouvelle nature/;",
         "Cr\xE9\xE9 compte 301  Nouvelle nature\r\n"},
        {"new_list_replaces_every_nature", kNaturesNouvelles,
         "300=Biens et services/achats;301=Nouvelle nature/;", "Cr\xE9\xE9 compte 300  Biens et services\r\nCr\xE9\xE9 compte 301  Nouvelle nature\r\n"},
        {"titles_only_creates_nothing", kNaturesTitres, "300=Biens et services/ancien;999=Autre/;",
         "Modifi\xE9 le compte 300 Ancien titre\r\n"},
    };
    for (const Case& c : cases) {
        // The list is emptied for each case so every mode starts from the same 300 nature.
        doc.Listes().natures.DeleteAll();
        Nature("300", "Ancien titre", "ancien");
        // 999 is absent from the file and stays, showing that titles-only mode removes nothing.
        if (c.mode == kNaturesTitres)
            Nature("999", "Autre");
        std::string report;
        EXPECT_EQ(AppliqueNaturesCompte(doc, File(file), c.mode, report, 1), "") << c.name;
        EXPECT_EQ(Natures(), c.natures) << c.name;
        EXPECT_EQ(report, c.report) << c.name;
    }
}

TEST_F(NatureImport, RepeatedCodesInCompleteModeChangeNothing)
{
    Nature("300", "Ancien titre", "ancien");
    Nature("301", "Autre");
    std::string report;
    EXPECT_EQ(AppliqueNaturesCompte(doc, File("300 Biens et services\n301 Nouvelle nature\n"), kNaturesComplete,
                                    report, 1),
              "");
    // Both codes already exist, so complete mode changes neither title nor text and reports
    // nothing.
    EXPECT_EQ(Natures(), "300=Ancien titre/ancien;301=Autre/;");
    EXPECT_EQ(report, "");
}

TEST_F(NatureImport, UnreadableFileKeepsTheNaturesEvenWhenReplacingThem)
{
    Nature("300", "Ancien titre");
    std::string report;
    // The new-list mode empties the list only after the file opens, so 300 survives an unreadable
    // file.
    const std::string message = AppliqueNaturesCompte(doc, dir / "absent.txt", kNaturesNouvelles, report, 1);
    EXPECT_EQ(Natures(), "300=Ancien titre/;");
    EXPECT_EQ(report, "");
    EXPECT_EQ(message, "Le fichier ne peut pas \xEAtre ouvert.");
    EXPECT_TRUE(services.Calls().empty());  // the caller shows it
}

TEST_F(NatureImport, StandardListReadUntilAFaultyLine)
{
    Nature("31", "Existante");
    std::string report;
    // The standard list starts with a "#Natures" line, skips comment lines, and reads
    // tab-separated fields: code, slot 0 title, an empty field, the code again and the slot 1
    // title.
    const std::string message = AppliqueNaturesCompte(doc,
                          File("#Natures\n# commentaire\n30\tCharges\t\t30\tAufwand\n31\tAutre\t\t31\tAnders\n"
                               "32 \t Produits \n33\tSeul\tx\n34\tFaux\t\t35\tFalsch\n36\tJamais lue\n"),
                          kNaturesComplete, report, 1);
    EXPECT_EQ(report, "A");
    std::string read;
    for (const CNatureCompte* n : GetNaturesCompte(doc, true))
        read += n->GetCode() + "=" + n->GetTitre(0) + "|" + n->GetTitre(1) + ";";
    // 31 already existed, so complete mode keeps its slot 1 title and leaves slot 0 empty. 32
    // gives one trimmed title to both slots, and 33 fills slot 0 only. 34 repeats a different code
    // and is not created.
    EXPECT_EQ(read, "30=Charges|Aufwand;31=|Existante;32=Produits|Produits;33=Seul|;");
    EXPECT_NE(message.find("ligne 7."), std::string::npos) << message;
    EXPECT_TRUE(services.Calls().empty());
}

}  // namespace
