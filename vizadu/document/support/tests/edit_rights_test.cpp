/*
 * Table-driven tests of what the document allows: editing entries by journal, option, force,
 * read-only status and centre filter; the centre filter itself; the chart lock and posting; and
 * the import menu entry. Each case builds a fresh document, so no setting carries over from one
 * case to the next. Program resources are installed once per suite, so the menu texts load.
 */
#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

class DocRights : public ::testing::Test {
protected:
    // Texte and rc::LoadString both read from these resources, so the menu text can be compared
    // against the loaded strings.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
};

// "pre_entered_is_one_journal" passes because only the default and unassigned journals need the
// option or force. "forced_but_read_only" shows that force does not bypass the read-only check.
// "other_kind_read_only" returns true because that check comes after the kind test.
TEST_F(DocRights, EntriesEditableByJournalOptionAndFilter)
{
    const struct {
        const char* name;
        int kind;
        std::int16_t journal;
        bool tousJournaux, force, readOnly, centreFiltre;
        bool expected;
    } cases[] = {
        {"one_journal", 0, 3, false, false, false, false, true},
        {"all_journals", 0, kJournalDefaut, false, false, false, false, false},
        {"unassigned", 0, kJournalNonAssigne, false, false, false, false, false},
        {"all_journals_forced", 0, kJournalDefaut, false, true, false, false, true},
        {"all_journals_by_option", 0, kJournalDefaut, true, false, false, false, true},
        {"unassigned_by_option", 0, kJournalNonAssigne, true, false, false, false, true},
        {"pre_entered_is_one_journal", 0, kJournalPresaisie, false, false, false, false, true},
        {"forced_but_read_only", 0, kJournalDefaut, false, true, true, false, false},
        {"distributed_centres_shown", 0, 3, false, false, false, true, false},
        {"other_kind_read_only", 3, kJournalDefaut, false, false, true, true, true},
        {"chart", 1, kJournalDefaut, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.SetPresentationKind(c.kind);
        doc.Journaux().SetCurJournal(c.journal);
        if (c.tousJournaux) doc.Options().options |= OptionsFichier::kTousJournaux;
        doc.Etat().readOnly = c.readOnly;
        // The centre filter needs both the restriction and a centre switch, so both are set.
        if (c.centreFiltre) {
            CFiltreEcritures* f = doc.GetFiltreModifiable(kind::kJournal);
            f->m_bMontantReparti = 1;
            f->m_bSeulIndirect = 1;
        }
        EXPECT_EQ(doc.CanEditEcritures(c.force), c.expected) << c.name;
    }
}

// Each switch alone leaves the filter off; the restriction with either centre switch turns it on.
TEST_F(DocRights, CentreFilterNeedsRestrictionAndOneCentreSwitch)
{
    const struct {
        const char* name;
        int reparti, indirect, seulIndirect;
        bool expected;
    } cases[] = {
        {"restriction_alone", 1, 0, 0, false},
        {"first_switch_alone", 0, 1, 0, false},
        {"restriction_first", 1, 1, 0, true},
        {"restriction_second", 1, 0, 1, true},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        CFiltreEcritures* f = doc.GetFiltreModifiable(kind::kJournal);
        f->m_bMontantReparti = c.reparti;
        f->m_bIndirect = c.indirect;
        f->m_bSeulIndirect = c.seulIndirect;
        EXPECT_EQ(doc.IsFiltreCentreJournal(), c.expected) << c.name;
    }
}

// Each case starts from a writable document with a path, the posting option and full rights, then
// breaks one condition. No chart right or a merged file locks only the chart, because
// CanVizadubiliser does not check either. No right to post locks the chart and blocks posting.
TEST_F(DocRights, ChartLockAndPosting)
{
    const struct {
        const char* name;
        void (*setup)(CVedrinDoc&);
        bool planVerrouille, vizadubiliser;
    } cases[] = {
        {"writable_with_rights", [](CVedrinDoc&) {}, false, true},
        {"read_only", [](CVedrinDoc& d) { d.Etat().readOnly = 1; }, true, false},
        {"no_right_to_post", [](CVedrinDoc& d) { d.Etat().droits &= ~droits::kEcritures; }, true, false},
        {"no_right_on_chart",
         [](CVedrinDoc& d) { d.Journaux().SetCurrentRights(droits::kComplets & ~droits::kPlan, CBitArray{}); }, true,
         true},
        {"merged_file", [](CVedrinDoc& d) { d.Fusion().merged = 1; }, true, true},
        {"fiduciary_locks_chart",
         [](CVedrinDoc& d) { d.EntryRoad().Hooks().operationInterdite = [](int op) { return op == 1; }; }, true,
         true},
        {"fiduciary_locks_posting",
         [](CVedrinDoc& d) { d.EntryRoad().Hooks().operationInterdite = [](int op) { return op == 5; }; }, false,
         false},
        {"no_posting_option",
         [](CVedrinDoc& d) { d.Options().options &= ~OptionsFichier::kComptabiliser; }, false, false},
        {"no_path", [](CVedrinDoc& d) { d.SetPathName(""); }, false, false},
        {"flagged_extract",
         [](CVedrinDoc& d) {
             // This setup is what the case expects to count as a flagged extract: posting is
             // blocked and the chart stays open.
             d.SetPresentationKind(kind::kCompte);
             d.Params().compte.o.m_bPointage = 1;
         },
         false, false},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.SetPathName("/books/a.vdq");
        doc.Options().options |= OptionsFichier::kComptabiliser;
        // Full rights are set before the setup, so the cases that remove a right remove it from a
        // full set.
        doc.Journaux().SetCurrentRights(droits::kComplets, CBitArray{});
        c.setup(doc);
        EXPECT_EQ(doc.IsPlanVerrouille(), c.planVerrouille) << c.name;
        EXPECT_EQ(doc.CanVizadubiliser(), c.vizadubiliser) << c.name;
    }
}

// Kinds 14, 18 and 24 all get the budgets text, and only 14 looks at the code switch, so kind 24
// with the code set stays enabled. A tool bar button gets neither text nor an enable change.
TEST_F(DocRights, ImportMenuEntryFollowsTheShownKind)
{
    const struct {
        const char* name;
        int kind;
        int code;
        bool menu;
        int text;   // string id, 0 for none
        bool disabled;
        int result;
    } cases[] = {
        {"journal", 0, 0, true, 44300, false, 1},
        {"chart", 1, 0, true, 44302, false, 1},
        {"budgets", 14, 0, true, 44301, false, 1},
        {"budgets_of_a_code", 14, 1, true, 44301, true, 0},
        {"period_budgets", 18, 0, true, 44301, true, 0},
        {"municipal_budgets", 24, 1, true, 44301, false, 1},
        {"tool_bar_button", 18, 0, false, 0, false, 1},
    };
    for (const auto& c : cases) {
        CVedrinDoc doc;
        doc.SetPresentationKind(c.kind);
        doc.Params().budget.o.m_bCode = c.code;
        ui::CmdUI cmd(32800, c.menu);
        EXPECT_EQ(doc.UpdateMenuImporter(cmd), c.result) << c.name;
        EXPECT_EQ(cmd.Text().has_value(), c.text != 0) << c.name;
        if (c.text) {
            EXPECT_EQ(*cmd.Text(), rc::LoadString(c.text)) << c.name;
        }
        // "Disabled" means Enable was called and set the command to off.
        EXPECT_EQ(cmd.EnableChanged() && !cmd.Enabled(), c.disabled) << c.name;
    }
}

}  // namespace
