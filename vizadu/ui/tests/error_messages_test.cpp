// Error numbers: which are shown, which only traced, and the fallback texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui::testing {
namespace {

// A table without texts, not even the fallback: the last resort of a number without text.
const rc::Tables& NoTexts() {
    // Static, so the returned reference stays valid for as long as it is used.
    static const rc::Tables tables;
    return tables;
}

class ErrorDialogTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // HOME and XDG_DATA_HOME point at the temporary folder, so the diagnostics folder and the
        // trace file opened below are made inside it.
        setenv("XDG_DATA_HOME", Path("").c_str(), 1);
        setenv("HOME", Path("").c_str(), 1);
        SetDiagnosticsFolder("Corvant", "Vedrin32");
        ASSERT_NE(OpenTraceFile(1), nullptr);
        ui::SetServices(&services);
        // The placeholder is emptied, so message 41340 shows its fixed text around an empty gap.
        SetErrorPlaceholder("");
        vizadu::res::InstallProgramResources();
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        CloseTraceFile();
        TempFolderTest::TearDown();
    }
    // Reads the whole trace file as bytes; callers compare only the part added after the size they
    // took before.
    std::string Trace() const {
        std::ifstream in(GetTraceFileName(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    ui::ScriptedServices services;
};

// Zero is neither traced nor shown, and 5 and 9 are only traced. Every listed id from 41001 up is
// traced and shown in an OK box, with the information icon when the second argument is non-zero.
// An id without text shows the program's fallback text, and with an empty table the built-in last
// resort.
TEST_F(ErrorDialogTest, ShowsTextsOfStringIdsAndTracesSmallNumbersOnly) {
    struct Case {
        const char* name;
        unsigned error;
        bool programTable;
        int information;
        const char* shown;  // null: no box
        bool traced;
    } cases[] = {
        {"success", 0, true, 0, nullptr, false},
        {"internal_code", 5, true, 0, nullptr, true},
        {"boundary_nine", 9, true, 0, nullptr, true},
        {"string_id", 41001, true, 0, "La date est incorrecte.", true},
        {"information_icon", 41001, true, 1, "La date est incorrecte.", true},
        {"refused_posting", 41036, true, 0,
         "Le compte au cr\xE9" "dit ne peut pas \xEAtre utilis\xE9 pour\npasser une \xE9" "criture, car il s'agit d'un "
         "compte utilis\xE9\npour le bouclement.\n\nAvec la commande Options-D\xE9" "finitions, onglet\nEcritures vous "
         "pouvez autoriser de telles\n\xE9" "critures", true},
        {"no_text", 41999, true, 0, "Erreur avec VEDRIN.", true},
        {"no_text_no_fallback", 41999, false, 0, "Error !", true},
        {"placeholder_empty", 41340, true, 0,
         "Le nouveau taux de TVA ne peut pas \xEAtre utilis\xE9\navant le .\n\nVoyez la commande Options-Codes TVA.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.programTable)
            vizadu::res::InstallProgramResources();
        else
            rc::SetProgramModule(NoTexts());
        // The call count and trace size are taken before each case, so each check sees only what
        // ErrorDialog added.
        const std::size_t calls = services.Calls().size();
        const std::size_t traceBefore = Trace().size();
        // An OK answer is queued only when a box is expected, and the call count checked below
        // shows whether one was shown.
        if (c.shown != nullptr) services.AnswerMessageBox(ui::IDOK);
        ErrorDialog(c.error, c.information);
        const std::string traced = Trace().substr(traceBefore);
        EXPECT_EQ(traced.find("ErrorDialog(): error = " + std::to_string(c.error)) != std::string::npos, c.traced) << traced;
        // ASSERT, so the back() read below happens only when exactly one box was added.
        ASSERT_EQ(services.Calls().size(), calls + (c.shown != nullptr ? 1 : 0));
        if (c.shown == nullptr) continue;
        const ui::MessageBoxRequest& box = services.Calls().back().messageBox;
        EXPECT_EQ(box.text, c.shown);
        EXPECT_EQ(box.type, c.information != 0 ? ui::MB_OK | ui::MB_ICONINFORMATION : ui::MB_OK);
        // No case gives a help id, so every box has help id 0.
        EXPECT_EQ(box.helpId, 0u);
    }
}

// The placeholder goes into message 41340 as plain text: its percent signs stay as written and are
// not read as format codes. Other messages are left as they are.
TEST_F(ErrorDialogTest, PlaceholderFillsMessage41340AsPlainText) {
    SetErrorPlaceholder("01.07.2024 %d%n");
    EXPECT_EQ(GetErrorText(IDS_VAT_RATE_DAY),
              "Le nouveau taux de TVA ne peut pas \xEAtre utilis\xE9\navant le 01.07.2024 %d%n.\n\nVoyez la commande Options-Codes TVA.");
    EXPECT_EQ(GetErrorText(41001), "La date est incorrecte.");
}

}  // namespace
}  // namespace vizui::testing
