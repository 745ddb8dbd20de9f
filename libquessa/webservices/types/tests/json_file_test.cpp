/*
 * Checks that WriteJsonFile and ReadJsonFile round-trip a settings tree through a file in a
 * temporary directory. It also checks that their failures raise json_parser_error naming the file,
 * and that a failure leaves both the file on disk and the caller's tree unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "libquessa/tests/temp_dir.h"
#include "libquessa/webservices/types/json_file.h"

namespace {

using namespace Corvant::WebServices::Types;
using quessa::test::readFile;
using quessa::test::TempDir;

TEST(JsonFile, WritesQuotedPrettyTextAndReadsItBack)
{
    TempDir dir;
    ptree settings;
    settings.put("EncryptionKey", "a/b=");
    settings.put("port", "5555");
    const auto path = dir.path() / "libquessa-ws.json";
    WriteJsonFile(path, settings, true);
    // The text is indented by four spaces, escapes '/' as \/, keeps "5555" quoted and ends with a
    // newline.
    EXPECT_EQ(readFile(path), "{\n    \"EncryptionKey\": \"a\\/b=\",\n    \"port\": \"5555\"\n}\n");
    ptree back;
    ReadJsonFile(path, back);
    EXPECT_EQ(back, settings);
}

TEST(JsonFile, FailuresNameTheFileAndKeepWhatWasThere)
{
    TempDir dir;
    const auto path = dir.write("settings.json", "{\"kept\":\"1\"}\n");

    // A tree the writer refuses leaves the old file whole.
    EXPECT_THROW(WriteJsonFile(path, ptree("root data"), false), json_parser_error);
    EXPECT_EQ(readFile(path), "{\"kept\":\"1\"}\n");

    ptree tree;
    tree.put("untouched", "yes");
    const ptree before = tree;
    // A missing file and a file in a missing folder must both fail at open. Each must report its
    // full path as the filename and leave tree as it was.
    for (const auto& missing : {dir.path() / "absent.json", dir.path() / "no-folder" / "x.json"}) {
        try {
            ReadJsonFile(missing, tree);
            ADD_FAILURE() << missing;
        } catch (const json_parser_error& e) {
            EXPECT_EQ(e.message(), "cannot open file");
            EXPECT_EQ(e.filename(), missing.string());
        }
        EXPECT_EQ(tree, before);
    }
    try {
        WriteJsonFile(dir.path() / "no-folder" / "x.json", tree, true);
        ADD_FAILURE() << "no error";
    } catch (const json_parser_error& e) {
        EXPECT_EQ(e.message(), "cannot open file");
    }

    const auto damaged = dir.write("damaged.json", "{\n\"a\":1,\n}");
    try {
        ReadJsonFile(damaged, tree);
        ADD_FAILURE() << "no error";
    } catch (const json_parser_error& e) {
        EXPECT_EQ(e.filename(), damaged.string());
        EXPECT_EQ(e.line(), 3u);
    }
    EXPECT_EQ(tree, before);
}

}  // namespace
