/*
 * Moves the plain field values in and out of a property tree at a key. Each Write puts the value's
 * text at the key, or for JSON the parsed document. Each Read takes the node's data, trims blanks
 * and parses it. Bool, Int and Double fall back to false, 0 or 0.0 when the key is missing or the
 * text does not parse. The local helpers DataAt, ParseInt32 and ParseDecimal do the lookup and the
 * strict parsing for the number types. Int and Double keep their ToString result in a member, so
 * the returned reference stays valid after the call.
 */
#include "libquessa/webservices/types/values.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <typeinfo>

#include "libquessa/webservices/types/attr.h"
#include "libquessa/webservices/types/json_reader.h"
#include "libquessa/webservices/types/json_writer.h"
#include "libquessa/webservices/types/types_internal.h"
#include "platform/base/cformat.h"

namespace Corvant::WebServices::Types {

namespace {

using detail::TrimBlanks;

// The node's data at key, or nothing when the tree has no node there.
std::optional<std::string> DataAt(const std::string& key, const ptree& tree)
{
    // get_child_optional gives nothing for a missing path, so a missing key is told apart from a
    // node whose data is the empty text.
    const auto node = tree.get_child_optional(key);
    if (!node) return std::nullopt;
    return node->data();
}

// A whole decimal integer text with an optional sign, within the 32-bit range.
std::optional<std::int32_t> ParseInt32(std::string_view text)
{
    // from_chars takes a leading '-' but not '+', so a '+' is stripped first; the second check
    // keeps "+-5" from then passing as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty text, a value outside the 32-bit range such as "3000000000", or trailing characters
    // such as "12a" all give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text)
{
    // Only decimal forms within range: the C-library parser would also take hexadecimal numbers, "inf"
    // and "nan".
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
    std::size_t used = 0;
    // used counts the characters the parser consumed; a text such as "1..2" passes the character
    // filter, but the parser stops short of its end, so it is refused.
    const double value = plat::ParseDoubleC(text, &used);
    // isfinite refuses overflowing texts such as "1e999".
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void String::Write(const std::string& key, ptree& tree) { tree.put(key, text_); }

// A missing key sets the empty text, so a previous value never survives a Read.
void String::Read(const std::string& key, const ptree& tree) { text_ = DataAt(key, tree).value_or(std::string()); }

std::shared_ptr<IAttr> String::ToAttr() const { return AttrInternal<String>::Make(*this); }

void JSON::Write(const std::string& key, ptree& tree)
{
    ptree document;
    // The text is parsed before the tree is touched, which is why a parse failure leaves the tree
    // as it was.
    ReadJson(text_, document);
    // With an empty key the swap moves the old tree into the local document, which is dropped on
    // return.
    if (key.empty())
        tree.swap(document);
    else
        tree.put_child(key, document);
}

void JSON::Read(const std::string& key, const ptree& tree)
{
    const ptree empty;
    const ptree* node = &tree;
    if (!key.empty()) {
        const auto child = tree.get_child_optional(key);
        // A missing key points at an empty tree, which is written as an empty object.
        node = child ? &*child : &empty;
    }
    std::ostringstream text;
    WriteJsonQuoted(text, *node, std::string(), false);
    text_ = text.str();
}

const std::string& Bool::ToString()
{
    // Static texts keep the returned reference valid after the call.
    static const std::string kTrue = "true";
    static const std::string kFalse = "false";
    return value_ ? kTrue : kFalse;
}

void Bool::Write(const std::string& key, ptree& tree) { tree.put(key, ToString()); }

void Bool::Read(const std::string& key, const ptree& tree)
{
    const std::string text = DataAt(key, tree).value_or(std::string());
    // Only exact words count after trimming: "TRUE" or "yes" read as false.
    const std::string_view word = TrimBlanks(text);
    value_ = word == "true" || word == "1";
}

std::shared_ptr<IAttr> Bool::ToAttr() const { return AttrInternal<Bool>::Make(*this); }

Int::Int(const std::string& text)
{
    const auto value = ParseInt32(text);
    if (!value) throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
    value_ = *value;
}

const std::string& Int::ToString()
{
    // 16 chars hold the longest 32-bit value, "-2147483648" (11 chars). to_chars writes no
    // terminator, so assign takes exactly the range up to end.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value_);
    text_.assign(digits, end);
    return text_;
}

void Int::Write(const std::string& key, ptree& tree) { tree.put(key, ToString()); }

void Int::Read(const std::string& key, const ptree& tree)
{
    const std::string text = DataAt(key, tree).value_or(std::string());
    // For example, " 42 " reads as 42, while "4 2" or "3000000000" read as 0.
    value_ = ParseInt32(TrimBlanks(text)).value_or(0);
}

std::shared_ptr<IAttr> Int::ToAttr() const { return AttrInternal<Int>::Make(Int(value_)); }

const std::string& Double::ToString()
{
    // %.17g gives enough digits for every finite double to read back to the same value, and %g
    // drops trailing zeros, so 0.5 prints as 0.5.
    text_ = plat::FormatC("%.17g", value_);
    return text_;
}

void Double::Write(const std::string& key, ptree& tree) { tree.put(key, ToString()); }

void Double::Read(const std::string& key, const ptree& tree)
{
    const std::string text = DataAt(key, tree).value_or(std::string());
    value_ = ParseDecimal(TrimBlanks(text)).value_or(0.0);
}

}  // namespace Corvant::WebServices::Types
