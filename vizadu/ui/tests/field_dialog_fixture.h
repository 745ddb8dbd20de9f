// A modeless dialog of parsed fields for the field tests, with every WM_COMMAND its fields send logged.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "vizadu/ui/parsed_edit.h"

namespace vizui::testing {

// Provides the fixture for parsed-field tests. LoggedFieldDialog is a modeless FieldDialog with
// two edit fields and an OK button, and it logs each WM_COMMAND as an (id, code) pair, leaving out
// only EN_CHANGE notices that FieldDialog handled. FieldTest creates the dialog in SetUp and
// destroys it in TearDown. Field subclasses one edit into a CParsedEdit of a given kind, and Type
// and Key feed it characters and key presses as messages. Tests read the log through Count and can
// watch raw messages through onMessage.
inline constexpr int kFirstField = 1001;
inline constexpr int kSecondField = 1002;

class LoggedFieldDialog : public FieldDialog {
public:
    LoggedFieldDialog() : FieldDialog(Template()) {}
    std::vector<std::pair<int, int>> commands;  // (id, code)
    std::function<void(unsigned, ui::WPARAM, ui::LPARAM)> onMessage;  // every message the dialog gets

    static rc::DialogTemplate Template() {
        rc::DialogTemplate t = ui::build::Template("Champs", 200, 60);
        t.controls = {ui::build::EditText(kFirstField, 10, 10, 80, 12, ui::WS_TABSTOP),
                      ui::build::EditText(kSecondField, 10, 30, 80, 12, ui::WS_TABSTOP),
                      ui::build::DefPushButton(ui::IDOK, "OK", 140, 40, 50, 14)};
        return t;
    }
    int Count(int id, int code) const {
        int n = 0;
        for (const auto& c : commands) n += c.first == id && c.second == code ? 1 : 0;
        return n;
    }

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        // The hook sees each message before FieldDialog does, including messages the base then
        // handles.
        if (onMessage) onMessage(message, wParam, lParam);
        return FieldDialog::WindowProc(message, wParam, lParam);
    }
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override {
        // Only an EN_CHANGE that FieldDialog handled is left out. Every other command, handled or
        // not, is logged and reported as handled.
        if (FieldDialog::OnCommand(wParam, lParam) && ui::HighWord(wParam) == ui::EN_CHANGE) return true;
        commands.emplace_back(ui::LowWord(wParam), ui::HighWord(wParam));
        return true;
    }
};

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    void TearDown() override { dialog.DestroyWindow(); }
    // The id defaults to the first edit field.
    CParsedEdit* Field(int kind, int id = kFirstField) { return SubclassField(id, dialog, kind); }
    // Each char goes through unsigned char, so bytes above 127 reach the field as 128..255 instead
    // of negative values.
    static void Type(CParsedEdit* field, std::string_view chars) {
        for (char c : chars) field->SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
    }
    static void Key(CParsedEdit* field, int key, int times = 1) {
        for (int i = 0; i < times; ++i) field->SendMessage(ui::WM_KEYDOWN, static_cast<ui::WPARAM>(key));
    }

    // Declared before the dialog, so the driver is made first and destroyed after the dialog.
    ui::HeadlessDriver driver;
    LoggedFieldDialog dialog;
};

}  // namespace vizui::testing
