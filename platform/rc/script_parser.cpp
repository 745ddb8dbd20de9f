// Parser of resource statements. Each statement is read into the record of resources.h; styles start
// from the defaults a control statement implies, to which "a | b" adds bits and "NOT a" removes them.
#include "platform/rc/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <set>
#include <strings.h>

#include "platform/rc/script_error.h"
#include "platform/rc/script_text.h"

namespace rc::detail {
namespace {

// Resolves a name met inside an expression to one of the constants of styles.h or to IDC_STATIC.
// It returns false for every other name and leaves value as it was. The match is exact and
// case-sensitive, unlike statement keywords, which IsKeyword compares without case.
bool LookupBuiltin(const std::string& name, std::int64_t& value, const void*)
{
    // Built on first use and kept for the rest of the run. Values are widened to int64, so
    // unsigned ones such as WS_POPUP (0x80000000) stay positive there, while IDC_STATIC is stored
    // as -1.
    static const std::map<std::string, std::int64_t> kNames = [] {
        std::map<std::string, std::int64_t> names;
#define RC_NAME(name, v) names[#name] = v;
        RC_ALL_CONSTANTS(RC_NAME)
#undef RC_NAME
        names["IDC_STATIC"] = IDC_STATIC;
        return names;
    }();
    auto it = kNames.find(name);
    if (it == kNames.end())
        return false;
    value = it->second;
    return true;
}

// A control statement other than CONTROL: its window class and the styles it implies.
struct ControlStatement {
    const char* keyword;
    // Whether the statement gives its text before the id. EDITTEXT, COMBOBOX, LISTBOX and
    // SCROLLBAR begin with the id instead.
    bool hasText;
    const char* className;
    // ORed with WS_CHILD | WS_VISIBLE when the control is read, and a style written in the script
    // is applied on top. For example, AUTOCHECKBOX starts as 0x50000000 | 0x00010003 = 0x50010003.
    std::uint32_t style;
};

constexpr ControlStatement kControlStatements[] = {
    {"LTEXT", true, "Static", SS_LEFT | WS_GROUP},
    {"RTEXT", true, "Static", SS_RIGHT | WS_GROUP},
    {"CTEXT", true, "Static", SS_CENTER | WS_GROUP},
    {"PUSHBUTTON", true, "Button", BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", true, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", true, "Button", BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", true, "Button", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATE3", true, "Button", BS_3STATE | WS_TABSTOP},
    {"AUTO3STATE", true, "Button", BS_AUTO3STATE | WS_TABSTOP},
    {"RADIOBUTTON", true, "Button", BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", true, "Button", BS_AUTORADIOBUTTON},
    {"GROUPBOX", true, "Button", BS_GROUPBOX},
    {"EDITTEXT", false, "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", false, "ComboBox", CBS_SIMPLE | WS_TABSTOP},
    {"LISTBOX", false, "ListBox", LBS_NOTIFY | WS_BORDER},
    {"SCROLLBAR", false, "ScrollBar", SBS_HORZ},
};

// Class names CONTROL may give as a keyword instead of a string.
constexpr const char* kClassKeywords[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

// Memory options older scripts write after the resource type; they mean nothing here.
constexpr const char* kMemoryOptions[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE",
                                          "FIXED", "PURE", "IMPURE", "SHARED", "NONSHARED"};

// Reads the tokens front to back with the single index pos_. Each statement's record goes into
// tables_ only once that statement is complete, so a ScriptError thrown part way leaves the
// records of earlier statements in tables_.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, Tables& tables, std::optional<plat::VersionData>& version)
        : tokens_(tokens), tables_(tables), version_(version)
    {
    }

    std::vector<std::string> Run()
    {
        while (Peek().kind != Token::Kind::End)
            Statement();
        return images_;
    }

private:
    // Clamps the index to the last token, so lookahead past the end sees that token again instead
    // of reading outside the vector.
    const Token& Peek(size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
    // Stays on an End token, so a loop that keeps calling Next at the end of input gets End each
    // time and reaches one of the Fail calls that describe it.
    const Token& Next()
    {
        const Token& t = Peek();
        if (t.kind != Token::Kind::End)
            ++pos_;
        return t;
    }
    [[noreturn]] void Fail(const Token& at, const std::string& message) const
    {
        throw ScriptError(at.file, at.line, message);
    }
    static std::string Describe(const Token& t)
    {
        return t.kind == Token::Kind::End ? "end of file" : t.kind == Token::Kind::String ? "a string" : "'" + t.text + "'";
    }

    // Keywords match without case, so "begin", "Begin" and "BEGIN" all work. A String token never
    // matches, even if its text spells the keyword.
    bool IsKeyword(const Token& t, const char* word) const
    {
        return t.kind == Token::Kind::Identifier && strcasecmp(t.text.c_str(), word) == 0;
    }
    bool IsPunct(const Token& t, const char* p) const { return t.kind == Token::Kind::Punct && t.text == p; }
    bool Accept(const char* punct)
    {
        if (!IsPunct(Peek(), punct))
            return false;
        Next();
        return true;
    }
    bool AcceptKeyword(const char* word)
    {
        if (!IsKeyword(Peek(), word))
            return false;
        Next();
        return true;
    }
    void Expect(const char* punct, const char* what)
    {
        if (!Accept(punct))
            Fail(Peek(), std::string("expected ") + what + " before " + Describe(Peek()));
    }
    void ExpectComma() { Expect(",", "','"); }
    // BEGIN and '{' are interchangeable, as are END and '}', and each is checked on its own, so a
    // block opened with BEGIN may close with '}'.
    void ExpectBegin()
    {
        if (!AcceptKeyword("BEGIN") && !Accept("{"))
            Fail(Peek(), "expected BEGIN before " + Describe(Peek()));
    }
    bool AcceptEnd() { return AcceptKeyword("END") || Accept("}"); }

    // Only the End token is caught here; everything else is left to ExpressionReader, which starts
    // at pos_. Style passes ExpressionReader::kAbovePipe so that '|' is left for its own loop.
    std::int64_t Expression(int minPrecedence = 1)
    {
        if (Peek().kind == Token::Kind::End)
            Fail(Peek(), "expression ends early");
        return ExpressionReader(tokens_, pos_, LookupBuiltin, nullptr).Read(minPrecedence);
    }
    // The range is checked on the 64-bit value before it is narrowed to int, and the error points
    // at the expression's first token. For example, an id written as 0x10000 fails with "id 65536
    // is out of range".
    int Integer(const char* what, std::int64_t min, std::int64_t max)
    {
        const Token& at = Peek();
        std::int64_t value = Expression();
        if (value < min || value > max)
            Fail(at, std::string(what) + " " + std::to_string(value) + " is out of range");
        return static_cast<int>(value);
    }
    int ResourceId() { return Integer("id", 1, 0xFFFF); }
    int Coordinate() { return Integer("coordinate", -32768, 32767); }
    // Accepts -1 to 65535 and turns 65535 into IDC_STATIC, so both spellings of an unnamed static
    // end up as -1, which the duplicate check in Dialog lets repeat.
    int ControlId()
    {
        int id = Integer("control id", -1, 0xFFFF);
        return id == 0xFFFF ? IDC_STATIC : id;
    }

    // A style: terms joined by '|', each optionally preceded by NOT, applied in order to `base`.
    std::uint32_t Style(std::uint32_t base)
    {
        // Each term is applied as soon as it is read, left to right, and NOT covers only its own
        // term. From base 0x50010003, "NOT WS_TABSTOP | WS_DISABLED" gives 0x50000003 and then
        // 0x58000003, while "WS_TABSTOP | NOT WS_TABSTOP" ends without the bit.
        do {
            bool remove = AcceptKeyword("NOT");
            auto bits = static_cast<std::uint32_t>(Expression(ExpressionReader::kAbovePipe));
            base = remove ? base & ~bits : base | bits;
        } while (Accept("|"));
        return base;
    }

    // One or more adjacent string literals as cp1252 text.
    std::string Text()
    {
        if (Peek().kind != Token::Kind::String)
            Fail(Peek(), "expected a string before " + Describe(Peek()));
        std::string text;
        // Each literal is decoded on its own before the pieces are joined, so an escape cannot run
        // from one literal into the next, and an error names the line of the literal that holds
        // it.
        while (Peek().kind == Token::Kind::String) {
            const Token& t = Next();
            text += DecodeText(t.text, t.file, t.line);
        }
        return text;
    }

    void SkipMemoryOptions()
    {
        // Drops any number of memory options, in any order, compared without case.
        while (std::any_of(std::begin(kMemoryOptions), std::end(kMemoryOptions),
                           [&](const char* w) { return IsKeyword(Peek(), w); }))
            Next();
    }

    void Statement()
    {
        // STRINGTABLE and LANGUAGE are the only statements without a leading id; LANGUAGE's two
        // values are read and dropped.
        if (AcceptKeyword("STRINGTABLE"))
            return StringTable();
        if (AcceptKeyword("LANGUAGE")) {
            Expression();
            ExpectComma();
            Expression();
            return;
        }
        const Token& start = Peek();
        int id = ResourceId();
        const Token& type = Next();
        if (type.kind != Token::Kind::Identifier)
            Fail(type, "expected a resource type before " + Describe(type));
        // Memory options sit between the type and the body, so they are skipped before the type is
        // dispatched. DIALOG and DIALOGEX are then read the same way.
        SkipMemoryOptions();
        if (IsKeyword(type, "DIALOGEX") || IsKeyword(type, "DIALOG"))
            Dialog(start, id);
        else if (IsKeyword(type, "MENU"))
            MenuStatement(start, id);
        else if (IsKeyword(type, "ACCELERATORS"))
            Accelerators(start, id);
        else if (IsKeyword(type, "TOOLBAR"))
            ToolBarStatement(start, id);
        else if (IsKeyword(type, "BITMAP"))
            Image(start, id, ImageKind::Bitmap);
        else if (IsKeyword(type, "ICON"))
            Image(start, id, ImageKind::Icon);
        else if (IsKeyword(type, "CURSOR"))
            Image(start, id, ImageKind::Cursor);
        else if (IsKeyword(type, "VERSIONINFO"))
            VersionInfo(start);
        else
            Fail(type, "unknown resource type '" + type.text + "'");
    }

    template <typename Entry>
    void CheckUnique(const std::vector<Entry>& entries, int id, const Token& at, const char* what)
    {
        // Ids are unique only within one resource type, so a menu and a dialog may both be 100.
        // The check is a linear scan of the records read so far.
        if (std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }))
            Fail(at, std::string("duplicate ") + what + " id " + std::to_string(id));
    }

    void StringTable()
    {
        SkipMemoryOptions();
        ExpectBegin();
        while (!AcceptEnd()) {
            const Token& at = Peek();
            // String ids may be 0, unlike resource ids. The comma after the id is optional, so '1
            // "a"' and '1, "a"' read alike.
            int id = Integer("string id", 0, 0xFFFF);
            Accept(",");
            std::string text = Text();
            // emplace keeps the first text for an id and reports a second one, which then fails.
            if (!tables_.strings.emplace(id, std::move(text)).second)
                Fail(at, "duplicate string id " + std::to_string(id));
        }
    }

    void Dialog(const Token& start, int id)
    {
        CheckUnique(tables_.dialogs, id, start, "dialog");
        DialogTemplate d;
        d.id = id;
        Rectangle(d.x, d.y, d.cx, d.cy);
        if (Accept(","))
            Expression();  // the dialog's help id
        bool styled = false, captioned = false;
        // Options may come in any order and may repeat, a later one overwriting an earlier one.
        // The loop ends at the first token that is not an option, which must then be the BEGIN of
        // the controls.
        for (;;) {
            if (AcceptKeyword("CAPTION")) {
                d.caption = Text();
                captioned = true;
            } else if (AcceptKeyword("STYLE")) {
                d.style = Style(0);
                styled = true;
            } else if (AcceptKeyword("EXSTYLE")) {
                d.exStyle = Style(0);
            } else if (AcceptKeyword("FONT")) {
                d.fontSize = Integer("font size", 1, 255);
                ExpectComma();
                d.fontName = Text();
                if (Accept(",")) {
                    d.fontWeight = Integer("font weight", 0, 1000);
                    if (Accept(",")) {
                        d.fontItalic = Expression() != 0;
                        if (Accept(","))
                            Expression();  // character set: texts are cp1252 throughout
                    }
                }
            } else if (AcceptKeyword("LANGUAGE")) {
                Expression();
                ExpectComma();
                Expression();
            } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
                Expression();
            } else {
                break;
            }
        }
        // The popup default applies only without STYLE, and STYLE itself starts from 0. With
        // CAPTION and FONT but no STYLE, this gives 0x80880000 (WS_POPUP | WS_BORDER |
        // WS_SYSMENU), then 0x80C80000 with WS_CAPTION and 0x80C80040 with DS_SETFONT.
        if (!styled)
            d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        // Added after STYLE is applied, so 'NOT WS_CAPTION' in STYLE does not remove it from a
        // dialog that has a CAPTION.
        if (captioned)
            d.style |= WS_CAPTION;
        // An empty face name, as in 'FONT 8, ""', leaves DS_SETFONT out.
        if (!d.fontName.empty())
            d.style |= DS_SETFONT;
        ExpectBegin();
        // Control ids seen in this dialog. IDC_STATIC controls are never entered, so any number of
        // them may appear.
        std::set<int> ids;
        while (!AcceptEnd()) {
            const Token& at = Peek();
            ControlTemplate c = Control();
            if (c.id != IDC_STATIC && !ids.insert(c.id).second)
                Fail(at, "duplicate control id " + std::to_string(c.id) + " in dialog " + std::to_string(id));
            d.controls.push_back(std::move(c));
        }
        tables_.dialogs.push_back(std::move(d));
    }

    // Text of a control: a string, or a number that names an icon or bitmap ("#129").
    std::string ControlText()
    {
        if (Peek().kind == Token::Kind::String)
            return Text();
        // A number becomes "#" and its decimal form, so 129 reads as "#129"; image id 0 is
        // accepted.
        return "#" + std::to_string(Integer("image id", 0, 0xFFFF));
    }

    // "x, y, cx, cy" in dialog units.
    void Rectangle(int& x, int& y, int& cx, int& cy)
    {
        x = Coordinate();
        ExpectComma();
        y = Coordinate();
        ExpectComma();
        cx = Coordinate();
        ExpectComma();
        cy = Coordinate();
    }

    void TrailingExStyleAndHelp(ControlTemplate& c)
    {
        // The extended style starts from 0, and a help id may only follow it.
        if (Accept(",")) {
            c.exStyle = Style(0);
            if (Accept(","))
                c.helpId = static_cast<std::uint32_t>(Expression());
        }
    }

    ControlTemplate Control()
    {
        const Token& keyword = Next();
        ControlTemplate c;
        if (IsKeyword(keyword, "CONTROL")) {
            c.text = ControlText();
            ExpectComma();
            c.id = ControlId();
            ExpectComma();
            c.className = ClassName();
            ExpectComma();
            // CONTROL gets only WS_CHILD | WS_VISIBLE as its base, none of the class defaults in
            // kControlStatements, so 'NOT WS_VISIBLE' here gives a hidden control.
            c.style = Style(WS_CHILD | WS_VISIBLE);
            ExpectComma();
            Rectangle(c.x, c.y, c.cx, c.cy);
            TrailingExStyleAndHelp(c);
        } else if (IsKeyword(keyword, "ICON")) {
            // ICON image, id, x, y [, cx, cy [, style [, exstyle [, help]]]]
            c.text = ControlText();
            ExpectComma();
            c.id = ControlId();
            ExpectComma();
            c.x = Coordinate();
            ExpectComma();
            c.y = Coordinate();
            c.className = "Static";
            c.style = WS_CHILD | WS_VISIBLE | SS_ICON;
            // Without a size, cx and cy are not set here, and a style can only follow a given
            // size.
            if (Accept(",")) {
                c.cx = Coordinate();
                ExpectComma();
                c.cy = Coordinate();
                if (Accept(",")) {
                    c.style = Style(c.style);
                    TrailingExStyleAndHelp(c);
                }
            }
        } else {
            auto it = std::find_if(std::begin(kControlStatements), std::end(kControlStatements),
                                   [&](const ControlStatement& s) { return IsKeyword(keyword, s.keyword); });
            if (it == std::end(kControlStatements))
                Fail(keyword, "expected a control statement before " + Describe(keyword));
            if (it->hasText) {
                c.text = ControlText();
                ExpectComma();
            }
            c.id = ControlId();
            ExpectComma();
            Rectangle(c.x, c.y, c.cx, c.cy);
            c.className = it->className;
            c.style = WS_CHILD | WS_VISIBLE | it->style;
            if (Accept(",")) {
                c.style = Style(c.style);
                TrailingExStyleAndHelp(c);
            }
        }
        // The kind is derived from the class name after all three forms have set it; a CONTROL
        // class given as a string reaches ControlKindOfClass as written.
        c.kind = ControlKindOfClass(c.className);
        return c;
    }

    // A keyword is answered with the table's spelling, so button gives "Button", while a string is
    // kept as written. Fail does not return, so control never falls off the end.
    std::string ClassName()
    {
        if (Peek().kind == Token::Kind::String)
            return Text();
        const Token& t = Next();
        for (const char* name : kClassKeywords) {
            if (IsKeyword(t, name))
                return name;
        }
        Fail(t, "expected a window class before " + Describe(t));
    }

    void MenuStatement(const Token& start, int id)
    {
        CheckUnique(tables_.menus, id, start, "menu");
        Menu menu;
        menu.id = id;
        menu.items = MenuItems();
        tables_.menus.push_back(std::move(menu));
    }

    // Reads one BEGIN...END level and calls itself for each POPUP, so the items form a tree as
    // deep as the script nests them.
    std::vector<MenuItem> MenuItems()
    {
        std::vector<MenuItem> items;
        ExpectBegin();
        while (!AcceptEnd()) {
            const Token& keyword = Next();
            MenuItem item;
            // The && leaves SEPARATOR unread unless the keyword was MENUITEM. A separator gets
            // MF_SEPARATOR and no text or id.
            if (IsKeyword(keyword, "MENUITEM") && AcceptKeyword("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
            } else if (IsKeyword(keyword, "MENUITEM")) {
                item.text = Text();
                ExpectComma();
                item.id = Integer("command id", 0, 0xFFFF);
                item.flags = MenuOptions();
            } else if (IsKeyword(keyword, "POPUP")) {
                item.text = Text();
                item.flags = MF_POPUP | MenuOptions();
                item.items = MenuItems();
            } else {
                Fail(keyword, "expected MENUITEM or POPUP before " + Describe(keyword));
            }
            items.push_back(std::move(item));
        }
        return items;
    }

    // Options may be separated by commas or by nothing, so 'CHECKED GRAYED' and ', CHECKED,
    // GRAYED' both give 0x0008 | 0x0001 = 0x0009. A comma followed by a word that is not an option
    // fails, and any other token ends the list unread. INACTIVE is stored as MF_DISABLED.
    std::uint32_t MenuOptions()
    {
        static const struct {
            const char* word;
            std::uint32_t flag;
        } kOptions[] = {{"CHECKED", MF_CHECKED},         {"GRAYED", MF_GRAYED},
                        {"INACTIVE", MF_DISABLED},       {"HELP", MF_HELP},
                        {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}};
        std::uint32_t flags = 0;
        for (;;) {
            bool comma = IsPunct(Peek(), ",");
            const Token& word = Peek(comma ? 1 : 0);
            auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                   [&](const auto& o) { return IsKeyword(word, o.word); });
            if (it == std::end(kOptions)) {
                if (comma)
                    Fail(word, "unknown menu option " + Describe(word));
                return flags;
            }
            // Moves past the comma, if any, and the option word that Peek matched.
            pos_ += comma ? 2 : 1;
            flags |= it->flag;
        }
    }

    void Accelerators(const Token& start, int id)
    {
        CheckUnique(tables_.accelerators, id, start, "accelerator table");
        AcceleratorTable table;
        table.id = id;
        ExpectBegin();
        while (!AcceptEnd()) {
            const Token& at = Peek();
            std::string keyText;
            std::int64_t key = 0;
            // A string key is kept as text until the options are known, since VIRTKEY changes what
            // the character stands for.
            if (at.kind == Token::Kind::String)
                keyText = Text();
            else
                key = Expression();
            ExpectComma();
            Accelerator a;
            a.command = Integer("command id", 0, 0xFFFF);
            // ASCII sets no flag; it is only checked against VIRTKEY.
            bool ascii = false;
            // Options follow the command id, each after its own comma, in any order; repeating one
            // changes nothing.
            while (Accept(",")) {
                const Token& option = Next();
                if (IsKeyword(option, "VIRTKEY")) a.flags |= FVIRTKEY;
                else if (IsKeyword(option, "ASCII")) ascii = true;
                else if (IsKeyword(option, "NOINVERT")) a.flags |= FNOINVERT;
                else if (IsKeyword(option, "SHIFT")) a.flags |= FSHIFT;
                else if (IsKeyword(option, "CONTROL")) a.flags |= FCONTROL;
                else if (IsKeyword(option, "ALT")) a.flags |= FALT;
                else Fail(option, "unknown accelerator option " + Describe(option));
            }
            if (ascii && (a.flags & FVIRTKEY))
                Fail(at, "an accelerator is either ASCII or VIRTKEY");
            if (at.kind == Token::Kind::String)
                key = KeyOfText(keyText, (a.flags & FVIRTKEY) != 0, at);
            // Only an expression key can leave this range; a string key always yields one byte or
            // a control code.
            if (key < 0 || key > 0xFFFF)
                Fail(at, "accelerator key " + std::to_string(key) + " is out of range");
            a.key = static_cast<std::uint16_t>(key);
            table.entries.push_back(a);
        }
        tables_.accelerators.push_back(std::move(table));
    }

    // "a" is the character, "^A" the control character; a virtual key is the upper-case character.
    std::int64_t KeyOfText(const std::string& text, bool virtualKey, const Token& at)
    {
        auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
        // With '^', the letter is made upper case and 64 is taken off, so "^C" and "^c" both give
        // 3. A single character gives its byte ("a" gives 97), or with VIRTKEY its upper case
        // (65). "^" alone is a single character and gives 94.
        if (text.size() == 2 && text[0] == '^') {
            if (virtualKey || upper(text[1]) < 'A' || upper(text[1]) > 'Z')
                Fail(at, "'^' takes a letter and no VIRTKEY");
            return upper(text[1]) - '@';
        }
        if (text.size() != 1)
            Fail(at, "accelerator key must be one character");
        return virtualKey ? upper(text[0]) : static_cast<unsigned char>(text[0]);
    }

    // Separators are stored as command 0, so a BUTTON id must be at least 1.
    void ToolBarStatement(const Token& start, int id)
    {
        CheckUnique(tables_.toolBars, id, start, "tool bar");
        ToolBar bar;
        bar.id = id;
        bar.buttonWidth = Integer("button width", 1, 256);
        ExpectComma();
        bar.buttonHeight = Integer("button height", 1, 256);
        ExpectBegin();
        while (!AcceptEnd()) {
            if (AcceptKeyword("SEPARATOR")) {
                bar.buttons.push_back(0);
            } else if (AcceptKeyword("BUTTON")) {
                bar.buttons.push_back(Integer("command id", 1, 0xFFFF));
            } else {
                Fail(Peek(), "expected BUTTON or SEPARATOR before " + Describe(Peek()));
            }
        }
        tables_.toolBars.push_back(std::move(bar));
    }

    // "FILEVERSION a, b, c, d": up to four 16-bit parts; the ones left out are 0.
    void VersionParts(std::array<std::uint16_t, 4>& parts)
    {
        // Parts left out stay 0, and the list stops after four, so 'FILEVERSION 1, 2' gives {1, 2,
        // 0, 0}.
        parts = {};
        parts[0] = static_cast<std::uint16_t>(Integer("version part", 0, 0xFFFF));
        for (size_t i = 1; i < parts.size() && Accept(","); ++i)
            parts[i] = static_cast<std::uint16_t>(Integer("version part", 0, 0xFFFF));
    }

    void VersionInfo(const Token& start)
    {
        // The optional is filled only at the end of this function, so a VERSIONINFO that fails to
        // parse leaves it empty. Because the caller's optional is held by reference, one filled by
        // an earlier ParseScript call also makes this statement fail. The statement's id, read by
        // Statement, is not kept.
        if (version_)
            Fail(start, "a module has one VERSIONINFO");
        plat::VersionData data;
        // Header values come in any order until the first other token; a repeated FILEVERSION or
        // PRODUCTVERSION replaces the earlier one.
        for (;;) {
            if (AcceptKeyword("FILEVERSION"))
                VersionParts(data.fileVersion);
            else if (AcceptKeyword("PRODUCTVERSION"))
                VersionParts(data.productVersion);
            else if (AcceptKeyword("FILEFLAGSMASK") || AcceptKeyword("FILEFLAGS") || AcceptKeyword("FILEOS") ||
                     AcceptKeyword("FILETYPE") || AcceptKeyword("FILESUBTYPE"))
                Expression();  // what the platform's loader reads about a file; nothing here asks for it
            else
                break;
        }
        bool textsTaken = false;
        VersionBlock(data, textsTaken, 0);
        version_ = std::move(data);
    }

    // A block of VALUE lines and nested BLOCKs. The texts of the first block inside "StringFileInfo"
    // (one language and code page) are the version's texts; a number list such as "Translation" is read
    // and not kept.
    void VersionBlock(plat::VersionData& data, bool& textsTaken, int depth, bool stringTexts = false)
    {
        ExpectBegin();
        // Set when a string VALUE is kept in this block and passed on to textsTaken only at END,
        // so every VALUE of the chosen block is kept and later sibling blocks are not chosen. A
        // block without string values does not count, so the next language block stays eligible.
        bool tookHere = false;
        while (!AcceptEnd()) {
            const Token& at = Peek();
            if (AcceptKeyword("BLOCK")) {
                const std::string name = Text();
                // Only a top-level BLOCK named StringFileInfo, compared without case, starts text
                // collection. In BLOCK "StringFileInfo" BEGIN BLOCK "040904b0", the inner block is
                // read with stringTexts true, since depth is 1 and no texts are taken yet. A
                // second language block after it is not, and neither is any block under
                // "VarFileInfo".
                if (depth == 0)
                    VersionBlock(data, textsTaken, 1, strcasecmp(name.c_str(), "StringFileInfo") == 0);
                else
                    VersionBlock(data, textsTaken, depth + 1, stringTexts && depth == 1 && !textsTaken);
            } else if (AcceptKeyword("VALUE")) {
                std::string key = Text();
                // Each comma starts another value. Numbers, such as the pair after "Translation",
                // are read and dropped. Each string replaces the key's earlier text, so 'VALUE
                // "K", "a", "b"' keeps "b", while '"a" "b"' without a comma joins to "ab".
                while (Accept(",")) {
                    if (Peek().kind != Token::Kind::String) {
                        Expression();
                        continue;
                    }
                    std::string value = Text();
                    // For example, "1.0\0" decodes to 1.0 and a zero byte, and this loop drops the
                    // zero byte.
                    while (!value.empty() && value.back() == '\0')
                        value.pop_back();  // scripts often close a version text with an explicit "\0"
                    if (stringTexts)
                        data.texts[key] = value;
                    tookHere = tookHere || stringTexts;
                }
            } else {
                Fail(at, "expected BLOCK or VALUE before " + Describe(at));
            }
        }
        textsTaken = textsTaken || tookHere;
    }

    void Image(const Token& start, int id, ImageKind kind)
    {
        // Duplicates are judged per image kind, so BITMAP 1 and ICON 1 may both exist.
        if (std::any_of(tables_.images.begin(), tables_.images.end(),
                        [&](const ImageEntry& e) { return e.kind == kind && e.id == id; }))
            Fail(start, "duplicate image id " + std::to_string(id));
        const Token& name = Next();
        if (name.kind != Token::Kind::String)
            Fail(name, "expected a quoted file name before " + Describe(name));
        ImageEntry entry;
        entry.kind = kind;
        entry.id = id;
        entry.file = DecodePath(name.text, name.file, name.line);
        namespace fs = std::filesystem;
        // The name is taken relative to the folder of the script file the token came from, so an
        // image named in an included file is looked up next to that file. For example,
        // "icons\\a.ico" in res/app.rc gives res/icons/a.ico. An absolute name replaces the
        // folder, as std::filesystem's operator/ does.
        fs::path path = fs::path(name.file).parent_path() / entry.file;
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing, so an
        // unreadable path fails with the same message as a missing one.
        if (!fs::is_regular_file(path, ec))
            Fail(name, "image file '" + entry.file + "' not found");
        // The collected path is absolute and normalised, resolved against the current directory
        // when the script's path is relative. The table keeps the name as written, with '/' in
        // place of '\\'.
        images_.push_back(fs::absolute(path).lexically_normal().string());
        tables_.images.push_back(std::move(entry));
    }

    const std::vector<Token>& tokens_;
    // Index of the next unread token; Next, MenuOptions and the ExpressionReader built in
    // Expression all work from it.
    size_t pos_ = 0;
    Tables& tables_;
    std::optional<plat::VersionData>& version_;
    std::vector<std::string> images_;
};

}  // namespace

// Builds a new Parser for each call. tables and version are appended to, not cleared, so several
// scripts can be read into the same records, and the id checks then span all of them.
std::vector<std::string> ParseScript(const std::vector<Token>& tokens, Tables& tables,
                                     std::optional<plat::VersionData>& version)
{
    return Parser(tokens, tables, version).Run();
}

}  // namespace rc::detail
