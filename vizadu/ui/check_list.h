// Three small control helpers: a check list in which typing jumps to the next entry beginning with the
// typed letters, an edit control that can be written without its owner taking it for typing, and a
// read-only field showing one account of the document with its chooser button beside it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"

namespace ui {
class Dialog;
}

namespace vizui {

inline constexpr std::uint32_t kTypeAheadPause = 1501;  // ms after which typing starts a new prefix

class CCheckListBoxEx : public ui::ListBox {
public:
    CCheckListBoxEx() { ModifyStyle(0, ui::LBS_NOTIFY); }
    // First item from `first` whose text (folded, leading blanks skipped) begins with the prefix; -1.
    int FindPrefix(int first, const std::string& prefix) const;
    int GetCheck(int index) const;
    void SetCheck(int index, int state);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void OnKeyDown(int key);

    std::uint32_t lastTyped_ = 0;
    std::string prefix_;
    std::map<int, int> checks_;  // by index
};

class CModEdit : public ui::Edit {
public:
    void SetTextSilent(std::string_view text);
    bool IsSettingText() const { return settingText_; }

private:
    bool settingText_ = false;
};

// What the account field asks of the document.
class AccountDirectory {
public:
    virtual ~AccountDirectory() = default;
    // The document's designation of the account (number and title, no currency), or none when the
    // number is unknown.
    virtual std::optional<std::string> Designation(const std::string& number) const = 0;
};

class CCompteField {
public:
    // Makes the edit read-only and puts a following button right beside it on the same line.
    void Init(ui::Dialog& dialog, int editId, const AccountDirectory& document);
    // Shows the account of that number; an unknown number empties the field.
    void SetNumero(const std::string& number);
    const std::string& GetNumero() const { return number_; }

private:
    ui::Edit* Edit() const;

    ui::Dialog* dialog_ = nullptr;
    int editId_ = 0;
    const AccountDirectory* document_ = nullptr;
    std::string number_;
};

}  // namespace vizui
