// The JSON reader: Boost.JSON's validating parser drives a builder that makes the property tree, so
// that numbers keep the text they were written with and repeated member names survive.
#include "libquessa/webservices/types/json_reader.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/src.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Corvant::WebServices::Types {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Handler for boost::json::basic_parser: each callback adds to a ptree under construction, and
// returning false from any of them would stop the parse.
class TreeBuilder {
public:
    // The largest size_t lifts every size limit, leaving nesting depth as the only bound the
    // parser enforces.
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

    ptree& Root() { return root_; }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }

    bool on_object_begin(error_code&) { return Open(); }
    bool on_object_end(std::size_t, error_code&) { return Close(); }
    bool on_array_begin(error_code&) { return Open(); }
    bool on_array_end(std::size_t, error_code&) { return Close(); }

    // A key or string may arrive in several pieces; each is appended, and only on_string makes the
    // leaf, while the key waits in key_ for the next NewNode.
    bool on_key_part(string_view s, std::size_t, error_code&) { return Append(key_, s); }
    bool on_key(string_view s, std::size_t, error_code&) { return Append(key_, s); }
    bool on_string_part(string_view s, std::size_t, error_code&) { return Append(text_, s); }
    bool on_string(string_view s, std::size_t, error_code&) { return Append(text_, s) && Leaf(); }
    // Number pieces gather in text_ as written, so "1.50" stays "1.50" rather than the parsed
    // value.
    bool on_number_part(string_view s, error_code&) { return Append(text_, s); }
    bool on_int64(std::int64_t, string_view s, error_code&) { return Append(text_, s) && Leaf(); }
    bool on_uint64(std::uint64_t, string_view s, error_code&) { return Append(text_, s) && Leaf(); }
    bool on_double(double, string_view s, error_code&) { return Append(text_, s) && Leaf(); }
    // Literals become their words, so true, false and null read back as the same text the writer
    // can send bare.
    bool on_bool(bool b, error_code&) { text_ = b ? "true" : "false"; return Leaf(); }
    bool on_null(error_code&) { text_ = "null"; return Leaf(); }
    // Comments contribute nothing to the tree.
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

private:
    static bool Append(std::string& to, string_view s)
    {
        to.append(s.data(), s.size());
        return true;
    }
    // The node of the value that starts now: the root for the top-level value, else a new child of the
    // open object (under the member name just read) or array (under the empty key).
    ptree& NewNode()
    {
        if (open_.empty()) return root_;
        // Inside an array no key was read, so key_ is empty and the child gets the empty key that
        // marks array elements.
        ptree& child = open_.back()->push_back(std::make_pair(std::move(key_), ptree()))->second;
        // A moved-from string has an unspecified value, so it is cleared before the next array
        // element relies on it being empty.
        key_.clear();
        return child;
    }
    bool Open()
    {
        // The new object or array becomes the innermost open node; the top-level one is the root
        // itself.
        open_.push_back(&NewNode());
        return true;
    }
    bool Close()
    {
        open_.pop_back();
        return true;
    }
    bool Leaf()
    {
        // For a top-level scalar open_ is empty, so the text lands in the root's data.
        NewNode().data() = std::move(text_);
        text_.clear();
        return true;
    }

    ptree root_;
    std::vector<ptree*> open_;  // the objects and arrays not yet closed, innermost last
    std::string key_;
    std::string text_;
};

// Three codes get fixed texts; every other code uses its own message.
std::string ErrorText(const error_code& ec)
{
    if (ec == boost::json::error::extra_data) return "garbage after data";
    if (ec == boost::json::error::too_deep) return "nesting too deep";
    if (ec == boost::json::error::incomplete) return "unexpected end of data";
    return ec.message();
}

unsigned long LineAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    return 1 + static_cast<unsigned long>(std::count(text.begin(), text.begin() + offset, '\n'));
}

}  // namespace

void ReadJson(std::string_view text, ptree& tree)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Lines are counted in the body, which starts after the mark.
    const std::size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const std::string_view body = text.substr(start);

    boost::json::parse_options options;
    options.max_depth = kMaxJsonDepth;
    // The handler is default-constructed inside the parser and reached later through handler().
    boost::json::basic_parser<TreeBuilder> parser(options);
    error_code ec;
    // false says no more input follows, so an unfinished document fails here; the return is how
    // many bytes were consumed.
    const std::size_t used = parser.write_some(false, body.data(), body.size(), ec);
    // Bytes left over after a complete value, as in "{} x", count as extra data.
    if (!ec && used < body.size()) ec = boost::json::error::extra_data;
    if (ec) throw json_parser_error(ErrorText(ec), std::string(), LineAt(body, used));
    // The swap happens only after success, which is what leaves the caller's tree untouched on
    // error.
    tree.swap(parser.handler().Root());
}

void ReadJson(std::istream& stream, ptree& tree)
{
    // The stream is read to its end before parsing, so parse errors report lines within everything
    // it held.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    ReadJson(text, tree);
}

}  // namespace Corvant::WebServices::Types
