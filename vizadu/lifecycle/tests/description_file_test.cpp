// The description file: a golden fixture byte for byte (CR LF, "ENDOFFILE" without line end), the
// balance lines left out when a password may not see them, the path history and the previous year's
// dates found through it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/tests/engine_fixture.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/lifecycle/description_file.h"
#include "vizadu/text/date_text.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

vizui::DayNumber Day(int y, int m, int d)
{
    vizui::DayNumber day = 0;
    EXPECT_EQ(vizui::DateToDay(y, m, d, day), 0);
    return day;
}

class DescriptionFile : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        char pattern[] = "/tmp/vedrin-vdp-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        doc.Options().titre = "Firme SA";
        doc.Options().dateMin = Day(2024, 1, 1);
        doc.Options().dateMax = Day(2024, 12, 31);
        doc.Options().options = 0x0040A001;
        doc.Blocs().societe.name = "Firme SA";
        doc.Blocs().societe.town = "Lausanne";
        doc.MonnaieBase() = "CHF";
        auto* eur = new CMonnaie;
        eur->SetName("EUR");
        eur->unite = 1;
        eur->cours = 1'050'000;
        eur->InsertInListWithId(1, doc.Listes().monnaies);
        auto* code = new CTVACode;
        code->SetName("V81");
        code->taux = 8.1f;
        code->compte = "2200";
        code->commentaire = "Ventes\r\nnormales";
        code->InsertInListWithId(1, doc.Listes().codesTVA);
        Add(enginetest::MakeAccount("1020", "Banque", kCatActif));
        Add(enginetest::MakeAccount("6000", "Loyer", kCatCharge));
        Account("1020")->debit = 150000;
        Account("1020")->previous[0] = 12345;
        Account("6000")->budgets[0] = 2400000;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    lifecycle::DescriptionContext context{"1.0.000", "", ""};
};

TEST_F(DescriptionFile, GoldenFileByteForByte)
{
    lifecycle::PathHistory history;
    const fs::path books = dir / "Firme 2024.vdq";
    ASSERT_TRUE(lifecycle::WriteDescriptionFile(doc, books, history, context));
    std::string golden = Read(fs::path(LIFECYCLE_FIXTURES) / "firme.vdp");
    golden.replace(golden.find("@BOOKS@"), 7, books.string());
    const std::string written = Read(dir / "Firme 2024.vdp");
    EXPECT_EQ(written, golden);
    EXPECT_EQ(written.substr(written.size() - 11), "\r\nENDOFFILE");
    EXPECT_EQ(written.find("\n\n"), std::string::npos);  // every line feed follows a CR
}

TEST_F(DescriptionFile, NoBalanceLinesWhenAPasswordMayNotSeeThem)
{
    doc.MotsDePasse().textes[1] = "compta";
    doc.MotsDePasse().droits[1] = 0x1;  // entries only
    EXPECT_EQ(lifecycle::PasswordNoBalances(doc), 1);
    lifecycle::PathHistory history;
    ASSERT_TRUE(lifecycle::WriteDescriptionFile(doc, dir / "f.vdq", history, context));
    const std::string written = Read(dir / "f.vdp");
    EXPECT_NE(written.find("PASSWORDNOBALANCES=1\r\n"), std::string::npos);
    for (const char* key : {"BALANCE=", "PREVIOUSBALANCE=", "BUDGET00="}) EXPECT_EQ(written.find(key), std::string::npos) << key;
    doc.MotsDePasse().droits[1] = 0x1 | 0x100;
    EXPECT_EQ(lifecycle::PasswordNoBalances(doc), 0);
}

TEST_F(DescriptionFile, PathHistoryAndThePreviousYearsDates)
{
    // Last year's file wrote its description; this year's file was saved from it under a new name.
    lifecycle::PathHistory last;
    doc.Options().dateMin = Day(2023, 1, 1);
    doc.Options().dateMax = Day(2023, 12, 31);
    ASSERT_TRUE(lifecycle::WriteDescriptionFile(doc, dir / "Firme 2023.vdq", last, context));
    lifecycle::PathHistory history;
    history.ReadAtOpen(dir / "Firme 2023.vdq");
    history.Append((dir / "Firme 2024.vdq").string());
    std::string begin, end;
    lifecycle::PreviousYearDates(history, dir / "Firme 2024.vdq", begin, end);
    EXPECT_EQ(begin, "01.01.2023");
    EXPECT_EQ(end, "31.12.2023");
    std::string none;
    lifecycle::PreviousYearDates(history, dir / "Autre.vdq", none, none);
    EXPECT_EQ(none, "");

    // Saving again at the same place adds nothing; 101 names keep the newest 100.
    history.Append((dir / "Firme 2024.vdq").string());
    EXPECT_EQ(history.Paths().size(), 2u);
    for (int i = 0; i < 101; ++i) history.Append("/x/" + std::to_string(i) + ".vdq");
    EXPECT_EQ(history.Paths().size(), 100u);
    EXPECT_EQ(history.Paths().front(), "/x/1.vdq");

    // A description file that cannot be written leaves the save alone: false, nothing thrown.
    lifecycle::PathHistory other;
    EXPECT_FALSE(lifecycle::WriteDescriptionFile(doc, dir / "absent" / "f.vdq", other, context));
}

}  // namespace
