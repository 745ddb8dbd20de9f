// The real program on a real X server (Xvfb), typed into from outside (xdotool): books that keep the
// VAT on the accounts show the journal's entry line with the entry types; the user types an entry,
// clicks "Facture", goes on in the amount and stores with Enter; Ctrl+S saves and the file read back
// holds the entry with its values. Above the fields, the debit account's rectangle shows its title once
// the account is typed.
#include <gtest/gtest.h>

#include "vizadu/document/core/parts.h"
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class EntryTypesXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    // Dark pixels in the upper half of the debit account's rectangle, where its title goes.
    static int DarkInDebitTitle()
    {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        int dark = 0;
        for (int y = 591; y < 600; ++y)
            for (int x = 4; x < 115; ++x) dark += qGray(screen.pixel(x, y)) < 110;
        return dark;
    }
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("4000", kCatCharge)->SetTitreLangue(0, "Achats de marchandises");
        doc.Options().options = (doc.Options().options | OptionsFichier::kTVAComptes) & ~OptionsFichier::kTVACodes;
        SaveBooks("SaisieTypes.vdq");
    }
};

TEST_F(EntryTypesXvfb, InvoiceTypedWithTheFactureButtonIsSavedAndReadBack)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The journal opens with the focus in the entry line's date: the user types over it, then the
    // accounts, the text and the amount.
    const std::vector<std::string> focus = {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                            "windowfocus", "--sync", "%1", "sleep", "1"};
    EXPECT_EQ(Xdotool(display, focus), "");
    EXPECT_EQ(DarkInDebitTitle(), 0) << "a title shows while the debit field is empty";
    std::vector<std::string> typing = focus;
    typing.insert(typing.end(), {"key", "--delay", "40"});
    for (const auto& [text, next] : std::vector<std::pair<std::string, std::string>>{
             {"14.03.26", "Tab"}, {"4000", "Tab"}, {"1000", "Tab"}, {"", "Tab"}, {"Fournitures", "Tab"}, {"250.00", ""}}) {
        for (const std::string& key : KeysOf(text)) typing.push_back(key);
        if (!next.empty()) typing.push_back(next);
    }
    // "Facture" in the row of entry types, under the fields; the typing goes on in the amount.
    typing.insert(typing.end(), {"mousemove", "--window", "%1", "112", "653", "click", "1", "sleep", "0.3"});
    EXPECT_EQ(Xdotool(display, typing), "");
    // For the eye: the row of types framed, "Facture" chosen, net and gross beside it.
    Grab("vedrin32_entry_types_xvfb.png");
    // The radio that is on shows its dot: "Facture" now, "Normal" no more.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_LT(qGray(screen.pixel(112, 653)), 110) << "Facture is not chosen";
    EXPECT_GT(qGray(screen.pixel(32, 653)), 110) << "Normal is still chosen";
    EXPECT_GT(DarkInDebitTitle(), 30) << "the debit account's title does not show";
    EXPECT_EQ(Xdotool(display, {"key", "Return"}), "");
    Grab("vedrin32_entry_types_stored_xvfb.png");
    EXPECT_EQ(Xdotool(display, {"key", "ctrl+s"}), "");

    WaitForEntries(1);
    EXPECT_TRUE(CloseFromFileMenu(display, program));

    const std::vector<Ecriture> saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 1u) << "the typed entry is not in the file";
    EXPECT_EQ(saved[0].date, docfiletest::Day(2026, 3, 14));
    EXPECT_STREQ(saved[0].debitAccount, "4000");
    EXPECT_STREQ(saved[0].creditAccount, "1000");
    EXPECT_STREQ(saved[0].text, "Fournitures");
    EXPECT_EQ(saved[0].amount, 25000);
}

}  // namespace
