// The resource-script reader on small scripts: what each statement gives, and the file and line of
// each kind of error.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/tests/scratch_folder.h"
#include "platform/rc/script_error.h"
#include "platform/rc/script_lexer.h"
#include "platform/rc/script_parser.h"

namespace {

// Writes `script` as case.rc (and `header` as ids.h) into a fresh folder and compiles it.
class ScriptTest : public plat::ScratchFolderTest {
protected:
    // Runs the preprocessor over case.rc and hands its output to ParseScript, which fills a fresh
    // Tables and sets version_ only if the script holds a VERSIONINFO. Defines are given as
    // NAME=VALUE strings, as in {"MAJOR=14"}.
    rc::Tables Compile(const std::string& script, const std::string& header = "",
                       const std::vector<std::string>& defines = {})
    {
        // The header is written even when empty, so a script's #include "ids.h" always finds a
        // file.
        Put("ids.h", header);
        Put("case.rc", script);
        rc::Tables tables;
        rc::detail::Preprocessor preprocessor({}, defines);
        // Cleared first so that a script without VERSIONINFO does not keep the previous compile's
        // version; the second Compile in the version test relies on this.
        version_.reset();
        // Every failure the error cases expect surfaces from here as rc::detail::ScriptError,
        // whether it arises in the header, the preprocessing or the parse.
        rc::detail::ParseScript(preprocessor.Run((dir_ / "case.rc").string()), tables, version_);
        return tables;
    }

    std::optional<plat::VersionData> version_;  // the version data of the last script compiled

    // The error message with the folder taken out: "case.rc:<line>: <message>".
    std::string CompileError(const std::string& script, const std::string& header = "")
    {
        // Returns "no error" when compilation succeeds, so a case that should have failed shows
        // that text in the mismatch.
        try {
            Compile(script, header);
        } catch (const rc::detail::ScriptError& e) {
            std::string message = e.what();
            // Messages begin with the full path of the file at fault. Stripping the scratch folder
            // and its slash leaves, for example, "case.rc:3: unterminated string", or "ids.h:4:
            // ..." when the error lies in the header.
            std::string prefix = dir_.string() + "/";
            // rfind with position 0 is a starts-with test; a message without the prefix is
            // returned whole.
            return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
        }
        return "no error";
    }
};

struct ErrorCase {
    const char* name;
    const char* script;
    const char* header;
    const char* expected;  // exact message after the folder
};

// Overflow rows in 64-bit arithmetic: 0x100000000 cubed is 2^96, which does not fit. 0x7FFFFFFFFF
// * 0x1000000 is (2^39-1)*2^24, just under 2^63, so one product fits but the sum of two overflows.
// -0x100000000 * 0x80000000 is exactly -2^63, the smallest value, so dividing it by -1 or negating
// it overflows. 65536 fails as a version part and 0xFFFF is accepted as a string id. A backslash
// in an image path is reported as a slash.
const ErrorCase kErrorCases[] = {
    {"missing_comma", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\" -1, 1, 1, 5, 5\nEND\n", "",
     "case.rc:3: expected ',' before '-'"},
    {"duplicate_control_id",
     "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  EDITTEXT 1001, 1, 1, 5, 5\n  LTEXT \"x\", -1, 1, 1, 5, 5\n"
     "  LTEXT \"y\", IDC_STATIC, 1, 1, 5, 5\n  PUSHBUTTON \"b\", 1001, 1, 1, 5, 5\nEND\n",
     "", "case.rc:6: duplicate control id 1001 in dialog 1"},
    {"duplicate_string_id", "STRINGTABLE\nBEGIN\n  5 \"a\"\n  6 \"b\"\n  5 \"c\"\nEND\n", "",
     "case.rc:5: duplicate string id 5"},
    {"duplicate_dialog_id", "7 DIALOGEX 0,0,1,1\nBEGIN\nEND\n7 DIALOG 0,0,1,1\nBEGIN\nEND\n", "",
     "case.rc:4: duplicate dialog id 7"},
    {"undefined_name", "#include \"ids.h\"\nIDD_A DIALOGEX 0,0,1,1\nBEGIN\n  EDITTEXT IDC_NOPE, 1,1,1,1\nEND\n",
     "#define IDD_A 5\n", "case.rc:4: undefined name 'IDC_NOPE'"},
    {"unterminated_string", "STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "", "case.rc:3: unterminated string"},
    {"text_outside_cp1252", "STRINGTABLE\nBEGIN\n  1 \"ok\"\n  2 \"中\"\nEND\n", "",
     "case.rc:4: character U+4E2D has no code-page 1252 form"},
    {"malformed_utf8", "STRINGTABLE\nBEGIN\n  1 \"\xC3(\"\nEND\n", "", "case.rc:3: malformed UTF-8 in a string"},
    {"unknown_escape", "STRINGTABLE\nBEGIN\n  1 \"a\\qb\"\nEND\n", "", "case.rc:3: unknown escape \\q"},
    {"unknown_resource_type", "\n5 RCDATA \"x\"\n", "", "case.rc:2: unknown resource type 'RCDATA'"},
    {"unknown_control", "1 DIALOGEX 0,0,1,1\nBEGIN\n  SLIDER 1, 1,1,1,1\nEND\n", "",
     "case.rc:3: expected a control statement before 'SLIDER'"},
    {"end_of_file_inside_dialog", "1 DIALOGEX 0,0,1,1\nBEGIN\n  LTEXT \"a\", -1, 1,1,1,1\n", "",
     "case.rc:3: expected a control statement before end of file"},
    {"error_in_header", "#include \"ids.h\"\n", "#define A 1\n#if A\n#else\n#else\n#endif\n",
     "ids.h:4: #else after #else"},
    {"if_without_endif", "#ifdef X\n", "", "case.rc:1: #if without #endif"},
    {"missing_include", "#include \"nowhere.h\"\n", "", "case.rc:1: include file 'nowhere.h' not found"},
    {"macro_with_arguments", "#define ID(x) (x + 1)\n", "", "case.rc:1: macros with arguments are not supported"},
    {"missing_image", "\n\n3 BITMAP \"res\\\\none.bmp\"\n", "", "case.rc:3: image file 'res/none.bmp' not found"},
    {"id_out_of_range", "70000 MENU\nBEGIN\nEND\n", "", "case.rc:1: id 70000 is out of range"},
    {"caret_with_virtkey", "1 ACCELERATORS\nBEGIN\n  \"^C\", 5, VIRTKEY\nEND\n", "",
     "case.rc:3: '^' takes a letter and no VIRTKEY"},
    {"unknown_menu_option", "1 MENU\nBEGIN\n  MENUITEM \"a\", 5, BOLD\nEND\n", "",
     "case.rc:3: unknown menu option 'BOLD'"},
    {"product_out_of_range", "#define BIG 0x100000000\n#if BIG * BIG * BIG\n#endif\n", "",
     "case.rc:2: integer overflow in expression"},
    {"sum_out_of_range", "#if 0x7FFFFFFFFF * 0x1000000 + 0x7FFFFFFFFF * 0x1000000\n#endif\n", "",
     "case.rc:1: integer overflow in expression"},
    {"smallest_divided_by_minus_one", "#if (-0x100000000 * 0x80000000) / -1\n#endif\n", "",
     "case.rc:1: integer overflow in expression"},
    {"second_version_info", "1 VERSIONINFO FILEVERSION 1\nBEGIN\nEND\n2 VERSIONINFO\nBEGIN\nEND\n", "",
     "case.rc:4: a module has one VERSIONINFO"},
    {"version_part_out_of_range", "1 VERSIONINFO FILEVERSION 1, 65536\nBEGIN\nEND\n", "",
     "case.rc:1: version part 65536 is out of range"},
    {"version_block_without_value", "1 VERSIONINFO\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n    LTEXT\n", "",
     "case.rc:5: expected BLOCK or VALUE before 'LTEXT'"},
    {"smallest_negated", "#if -(-0x100000000 * 0x80000000)\n#endif\n", "",
     "case.rc:1: integer overflow in expression"},
};

TEST_F(ScriptTest, ErrorsNameFileAndLine)
{
    // EXPECT_EQ keeps going after a mismatch, so every row is checked in one run and c.name labels
    // each failure.
    for (const ErrorCase& c : kErrorCases)
        EXPECT_EQ(CompileError(c.script, c.header), c.expected) << c.name;
}

TEST_F(ScriptTest, StylesStartFromTheStatementDefaults)
{
    // IDD_A comes from the header as (90 + 10), giving id 100, and 0x40 gives width 64.
    rc::Tables t = Compile(
        "#include \"ids.h\"\n"
        "IDD_A DIALOGEX 10, 20, 0x40, 50\n"
        "CAPTION \"Titre\"\n"
        "FONT 9, \"Tahoma\", 700, 1\n"
        "BEGIN\n"
        "  EDITTEXT 1, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_TABSTOP\n"
        "  AUTORADIOBUTTON \"r\", 2, 1, 2, 3, 4, WS_GROUP | WS_TABSTOP\n"
        "  CONTROL \"\", 3, \"msctls_updown32\", UDS_ARROWKEYS | NOT WS_VISIBLE, 1, 2, 3, 4, WS_EX_STATICEDGE, 77\n"
        "  CONTROL 129, 4, STATIC, SS_ICON, 1, 2, 3, 4\n"
        "  CONTROL \"\", 5, \"MyGrid\", 0, 1, 2, 3, 4\n"
        "  ICON 2, -1, 11, 17\n"
        "  ICON \"#146\", 6, 11, 17, 20, 21, SS_REALSIZEIMAGE\n"
        "END\n",
        "#define IDD_A (90 + 10)\n");
    ASSERT_EQ(t.dialogs.size(), 1u);
    const rc::DialogTemplate& d = t.dialogs[0];
    EXPECT_EQ(d.id, 100);
    EXPECT_EQ(d.caption, "Titre");
    // With CAPTION given, the style is WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION, plus
    // DS_SETFONT because of the FONT statement. The font's weight 700 and italic flag 1 are kept.
    EXPECT_EQ(d.style, rc::WS_POPUP | rc::WS_BORDER | rc::WS_SYSMENU | rc::WS_CAPTION | rc::DS_SETFONT);
    EXPECT_EQ(d.fontName, "Tahoma");
    EXPECT_EQ(d.fontSize, 9);
    EXPECT_EQ(d.fontWeight, 700);
    EXPECT_TRUE(d.fontItalic);
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{10, 20, 64, 50}));
    ASSERT_EQ(d.controls.size(), 7u);
    const std::uint32_t childVisible = rc::WS_CHILD | rc::WS_VISIBLE;
    // EDITTEXT starts from child, visible and border, then adds ES_AUTOHSCROLL; NOT WS_TABSTOP
    // leaves that bit clear in the result.
    EXPECT_EQ(d.controls[0].style, childVisible | rc::WS_BORDER | rc::ES_AUTOHSCROLL);
    EXPECT_EQ(d.controls[0].kind, rc::ControlKind::Edit);
    EXPECT_EQ(d.controls[1].style, childVisible | rc::BS_AUTORADIOBUTTON | rc::WS_GROUP | rc::WS_TABSTOP);
    // NOT WS_VISIBLE takes the visible bit out of the CONTROL defaults. The class
    // "msctls_updown32" maps to Spin. The two numbers after the rectangle are the extended style
    // and the help id 77.
    EXPECT_EQ(d.controls[2].style, rc::WS_CHILD | rc::UDS_ARROWKEYS);
    EXPECT_EQ(d.controls[2].exStyle, rc::WS_EX_STATICEDGE);
    EXPECT_EQ(d.controls[2].helpId, 77u);
    EXPECT_EQ(d.controls[2].kind, rc::ControlKind::Spin);
    // A number given as text becomes "#129", and the bare STATIC class is stored as "Static".
    EXPECT_EQ(d.controls[3].text, "#129");
    EXPECT_EQ(d.controls[3].className, "Static");
    // A class the reader does not know becomes Custom, with its name kept as written.
    EXPECT_EQ(d.controls[4].kind, rc::ControlKind::Custom);
    EXPECT_EQ(d.controls[4].className, "MyGrid");
    EXPECT_EQ(d.controls[5].text, "#2");
    EXPECT_EQ(d.controls[5].style, childVisible | rc::SS_ICON);
    // An ICON given only a position gets SS_ICON and a width of 0. When a size and style follow,
    // the size is kept and the style is ORed onto the defaults.
    EXPECT_EQ((std::vector<int>{d.controls[5].x, d.controls[5].y, d.controls[5].cx}), (std::vector<int>{11, 17, 0}));
    EXPECT_EQ(d.controls[6].style, childVisible | rc::SS_ICON | rc::SS_REALSIZEIMAGE);
    EXPECT_EQ(d.controls[6].cy, 21);
}

TEST_F(ScriptTest, TextsBecomeCp1252)
{
    // The source opens with a UTF-8 byte-order mark and mixes CRLF and LF line ends, and both are
    // accepted.
    rc::Tables t = Compile(
        "\xEF\xBB\xBFSTRINGTABLE\r\nBEGIN\r\n"
        "  1, \"é€Œ—\"\n"
        "  2 \"a\\tb\\n\"\"q\"\" \\\\ \\x41\\101\"\n"
        "  3 \"joined \" \"parts\"\n"
        "  0xFFFF L\"wide\"\n"
        "END\n");
    // Four UTF-8 characters become four bytes in the 1252 code page.
    EXPECT_EQ(t.strings.at(1), "\xE9\x80\x8C\x97");
    EXPECT_EQ(t.strings.at(2), "a\tb\n\"q\" \\ AA");
    // Adjacent literals are joined into one string, the L prefix is accepted, and 0xFFFF is a
    // valid id.
    EXPECT_EQ(t.strings.at(3), "joined parts");
    EXPECT_EQ(t.strings.at(0xFFFF), "wide");
}

TEST_F(ScriptTest, ConditionsAndDefinesFromHeaders)
{
    // The macros expand when used, not when defined: ID_A names ID_BASE before it exists yet
    // resolves to 40000 + 1 = 40001, and ID_B is 40001 + 1 = 40002. HIDDEN is undefined and SHOWN
    // is 2, so only the #elif branch is read and id 9 never appears. The backslash continues a
    // #define line, the C declaration in the header is skipped, and // inside a string is text.
    rc::Tables t = Compile(
        "#include \"ids.h\"\n"
        "#ifdef HIDDEN\n  this is not read\n#elif defined(SHOWN) && SHOWN > 1\n"
        "STRINGTABLE BEGIN ID_A \"a\" END\n"
        "#else\nSTRINGTABLE BEGIN 9 \"wrong\" END\n#endif\n"
        "/* a block comment\n   over lines */ STRINGTABLE BEGIN ID_B \"b // not a comment\" END\n",
        "#pragma once\n#define SHOWN 2\n#define ID_A \\\n  (ID_BASE + 1)\n#define ID_BASE 40000\n"
        "#define ID_B ID_A + 1\nint ignoredInHeaders(int x);\n");
    EXPECT_EQ(t.strings, (std::map<int, std::string>{{40001, "a"}, {40002, "b // not a comment"}}));
}

TEST_F(ScriptTest, VersionInfoTakesItsPartsAndTheFirstLanguagesTexts)
{
    // MAJOR comes from the NAME=VALUE define. Only the first language block's texts are taken, so
    // the second block's FileDescription is dropped, and VarFileInfo adds no text.
    Compile("1 VERSIONINFO\n"
            " FILEVERSION MAJOR, 2, 3, 7\n PRODUCTVERSION MAJOR, 2\n FILEFLAGSMASK 0x3fL\n FILEFLAGS 0\n"
            " FILEOS 0x40004L\n FILETYPE 1\n FILESUBTYPE 0\n"
            "BEGIN\n"
            "  BLOCK \"StringFileInfo\"\n  BEGIN\n"
            "    BLOCK \"040c04b0\"\n    BEGIN\n"
            "      VALUE \"FileDescription\", \"Comptabilit\xC3\xA9\"\n"
            "      VALUE \"LegalCopyright\", \"\xC2\xA9 Corvant\\0\"\n"
            "    END\n"
            "    BLOCK \"040704b0\"\n    BEGIN\n      VALUE \"FileDescription\", \"Buchhaltung\"\n    END\n"
            "  END\n"
            "  BLOCK \"VarFileInfo\"\n  BEGIN\n    VALUE \"Translation\", 0x40c, 1200\n  END\n"
            "END\n",
            "", {"MAJOR=14"});
    ASSERT_TRUE(version_);
    EXPECT_EQ(version_->fileVersion, (std::array<std::uint16_t, 4>{14, 2, 3, 7}));
    // A PRODUCTVERSION with two parts is padded with zeros to four.
    EXPECT_EQ(version_->productVersion, (std::array<std::uint16_t, 4>{14, 2, 0, 0}));
    EXPECT_EQ(version_->texts, (std::map<std::string, std::string>{{"FileDescription", "Comptabilit\xE9"},
                                                                   {"LegalCopyright", "\xA9 Corvant"}}));
    Compile("STRINGTABLE BEGIN 1 \"a\" END\n");
    EXPECT_FALSE(version_);
}

TEST_F(ScriptTest, MenusAcceleratorsToolBarsAndImages)
{
    // The image files are created first, since an image file that cannot be found is an error.
    Put("logo.bmp", "BM");
    Put("res/hand.cur", "x");
    rc::Tables t = Compile(
        "2 MENU DISCARDABLE\nBEGIN\n"
        "  POPUP \"&Fichier\"\n  BEGIN\n    MENUITEM \"&Ouvrir\\tCtrl+O\", 57601, GRAYED, CHECKED\n"
        "    MENUITEM SEPARATOR\n    POPUP \"&Récents\"\n    BEGIN\n      MENUITEM \"1\", 57616\n    END\n  END\n"
        "  MENUITEM \"&Aide\", 57670, HELP\nEND\n"
        "12 ACCELERATORS\nBEGIN\n  \"^C\", 57634\n  \"c\", 1\n  \"c\", 2, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT\n"
        "  VK_F3, 32768, VIRTKEY\n  0x41, 3, ASCII\nEND\n"
        "3 TOOLBAR 16, 15\nBEGIN\n  BUTTON 57601\n  SEPARATOR\n  BUTTON 57603\nEND\n"
        "446 BITMAP \"logo.bmp\"\n105 CURSOR \"res\\\\hand.cur\"\n");
    ASSERT_EQ(t.menus.size(), 1u);
    const auto& bar = t.menus[0].items;
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_TRUE(bar[0].IsPopup());
    EXPECT_EQ(bar[0].text, "&Fichier");
    ASSERT_EQ(bar[0].items.size(), 3u);
    EXPECT_EQ(bar[0].items[0].text, "&Ouvrir\tCtrl+O");
    EXPECT_EQ(bar[0].items[0].id, 57601);
    // GRAYED and CHECKED on one item are ORed; the nested popup's text is converted to 1252 like
    // any other.
    EXPECT_EQ(bar[0].items[0].flags, rc::MF_GRAYED | rc::MF_CHECKED);
    EXPECT_TRUE(bar[0].items[1].IsSeparator());
    EXPECT_EQ(bar[0].items[2].text, "&R\xE9" "cents");
    EXPECT_EQ(bar[0].items[2].items.at(0).id, 57616);
    // HELP on a plain item gives MF_HELP alone, with no MF_POPUP.
    EXPECT_EQ(bar[1].flags, rc::MF_HELP);

    ASSERT_EQ(t.accelerators.size(), 1u);
    const auto& keys = t.accelerators[0].entries;
    ASSERT_EQ(keys.size(), 5u);
    // "^C" becomes key 3 with no flags, the control form of the third letter. A plain "c" keeps
    // its lowercase code, while VIRTKEY makes it 'C' and each option adds its flag. VK_F3 resolves
    // to 0x72, and ASCII adds no flag.
    EXPECT_EQ((std::vector<int>{keys[0].key, keys[0].flags}), (std::vector<int>{3, 0}));
    EXPECT_EQ((std::vector<int>{keys[1].key, keys[1].flags}), (std::vector<int>{'c', 0}));
    EXPECT_EQ((std::vector<int>{keys[2].key, keys[2].flags}),
              (std::vector<int>{'C', rc::FVIRTKEY | rc::FSHIFT | rc::FCONTROL | rc::FALT | rc::FNOINVERT}));
    EXPECT_EQ((std::vector<int>{keys[3].key, keys[3].flags, keys[3].command}),
              (std::vector<int>{0x72, rc::FVIRTKEY, 32768}));
    EXPECT_EQ((std::vector<int>{keys[4].key, keys[4].flags}), (std::vector<int>{0x41, 0}));

    ASSERT_EQ(t.toolBars.size(), 1u);
    EXPECT_EQ(t.toolBars[0].buttons, (std::vector<int>{57601, 0, 57603}));
    // The two numbers after TOOLBAR are the button width and height, in that order.
    EXPECT_EQ(t.toolBars[0].buttonWidth, 16);
    EXPECT_EQ(t.toolBars[0].buttonHeight, 15);

    ASSERT_EQ(t.images.size(), 2u);
    EXPECT_EQ(t.images[0].kind, rc::ImageKind::Bitmap);
    // Images keep script order. A backslash in a CURSOR path comes back as a slash.
    EXPECT_EQ(t.images[0].file, "logo.bmp");
    EXPECT_EQ(t.images[1].kind, rc::ImageKind::Cursor);
    EXPECT_EQ(t.images[1].file, "res/hand.cur");
}

}  // namespace
