// The presentation title line: the filter, the fiduciary state and the frozen date it shows, with the
// light red background of a filtered presentation, and the links it carries.
#include <gtest/gtest.h>

#include <string>

#include "vizadu/document/chart/chart_state.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"
#include "vizadu/view/title_line.h"

namespace {

// Fixture: the books with two accounts, the journal shown and a boundary date, plus helpers to
// read a built line.
class TitleLineTest : public docfiletest::DocBooks {
protected:
    // Runs once for the whole suite, before any test's SetUp.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        doc.SetPresentationKind(kind::kJournal);
        // The boundary date that the two lock states append after two blanks, formatted as
        // 31.03.26 in the table below.
        doc.Pellon().frontiere = docfiletest::Day(2026, 3, 31);
    }
    // The journal filtered on a text.
    void ActivateFilter()
    {
        // A text criterion with the one-criterion flag makes the journal count as filtered, with
        // the full text rather than the read-only one.
        CFiltreEcritures* filter = doc.GetFiltreModifiable(kind::kJournal);
        filter->m_strLibelle = "loyer";
        filter->m_bUnCritere = 1;
    }
    std::string Joined(const vview::TitleLine& line)
    {
        // Used only in failure messages, to show the whole line at once.
        std::string out;
        for (const auto& s : line.segments) out += s.text;
        return out;
    }
    const vview::TitleSegment* Link(const vview::TitleLine& line, int command)
    {
        // Finds the first segment with the command; plain segments carry 0.
        for (const auto& s : line.segments)
            if (s.command == command) return &s;
        return nullptr;
    }
};

TEST_F(TitleLineTest, PlainJournalHasNoLinkAndTheBarsOwnBackground)
{
    const vview::TitleLine line = vview::BuildTitleLine(doc, false, 0);
    ASSERT_FALSE(line.segments.empty());
    // The print title comes first and is bold.
    EXPECT_TRUE(line.segments.front().bold);
    // Without a filter the bar keeps its own background.
    EXPECT_FALSE(line.fond.has_value());
    EXPECT_EQ(Link(line, vview::kLienFiltre), nullptr);
    EXPECT_EQ(Link(line, ID_PELLONINFO), nullptr);
}

TEST_F(TitleLineTest, ActiveFilterIsALinkToTheFilterCommandOnLightRed)
{
    ActivateFilter();
    const vview::TitleLine line = vview::BuildTitleLine(doc, false, 0);
    const vview::TitleSegment* filter = Link(line, vview::kLienFiltre);
    ASSERT_NE(filter, nullptr) << Joined(line);
    EXPECT_EQ(filter->text, "(filtre actif)");
    EXPECT_TRUE(filter->link);
    ASSERT_TRUE(line.fond.has_value());
    // The exact value of kFondFiltre.
    EXPECT_EQ(*line.fond, 0xD2D2FFu);
}

// Each fiduciary state: its text (the two lock states with two blanks and the boundary date) as a link
// to the fiduciary information, and whether a filtered presentation keeps its light red background.
TEST_F(TitleLineTest, FiduciaryStatesTable)
{
    struct Row {
        const char* name;
        int state;
        const char* text;
        bool redWithFilter;
    };
    // The normal state is outside the range FiduciaireTexte accepts, so it gives no link; the last
    // two states also drop the filter background.
    const Row rows[] = {
        {"none", kFiduciaireNormal, "", true},
        {"locked", kFiduciaireBloqueClient, "verrouillage Pellon  31.03.26", true},
        {"received", kFiduciaireBloqueFiduciaire, "re\xE7u via Pellon  31.03.26", true},
        {"sent_back", kFiduciaireRenvoye, "re\xE7u via Pellon et renvoy\xE9, ne travaillez pas avec ce fichier", false},
        {"reintegration", kFiduciaireReintegration,
         "re\xE7u via Pellon pour r\xE9int\xE9gration, ne travaillez pas avec ce fichier", false},
    };
    // The filter stays active for every row, so the fiduciary state alone decides the background.
    ActivateFilter();
    for (const Row& row : rows) {
        // The state changes in place, and each row builds a fresh line.
        doc.ChartState().fiduciaire.etat = row.state;
        const vview::TitleLine line = vview::BuildTitleLine(doc, false, 0);
        const vview::TitleSegment* link = Link(line, ID_PELLONINFO);
        // An empty expected text means no link at all.
        if (*row.text == '\0') {
            EXPECT_EQ(link, nullptr) << row.name;
        } else {
            ASSERT_NE(link, nullptr) << row.name;
            EXPECT_EQ(link->text, row.text) << row.name;
        }
        EXPECT_EQ(line.fond.has_value(), row.redWithFilter) << row.name;
    }
}

TEST_F(TitleLineTest, FrozenPeriodAppendsItsDateToThePeriodOfTheJournalOnly)
{
    doc.SetDateGel(docfiletest::Day(2026, 6, 30));
    doc.SetPeriodeGelee(1);
    const std::string period = vview::PeriodeTexte(doc);
    // The literal is split so the hex escape ends before the e, which is itself a hex digit.
    EXPECT_NE(period.find("   Gel\xE9""e jusqu'au : 30.06.26"), std::string::npos) << period;
    const vview::TitleLine line = vview::BuildTitleLine(doc, false, 0);
    ASSERT_FALSE(line.segments.empty());
    EXPECT_TRUE(line.segments.back().rightAligned);
    // The period is the last segment, right aligned, with the two blanks that BuildTitleLine puts
    // before it.
    EXPECT_EQ(line.segments.back().text, "  " + period);

    // Only the journal shows the frozen date.
    doc.SetPresentationKind(kind::kBalance);
    EXPECT_EQ(vview::PeriodeTexte(doc).find("Gel"), std::string::npos);
}

}  // namespace
