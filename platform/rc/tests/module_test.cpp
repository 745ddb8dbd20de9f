// The module in use: a language library loaded from the program's folder answers what it holds, the
// program's own French set answers the rest, and a library that cannot be loaded leaves French.
#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "sample_ids.h"

extern "C" const rc::Tables* rc_sample_tables();

namespace {

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { rc::SetProgramModule(*rc_sample_tables()); }
    void TearDown() override { rc::SetCurrentModule(nullptr); }
};

TEST_F(ModuleTest, GermanLibraryWithFrenchFallback)
{
    rc::ModulePtr german = rc::LoadLibraryModule("librc_sample_deu.so");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(rc::CurrentLanguage(), "FRA");
    rc::SetCurrentModule(german, "DEU");
    EXPECT_EQ(rc::CurrentModule(), german);
    EXPECT_EQ(rc::CurrentLanguage(), "DEU");
    EXPECT_EQ(rc::LoadString(IDS_TITLE), "Vedrin Buchhaltung");
    EXPECT_EQ(rc::LoadString(IDS_GREETING), "Guten Tag, Gr\xFC\xDF" "e");
    EXPECT_EQ(rc::LoadString(IDS_FRENCH_ONLY), "Seulement en fran\xE7" "ais: 5 \x80");
    EXPECT_EQ(rc::LoadString(12345), "");
    EXPECT_EQ(rc::LoadStringFrom(*german, IDS_FRENCH_ONLY), "");
    EXPECT_EQ(rc::LoadStringFrom(*rc::ProgramModule(), IDS_TITLE), "Vedrin Vizadubilit\xE9");
    // The library holds no dialog or menu: they come from the program's own set.
    ASSERT_NE(rc::FindDialog(IDD_SAMPLE), nullptr);
    EXPECT_EQ(rc::FindDialog(IDD_SAMPLE)->caption, "Fiche du compte");
    EXPECT_NE(rc::FindMenu(IDM_MAIN), nullptr);
    EXPECT_EQ(rc::FindToolBar(999), nullptr);

    rc::SetCurrentModule(nullptr);
    EXPECT_EQ(rc::LoadString(IDS_TITLE), "Vedrin Vizadubilit\xE9");
    EXPECT_EQ(rc::CurrentLanguage(), "FRA");
}

// Missing files, names with a folder, and a shared library beside the program without the tables entry.
TEST_F(ModuleTest, LibrariesThatCannotServeAreRefused)
{
    const char* names[] = {"libmissing.so", "", "..", "../bin/librc_sample_deu.so",
                           "/usr/lib/x86_64-linux-gnu/libm.so.6", "./librc_sample_deu.so",
                           "libplat_rc.a", "librc_no_tables.so"};
    for (const char* name : names)
        EXPECT_EQ(rc::LoadLibraryModule(name), nullptr) << name;
}

}  // namespace
