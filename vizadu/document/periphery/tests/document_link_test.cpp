/*
 * Tests the link from an entry to its scanned document. GetCheminGED expands the %-fields of a
 * template from the entry and the books' path. ChoisitFichierGED narrows a wildcard to one file,
 * using the piece number and a chooser callback. OuvreDocumentGED joins these with the document's
 * GedSettings to start a program or the shell opener, taking confirmation, remembered keys,
 * messages, process start and the file id through GedServices callbacks.
 * GedConfirmationsUtilisateur keeps confirmations in a per-user store found through
 * CORVANT_REGISTRY_DIR.
 */
#include "vizadu/document/periphery/document_link.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "vizadu/engine/records/tests/archive_test_util.h"
#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/core/tests/fixture.h"
#include "platform/base/error.h"
#include "platform/base/process.h"
#include "vizadu/text/date_text.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using docsvctest::Day;

// Every entry debits 4000 and credits 1020 for 12345, which fixes what %1, %2 and %5 expand to.
Ecriture Entry(std::int32_t date, const char* piece, const char* text = "Facture")
{
    Ecriture e = enginetest::MakeEntry(date, "4000", "1020", 12345, text);
    e.SetPiece(piece);
    return e;
}

class GedLink : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        // %12 expands to the folder of this path, C:\Books.
        doc.SetPathName("C:\\Books\\compta.vdq");
    }
    std::string Expand(std::string modele, const Ecriture& e, bool* pieceUsed = nullptr)
    {
        // GetCheminGED rewrites the template in place and reports through pieceUsed whether %3
        // appeared.
        GetCheminGED(doc, modele, e, pieceUsed);
        return modele;
    }
};

TEST_F(GedLink, TemplateExpansion)
{
    struct Case {
        const char* name;
        const char* modele;
        std::int32_t date;
        const char* piece;
        const char* text;
        const char* expected;
        bool pieceUsed;
    };
    const Case cases[] = {
        {"dated_path", "%12\\%11\\%10%9%8-%3.pdf", Day(2024, 3, 5), "17", "x", "C:\\Books\\2024\\240305-17.pdf", true},
        {"two_digit_year_not_account", "%10|%1|%2", Day(2024, 3, 5), "", "x", "24|4000|1020", false},
        {"year_2100", "%10 %11", Day(2099, 12, 31) + 2, "", "x", "100 2100", false},
        {"amount_plain_text", "%5", Day(2024, 3, 5), "", "x", "123.45", false},
        {"empty_field_shortens", "a%3b", Day(2024, 3, 5), "", "x", "ab", true},
        {"field_not_scanned_again", "%4/%3", Day(2024, 3, 5), "9", "50%3 %12", "50%3 %12/9", true},
        {"lone_percent_kept", "100% %0 %", Day(2024, 3, 5), "", "x", "100% %0 %", false},
    };
    // dated_path traces %12 to the folder, %11 to 2024, %10 to 24, %9 to 03, %8 to 05 and %3 to
    // the piece 17. %10 is read whole, not as %1 then 0, and two days after 2099-12-31 the
    // two-digit field gives 100 for 2100.
    for (const Case& c : cases) {
        // Starting the flag at the opposite value proves it is written in both directions.
        bool used = !c.pieceUsed;
        // An empty piece still counts as used. Inserted text such as "50%3 %12" is not expanded
        // again, and a % not followed by a known field number stays as written.
        EXPECT_EQ(Expand(c.modele, Entry(c.date, c.piece, c.text), &used), c.expected) << c.name;
        EXPECT_EQ(used, c.pieceUsed) << c.name;
    }
}

TEST_F(GedLink, SettingsBlockRoundTrip)
{
    GedSettings s;
    s.actif = 1;
    s.nomMenu = "Piece";
    s.mode = GedSettings::kModeProgramme;
    s.shellCible = "%12\\*.pdf";
    s.programme = "/usr/bin/viewer";
    s.programmeParametres = "\"%3\"";
    s.reserveMots[9] = 7;
    s.reserveTextes[0] = "kept";
    for (int mode : {CDualArchive::kBinary, CDualArchive::kText}) {
        // Version 102 is written and read in both binary and text mode, and every field, reserved
        // words and texts included, must come back equal.
        const auto bytes = records_test::StoreDual(mode, [&](CDualArchive& ar) { s.Serialize(ar, 102); });
        GedSettings back;
        records_test::LoadDual(mode, bytes, [&](CDualArchive& ar) { back.Serialize(ar, 102); });
        EXPECT_EQ(back, s) << mode;
    }
    // The block's order: link on, menu name, second text, show errors, mode, then the seven texts.
    const auto text = records_test::StoreDual(CDualArchive::kText, [&](CDualArchive& ar) { s.Serialize(ar, 102); });
    // In text mode each number takes eight digits and each text an eight-digit length before its
    // characters, so the first five items fill 8 + 13 + 8 + 8 + 8 = 45 characters.
    EXPECT_EQ(std::string(text.begin(), text.begin() + 45), "00000001" "00000005Piece" "00000000" "00000000" "00000001");
}

// A folder with files to choose from.
class GedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the process id, so separate test processes get separate folders.
        folder = fs::path(::testing::TempDir()) / ("ged_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "sub.pdf");
        for (const char* name : {"7.pdf", "0007-b.PDF", "17.pdf", "a12.pdf", "notes.txt", "re\xC3\xA7u.odt", "bad\xFF.odt"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(GedFiles, ChoosingTheFile)
{
    struct Case {
        const char* name;
        std::string pattern;
        const char* piece;
        bool pieceUsed;
        int answer;                // the user's choice when asked
        int expected;
        Args offered;              // empty: not asked
        std::string target;
    };
    const std::string dir = folder.string() + "/";
    const Case cases[] = {
        {"one_file_any_name", dir + "*.txt", "", false, -9, kGedFichierChoisi, {}, dir + "notes.txt"},
        {"number_runs", dir + "*.pdf", "7", true, 1, kGedFichierChoisi, {"0007-b.PDF", "7.pdf"}, dir + "7.pdf"},
        {"number_in_name", dir + "*.pdf", "12", true, -9, kGedFichierChoisi, {}, dir + "a12.pdf"},
        {"letter_in_number_keeps_all", dir + "?.pdf", "7a", true, -9, kGedFichierChoisi, {}, dir + "7.pdf"},
        {"number_not_used", dir + "*7*", "99", false, -1, kGedChoixAnnule, {"0007-b.PDF", "17.pdf", "7.pdf"}, ""},
        {"no_match", dir + "*.doc", "", false, -9, kGedAucunFichier, {}, "unchanged"},
        {"no_number_match", dir + "*.pdf", "8", true, -9, kGedAucunFichier, {}, "unchanged"},
        {"missing_folder", dir + "none/*.pdf", "", false, -9, kGedAucunFichier, {}, "unchanged"},
        {"accented_name_in_books_code_page", dir + "*\xE7*", "", false, -9, kGedFichierChoisi, {}, dir + "re\xE7u.odt"},
        {"name_without_books_form_passed_over", dir + "*.odt", "", false, -9, kGedFichierChoisi, {}, dir + "re\xE7u.odt"},
    };
    // With the piece used, only names whose digit run equals the piece are kept, leading zeros
    // aside, and *.pdf also matches .PDF. So 7 keeps 0007-b.PDF and 7.pdf but not 17.pdf, and 12
    // keeps a12.pdf. A piece with a letter, such as 7a, filters nothing.
    for (const Case& c : cases) {
        Args offered;
        std::string target = "unchanged";
        // The chooser gets the candidate names in name order and returns an index into them. It is
        // called only with two or more candidates; a negative answer cancels and empties the
        // target.
        const int result = ChoisitFichierGED(c.pattern, target, Entry(0, c.piece), c.pieceUsed, [&](const Args& names) {
            offered = names;
            return c.answer;
        });
        // No candidate leaves the target unchanged. The accented case returns the one-byte form of
        // the name that was created on disk with two bytes, and the .odt name with no form in the
        // books' code page is passed over.
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(offered, c.offered) << c.name;
        EXPECT_EQ(target, c.target) << c.name;
    }
}

// A stand-in program that writes each argument and its current folder on a line of its own.
class GedStart : public GedLink {
protected:
    void SetUp() override
    {
        GedLink::SetUp();
        folder = fs::path(::testing::TempDir()) / ("gedstart_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "2024");
        program = folder / "viewer";
        const std::string out = (folder / "argv").string();
        // The script writes its current folder and then each argument on a line of its own into a
        // temporary file, then renames it, so the result file only ever appears whole.
        std::ofstream(program) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << out
                               << ".tmp'\nmv '" << out << ".tmp' '" << out << "'\n";
        chmod(program.c_str(), 0755);
        doc.SetPathName((folder / "compta.vdq").string());
        // confirme records each command line it is asked about and answers with confirm;
        // estConfirme and retient keep confirmed keys in a set.
        services.confirme = [this](const Args& argv) { return asked.push_back(argv), confirm; };
        services.estConfirme = [this](const std::string& key) { return confirmed.count(key) != 0; };
        services.retient = [this](const std::string& key) { confirmed.insert(key); };
        services.message = [this](const std::string& text) { messages.push_back(text); };
        services.fichierId = "file-1";
    }
    void TearDown() override { fs::remove_all(folder); }
    Args Recorded()
    {
        // Polls up to 500 × 10 ms = 5 s, since the file may appear only after OuvreDocumentGED has
        // returned.
        for (int i = 0; i < 500 && !fs::exists(folder / "argv"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Args args;
        std::ifstream in(folder / "argv");
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

    fs::path folder, program;
    GedServices services;
    std::vector<Args> asked;
    std::set<std::string> confirmed;
    Args messages;
    bool confirm = true;
};

TEST_F(GedStart, ProgramGetsFieldsAsSingleArguments)
{
    GedSettings& s = doc.Ged();
    s.mode = GedSettings::kModeProgramme;
    s.programme = program.string();
    s.programmeParametres = "%12/%11/%10%9%8-%3.pdf --text \"%4\" %3";
    s.programmeDossier = "%12/%11";
    const Ecriture e = Entry(Day(2024, 3, 5), "17", "a b; rm -rf / $(id) \"q\" caf\xE9");
    const std::string dir = folder.string();

    confirm = false;
    // A refusal returns 1 and starts nothing. The question's second item is the expanded first
    // argument.
    EXPECT_EQ(OuvreDocumentGED(doc, e, services), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0][1], dir + "/2024/240305-17.pdf");
    // The pause gives a wrongly started program time to write its file before the absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(folder / "argv"));  // refused: nothing started

    confirm = true;
    EXPECT_EQ(OuvreDocumentGED(doc, e, services), 0);
    // The working folder comes from programmeDossier expanded to dir/2024. The text with spaces,
    // quotes and a semicolon arrives as one argument, and its one-byte last character arrives in a
    // two-byte form.
    EXPECT_EQ(Recorded(), (Args{dir + "/2024", dir + "/2024/240305-17.pdf", "--text", "a b; rm -rf / $(id) \"q\" caf\xC3\xA9", "17"}));
    // The refusal stored nothing, so this run asked again before starting.
    EXPECT_EQ(asked.size(), 2u);

    // Confirmed settings run without asking again; changed settings ask again.
    fs::remove(folder / "argv");
    EXPECT_EQ(OuvreDocumentGED(doc, e, services), 0);
    EXPECT_EQ(Recorded().size(), 5u);
    EXPECT_EQ(asked.size(), 2u);
    fs::remove(folder / "argv");
    // Changing the parameters gives a new confirmation key, so the next run asks again.
    s.programmeParametres = "%3";
    EXPECT_EQ(OuvreDocumentGED(doc, e, services), 0);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(Recorded(), (Args{dir + "/2024", "17"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GedStart, ShellOpenerAndFailures)
{
    GedSettings& s = doc.Ged();
    // With the default mode, the shell opener is used: shellCible expands to a wildcard that
    // resolves to one file, here 2024-17.pdf in the books' folder for piece 17.
    s.shellCible = "%12/*-%3.pdf";
    s.shellParametres = "--page \"%4\"";
    std::ofstream(folder / "2024-17.pdf") << "x";
    std::ofstream(folder / "2024-18.pdf") << "x";
    Args started;
    // Replacing lance captures the start request instead of starting a process, and throwing
    // plat::Error makes the start fail.
    services.lance = [&](const plat::ProcessStart& start) {
        started = start.argv;
        // The file name, not the whole path: the test folder carries the process id.
        if (fs::path(start.argv[1]).filename().string() == "2024-18.pdf")
            throw plat::Error("cannot start");
        return pid_t{1};
    };
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "17", "p 2"), services), 0);
    // The opener gets the file as argument 1 and the expanded shellParametres after it, with "%4"
    // giving the text p 2 as a single argument.
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[1], (folder / "2024-17.pdf").string());
    EXPECT_EQ(started[3], "p 2");

    // With launch errors off a failing opener tells nothing; a missing file neither.
    started.clear();
    // Piece 18 fails to start and 19 finds no file; both return 1, and with afficheErreurs 0
    // neither sends a message.
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "18"), services), 1);
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "19"), services), 1);
    EXPECT_TRUE(messages.empty());
    s.afficheErreurs = 1;
    // With afficheErreurs 1, both are reported: the start error's text and a no-file message.
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "18"), services), 1);
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "19"), services), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("cannot start"), std::string::npos);
    EXPECT_NE(messages[1].find("aucun fichier"), std::string::npos);

    // A failing program start is told whatever the setting.
    messages.clear();
    s.afficheErreurs = 0;
    s.mode = GedSettings::kModeProgramme;
    s.programme = (folder / "missing").string();
    // An empty lance leaves the start to the built-in launcher, which fails on the missing
    // program. That failure is reported with the program path even with afficheErreurs 0.
    services.lance = {};
    EXPECT_EQ(OuvreDocumentGED(doc, Entry(Day(2024, 3, 5), "17"), services), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(s.programme), std::string::npos);
}

}  // namespace

namespace {

TEST_F(GedStart, ConfirmationKeptInTheUsersSettings)
{
    const fs::path registry = folder / "registry";
    fs::create_directories(registry);
    // Points the per-user store at a folder inside the test folder, so TearDown removes what it
    // writes.
    setenv("CORVANT_REGISTRY_DIR", registry.c_str(), 1);
    const GedConfirmationsUtilisateur store;
    // Branche plugs the store into the services' confirmation callbacks, so the first run's
    // confirmation is written to the store.
    store.Branche(services);
    GedSettings& s = doc.Ged();
    s.mode = GedSettings::kModeProgramme;
    s.programme = program.string();
    s.programmeParametres = "%3";
    s.programmeDossier = folder.string();
    const Ecriture e = Entry(Day(2024, 3, 5), "17");
    const Args expected{folder.string(), "17"};
    EXPECT_EQ(OuvreDocumentGED(doc, e, services), 0);
    EXPECT_EQ(Recorded(), expected);
    fs::remove(folder / "argv");

    // Another session of the same user on the same file asks nothing; another file asks again.
    GedServices later = services;
    // A fresh store over a copy of the services acts as a later session: the key stored for file-1
    // is found, so nothing is asked.
    GedConfirmationsUtilisateur().Branche(later);
    EXPECT_EQ(OuvreDocumentGED(doc, e, later), 0);
    EXPECT_EQ(Recorded(), expected);
    EXPECT_EQ(asked.size(), 1u);
    // A new file id makes a different key, and the refusal leaves it unconfirmed.
    later.fichierId = "file-2";
    confirm = false;
    EXPECT_EQ(OuvreDocumentGED(doc, e, later), 1);
    EXPECT_EQ(asked.size(), 2u);
    // GedConfirmationKey is built from the settings and the file id, and a newly built store finds
    // the kept confirmation for file-1 only.
    EXPECT_TRUE(GedConfirmationsUtilisateur().EstConfirme(GedConfirmationKey(s, "file-1")));
    EXPECT_FALSE(GedConfirmationsUtilisateur().EstConfirme(GedConfirmationKey(s, "file-2")));
    unsetenv("CORVANT_REGISTRY_DIR");
}

}  // namespace
