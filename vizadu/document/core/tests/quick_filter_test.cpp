/*
 * Tests the quick-filter callbacks that a CVedrinDoc installs as the program-wide account and
 * entry filters. Each callback answers 0 to keep a row, 1 to leave it out, and 2 to stop filtering
 * because a key press is waiting for the search bar. Push, Queue and Left drive the UI input queue
 * aimed at one shared search-bar window, so each case can place messages before a call and read
 * back what is left after it. The fixture installs the callbacks with a fixed search text and
 * fixed predicates. TearDown clears the callbacks and the queue so later tests start empty. The
 * last test checks that the callbacks are removed along with the document that installed them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// The search bar's edit field, where the keys are typed.
ui::Window& SearchBar()
{
    // A function-local static gives every test the same window address to aim input at.
    static ui::Window bar;
    return bar;
}

void Push(unsigned message)
{
    ui::InputMessage input;
    input.target = &SearchBar();
    input.message = message;
    input.key = 'A';
    ui::QueueInput(input);
}

void Queue(std::initializer_list<unsigned> messages)
{
    // Drains whatever is still queued first, so only the messages given here are pending.
    while (ui::TakeInput()) {}
    for (unsigned m : messages) Push(m);
}

std::vector<unsigned> Left()
{
    std::vector<unsigned> left;
    while (auto m = ui::TakeInput()) left.push_back(m->message);
    return left;
}

class FiltreRapideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The filter must be active with a non-empty text for rows to be refused at all; the last
        // two cases turn each of these off.
        doc.SetRapidActive(true);
        doc.FiltreRapide().texte = "caisse";
        // Only accounts and entries whose text holds the search text pass.
        doc.FiltreRapide().comptePlan = [](const Compte& c) { return std::string(c.titles[0]) == "caisse"; };
        // Balance accounts use the same test as chart accounts.
        doc.FiltreRapide().compteBilan = doc.FiltreRapide().comptePlan;
        // Every entry is refused, so the entry test sees only answers 1 and 2.
        doc.FiltreRapide().ecriture = [](const Ecriture&) { return false; };
        doc.InstalleFiltreCallbacks();
        // refuse, titled "banque", fails the predicate, and garde, titled "caisse", passes it.
        refuse.Clear();
        std::strcpy(refuse.titles[0], "banque");
        garde.Clear();
        std::strcpy(garde.titles[0], "caisse");
    }
    void TearDown() override
    {
        // Clears the global callbacks so a later test does not see this document's filters.
        CVedrinDoc::ClearFiltreCallbacks();
        Queue({});
    }
    CVedrinDoc doc;
    Compte refuse{}, garde{};
};

TEST_F(FiltreRapideTest, AccountRowsAndTheKeysTyped)
{
    // Installing sets the global account filter to the document's static callback.
    EXPECT_EQ(vedrin_filtre_comptes(), &CVedrinDoc::FiltreRapideCompteCallback);
    // A passing row answers 0 and leaves the queue alone. In kind 2 a key-up ahead of a key down
    // is removed and the row is still refused with 1. In kinds 23, 14 and 4 waiting input answers
    // 2, and the messages stay queued in their order. Kind 3 keeps every account, and an inactive
    // filter or an empty text keeps the row.
    const struct {
        const char* name;
        int kind;
        bool active;
        const char* text;
        const Compte* row;
        std::vector<unsigned> queued, left;
        int answer;
    } cases[] = {
        {"refused, nothing typed", 1, true, "caisse", &refuse, {}, {}, 1},
        {"passes", 1, true, "caisse", &garde, {ui::WM_KEYDOWN}, {ui::WM_KEYDOWN}, 0},
        {"key-up taken out", 2, true, "caisse", &refuse, {ui::WM_KEYUP, ui::WM_KEYDOWN}, {ui::WM_KEYDOWN}, 1},
        {"key down stops", 23, true, "caisse", &refuse, {ui::WM_KEYDOWN}, {ui::WM_KEYDOWN}, 2},
        {"a character alone stops", 14, true, "caisse", &refuse, {ui::WM_CHAR}, {ui::WM_CHAR}, 2},
        {"mouse before the key stays in order", 4, true, "caisse", &refuse,
         {ui::WM_LBUTTONDOWN, ui::WM_KEYDOWN}, {ui::WM_LBUTTONDOWN, ui::WM_KEYDOWN}, 2},
        {"extract keeps accounts", 3, true, "caisse", &refuse, {}, {}, 0},
        {"filter inactive", 1, false, "caisse", &refuse, {}, {}, 0},
        {"empty search text", 1, true, "", &refuse, {}, {}, 0},
    };
    for (const auto& c : cases) {
        doc.SetPresentationKind(c.kind);
        doc.SetRapidActive(c.active);
        doc.FiltreRapide().texte = c.text;
        // Each case empties the queue before pushing its own messages, so cases do not affect one
        // another.
        Queue({});
        for (unsigned m : c.queued) Push(m);
        EXPECT_EQ(CVedrinDoc::FiltreRapideCompteCallback(c.row), c.answer) << c.name;
        EXPECT_EQ(Left(), c.left) << c.name;
    }
}

// The entry callback checks the queue only once in 32 refusals. Over exactly 32 calls a waiting
// key down therefore gives one answer 2 and 31 answers 1.
TEST_F(FiltreRapideTest, EntryRowsLookAtTheQueueEvery32ndRefusal)
{
    Ecriture e{};
    e.Clear();
    const struct {
        const char* name;
        unsigned queued;
        int stops;          // answers 2 among 32 refusals
        std::size_t left;   // messages left queued afterwards
    } cases[] = {
        {"key down stops once", ui::WM_KEYDOWN, 1, 1},
        {"a character alone does not stop", ui::WM_CHAR, 0, 1},
        {"key-up taken out", ui::WM_KEYUP, 0, 0},
    };
    // Kinds 0, 3 and 16 all run entries through the filter and behave the same way.
    for (int kind : {0, 3, 16}) {
        doc.SetPresentationKind(kind);
        for (const auto& c : cases) {
            // Queue clears the queue and then pushes the single message of the case.
            Queue({c.queued});
            int stops = 0, outs = 0;
            for (int i = 0; i < 32; ++i) {
                const int answer = CVedrinDoc::FiltreRapideEcritureCallback(&e);
                stops += answer == 2;
                outs += answer == 1;
            }
            EXPECT_EQ(stops, c.stops) << c.name << " kind " << kind;
            EXPECT_EQ(outs, 32 - c.stops) << c.name << " kind " << kind;
            // A key down or a character is left in the queue after the checks, while a key-up is
            // removed from it.
            EXPECT_EQ(ui::PendingInputCount(), c.left) << c.name << " kind " << kind;
        }
    }
    doc.SetPresentationKind(1);   // entries are tested in the journal kinds only
    EXPECT_EQ(CVedrinDoc::FiltreRapideEcritureCallback(&e), 0);
    doc.SetPresentationKind(0);
    // With an empty search text the entry is kept even in a journal kind.
    doc.FiltreRapide().texte.clear();
    EXPECT_EQ(CVedrinDoc::FiltreRapideEcritureCallback(&e), 0);

    // Clearing resets both global filters to null.
    CVedrinDoc::ClearFiltreCallbacks();
    EXPECT_EQ(vedrin_filtre_ecritures(), nullptr);
    EXPECT_EQ(vedrin_filtre_comptes(), nullptr);
}

}  // namespace

// Destroying the document that installed the callbacks resets both globals to null. Calling
// RelacheFiltreCallbacks on another document leaves them in place.
TEST(FiltreRapideLifetime, TheCallbacksGoWithTheirDocument)
{
    CVedrinDoc other;
    {
        CVedrinDoc doc;
        doc.InstalleFiltreCallbacks();
        other.RelacheFiltreCallbacks();  // another document's release leaves them
        EXPECT_EQ(vedrin_filtre_comptes(), &CVedrinDoc::FiltreRapideCompteCallback);
    }
    EXPECT_EQ(vedrin_filtre_comptes(), nullptr);
    EXPECT_EQ(vedrin_filtre_ecritures(), nullptr);
}
