/*
 * Tests the field value types one at a time: how Int, Double, Bool, String, JSON, the
 * enumerations, List and Map write their text into a property tree and read it back. It also
 * checks what each type gives for a missing key or malformed text, and which inputs throw.
 * ReadFrom puts one text under "v" and reads it, while ReadMissing reads from an empty tree.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "libquessa/webservices/types/containers.h"
#include "libquessa/webservices/types/enumerations.h"
#include "libquessa/webservices/types/json_reader.h"
#include "libquessa/webservices/types/messages.h"
#include "libquessa/webservices/types/values.h"
#include "libquessa/webservices/types/tests/tree_values.h"

namespace {

using namespace Corvant::WebServices::Types;
using wstest::OneValue;

// Reads into a default-constructed value from a tree holding the text at "v", so the result
// depends only on how that text parses.
template <class T>
T ReadFrom(const std::string& data)
{
    T value;
    value.Read("v", OneValue(data));
    return value;
}

// The key is absent, so the result is the type's missing-key default.
template <class T>
T ReadMissing()
{
    T value;
    value.Read("v", ptree());
    return value;
}

TEST(IntValue, TextAndReading)
{
    for (const auto& [value, text] : {std::pair{0, "0"}, {-5, "-5"}, {2147483647, "2147483647"},
                                      {std::numeric_limits<std::int32_t>::min(), "-2147483648"}}) {
        Int i(value);
        EXPECT_EQ(i.ToString(), text);
        ptree tree;
        // The dotted key writes a nested path, so the text ends up under a, then b.
        i.Write("a.b", tree);
        EXPECT_EQ(tree.get<std::string>("a.b"), text);
    }
    struct Case {
        const char* name;
        std::string text;
        std::int32_t value;
    };
    // Read is lenient: blanks around the number and a leading plus are accepted. Text that does
    // not fully convert or leaves the 32-bit range reads as 0 instead of throwing.
    for (const Case& c : {Case{"plain", "12", 12}, {"blanks_around", " 12 ", 12}, {"plus", "+7", 7},
                          {"trailing_letters", "12abc", 0}, {"over_range", "2147483648", 0},
                          {"fraction", "1.5", 0}, {"empty", "", 0}, {"double_sign", "+-3", 0}})
        EXPECT_EQ(ReadFrom<Int>(c.text).Value(), c.value) << c.name;
    EXPECT_EQ(ReadMissing<Int>().Value(), 0);

    EXPECT_EQ(Int(std::string("-42")).Value(), -42);
    // The string constructor is strict: unlike Read, it throws boost::bad_lexical_cast for empty
    // text, a trailing blank, hex, out-of-range values, exponent form and doubled signs.
    for (const char* bad : {"", "12 ", "0x10", "2147483648", "4e2", "+-1"})
        EXPECT_THROW(Int{std::string(bad)}, boost::bad_lexical_cast) << bad;
}

TEST(DoubleValue, SeventeenDigitsInTheCLocale)
{
    // ToString gives up to 17 significant digits without trailing zeros, so 0.1 shows its binary
    // error while 2.5 and 100 stay short; 1e21 takes exponent form. Each text must read back to
    // the same double.
    for (const auto& [value, text] : {std::pair{0.1, "0.10000000000000001"}, {2.5, "2.5"}, {1e21, "1e+21"},
                                      {100.0, "100"}, {1.0 / 3, "0.33333333333333331"}, {-0.5, "-0.5"}}) {
        Double d(value);
        EXPECT_EQ(d.ToString(), text);
        ptree tree;
        d.Write("v", tree);
        EXPECT_EQ(tree.get<std::string>("v"), text);
        EXPECT_EQ(ReadFrom<Double>(text).Value(), value) << text;
    }
    // Blanks around the number are trimmed before it is parsed.
    EXPECT_EQ(ReadFrom<Double>(" 2.5\t").Value(), 2.5);
    // A comma as decimal point, hex, inf, nan, overflow, trailing units and empty text all read as
    // 0.0 instead of throwing.
    for (const char* bad : {"2,5", "0x10", "inf", "nan", "1e400", "1.5kg", ""}) EXPECT_EQ(ReadFrom<Double>(bad).Value(), 0.0) << bad;
    EXPECT_EQ(ReadMissing<Double>().Value(), 0.0);
}

TEST(BoolValue, ReadsOnlyItsFourWords)
{
    // Only "true" and "1" read as true, also with blanks around them; any other text, including
    // "True", reads false.
    for (const char* yes : {"true", "1", " true "}) EXPECT_TRUE(ReadFrom<Bool>(yes).Value()) << yes;
    for (const char* no : {"false", "0", "True", "yes", "2", ""}) EXPECT_FALSE(ReadFrom<Bool>(no).Value()) << no;
    EXPECT_FALSE(ReadMissing<Bool>().Value());
    ptree tree;
    Bool(true).Write("v", tree);
    EXPECT_EQ(tree.get<std::string>("v"), "true");
}

TEST(StringValue, MissingKeyReadsEmptyAndWritingKeepsChildren)
{
    EXPECT_EQ(ReadFrom<String>("x/y").Text(), "x/y");
    EXPECT_EQ(ReadMissing<String>().Text(), "");
    ptree tree;
    tree.put("a.b", "child");
    // Writing a.c adds beside the existing a.b rather than replacing node a.
    String("data").Write("a.c", tree);
    EXPECT_EQ(tree.get<std::string>("a.b"), "child");
    EXPECT_EQ(tree.get<std::string>("a.c"), "data");
}

TEST(JsonValue, WritesTheDocumentAndReadsQuotedCompactText)
{
    // Write parses the document text and puts the resulting tree at the key, replacing the old
    // UserData subtree.
    JSON json("{\"a\":[1,{\"b\":null}]}");
    ptree tree;
    tree.put("UserData.old", "gone");
    json.Write("UserData", tree);
    EXPECT_FALSE(tree.get_child_optional("UserData.old"));
    EXPECT_EQ(tree.get_child("UserData.a").size(), 2u);

    JSON back;
    back.Read("UserData", tree);
    // Read turns the subtree back into compact text with a trailing newline; the scalars come back
    // as strings because the tree holds only text.
    EXPECT_EQ(back.Text(), "{\"a\":[\"1\",{\"b\":\"null\"}]}\n");
    back.Read("absent", tree);
    // A missing key gives an empty object.
    EXPECT_EQ(back.Text(), "{}\n");

    // With the empty key the document replaces the whole tree.
    json.Write("", tree);
    // Only the document's member "a" remains at the root.
    EXPECT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree.front().first, "a");

    const ptree before = tree;
    // Text that does not parse throws and leaves the tree unchanged.
    for (const char* bad : {"", "{\"a\":", "not json"}) {
        EXPECT_THROW(JSON(bad).Write("x", tree), json_parser_error) << bad;
        EXPECT_EQ(tree, before) << bad;
    }
    JSON kept("{}");
    // A key holding a plain scalar is not a JSON document, so Read throws and keeps the earlier
    // text.
    EXPECT_THROW(kept.Read("v", OneValue("plain")), json_parser_error);
    EXPECT_EQ(kept.Text(), "{}");
}

TEST(Enumerations, NumbersAndTexts)
{
    struct Case {
        const char* name;
        std::int32_t read;
        std::int32_t expected;
    };
    // Texts match exactly, with case and blanks both counting. An unknown text reads as
    // kInternalError, and so does the text "_InternalError". Empty text or a missing key gives
    // kUnset.
    const Case cases[] = {
        {"center_true", ReadFrom<Center>("true").Value(), Center::True},
        {"center_auto", ReadFrom<Center>("auto").Value(), 4},
        {"center_dollar_is_not_a_member", ReadFrom<Center>("$auto").Value(), kInternalError},
        {"result_data", ReadFrom<ResultType>("Data").Value(), ResultType::Data},
        {"lower_case_is_unknown", ReadFrom<ResultType>("data").Value(), kInternalError},
        {"leading_blank_is_unknown", ReadFrom<ResultType>(" Data").Value(), kInternalError},
        {"trailing_blank_is_unknown", ReadFrom<ResultType>("Data ").Value(), kInternalError},
        {"internal_error_text", ReadFrom<ResultType>("_InternalError").Value(), kInternalError},
        {"missing_key_is_unset", ReadMissing<ResultType>().Value(), kUnset},
        {"empty_text_is_unset", ReadFrom<Locale>("").Value(), kUnset},
        {"warning_code_file_saved", ReadFrom<WarningCode>("FileSaved").Value(), 7},
        {"warning_code_v5_file_saved", ReadFrom<WarningCodes_V5>("FileSaved").Value(), 6},
        {"error_codes_invalid_iban", ReadFrom<ErrorCodes>("ApiAccountInvalidIban").Value(), 8},
        {"error_codes_v5_invalid_iban", ReadFrom<ErrorCodes_V5>("ApiAccountInvalidIban").Value(), 3},
        {"error_codes_last", ReadFrom<ErrorCodes>("InfrastructureVersionUnsupportedStoreVersion").Value(), 21},
        {"platform_unknown_is_a_member", ReadFrom<Platforms>("Unknown").Value(), Platforms::Unknown},
        {"platform_from_string", Platforms::FromString("OSX"), 4},
        {"platform_from_string_case", Platforms_V5::FromString("osx"), kInternalError},
        {"response_v5_warning", ReadFrom<ResponseType_V5>("Warning").Value(), ResponseType_V5::Warning},
        {"response_warning_unknown", ReadFrom<ResponseType>("Warning").Value(), kInternalError},
        {"operation_command", ReadFrom<OperationType_V5>("Command").Value(), 9},
        {"locale_de", ReadFrom<Locale>("de_CH").Value(), Locale::de_CH},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read, c.expected) << c.name;

    // These sizes pin each table's member count, so adding or removing an enumerator must update
    // them.
    EXPECT_EQ(Center::Table().Size(), 5u);
    EXPECT_EQ(ErrorCodes::Table().Size(), 22u);
    EXPECT_EQ(ErrorCodes_V5::Table().Size(), 14u);
    EXPECT_EQ(WarningCode::Table().Size(), 16u);
    EXPECT_EQ(WarningCodes_V5::Table().Size(), 15u);
}

TEST(Enumerations, WriteTheirTextAndRefuseNumbersWithout)
{
    ptree tree;
    Center(Center::True).Write("center", tree);
    // An unset enumeration writes empty text, and kInternalError writes "_InternalError".
    ResultType().Write("unset", tree);
    ResultType(kInternalError).Write("bad", tree);
    EXPECT_EQ(tree.get<std::string>("center"), "true");
    EXPECT_EQ(tree.get<std::string>("unset"), "");
    EXPECT_EQ(tree.get<std::string>("bad"), "_InternalError");
    const ptree before = tree;
    // A number outside the table has no text, so both Write and ToString throw std::out_of_range,
    // and the tree keeps its earlier content.
    EXPECT_THROW(Locale(5).Write("locale", tree), std::out_of_range);
    EXPECT_THROW(Locale(-1).ToString(), std::out_of_range);
    EXPECT_EQ(tree, before);
}

TEST(ListValue, WritesAnArrayOrNothingAndReadsAppending)
{
    List<String> list;
    ptree tree;
    // An empty list writes no member at all.
    list.Write("ids", tree);
    EXPECT_TRUE(tree.empty());

    list.Add(String("a"));
    list.Add(String("b"));
    list.Write("ids", tree);
    std::string texts;
    // Elements become children with empty keys, the form the writer turns into a JSON array.
    for (const auto& [key, child] : tree.get_child("ids")) texts += "[" + key + "]" + child.data();
    EXPECT_EQ(texts, "[]a[]b");

    List<String> read;
    read.Read("ids", tree);
    // Read appends instead of replacing, so reading the two elements twice gives four, each named
    // kDynamicName.
    read.Read("ids", tree);
    ASSERT_EQ(read.Elements().size(), 4u);
    EXPECT_EQ(read.Elements()[3].Value().Text(), "b");
    EXPECT_EQ(read.Elements()[0].Name(), kDynamicName);

    // A list sent empty has no member; reading it back gives an empty list, not an error.
    read.Read("absent", tree);
    EXPECT_EQ(read.Elements().size(), 4u);
}

TEST(MapValue, WritesObjectsOfMessagesAndReadsEntriesByName)
{
    ptree tree;
    // The entry key "id.1" contains a dot, and id2 sends no needLogin.
    ReadJson("{\"localIds\":{\"id.1\":{\"needLogin\":true,\"path\":\"a\"},\"id2\":{\"path\":\"b\"}}}", tree);
    Map<DefId> map;
    map.Entry("kept").Value().path.Set(String("k"));
    // Read keeps existing entries and adds those from the tree, so "kept" plus the two read
    // entries make three.
    map.Read("localIds", tree);
    ASSERT_EQ(map.Entries().size(), 3u);
    EXPECT_TRUE(map.Entries().at("id.1").Value().needLogin.Get().Value());
    EXPECT_EQ(map.Entries().at("id2").Value().path.Get().Text(), "b");
    // A missing key leaves the entries as they were.
    map.Read("absent", tree);
    EXPECT_EQ(map.Entries().size(), 3u);

    ptree written;
    map.Write("m", written);
    EXPECT_EQ(written.get_child("m").size(), 3u);
    // The entry key is taken as it is, not as a path.
    EXPECT_EQ(written.get_child("m").find("id.1")->second.get<std::string>("path"), "a");

    ptree none;
    // An empty map writes nothing, like an empty list.
    Map<DefId>().Write("m", none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
