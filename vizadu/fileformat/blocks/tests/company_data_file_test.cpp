/*
 * Checks how ReadQMIniFile fills a document from the company data file kept in the same folder as
 * the accounting file it is given. Each case of a table writes that file, or none, into a freshly
 * emptied temporary folder, sets the global QM mode, reads into a new CVedrinDoc and hands the
 * document to the case's predicate. The QM mode is process-wide state, so the test switches it off
 * and removes the folder once all cases have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/company_data_file.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/res.h"

namespace {

namespace fs = std::filesystem;

// One scenario of the table: holds gets the document after the read and returns true only when
// every expected value is there.
struct QmCase {
    const char* name;
    bool qmMode;
    const char* content;  // null: no company data file
    const char* path;     // relative to the folder; a bare name has no folder
    std::function<bool(CVedrinDoc&)> holds;
};

// The first case shows each key reaching its members, with the company name going to three places;
// the other cases show the read leaving the default base currency CHF when the mode is off, the
// path has no folder or the file is absent.
const QmCase kCases[] = {
    {"every_key_to_its_members", true,
     "// suite\nEntreprise.Nom : Muster AG\nEntreprise.Adresse : Rue 1\nEntreprise.NPA : 1000\n"
     "Entreprise.Localit\xE9 : Lausanne\nFinance.MonnaieBase : EUR\n",
     "compta.vdq-qm",
     [](CVedrinDoc& d) {
         const auto& s = d.Blocs().societe;
         return d.Options().titre == "Muster AG" && d.Blocs().textes.reference == "Muster AG" && s.name == "Muster AG" &&
                s.street == "Rue 1" && s.postcode == "1000" && s.town == "Lausanne" && d.MonnaieBase() == "EUR";
     }},
    {"only_base_currency", true, "Finance.MonnaieBase : EUR\n", "compta.vdq-qm",
     [](CVedrinDoc& d) {
         return d.MonnaieBase() == "EUR" && d.Options().titre.empty() && d.Blocs().societe.name.empty() &&
                d.Blocs().textes.reference.empty();
     }},
    {"outside_qm_mode_nothing_read", false, "Finance.MonnaieBase : EUR\n", "compta.vdq",
     [](CVedrinDoc& d) { return d.MonnaieBase() == "CHF"; }},
    {"bare_file_name_reads_nothing", true, "Finance.MonnaieBase : EUR\n", nullptr,
     [](CVedrinDoc& d) { return d.MonnaieBase() == "CHF"; }},
    {"missing_file_changes_nothing", true, nullptr, "compta.vdq-qm",
     [](CVedrinDoc& d) { return d.MonnaieBase() == "CHF" && d.Options().titre.empty(); }},
};

TEST(CompanyDataFile, ReadsTheSuitesCompanyDataBesideTheFile)
{
    vizadu::res::InstallProgramResources();
    // The process id keeps this folder apart from the folders of other test processes running at
    // the same time.
    const fs::path dir = fs::temp_directory_path() / ("vedrin_qm_" + std::to_string(::getpid()));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder before each case keeps a file written for an earlier case from being
        // found when content is null.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Binary mode writes the content's bytes and line ends exactly as given.
        if (c.content) std::ofstream(dir / fileformat::kCompanyDataFile, std::ios::binary) << c.content;
        vizadu::SetQMMode(c.qmMode);
        CVedrinDoc doc;
        // A null path passes the bare file name, so there is no folder in which to look for the
        // company data file.
        fileformat::ReadQMIniFile(doc, c.path ? (dir / c.path).string() : std::string("compta.vdq-qm"));
        EXPECT_TRUE(c.holds(doc));
    }
    // Switching the global mode back off keeps later tests from running in QM mode.
    vizadu::SetQMMode(false);
    fs::remove_all(dir);
}

}  // namespace
