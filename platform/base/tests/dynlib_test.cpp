/*
 * Tests loading a shared library by file name from a given folder. Symbols are found by name, and
 * a copy keeps the library loaded after the original closes. Names that are empty, leave the
 * folder, contain a separator or name no file throw Error.
 */
#include "platform/base/dynlib.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/base/process.h"

namespace plat {
namespace {

const char kModule[] = "plat_base_test_module.so";

TEST(DynLib, LoadsFromItsFolderAndFindsSymbols)
{
    DynLib lib(ExecutablePath().parent_path(), kModule);
    ASSERT_TRUE(lib.IsLoaded());
    // The module returns x * 2 + 1, hence 41 for 20 and, later, 3 for 1.
    auto* answer = lib.Find<int(int)>("plat_test_module_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    EXPECT_EQ(lib.Symbol("no_such_symbol"), nullptr);

    // Copies share the handle: the library stays loaded until the last copy lets go.
    DynLib copy = lib;
    lib.Close();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.Symbol("plat_test_module_answer"), nullptr);
    EXPECT_EQ(copy.Find<int(int)>("plat_test_module_answer")(1), 3);
}

TEST(DynLib, RefusesNamesOutsideTheFolder)
{
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"parent", "../plat_base_test_module.so"},
        {"dots_only", ".."},
        {"slash", "sub/plat_base_test_module.so"},
        {"backslash", "sub\\plat_base_test_module.so"},
        {"absolute", "/lib/x.so"},
        {"missing_file", "no_such_library.so"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DynLib(ExecutablePath().parent_path(), c.file), Error) << c.name;
}

}  // namespace
}  // namespace plat
