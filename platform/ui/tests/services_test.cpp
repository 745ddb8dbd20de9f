// Scripted services record what was asked and refuse what was not expected; framework strings.
#include <gtest/gtest.h>

#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace ui {
namespace {

// Installs the scripted services and a message box caption; the destructor also resets the string
// loader and the caption, so no test leaks them into the next.
struct ServicesFixture : ::testing::Test {
    ScriptedServices services;
    ServicesFixture() {
        SetServices(&services);
        SetMessageBoxCaption("Vedrin");
    }
    ~ServicesFixture() override {
        SetServices(nullptr);
        SetStringLoader(nullptr);
        SetMessageBoxCaption("");
    }
};

// The one queued answer is consumed, and the request is recorded with its text, the fixture's
// caption and the type flags as passed.
TEST_F(ServicesFixture, MessageBoxAnswersAndRecordsTheRequest) {
    services.AnswerMessageBox(IDNO);
    EXPECT_EQ(AfxMessageBox("Supprimer le compte ?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(services.Calls().size(), 1u);
    const MessageBoxRequest& r = services.Calls()[0].messageBox;
    EXPECT_EQ(r.text, "Supprimer le compte ?");
    EXPECT_EQ(r.caption, "Vedrin");
    EXPECT_EQ(r.type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Each request uses up one answer.
    EXPECT_EQ(services.PendingAnswers(), 0u);
}

// A message box with no queued answer throws std::logic_error, as does an answer that is not among
// the box's buttons (IDYES to an OK-only box) and a file request with no file answer queued.
TEST_F(ServicesFixture, UnexpectedRequestsAndImpossibleAnswersFail) {
    EXPECT_THROW(AfxMessageBox("?"), std::logic_error);
    services.AnswerMessageBox(IDYES);
    EXPECT_THROW(AfxMessageBox("OK only", MB_OK), std::logic_error);
    FileDialogRequest open;
    EXPECT_THROW(services.ChooseFile(nullptr, open), std::logic_error);
}

// A message box by string id takes its text from the installed loader and uses the id as the help
// topic. Ids the loader does not know fall back to the framework's own strings, and an explicit
// help id of 0 replaces the default.
TEST_F(ServicesFixture, ByStringIdTheTextComesFromTheLoaderAndTheIdIsTheHelpTopic) {
    SetStringLoader([](unsigned id) -> std::optional<std::string> {
        if (id == 41001) return std::string("Le fichier est en lecture seule.");
        // Returning nullopt makes the text lookup go past the loader.
        return std::nullopt;
    });
    services.AnswerMessageBox(IDOK);
    services.AnswerMessageBox(IDOK);
    AfxMessageBox(41001u);
    AfxMessageBox(61713u, MB_OK, 0);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Le fichier est en lecture seule.");
    EXPECT_EQ(services.Calls()[0].messageBox.helpId, 41001u);
    EXPECT_EQ(services.Calls()[1].messageBox.text, "Tapez un nombre.") << "framework string behind the loader";
    EXPECT_EQ(services.Calls()[1].messageBox.helpId, 0u);
}

// Each chooser takes its queued answers in order, std::nullopt plays a cancelled dialog, and every
// request is recorded with its arguments.
TEST_F(ServicesFixture, ChoosersAnswerInOrderAndCancelIsEmpty) {
    services.AnswerFile(FileDialogResult{{"/home/u/compta.vdq"}, 0, true});
    services.AnswerFile(std::nullopt);
    services.AnswerFolder(std::string("/home/u/Sauvegardes"));
    services.AnswerColour(Rgb(1, 2, 3));
    FileDialogRequest open;
    open.filter = "Fichiers|*.vdq|Tous|*.*";
    open.mustExist = true;
    auto first = services.ChooseFile(nullptr, open);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->paths, std::vector<std::string>{"/home/u/compta.vdq"});
    EXPECT_TRUE(first->readOnly);
    EXPECT_FALSE(services.ChooseFile(nullptr, open).has_value());
    EXPECT_EQ(services.ChooseFolder(nullptr, {"Choisissez", "/home/u"}), "/home/u/Sauvegardes");
    EXPECT_EQ(services.ChooseColour(nullptr, {}), Rgb(1, 2, 3));
    // Two file requests, one folder request and one colour request, so index 2 is the folder
    // request.
    ASSERT_EQ(services.Calls().size(), 4u);
    EXPECT_EQ(services.Calls()[0].file.filter, "Fichiers|*.vdq|Tous|*.*");
    EXPECT_EQ(services.Calls()[2].folder.instruction, "Choisissez");
}

// One row: the type flags, the buttons MessageBoxButtons must list in order, and the id
// MessageBoxDefault must give for Enter.
struct ButtonsCase {
    const char* name;
    unsigned type;
    std::vector<int> buttons;
    int enter;
};

// Test names show the row, not its bytes.
void PrintTo(const ButtonsCase& row, std::ostream* os) { *os << row.name; }

class MessageBoxTypes : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(MessageBoxTypes, GiveButtonsAndDefault) {
    EXPECT_EQ(MessageBoxButtons(GetParam().type), GetParam().buttons);
    EXPECT_EQ(MessageBoxDefault(GetParam().type), GetParam().enter);
}

// The lambda turns each row's name into its test name; the last row shows that a default button
// number beyond the buttons falls back to the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxTypes,
    ::testing::Values(ButtonsCase{"ok", MB_OK, {IDOK}, IDOK},
                      ButtonsCase{"yes_no_default_no", MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
                      ButtonsCase{"yes_no_cancel_third", MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
                      ButtonsCase{"retry_cancel", MB_RETRYCANCEL | MB_ICONWARNING, {IDRETRY, IDCANCEL}, IDRETRY},
                      ButtonsCase{"default_beyond_buttons_is_first", MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

// Each %n is replaced by the n-th argument, a number with no argument gives empty text, and a %
// not followed by a digit is kept, as "100%" shows.
TEST(MessageText, ReplacesNumberedArguments) {
    EXPECT_EQ(FormatMessageText("Tapez un nombre entier compris entre %1 et %2.", {"1", "12"}),
              "Tapez un nombre entier compris entre 1 et 12.");
    EXPECT_EQ(FormatMessageText("%2/%1 %3 100%", {"a", "b"}), "b/a  100%");
}

}  // namespace
}  // namespace ui
