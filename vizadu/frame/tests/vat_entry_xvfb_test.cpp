// The real program on a real X server (Xvfb), typed into from outside (xdotool): in books that use VAT
// codes, an expense typed on the debit with a VAT code chosen in the entry line's VAT panel (Tab into
// the code list, Down) is stored with Enter as its net, VAT and gross lines, saved with Ctrl+S, and the
// file read back holds the VAT line on the code's account.
#include <gtest/gtest.h>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class VatEntryXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("1170");
        Add("4000", kCatCharge);
        doc.Options().options |= OptionsFichier::kTVACodes;
        auto* code = new CTVACode;
        code->SetName("V80");
        code->taux = 8.0f;
        code->compte = "1170";
        ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
        SaveBooks("SaisieTVA.vdq");
    }
};

TEST_F(VatEntryXvfb, ExpenseWithAVatCodeIsStoredWithItsVatLine)
{
    {
        // The code is in the books as they are read back.
        CVedrinDoc read;
        ASSERT_TRUE(vapp::OpenBooks(read, books, vapp::ProgramMode{}));
        ASSERT_NE(read.Listes().codesTVA.GetById(1), nullptr);
    }
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The user clicks into the date field of the entry line (the line with its VAT panel is one row
    // higher than the plain line), types the entry, tabs from the amount into the code list and takes
    // its first code with Down, then stores with Enter.
    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin",
                                       "windowfocus", "--sync", "%1", "sleep", "1",
                                       "mousemove", "--window", "%1", "30", "637", "click", "1",
                                       "key", "--delay", "40", "Home", "shift+End"};
    for (const auto& [text, next] : std::vector<std::pair<std::string, std::string>>{
             {"14.03.26", "Tab"}, {"4000", "Tab"}, {"1000", "Tab"}, {"", "Tab"}, {"Fournitures", "Tab"}, {"250.00", "Tab"},
             {"", "Down"}}) {
        for (const std::string& key : KeysOf(text)) typing.push_back(key);
        typing.push_back(next);
    }
    const std::string typed = Xdotool(display, typing);

    // For the eye: the panel marks "Débit" and shows net, gross and VAT of the code.
    Grab("vedrin32_vat_panel_xvfb.png");
    Xdotool(display, {"key", "Return"});
    Grab("vedrin32_vat_entry_stored_xvfb.png");
    Xdotool(display, {"key", "ctrl+s"});
    EXPECT_EQ(typed, "");

    std::vector<Ecriture> saved = WaitForEntries(3);
    EXPECT_TRUE(CloseFromFileMenu(display, program));

    saved = EntriesOnDisk();
    ASSERT_EQ(saved.size(), 3u) << "net, VAT and gross lines";
    Montant vat = 0, gross = 0;
    for (const Ecriture& e : saved) {
        EXPECT_EQ(e.vatCode, 1);
        if (std::string(e.debitAccount) == "1170") vat = e.amount;
        if (std::string(e.creditAccount) == "1000") gross = e.amount;
    }
    EXPECT_EQ(vat, 2000);
    EXPECT_EQ(gross, 27000);
}

}  // namespace
