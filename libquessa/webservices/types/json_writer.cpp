// The two JSON writers share one walk; they differ only in whether a scalar may go out bare.
#include "libquessa/webservices/types/json_writer.h"

#include <sstream>

#include "platform/base/cformat.h"

namespace Corvant::WebServices::Types {

namespace {

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view s)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && plat::IsAsciiDigit(s[i])) ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    // A leading zero takes no further digits, so "01" stops at the 1 and fails the final test.
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        // A dot needs at least one digit: "1." fails, "1.0" passes.
        if (digits() == 0) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Anything left over, such as "1x", rejects the text; "-0.5e+3" is consumed whole.
    return i == s.size();
}

bool Representable(const ptree& node)
{
    for (const auto& [key, child] : node) {
        // A node with both text and children has no JSON form; the whole tree is checked before
        // any byte goes out.
        if (!child.data().empty() && !child.empty()) return false;
        if (!Representable(child)) return false;
    }
    return true;
}

void Indent(std::ostream& stream, int level) { stream << std::string(4 * static_cast<std::size_t>(level), ' '); }

void WriteNode(std::ostream& stream, const ptree& node, int level, bool pretty, bool bareScalars)
{
    // Only nodes below the root can be scalars, so an empty root still writes "{}".
    if (level > 0 && node.empty()) {
        const std::string text = EscapeJsonText(node.data());
        if (bareScalars && IsBareScalar(text))
            stream << text;
        else
            stream << '"' << text << '"';
        return;
    }
    // Every child must have an empty key: keys "" and "" give an array, while "" and "a" give an
    // object with a member named "".
    const bool array = level > 0 && node.count(std::string()) == node.size();
    stream << (array ? '[' : '{');
    if (pretty) stream << '\n';
    std::size_t left = node.size();
    for (const auto& [key, child] : node) {
        if (pretty) Indent(stream, level + 1);
        if (!array) {
            stream << '"' << EscapeJsonText(key) << "\":";
            if (pretty) stream << ' ';
        }
        WriteNode(stream, child, level + 1, pretty, bareScalars);
        // The countdown puts commas between members and none after the last.
        if (--left > 0) stream << ',';
        if (pretty) stream << '\n';
    }
    if (pretty) Indent(stream, level);
    stream << (array ? ']' : '}');
}

void WriteDocument(std::ostream& stream, const ptree& tree, const std::string& name, bool pretty,
                   bool bareScalars)
{
    // Checked before writing, so a refused tree leaves the stream as it was.
    if (!tree.data().empty() || !Representable(tree))
        throw json_parser_error("ptree contains data that cannot be represented in JSON format", name, 0);
    WriteNode(stream, tree, 0, pretty, bareScalars);
    stream << '\n';
    // Stream failure is checked only after all output, so "write error" can follow text already
    // written.
    stream.flush();
    if (!stream.good()) throw json_parser_error("write error", name, 0);
}

}  // namespace

std::string EscapeJsonText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // As unsigned, bytes from 0x80 up are not taken as control bytes, so UTF-8 passes through.
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '/': out += "\\/"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    return out;
}

bool IsBareScalar(std::string_view text)
{
    // Twelve bytes is the limit: "123456789012" goes bare, "1234567890123" in quotes; "0.0" is
    // bare.
    if (text == "true" || text == "false" || text == "null") return true;
    // Peers take short numbers as numbers; a lone zero has always been sent as a text.
    return text.size() <= 12 && text != "0" && IsJsonNumber(text);
}

void my_write_json_node(std::ostream& stream, const ptree& node, int level, bool pretty)
{
    // bareScalars is true, so numbers and literals that IsBareScalar accepts go out unquoted.
    WriteNode(stream, node, level, pretty, true);
}

void my_write_json_internal(std::ostream& stream, const ptree& tree, const std::string& name, bool pretty)
{
    WriteDocument(stream, tree, name, pretty, true);
}

void WriteJsonQuoted(std::ostream& stream, const ptree& tree, const std::string& name, bool pretty)
{
    // bareScalars is false, so every scalar, even true or 42, is quoted and reads back as the same
    // text.
    WriteDocument(stream, tree, name, pretty, false);
}

std::string MessageJsonText(const ptree& tree)
{
    // No name is given, so a refused tree or a failed stream raises with an empty file name.
    std::ostringstream out;
    my_write_json_internal(out, tree, std::string(), false);
    return out.str();
}

}  // namespace Corvant::WebServices::Types
