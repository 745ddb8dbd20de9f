/*
 * Checks the attachment-set helpers against their callers' cases. It covers the upgrade question
 * asked when a file is opened, the one-shot save after opening, and account comments that create,
 * change or remove a set. It also covers clearing account references and setting a set's text from
 * plain text, escaped text or a text resource number. Each table case builds a fresh document or
 * set map, so no state carries from one case to the next.
 */
#include "vizadu/fileformat/document/attachment_sets.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/rc/module.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/res/res.h"

namespace {

using fileformat::AskAttachmentUpgrade;

// The question is asked only for a writable file that has attachments and is not yet modifiable.
// Answering no gives the result 1 and leaves both marks unset. Answering yes gives 0 and sets both
// version97EnAttente and conversionPieces.
TEST(AttachmentSets, UpgradeQuestionOutcomes)
{
    // The question's wording is checked below, so the program's resources are installed before any
    // case runs.
    vizadu::res::InstallProgramResources();
    const struct {
        const char* name;
        bool readOnly, hasAttachments, modifiable, answer;
        int result;
        bool asked, marks;
    } cases[] = {
        {"read_only", true, true, false, true, 0, false, false},
        {"no_attachments", false, false, false, true, 0, false, false},
        {"already_modifiable", false, true, true, true, 0, false, false},
        {"no_abandons_open", false, true, false, false, 1, true, false},
        {"yes_sets_marks", false, true, false, true, 0, true, true},
    };
    for (const auto& c : cases) {
        DocTVAPieces doc;
        doc.piecesModifiables = c.modifiable;
        std::string question;
        // The callback stands in for the user: it records the text it was shown and returns the
        // case's answer.
        const int result = AskAttachmentUpgrade(doc, "/data/compta/Firme 24.vdq", c.readOnly, c.hasAttachments,
                                                [&](const std::string& text) {
                                                    question = text;
                                                    return c.answer;
                                                });
        EXPECT_EQ(result, c.result) << c.name;
        // An empty captured question means the callback was never called.
        EXPECT_EQ(!question.empty(), c.asked) << c.name;
        EXPECT_EQ(doc.version97EnAttente, c.marks) << c.name;
        EXPECT_EQ(doc.conversionPieces, c.marks) << c.name;
        if (c.asked) {
            // rfind with position 0 tests for a prefix: the question starts with the last path
            // component alone, not the whole path, followed by a blank line.
            EXPECT_EQ(question.rfind("Firme 24.vdq\n\nCe fichier comporte des pi\xE8" "ces jointes.", 0), 0u) << c.name;
            EXPECT_NE(question.find("inf\xE9rieures \xE0 12.1.000."), std::string::npos) << c.name;
        }
    }
}

// A second call after the flag is cleared must run nothing, so exactly one command is recorded
// across the three calls.
TEST(AttachmentSets, SaveAfterOpenRunsFileSaveOnce)
{
    DocTVAPieces doc;
    std::vector<int> commands;
    const auto run = [&](int command) { commands.push_back(command); };
    fileformat::SaveIfMarkedAfterOpen(doc, run);
    EXPECT_TRUE(commands.empty());
    doc.enregistrerApresOuverture = true;
    fileformat::SaveIfMarkedAfterOpen(doc, run);
    fileformat::SaveIfMarkedAfterOpen(doc, run);
    EXPECT_EQ(commands, std::vector<int>{57603});
    EXPECT_FALSE(doc.enregistrerApresOuverture);
}

// Text is trimmed of surrounding spaces and tabs, so "  Loyer du bureau \t" is stored as "Loyer du
// bureau". Blank text never creates a set. It removes an existing set that holds no files but
// keeps one with files, whose comment becomes empty.
TEST(AttachmentSets, AccountCommentMakesChangesAndRemovesItsSet)
{
    const struct {
        const char* name;
        bool hasSet;
        bool withFiles;
        const char* text;
        bool setAfter;
        const char* comment;
    } cases[] = {
        {"new_comment_makes_set", false, false, "  Loyer du bureau \t", true, "Loyer du bureau"},
        {"blank_without_set_makes_none", false, false, "   ", false, ""},
        {"comment_changed", true, false, "Nouveau", true, "Nouveau"},
        {"blank_removes_set_without_files", true, false, "   ", false, ""},
        {"blank_keeps_set_with_files", true, true, "  ", true, ""},
    };
    for (const auto& c : cases) {
        CAttachmentSetMap sets;
        // An unrelated set is made first, so the checks below show the account gets a set of its
        // own rather than reusing this one.
        const std::uint32_t other = sets.NewSet();
        auto account = std::make_unique<Compte>();
        if (c.hasSet) {
            account->attachmentSet = sets.NewSet();
            CAttachmentSet* set = sets.Find(account->attachmentSet);
            set->commentaire = "Ancien";
            if (c.withFiles) set->fichiers.push_back("bail.pdf");
        }
        const std::uint32_t before = account->attachmentSet;
        fileformat::SetCompteCommentaire(sets, *account, c.text);
        EXPECT_EQ(account->attachmentSet != 0, c.setAfter) << c.name;
        if (c.setAfter) {
            ASSERT_NE(sets.Find(account->attachmentSet), nullptr) << c.name;
            EXPECT_EQ(sets.Find(account->attachmentSet)->commentaire, c.comment) << c.name;
            EXPECT_NE(account->attachmentSet, other) << c.name;
        } else if (before != 0) {
            EXPECT_EQ(sets.Find(before), nullptr) << c.name;
        }
        // The count is the unrelated set plus the account's set when one remains, for example 2
        // after "comment_changed" and 1 after "blank_removes_set_without_files".
        EXPECT_EQ(sets.GetCount(), 1 + (c.setAfter ? 1 : 0)) << c.name;
    }
}

// Only references whose set exists in the map are zeroed, and those sets are removed. The unknown
// id 77 stays on its account, a null entry is passed over, and the unrelated set survives.
TEST(AttachmentSets, ClearCompteAttachmentRefsDropsOnlyKnownSets)
{
    CAttachmentSetMap sets;
    const std::uint32_t general = sets.NewSet();
    auto withSet = std::make_unique<Compte>();
    auto without = std::make_unique<Compte>();
    auto dangling = std::make_unique<Compte>();
    withSet->attachmentSet = sets.NewSet();
    dangling->attachmentSet = 77;
    fileformat::ClearCompteAttachmentRefs(sets, {withSet.get(), without.get(), dangling.get(), nullptr});
    EXPECT_EQ(withSet->attachmentSet, 0u);
    EXPECT_EQ(without->attachmentSet, 0u);
    EXPECT_EQ(dangling->attachmentSet, 77u);
    EXPECT_EQ(sets.GetCount(), 1);
    EXPECT_NE(sets.Find(general), nullptr);
}

TEST(AttachmentSets, RemoveRefAndSetText)
{
    CAttachmentSetMap sets;
    const std::uint32_t id = sets.NewSet();
    const std::string escaped = "Ligne 1\\nLigne\\t2";
    // When an escaped form is given it wins over the plain text, with backslash-n and backslash-t
    // turned into a newline and a tab. A null escaped form falls back to the plain text, and an
    // unknown id returns false.
    EXPECT_TRUE(fileformat::SetAttachmentSetText(sets, id, "plain", &escaped));
    EXPECT_EQ(sets.Find(id)->commentaire, "Ligne 1\nLigne\t2");
    EXPECT_TRUE(fileformat::SetAttachmentSetText(sets, id, "plain", nullptr));
    EXPECT_EQ(sets.Find(id)->commentaire, "plain");
    EXPECT_FALSE(fileformat::SetAttachmentSetText(sets, id + 1, "x", nullptr));

    // A text resource number stands for its text.
    vizadu::res::InstallProgramResources();
    const std::string resource = rc::LoadString(43086);
    ASSERT_FALSE(resource.empty());
    EXPECT_TRUE(fileformat::SetAttachmentSetText(sets, id, 43086, nullptr));
    EXPECT_EQ(sets.Find(id)->commentaire, resource);
    auto account = std::make_unique<Compte>();
    fileformat::SetCompteCommentaire(sets, *account, 43086);
    ASSERT_NE(sets.Find(account->attachmentSet), nullptr);
    EXPECT_EQ(sets.Find(account->attachmentSet)->commentaire.substr(0, 12), resource.substr(0, 12));
    fileformat::RemoveAttachmentRef(sets, account->attachmentSet);

    // Removing reference 0 changes nothing: the count stays at 1, the account's set having just
    // been removed and only id remaining.
    fileformat::RemoveAttachmentRef(sets, 0);
    EXPECT_EQ(sets.GetCount(), 1);
    fileformat::RemoveAttachmentRef(sets, id);
    EXPECT_EQ(sets.GetCount(), 0);
}

}  // namespace
