/*
 * Tests the commands that edit an account's attachment set and open the template list. The
 * fixture's PiecesJointesCompte holds callbacks over an in-memory map. nouveau creates an empty
 * set numbered from 41, estVide tells whether a set is empty, and supprime erases one. dialogue
 * records the shown set, chooses tab 2, and writes the typed text into the set, failing when
 * nothing is typed.
 */
#include "vizadu/document/periphery/template_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "vizadu/document/core/tests/fixture.h"

namespace {

using enginetest::MakeAccount;

// Attachment sets held as texts (empty: neither file nor comment), and a dialog that writes what the
// user types into the shown set.
class AccountAttachments : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1", "Titre", kCatActif, kCompteTitreFlag));
        // Numbers start at 41, since next is increased before use.
        store.nouveau = [this] { return sets.emplace(++next, "").first->first; };
        store.estVide = [this](std::uint32_t id) { return sets[id].empty(); };
        store.supprime = [this](std::uint32_t id) { sets.erase(id); };
        // Returns false, leaving the set as it was, when nothing is typed.
        store.dialogue = [this](std::uint32_t id, int& tab, bool) {
            shown.push_back(id);
            tab = 2;
            if (typed.empty())
                return false;
            sets[id] = typed;
            return true;
        };
    }
    std::map<std::uint32_t, std::string> sets;
    std::uint32_t next = 40;
    std::vector<std::uint32_t> shown;
    std::string typed;
    PiecesJointesCompte store;
};

TEST_F(AccountAttachments, SetKeptOnlyWhenFilled)
{
    // With nothing typed, set 41 is made, shown, found empty and deleted. The account keeps no set
    // and the document stays unmodified, while the tab chosen in the dialog stays in the store.
    EXPECT_EQ(EditCompteAttachments(doc, "1000", store), 0);
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{41}));
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(Account("1000")->attachmentSet, 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(store.onglet, 2);

    typed = "facture.pdf";
    // Set 42 is kept and recorded on the account, and the document is marked modified.
    EXPECT_EQ(EditCompteAttachments(doc, "1000", store), 1);
    EXPECT_EQ(Account("1000")->attachmentSet, 42u);
    EXPECT_EQ(sets.count(42), 1u);
    EXPECT_TRUE(doc.IsModified());

    // Emptied again, the set goes and the account keeps none.
    typed.clear();
    sets[42].clear();
    // This time the account's own set 42 is shown instead of a new one.
    EXPECT_EQ(EditCompteAttachments(doc, "1000", store), 0);
    EXPECT_EQ(shown.back(), 42u);
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(Account("1000")->attachmentSet, 0u);
}

TEST_F(AccountAttachments, CommandsThatShowNothing)
{
    typed = "x";
    struct Case {
        const char* name;
        int kind;
        const char* number;
    };
    // No dialog opens for an unknown account, a title account, or a presentation of kind 0.
    const Case cases[] = {{"unknown_account", 3, "9999"}, {"title_account", 3, "1"}, {"statement_in_journal", 0, "1000"}};
    for (const Case& c : cases) {
        doc.SetPresentationKind(c.kind);
        doc.SetCompteExtrait(c.number);
        EXPECT_EQ(OnEditCompteAttachmentsExtrait(doc, store), 0) << c.name;
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(sets.empty());
    // After the loop the statement's account is 1000, so kind 3 opens the dialog once.
    doc.SetPresentationKind(3);
    EXPECT_EQ(OnEditCompteAttachmentsExtrait(doc, store), 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AccountAttachments, TemplateListDialogGetsTheDocumentsTemplates)
{
    CIDObList* given = nullptr;
    // The handler receives the document and the document's own template list.
    OnDefEcritModeles(doc, [&](CVedrinDoc&, CIDObList& list) { given = &list; });
    EXPECT_EQ(given, &doc.Listes().modeles);
}

}  // namespace
