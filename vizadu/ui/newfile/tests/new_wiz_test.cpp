// The new-file wizard under the headless driver: the road from each model to a saved file, the page
// sequences of each VAT method, going back and changing answers, and the refusals that keep the user
// on a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"
#include "vizadu/ui/newfile/new_file_road.h"
#include "vizadu/ui/newfile/tests/wizard_walk.h"
// The resources last: their header defines command ids as macros.
#include "vizadu/res/res.h"

namespace {

using namespace vizui;
using newwiztest::PlayWalk;
using newwiztest::Walk;

using newfiletest::Active;
using newfiletest::Day;

class NewWizard : public newfiletest::NewFileFolder {
protected:
    void SetUp() override
    {
        NewFileFolder::SetUp();
        vizadu::res::InstallProgramResources();
        ui::SetServices(&services);
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        NewFileFolder::TearDown();
    }

    // Runs the wizard on the generated models with the walk; answers the pages shown.
    std::vector<unsigned> Run(CNewVizaduWizMain& wizard, Walk walk, int expectedResult = kWizFinish)
    {
        if (walk.folder.empty()) walk.folder = dir_.string() + "/";
        std::vector<unsigned> shown;
        driver.Expect([&](ui::Dialog&) { shown = PlayWalk(wizard, walk); });
        EXPECT_EQ(wizard.DoModal(), expectedResult);
        return shown;
    }

    newfile::ListeModelesType Models() { return newfile::ListeModeles(VEDRIN_MODELS_DIR); }

    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

// From every model of every language: the wizard's answers make the file, which reads back with its
// period, the examples moved into it, one journal left and the VAT codes of the answers.
TEST_F(NewWizard, RoadFromEachModelToASavedFile)
{
    const std::pair<int, const char*> models[] = {{0, "FRA-PME_20.vdq"},      {0, "FRA-Association_110.vdq"},
                                                  {1, "DEU-KMU_20.vdq"},      {1, "DEU-Verein_110.vdq"},
                                                  {2, "ENG-SME_20.vdq"},      {2, "ENG-Association_110.vdq"}};
    for (const auto& [language, model] : models) {
        SCOPED_TRACE(model);
        CNewVizaduWizMain wizard(Models(), 2026, dir_.string());
        Walk walk;
        walk.language = language;
        walk.model = model;
        walk.title = std::string("Atelier ") + model;
        walk.reduced = true;
        Run(wizard, walk);
        const newfile::ReponsesNouveauFichier answers = wizard.Reponses();
        EXPECT_EQ(answers.modeleFichier, model);
        EXPECT_EQ(answers.langue, language);
        EXPECT_EQ(answers.debut, Day(2026, 1, 1));
        CVedrinDoc doc;
        const newfile::ResultatCreation result = newfile::CreeDepuisModele(doc, VEDRIN_MODELS_DIR, answers, {});
        ASSERT_TRUE(result.cree) << result.erreur;
        EXPECT_TRUE(std::filesystem::exists(result.chemin));
        CVedrinDoc read;
        ASSERT_TRUE(newfile::ChargeModele(read, result.chemin));
        EXPECT_EQ(read.Options().titre, walk.title);
        EXPECT_EQ(read.Journaux().GetJournalCount(), 1);
        const bool withVat = wizard.m_sansTVA == 0;
        std::vector<std::int32_t> days;
        PtrListWalk<Ecriture>(&read.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            days.push_back(e->date);
            EXPECT_EQ(e->journal, 0);
            return true;
        });
        if (withVat) {
            EXPECT_EQ(days.size(), 10u);
            EXPECT_NE(std::find(days.begin(), days.end(), Day(2026, 2, 28)), days.end());
            const char* normal = language == 1 ? "UST" : "TVA";
            const char* reduced = language == 1 ? "USTRED" : "TVARED";
            const char* lodging = language == 1 ? "USTBEH" : "TVAHEB";
            EXPECT_TRUE(Active(read, normal));
            EXPECT_TRUE(Active(read, reduced));
            EXPECT_FALSE(Active(read, lodging));
        } else {
            EXPECT_TRUE(days.empty());  // the models without VAT have no examples
        }
    }
}

TEST_F(NewWizard, PageSequencesOfEachVatMethod)
{
    struct Case {
        const char* name;
        const char* model;
        int method;
        bool basedOnFile;
        std::vector<unsigned> pages;
    };
    const Case cases[] = {
        {"effective", "FRA-PME_20.vdq", 0, false, {374, 1630, 1631, 1632, 1633, 1698, 1634, 1641, 1637, 1640, 1638, 1639}},
        {"net_tax_rate", "FRA-PME_20.vdq", 1, false, {374, 1630, 1631, 1632, 1633, 1698, 1635, 1641, 1637, 1640, 1638, 1639}},
        {"flat_rates", "FRA-PME_20.vdq", 2, false, {374, 1630, 1631, 1632, 1633, 1698, 1635, 1641, 1637, 1640, 1638, 1639}},
        {"no_vat", "FRA-PME_20.vdq", 3, false, {374, 1630, 1631, 1632, 1633, 1641, 1637, 1640, 1638, 1639}},
        {"model_without_vat_or_examples", "FRA-Association_110.vdq", 0, false, {374, 1630, 1631, 1632, 1641, 1637, 1638, 1639}},
        {"based_on_existing_file", "", 0, true, {374, 1653}},
    };
    for (const Case& c : cases) {
        CNewVizaduWizMain wizard(Models(), 2026, dir_.string());
        Walk walk;
        walk.model = c.model;
        walk.method = c.method;
        walk.basedOnFile = c.basedOnFile;
        EXPECT_EQ(Run(wizard, walk), c.pages) << c.name;
        EXPECT_EQ(wizard.m_bBasedOnFile, c.basedOnFile ? 1 : 0) << c.name;
        if (c.basedOnFile) {
            EXPECT_EQ(wizard.page12.m_choix, 1);
        }
        if (c.method == 1) {
            EXPECT_EQ(wizard.m_periodicite, 2) << c.name;  // half-yearly proposed for the net tax rate
            EXPECT_FLOAT_EQ(wizard.m_nouveauxTaux[0], 6.2f);
        }
    }
}

// Back from the rates page to the method: the net tax rate brings its page, the effective method
// brings the rates page back with its boxes; a periodicity the user chose survives while the
// method stays.
TEST_F(NewWizard, BackAndChangeTheMethod)
{
    CNewVizaduWizMain wizard(Models(), 2026, dir_.string());
    driver.Expect([&](ui::Dialog&) {
        Walk walk;
        walk.model = "FRA-PME_20.vdq";
        newwiztest::Click(wizard.page1, kPageRadio1);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::ChooseModel(wizard, walk.model);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Type(wizard.page3, kPageEdit1, "Atelier");
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard, kWizNext);  // period
        newwiztest::Click(wizard, kWizNext);  // effective method
        newwiztest::Click(wizard.page5_1, kPageRadio3);  // monthly
        newwiztest::Click(wizard, kWizNext);
        ASSERT_EQ(wizard.GetActivePage()->ResourceId(), kPageTauxTVA);
        newwiztest::Click(wizard.page6, kPageCheck2);
        newwiztest::Click(wizard, kWizBack);
        newwiztest::Click(wizard, kWizBack);
        ASSERT_EQ(wizard.GetActivePage()->ResourceId(), kPageMethodeTVA);
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.page5_1.IsDlgButtonChecked(kPageRadio3), 1);  // the method did not change
        newwiztest::Click(wizard, kWizBack);
        newwiztest::Click(wizard.page5, kPageRadio3);  // net tax rate
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.page5_1.IsDlgButtonChecked(kPageRadio5), 1);  // half-yearly proposed again
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageTauxNets);
        newwiztest::Click(wizard, kWizBack);
        newwiztest::Click(wizard, kWizBack);
        newwiztest::Click(wizard.page5, kPageRadio1);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageTauxTVA);
        EXPECT_EQ(wizard.page6.IsDlgButtonChecked(kPageCheck2), 1);
        newwiztest::Click(wizard, ui::IDCANCEL);
    });
    services.AnswerMessageBox(ui::IDYES);  // quit after the chart page: the question is asked
    EXPECT_EQ(wizard.DoModal(), ui::IDCANCEL);
    ASSERT_EQ(services.Calls().size(), 1u);
}

// Refusals keep the user on the page: rates outside 0.1..100, an existing file; the proposed file
// name has the year only when the title does not end with a digit.
TEST_F(NewWizard, RefusalsKeepThePage)
{
    { std::ofstream(dir_ / "Atelier 2026.vdq") << "mine"; }
    CNewVizaduWizMain wizard(Models(), 2026, dir_.string() + "/");
    driver.Expect([&](ui::Dialog&) {
        newwiztest::Click(wizard.page1, kPageRadio1);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::ChooseModel(wizard, "FRA-PME_20.vdq");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_FALSE(wizard.IsNextEnabled());  // no title yet
        newwiztest::Type(wizard.page3, kPageEdit1, "  Atelier ");
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Type(wizard.page4, kPageEdit2, "31.12.2025");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPagePeriode);  // the end before the start
        EXPECT_FALSE(wizard.page5.IsWindowVisible());                    // made, but not entered
        newwiztest::Click(wizard, kWizBack);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPagePeriode);  // Back too
        newwiztest::Type(wizard.page4, kPageEdit2, "31.12.2026");
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard.page5, kPageRadio3);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Type(wizard.page8, 101, "6.1");
        newwiztest::Type(wizard.page8, 103, "150");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageTauxNets);
        newwiztest::Type(wizard.page8, 103, "6.2");
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard, kWizNext);  // analytics
        EXPECT_EQ(wizard.page9.GetDlgItemText(kPageEdit1), "Atelier 2026");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageFichier);  // the file exists
        newwiztest::Type(wizard.page9, kPageEdit1, "Atelier<2>");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageFichier);
        newwiztest::Type(wizard.page9, kPageEdit1, "Atelier neuf");
        newwiztest::Click(wizard, kWizNext);
        EXPECT_EQ(wizard.GetActivePage()->ResourceId(), kPageExemples);
        newwiztest::Click(wizard, kWizNext);
        const std::string summary = wizard.page10.GetDlgItemText(kPageEdit1);
        EXPECT_NE(summary.find("TVA selon taux de dette fiscale nette  avec taux unique"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Nom du fichier :  Atelier neuf"), std::string::npos) << summary;
        newwiztest::Click(wizard, kWizNext);
        newwiztest::Click(wizard, kWizFinish);
    });
    for (int i = 0; i < 5; ++i) services.AnswerMessageBox(ui::IDOK);
    EXPECT_EQ(wizard.DoModal(), kWizFinish);
    EXPECT_EQ(wizard.m_titre, "Atelier");
    EXPECT_EQ(services.PendingAnswers(), 0u);

    CNewVizaduWizMain second(Models(), 2026, dir_.string());
    Walk walk;
    walk.model = "FRA-PME_20.vdq";
    walk.title = "Atelier 2026";
    walk.folder = dir_.string();
    std::string proposed;
    driver.Expect([&](ui::Dialog&) {
        PlayWalk(second, walk, [&](CNewVizaduWizMain& w) {
            if (w.GetActivePage()->ResourceId() != kPageFichier) return;
            proposed = w.page9.GetDlgItemText(kPageEdit1);
            newwiztest::Type(w.page9, kPageEdit1, "Autre");
        });
    });
    second.DoModal();
    EXPECT_EQ(proposed, "Atelier 2026");  // no second year
}

// File-New's road: the wizard, then the file made in the folder the user gave; the road of an
// existing file gives unnamed books of the chosen file, down to its chart; a cancelled wizard none.
TEST_F(NewWizard, FileNewRoads)
{
    NouveauFichierDemande request;
    request.modelsFolder = VEDRIN_MODELS_DIR;
    request.workingDir = dir_.string();
    request.currentYear = 2027;
    Walk walk;
    walk.model = "FRA-PME_20.vdq";
    walk.folder = dir_.string();
    driver.Expect([&](ui::Dialog& d) { PlayWalk(static_cast<CNewVizaduWizMain&>(d), walk); });
    CVedrinDoc scratch;
    const NouveauFichierResultat made = RunNewFileWizard(request, scratch);
    EXPECT_EQ(made.issue, NouveauFichierResultat::kFichierCree);
    EXPECT_EQ(made.chemin, (dir_ / "Atelier Dupont 2027.vdq").string());
    CVedrinDoc read;
    ASSERT_TRUE(newfile::ChargeModele(read, made.chemin));
    EXPECT_EQ(read.Options().dateMax, Day(2027, 12, 31));
    EXPECT_EQ(vedrin_ecritures_nombre(read.GetVizadu()), 10);

    driver.Expect([&](ui::Dialog& d) {
        auto& w = static_cast<CNewVizaduWizMain&>(d);
        newwiztest::Click(w.page1, kPageRadio2);
        newwiztest::Click(w, kWizNext);
        EXPECT_FALSE(w.GetDlgItem(kWizFinish)->IsWindowEnabled());  // no choice yet
        newwiztest::Click(w.page12, kPageRadio1);
        newwiztest::Click(w, kWizFinish);
    });
    services.AnswerFile(ui::FileDialogResult{{made.chemin}, 0, false});
    CVedrinDoc based;
    EXPECT_EQ(RunNewFileWizard(request, based).issue, NouveauFichierResultat::kBaseChargee);
    EXPECT_TRUE(based.GetPathName().empty());
    EXPECT_TRUE(based.IsModified());
    EXPECT_EQ(vedrin_ecritures_nombre(based.GetVizadu()), 0);
    EXPECT_EQ(vedrin_liste_nombre(&based.GetVizadu()->comptes), vedrin_liste_nombre(&read.GetVizadu()->comptes));
    EXPECT_NE(based.Blocs().textes.guid, read.Blocs().textes.guid);
    EXPECT_EQ(based.Options().titre, read.Options().titre);

    driver.Expect([&](ui::Dialog& d) { newwiztest::Click(d, ui::IDCANCEL); });
    CVedrinDoc none;
    EXPECT_EQ(RunNewFileWizard(request, none).issue, NouveauFichierResultat::kAucun);
}

}  // namespace
