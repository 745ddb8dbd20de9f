// The sample module compiled at build time by vedrin_add_resources gives back what its script says.
#include <gtest/gtest.h>

#include "platform/base/process.h"
#include "platform/base/version_data.h"
#include "platform/rc/module.h"
#include "sample_ids.h"

extern "C" const rc::Tables* rc_sample_tables();

namespace {

// The table stores every string as code-page 1252 bytes, one byte per character, so the non-ASCII
// text of the script shows up here as single bytes such as \xE9 and \x80. Comparing the whole map
// checks the three texts and also that no other id was produced.
TEST(RoundTrip, StringsAreCp1252)
{
    const rc::Tables& t = *rc_sample_tables();
    EXPECT_EQ(t.strings, (std::map<int, std::string>{
                             {IDS_TITLE, "Vedrin Vizadubilit\xE9"},
                             {IDS_GREETING, "Bonjour\t\xE0 tous\n\"Entr\xE9" "e\" n\xB0" "1"},
                             {IDS_FRENCH_ONLY, "Seulement en fran\xE7" "ais: 5 \x80"},
                         }));
}

TEST(RoundTrip, DialogKeepsItsControlsInOrder)
{
    // A Module built over the tables answers lookups by id; FindDialog gives null for an id it
    // does not hold, which is why the pointer is asserted before any field is read.
    rc::Module module(*rc_sample_tables());
    const rc::DialogTemplate* d = module.FindDialog(IDD_SAMPLE);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Fiche du compte");
    // The stored style is the OR of the dialog's flags, and DS_SETFONT sits among them next to the
    // font name and size checked below.
    EXPECT_EQ(d->style, rc::DS_MODALFRAME | rc::DS_CENTER | rc::WS_POPUP | rc::WS_CAPTION | rc::WS_SYSMENU |
                            rc::DS_SETFONT);
    EXPECT_EQ(d->fontName, "MS Sans Serif");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_EQ(d->cx, 224);
    EXPECT_EQ(d->cy, 145);

    // One row per control in script order; -1 is the id that static texts carry when they have
    // none of their own.
    struct Expected {
        int id;
        rc::ControlKind kind;
        const char* text;
        int x, y, cx, cy;
    } expected[] = {
        {-1, rc::ControlKind::Static, "&Nom:", 7, 9, 40, 8},
        {IDC_NAME, rc::ControlKind::Edit, "", 50, 7, 120, 14},
        {IDC_KIND, rc::ControlKind::ComboBox, "", 50, 25, 120, 60},
        {IDC_LIST, rc::ControlKind::ListView, "", 7, 45, 210, 70},
        {-1, rc::ControlKind::Static, "Remarque", 7, 120, 40, 8},
        {rc::IDOK, rc::ControlKind::Button, "OK", 113, 124, 50, 14},
        {rc::IDCANCEL, rc::ControlKind::Button, "Annuler", 167, 124, 50, 14},
    };
    // The counts must agree before the loop, because it indexes both arrays with the same i and
    // would read past the shorter one.
    ASSERT_EQ(d->controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const rc::ControlTemplate& c = d->controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.id, e.id) << i;
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.text, e.text) << i;
        // Putting the four coordinates into vectors compares them in one assertion, so a failure
        // prints all four; the streamed i names the failing row.
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}), (std::vector<int>{e.x, e.y, e.cx, e.cy})) << i;
    }
    // The edit's style has WS_TABSTOP clear. The list has exactly WS_EX_CLIENTEDGE as its extended
    // style. Only the button-type bits under BS_TYPEMASK of OK are compared against
    // BS_DEFPUSHBUTTON.
    EXPECT_EQ(d->FindControl(IDC_NAME)->style & rc::WS_TABSTOP, 0u);
    EXPECT_EQ(d->FindControl(IDC_LIST)->exStyle, rc::WS_EX_CLIENTEDGE);
    EXPECT_EQ(d->FindControl(rc::IDOK)->style & rc::BS_TYPEMASK, rc::BS_DEFPUSHBUTTON);
    EXPECT_EQ(d->FindControl(999), nullptr);
}

TEST(RoundTrip, MenuAcceleratorsToolBarAndBitmap)
{
    rc::Module module(*rc_sample_tables());
    const rc::Menu* menu = module.FindMenu(IDM_MAIN);
    ASSERT_NE(menu, nullptr);
    // The bar has two top items. The first is a popup with four children, the third of which is a
    // separator.
    ASSERT_EQ(menu->items.size(), 2u);
    const rc::MenuItem& file = menu->items[0];
    EXPECT_EQ(file.text, "&Fichier");
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].text, "&Ouvrir...\tCtrl+O");
    EXPECT_EQ(file.items[1].id, ID_FILE_SAVE);
    EXPECT_EQ(file.items[1].flags, rc::MF_GRAYED);
    EXPECT_TRUE(file.items[2].IsSeparator());
    EXPECT_EQ(file.items[3].id, ID_APP_EXIT);
    // The second top item carries MF_POPUP together with MF_HELP; at(0) throws rather than reading
    // past the end if that popup came out empty.
    EXPECT_EQ(menu->items[1].flags, rc::MF_POPUP | rc::MF_HELP);
    EXPECT_EQ(menu->items[1].items.at(0).flags, rc::MF_CHECKED | rc::MF_DISABLED);

    const rc::AcceleratorTable* keys = module.FindAccelerators(IDR_KEYS);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->entries.size(), 3u);
    // Keys are stored as ints: a letter as its character code, 5 as a plain number, and F4 as its
    // virtual-key constant.
    EXPECT_EQ(keys->entries[0].key, 'O');
    EXPECT_EQ(keys->entries[0].flags, rc::FVIRTKEY | rc::FCONTROL | rc::FNOINVERT);
    EXPECT_EQ(keys->entries[1].key, 5);
    EXPECT_EQ(keys->entries[2].key, rc::VK_F4);
    EXPECT_EQ(keys->entries[2].command, ID_APP_EXIT);

    const rc::ToolBar* bar = module.FindToolBar(IDR_BAR);
    ASSERT_NE(bar, nullptr);
    // A 0 in the button list stands where the script has a separator, as the script test also
    // shows with SEPARATOR between two BUTTONs.
    EXPECT_EQ(bar->buttons, (std::vector<int>{rc::ID_FILE_OPEN, 0, ID_FILE_SAVE}));

    const rc::ImageEntry* logo = module.FindImage(rc::ImageKind::Bitmap, IDB_LOGO);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->file, "sample.bmp");
    // Images are looked up by kind and id together, so the same id asked for as an Icon finds
    // nothing.
    EXPECT_EQ(module.FindImage(rc::ImageKind::Icon, IDB_LOGO), nullptr);
}

// The sample's VERSIONINFO is linked into this test program; it reads it back from its own file, the
// suite's version standing where the script names it.
TEST(RoundTrip, VersionInfoIsReadFromTheProgramFile)
{
    // ReadVersionData returns an empty optional when it finds no version data; here it parses the
    // running test executable itself.
    const std::optional<plat::VersionData> version = plat::ReadVersionData(plat::ExecutablePath());
    ASSERT_TRUE(version);
    // The file version is fixed by the script, while the product version must equal the build's
    // version macros with 0 as its fourth part.
    EXPECT_EQ(version->fileVersion, (std::array<std::uint16_t, 4>{14, 2, 3, 7}));
    EXPECT_EQ(version->productVersion,
              (std::array<std::uint16_t, 4>{VEDRIN_VERSION_MAJOR, VEDRIN_VERSION_MINOR, VEDRIN_VERSION_PATCH, 0}));
    EXPECT_EQ(version->texts, (std::map<std::string, std::string>{{"FileDescription", "Mod\xE8le de ressources"},
                                                                  {"LegalCopyright", "\xA9 Corvant"}}));
}

}  // namespace
