/*
 * Runs the VAT entry check against a recording host, through a table of cases. Each case first
 * sets the document's VAT-codes and net-tax-rate options. The host then returns the case's four
 * problem counts and its dialog answers. Afterwards the test compares the check's result, the
 * number of entry checks, dialogs and markings, the messages shown and whether the document became
 * modified.
 */
#include "vizadu/document/vat/check.h"

#include <gtest/gtest.h>

#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

// Records what the check asked for; the dialog turns the blocked-entries option to its own choice.
class Hote : public VerifTVAEcrituresHote {
public:
    // Problem counts handed back to the check; in the cases, all four zero means nothing is found.
    std::array<int, 4> counts{};
    bool dialogSansBloquees = false;
    bool dialogMarque = false;
    int dialogs = 0;
    int marks = 0;
    int checks = 0;
    std::vector<int> messages;

    std::array<int, 4> VerifieEcritures() override {
        ++checks;
        return counts;
    }
    // Writes the dialog's blocked-entries choice into the caller's option. When that choice
    // differs from the caller's false, the document ends up modified, as in "problems, option
    // changed".
    bool Avertissement(const std::array<int, 4>&, bool& sansBloquees) override {
        ++dialogs;
        sansBloquees = dialogSansBloquees;
        return dialogMarque;
    }
    void MarqueEcrituresEnErreur() override { ++marks; }
    void Information(int messageId) override { messages.push_back(messageId); }
};

TEST(VatEntryCheck, DialogMessagesAndModifiedFlag) {
    struct Case {
        const char* name;
        bool codesMode, netTax;
        std::array<int, 4> counts;
        bool verbose, dialogSansBloquees, dialogMarque;
        bool found;
        int checks, dialogs, marks;
        std::vector<int> messages;
        bool modified;
    };
    // Without VAT-codes mode, or with the net-tax-rate method, the check never asks for entries
    // (checks 0), whatever the counts are.
    const Case cases[] = {
        {"clean, command", true, false, {0, 0, 0, 0}, true, false, false, false, 1, 0, 0, {IDS_NO_VAT_PROBLEM}, false},
        {"clean, silent", true, false, {0, 0, 0, 0}, false, false, false, false, 1, 0, 0, {}, false},
        {"problems, marked", true, false, {0, 0, 2, 0}, false, false, true, true, 1, 1, 1, {}, false},
        {"problems, option changed", true, false, {1, 0, 0, 0}, true, true, false, true, 1, 1, 0, {}, true},
        {"not in VAT-codes mode", false, false, {1, 1, 1, 1}, true, false, false, false, 0, 0, 0, {}, false},
        {"net-tax-rate method", true, true, {1, 1, 1, 1}, true, false, false, false, 0, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        CVedrinDoc doc;
        if (c.codesMode)
            doc.Options().options |= OptionsFichier::kTVACodes;
        else
            doc.Options().options &= ~OptionsFichier::kTVACodes;
        if (c.netTax) doc.Options().options |= OptionsFichier::kMethodeTauxNet;
        Hote hote;
        hote.counts = c.counts;
        hote.dialogSansBloquees = c.dialogSansBloquees;
        hote.dialogMarque = c.dialogMarque;
        // Starts false, so a dialog answer of true is a change of the option.
        bool sansBloquees = false;
        EXPECT_EQ(CheckTVAEcritures(doc, sansBloquees, hote, c.verbose), c.found) << c.name;
        EXPECT_EQ(hote.checks, c.checks) << c.name;
        EXPECT_EQ(hote.dialogs, c.dialogs) << c.name;
        EXPECT_EQ(hote.marks, c.marks) << c.name;
        EXPECT_EQ(hote.messages, c.messages) << c.name;
        EXPECT_EQ(doc.IsModified(), c.modified) << c.name;
    }
}

}  // namespace
