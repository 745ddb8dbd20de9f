// The auto-completion pop-up of the entry line: a small window right above the line that lists the
// completion texts matching what the user types in a field, keeps following while the user types,
// and writes the chosen text (or the account or cost-centre code it starts with) into the field.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace ui {
class ListBox;
}

namespace vizui {

inline constexpr int kCompletionTemplate = 1649;
inline constexpr int kCompletionList = 117;
inline constexpr int kCompletionNoMatch = 158;
inline constexpr int kCompletionIcon = 159;
inline constexpr int kEntryTextField = 105;   // the entry text: matched as words
inline constexpr int kCentreField = 129;      // the cost centre: its code is a centre name

// What the pop-up asks of the document and of the entry line that owns the field.
class CompletionHost {
public:
    virtual ~CompletionHost() = default;
    // The document's text size: 0, 1 or 2 for 8, 10 or 12 points.
    virtual int TextSize() const = 0;
    // The field takes a code (an account number or a cost-centre name) rather than the whole text.
    virtual bool IsCodeField(int fieldId) const = 0;
    virtual bool IsCentreName(const std::string& text) const = 0;
    virtual bool IsAccountNumber(const std::string& text) const = 0;
    // The document's text for string 40301, which stands for an account of its own.
    virtual std::string SpecialAccountText() const = 0;
    // Marks the completion busy while a Tab choice runs.
    virtual void SetCompletionBusy(bool busy) = 0;
    // The entry line's steps after a chosen text was written into the field (typed mark, account
    // change, field states).
    virtual void CompletionWritten(int fieldId) = 0;
};

class CIntelliSenseDlg : public ui::Dialog {
public:
    explicit CIntelliSenseDlg(CompletionHost& host, ui::Window* parent = nullptr);

    // The anchor (the field's rectangle moved up to the entry line's top, screen pixels) and whether
    // the pop-up takes its width (otherwise 500 pixels).
    void SetAnchor(const ui::Rect& anchor, bool takeAnchorWidth);
    void SetMunicipalMode(bool municipal) { municipal_ = municipal; }
    // Stores the field and the source and filters silently; true when something matches or the field
    // is empty.
    bool Refresh(int fieldId, ui::Window* owner, const std::vector<std::string>* source);
    void EnsureCreated();
    bool IsActive() const { return active_; }
    // Refills the list from the field's text; false when nothing matches.
    bool FilterList();
    // A key-down the entry line passes on first; true when consumed.
    bool HandleKey(int virtualKey);
    // Up, Down, Page Up and Page Down by `step` entries (0: a page).
    void MoveSelection(int virtualKey, int step);
    void ScrollList(int virtualKey, int lines);
    // A mouse, system-key or command message the application sees first: a press outside the list
    // (but not a left press in a client area), a system key or a command closes the pop-up. Answers
    // `result` unchanged.
    ui::LRESULT FilterMouseMessage(unsigned message, ui::Point screenPoint, ui::LRESULT result);
    void Close();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    ui::ListBox* List() const;
    bool NoMatch() const { return noMatch_; }
    // The code a chosen text stands for: its longest leading part (of at most 24 characters) that is a
    // known account, the special account text, or for the cost-centre field a centre name.
    std::string CodeOf(const std::string& text) const;

private:
    enum class Variant { Standard, Municipal, Text };
    void Fill(const std::string& typed, Variant variant);
    void ShowAll();
    void Position();
    int ItemHeight() const;
    int VisibleRows() const;
    ui::Window* Field() const;

    CompletionHost& host_;
    ui::Rect anchor_;
    bool takeAnchorWidth_ = false;
    ui::Window* owner_ = nullptr;
    int fieldId_ = 0;
    const std::vector<std::string>* source_ = nullptr;
    bool skipNextFilter_ = false;
    std::string lastFilterText_;
    bool noMatch_ = false;
    bool silent_ = false;
    bool active_ = false;
    bool municipal_ = false;
};

}  // namespace vizui
