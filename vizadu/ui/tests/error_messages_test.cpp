// Error numbers: which are shown, which only traced, and the fallback texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui::testing {
namespace {

rc::Tables Strings(bool withFallback) {
    rc::Tables t;
    t.strings = {{41001, "Date invalide."},
                 {41340, "Le nouveau taux ne peut pas \xEAtre utilis\xE9 avant le %s."}};
    if (withFallback) t.strings[41200] = "Erreur avec VEDRIN.";
    return t;
}

class ErrorDialogTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        setenv("XDG_DATA_HOME", Path("").c_str(), 1);
        setenv("HOME", Path("").c_str(), 1);
        SetDiagnosticsFolder("Corvant", "Vedrin32");
        ASSERT_NE(OpenTraceFile(1), nullptr);
        ui::SetServices(&services);
        SetErrorPlaceholder("");
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        CloseTraceFile();
        TempFolderTest::TearDown();
    }
    std::string Trace() const {
        std::ifstream in(GetTraceFileName(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    ui::ScriptedServices services;
};

TEST_F(ErrorDialogTest, ShowsTextsOfStringIdsAndTracesSmallNumbersOnly) {
    struct Case {
        const char* name;
        unsigned error;
        bool withFallback;
        int information;
        const char* shown;  // null: no box
        bool traced;
    } cases[] = {
        {"success", 0, true, 0, nullptr, false},
        {"internal_code", 5, true, 0, nullptr, true},
        {"boundary_nine", 9, true, 0, nullptr, true},
        {"string_id", 41001, true, 0, "Date invalide.", true},
        {"information_icon", 41001, true, 1, "Date invalide.", true},
        {"no_text", 41999, true, 0, "Erreur avec VEDRIN.", true},
        {"no_text_no_fallback", 41999, false, 0, "Error !", true},
        {"placeholder_empty", 41340, true, 0, "Le nouveau taux ne peut pas \xEAtre utilis\xE9 avant le .", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static rc::Tables tables;
        tables = Strings(c.withFallback);
        rc::SetProgramModule(tables);
        const std::size_t calls = services.Calls().size();
        const std::size_t traceBefore = Trace().size();
        if (c.shown != nullptr) services.AnswerMessageBox(ui::IDOK);
        ErrorDialog(c.error, c.information);
        const std::string traced = Trace().substr(traceBefore);
        EXPECT_EQ(traced.find("ErrorDialog(): error = " + std::to_string(c.error)) != std::string::npos, c.traced) << traced;
        ASSERT_EQ(services.Calls().size(), calls + (c.shown != nullptr ? 1 : 0));
        if (c.shown == nullptr) continue;
        const ui::MessageBoxRequest& box = services.Calls().back().messageBox;
        EXPECT_EQ(box.text, c.shown);
        EXPECT_EQ(box.type, c.information != 0 ? ui::MB_OK | ui::MB_ICONINFORMATION : ui::MB_OK);
        EXPECT_EQ(box.helpId, 0u);
    }
}

TEST_F(ErrorDialogTest, PlaceholderFillsMessage41340AsPlainText) {
    static const rc::Tables tables = Strings(true);
    rc::SetProgramModule(tables);
    SetErrorPlaceholder("01.07.2024 %d%n");
    EXPECT_EQ(GetErrorText(kErrorVatRateDay), "Le nouveau taux ne peut pas \xEAtre utilis\xE9 avant le 01.07.2024 %d%n.");
    EXPECT_EQ(GetErrorText(41001), "Date invalide.");
}

}  // namespace
}  // namespace vizui::testing
