/*
 * Tests the JSON text writer and reader used for message bodies. The writer side covers which
 * scalar texts go out bare and which quoted, byte-level escaping, the shapes of objects and
 * arrays, refusal of trees JSON cannot hold, and stream failure. The reader side covers keeping
 * texts, order and repeated names, and errors that carry a line number. Written, Quoted and Parsed
 * wrap the three entry points without a file name, so their errors name no file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "libquessa/webservices/types/json_reader.h"
#include "libquessa/webservices/types/json_writer.h"
#include "libquessa/webservices/types/tests/tree_values.h"

namespace {

using namespace Corvant::WebServices::Types;
using wstest::OneValue;

// Compact unless pretty is set; every expected string in these tests ends with the writer's
// trailing newline.
std::string Written(const ptree& tree, bool pretty = false)
{
    std::ostringstream out;
    my_write_json_internal(out, tree, std::string(), pretty);
    return out.str();
}

// WriteJsonQuoted writes every scalar as a JSON string, so it gives the baseline that each bare
// form is compared with.
std::string Quoted(const ptree& tree)
{
    std::ostringstream out;
    WriteJsonQuoted(out, tree, std::string(), false);
    return out.str();
}

// Each call parses into a fresh tree, so nothing carries over between calls.
ptree Parsed(std::string_view text)
{
    ptree tree;
    ReadJson(text, tree);
    return tree;
}

// One scalar text, and whether the default writer must emit it without quotes.
struct ScalarCase {
    const char* name;
    std::string text;
    bool bare;
};

// A text goes bare when JSON number grammar or one of the three lowercase literals accepts it and
// it fits in twelve bytes: "123456789012" is bare, "1234567890123" is quoted. Leading zeros, a
// plus sign, a missing digit beside the point, capitals and a trailing blank keep the quotes. A
// lone "0" stays quoted even though "-0" and "0e3" go bare.
const ScalarCase kScalars[] = {
    {"digit", "5", true},
    {"negative", "-12", true},
    {"fraction", "0.5", true},
    {"zero_exponent", "0e3", true},
    {"exponent_sign", "1E+05", true},
    {"minus_zero", "-0", true},
    {"eleven_digits", "99999999999", true},
    {"twelve_bytes", "123456789012", true},
    {"int_minimum", "-2147483648", true},
    {"lone_zero", "0", false},
    {"leading_zeros", "007", false},
    {"leading_zero", "0123", false},
    {"thirteen_bytes", "1234567890123", false},
    {"double_seventeen_digits", "0.10000000000000001", false},
    {"plus_sign", "+5", false},
    {"no_integer_part", ".5", false},
    {"minus_no_integer_part", "-.5", false},
    {"minus_leading_zero", "-05", false},
    {"trailing_point", "5.", false},
    {"phone_number", "+41791234567", false},
    {"true", "true", true},
    {"false", "false", true},
    {"null", "null", true},
    {"capital_true", "True", false},
    {"capital_null", "NULL", false},
    {"empty", "", false},
    {"word", "auto", false},
    {"number_and_blank", "5 ", false},
};

TEST(MessageWriter, ScalarsAreBareOnlyWhenJsonTakesThemAsNumbersOrLiterals)
{
    for (const auto& c : kScalars) {
        // The bare flag alone decides between {"v":5} and {"v":"5"}; the quoted writer must give
        // the quoted form in every case.
        const std::string expected = c.bare ? "{\"v\":" + c.text + "}\n" : "{\"v\":\"" + c.text + "\"}\n";
        EXPECT_EQ(Written(OneValue(c.text)), expected) << c.name;
        EXPECT_EQ(Quoted(OneValue(c.text)), "{\"v\":\"" + c.text + "\"}\n") << c.name;
        // Both forms read back as the same text.
        EXPECT_EQ(Parsed(Written(OneValue(c.text))).get<std::string>("v"), c.text) << c.name;
    }
}

TEST(MessageWriter, EscapesKeysAndValuesByteByByte)
{
    ptree tree;
    tree.put("route", "/Notification");
    tree.put("ctl", std::string("\t\b\f\n\r\x01\x1F\x7F", 8));
    tree.put("quote\"back\\", "\"\\");
    tree.put("utf8", "\xC3\xA9t\xC3\xA9");
    tree.put("nul", std::string("a\0b", 3));
    EXPECT_EQ(Written(tree),
              "{\"route\":\"\\/Notification\",\"ctl\":\"\\t\\b\\f\\n\\r\\u0001\\u001F\x7F\","
              "\"quote\\\"back\\\\\":\"\\\"\\\\\",\"utf8\":\"\xC3\xA9t\xC3\xA9\",\"nul\":\"a\\u0000b\"}\n");
    // Reading the escaped text back must give the same bytes, the NUL and control bytes included.
    EXPECT_EQ(Parsed(Written(tree)), tree);
}

TEST(MessageWriter, ShapesOfNodes)
{
    EXPECT_EQ(Written(ptree()), "{}\n");
    // An empty root is an object in both modes; pretty mode still breaks the line between the
    // braces.
    EXPECT_EQ(Written(ptree(), true), "{\n}\n");

    // Children without keys form an array below the root, but the root stays an object.
    ptree list;
    list.push_back({"", ptree("a")});
    list.push_back({"", ptree("7")});
    EXPECT_EQ(Written(list), "{\"\":\"a\",\"\":7}\n");
    ptree holder;
    holder.add_child("ids", list);
    holder.add_child("empty", ptree());
    holder.add("dup", "1");
    holder.add("dup", "2");
    // Inside holder, the keyless children become a JSON array. A child with neither data nor
    // children is written as an empty string, and repeated keys are written twice in their order.
    EXPECT_EQ(Written(holder), "{\"ids\":[\"a\",7],\"empty\":\"\",\"dup\":1,\"dup\":2}\n");

    ptree nested;
    nested.put("bounds.width", "640");
    nested.put("bounds.height", "0");
    nested.add_child("ids", list);
    // Following the scalar rule, "640" goes bare while "0" stays quoted. Each level of object or
    // array indents four more spaces.
    EXPECT_EQ(Written(nested, true),
              "{\n"
              "    \"bounds\": {\n"
              "        \"width\": 640,\n"
              "        \"height\": \"0\"\n"
              "    },\n"
              "    \"ids\": [\n"
              "        \"a\",\n"
              "        7\n"
              "    ]\n"
              "}\n");
    EXPECT_EQ(Parsed(Written(nested, true)), nested);
}

TEST(MessageWriter, RefusesTreesJsonCannotHoldAndWritesNothing)
{
    ptree rootData("x");
    ptree mixed;
    mixed.put("a", "text");
    mixed.put("a.b", "child");
    // Data on the root, and a node holding both text and a child ('a' with 'a.b'), have no JSON
    // form. Both writers must throw before emitting a single byte.
    for (const ptree* tree : {&rootData, &mixed}) {
        std::ostringstream out;
        try {
            my_write_json_internal(out, *tree, "body.json", false);
            ADD_FAILURE() << "no error";
        } catch (const json_parser_error& e) {
            EXPECT_EQ(e.message(), "ptree contains data that cannot be represented in JSON format");
            // The error carries whatever file name the caller passed in.
            EXPECT_EQ(e.filename(), "body.json");
        }
        EXPECT_EQ(out.str(), "");
        EXPECT_THROW(WriteJsonQuoted(out, *tree, "", false), json_parser_error);
    }
}

TEST(MessageWriter, FailedStreamIsAWriteError)
{
    std::ostringstream out;
    // With badbit set every insertion fails; the writer must report this as "write error" instead
    // of returning quietly.
    out.setstate(std::ios::badbit);
    try {
        my_write_json_internal(out, OneValue("1"), "", false);
        ADD_FAILURE() << "no error";
    } catch (const json_parser_error& e) {
        EXPECT_EQ(e.message(), "write error");
    }
}

TEST(JsonReader, KeepsTextsOrderAndRepeatedNames)
{
    const ptree tree = Parsed("\xEF\xBB\xBF {\"n\":[1,\"1\",1.50,-0,2E+3,true,null],\"k\":{},\"k\":[],"
                              "\"s\":\"\\u00e9\\/\\ud83d\\ude00\"} \r\n\t");
    const ptree& n = tree.get_child("n");
    std::string texts;
    for (const auto& [key, child] : n) {
        EXPECT_EQ(key, "");
        texts += child.data() + "|";
    }
    EXPECT_EQ(texts, "1|1|1.50|-0|2E+3|true|null|");
    // Both "k" members are kept. An empty object and an empty array both read as a node with no
    // children and no data.
    EXPECT_EQ(tree.count("k"), 2u);
    for (const auto& [key, child] : tree) {
        if (key == "k") {
            EXPECT_TRUE(child.empty() && child.data().empty());
        }
    }
    EXPECT_EQ(tree.get<std::string>("s"), "\xC3\xA9/\xF0\x9F\x98\x80");
    // A top-level string reads into the root's own data.
    EXPECT_EQ(Parsed("\"top\"").data(), "top");
}

// A text the reader must refuse, and the line its error must report.
struct BadJsonCase {
    const char* name;
    std::string text;
    unsigned long line;
};

const BadJsonCase kBadJson[] = {
    {"empty", "", 1},
    {"garbage_after_data", "{}\n x", 2},
    {"two_documents", "{} {}", 1},
    {"cp1252_byte_in_string", "{\"a\":\"caf\xE9\"}", 1},
    {"control_byte_in_string", "{\"a\":\"x\ty\"}", 1},
    {"unterminated", "{\"a\":\"x", 1},
    {"trailing_comma", "[1,]", 1},
    {"plus_sign", "[+5]", 1},
    {"no_integer_part", "[.5]", 1},
    {"trailing_point", "[5.]", 1},
    {"leading_zero", "[05]", 1},
    {"stray_low_surrogate", "[\"\\udc00\"]", 1},
    {"bad_escape", "[\"\\x\"]", 1},
    {"single_quotes", "{'a':1}", 1},
    {"missing_colon", "{\n\"a\" 1}", 2},
    {"too_deep", std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), 1},
};

TEST(JsonReader, RefusesBadTextAndLeavesTheTreeAsItWas)
{
    for (const auto& c : kBadJson) {
        // Each case starts from a one-value tree and must still equal it after the throw, so a
        // failed read leaves no partial content.
        ptree tree = OneValue("kept");
        try {
            ReadJson(c.text, tree);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const json_parser_error& e) {
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            EXPECT_FALSE(e.message().empty()) << c.name;
        }
        EXPECT_EQ(tree, OneValue("kept")) << c.name;
    }
    ptree scratch;
    try {
        ReadJson("{}x", scratch);
        ADD_FAILURE() << "no error";
    } catch (const json_parser_error& e) {
        // Without a file name, what() shows "<unspecified file>", then the line in parentheses,
        // then the message.
        EXPECT_STREQ(e.what(), "<unspecified file>(1): garbage after data");
    }
}

TEST(JsonReader, NestingUpToTheLimitReadsAndWritesBack)
{
    // One object level plus kMaxJsonDepth - 1 arrays gives exactly kMaxJsonDepth levels, the
    // deepest accepted. The writer must handle that depth too.
    const std::string deep = "{\"a\":" + std::string(kMaxJsonDepth - 1, '[') + "1" +
                             std::string(kMaxJsonDepth - 1, ']') + "}";
    const ptree tree = Parsed(deep);
    EXPECT_EQ(Parsed(Written(tree)), tree);
}

}  // namespace
