// The real program on a real X server (Xvfb), typed into from outside (xdotool): F2 in the debit field
// opens "Trouver un compte", the title typed there finds the account and Enter writes its number into
// the field; Ctrl+B on a credit number that names no account opens "Création d'un nouveau compte",
// whose OK creates it. The entry stored with Enter and saved with Ctrl+S holds both accounts, and the
// file read back holds the new account.
#include <gtest/gtest.h>

#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class FieldHelpXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("4000", kCatCharge)->SetTitreLangue(0, "Achats");
        SaveBooks("SaisieAideF2.vdq");
    }
    // Waits for a dialog of that title, or for the program's window, and gives it the keyboard (there is
    // no window manager). The keys go in a run of their own: after a search xdotool aims its keys at the
    // window found, and once a key has moved the focus to a new window it sends that key's release as
    // a synthetic event, which the server's keyboard never sees: the key stays down and repeats.
    static std::vector<std::string> IntoDialog(const std::string& title)
    {
        return {"search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync", "%1", "sleep", "0.5"};
    }
    static std::vector<std::string> IntoProgram()
    {
        return {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync", "%1", "sleep", "0.5"};
    }
    static void Append(std::vector<std::string>& steps, std::vector<std::string> more)
    {
        steps.insert(steps.end(), more.begin(), more.end());
    }
};

TEST_F(FieldHelpXvfb, F2FindsTheDebitAndCtrlBCreatesTheCredit)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The journal opens with the focus in the entry line's date, its text selected.
    EXPECT_EQ(Xdotool(display, IntoProgram()), "");
    std::vector<std::string> typing = {"sleep", "0.5", "key", "--delay", "40"};
    Append(typing, KeysOf("14.03.26"));
    Append(typing, {"Tab", "F2"});
    EXPECT_EQ(Xdotool(display, typing), "");
    EXPECT_EQ(Xdotool(display, IntoDialog("Trouver un compte")), "") << "the finder did not open";
    typing = {"key", "--delay", "40"};
    Append(typing, KeysOf("achats"));
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_account_finder_xvfb.png");
    Xdotool(display, {"key", "Return"});

    // The focus moved on to the credit: a number of no account, then Ctrl+B. The dialog opens while
    // Ctrl+B is being handled, with the focus in the title: what is typed there is the title alone.
    EXPECT_EQ(Xdotool(display, IntoProgram()), "");
    typing = {"key", "--delay", "40"};
    Append(typing, KeysOf("1010"));
    Append(typing, {"ctrl+b"});
    EXPECT_EQ(Xdotool(display, typing), "");
    EXPECT_EQ(Xdotool(display, IntoDialog("nouveau compte")), "") << "the new-account dialog did not open";
    typing = {"sleep", "1", "key", "--delay", "40"};
    Append(typing, KeysOf("Poste"));
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_new_account_xvfb.png");
    Xdotool(display, {"key", "Return"});

    // The focus is on the piece number now: the label, the amount, Enter, then Ctrl+S.
    EXPECT_EQ(Xdotool(display, IntoProgram()), "");
    typing = {"key", "--delay", "40", "Tab"};
    Append(typing, KeysOf("Essai"));
    typing.push_back("Tab");
    Append(typing, KeysOf("12.00"));
    typing.push_back("Return");
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_picked_entry_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});

    WaitForEntries(1);
    EXPECT_TRUE(CloseFromFileMenu(display, program));

    const std::vector<Ecriture> saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 1u) << "the typed entry is not in the file";
    EXPECT_STREQ(saved[0].debitAccount, "4000");
    EXPECT_STREQ(saved[0].creditAccount, "1010");
    EXPECT_EQ(saved[0].amount, 1200);
    CVedrinDoc read;
    ASSERT_TRUE(vapp::OpenBooks(read, books, vapp::ProgramMode{}));
    Compte* created = CompteMapGet(read.GetVizadu(), "1010");
    ASSERT_NE(created, nullptr) << "the new account is not in the file";
    EXPECT_EQ(read.GetCompteTitre(*created), "Poste");
}

}  // namespace
