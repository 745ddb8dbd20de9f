// Property tree to JSON text. The root is always an object; below it a node without children is a
// scalar, a node whose children all have empty keys an array, any other node an object (repeated keys
// give repeated members, in child order). Keys and scalars are escaped byte by byte: the slash goes
// out as "\/", other control bytes as "\u00XX", bytes from 0x80 up unchanged (UTF-8 passes through).
// The message writer leaves bare what a peer must see as a number or literal; the quoting writer puts
// every scalar in quotes, for texts that are kept or logged.
#pragma once

#include <boost/property_tree/json_parser/error.hpp>
#include <boost/property_tree/ptree.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace Corvant::WebServices::Types {

using boost::property_tree::ptree;
using boost::property_tree::json_parser::json_parser_error;

// The message writer: the whole tree as one document, then a line feed; the stream is flushed. Pretty
// indents by four spaces a level and puts ": " between key and value. Raises json_parser_error ("ptree
// contains data that cannot be represented in JSON format" when the root has data or a node has data
// and children, nothing written then; "write error" when the stream failed). The name only goes into
// the error text.
void my_write_json_internal(std::ostream& stream, const ptree& tree, const std::string& name, bool pretty);

// One node and its children at the given depth, by the message writer's rules; no final line feed.
void my_write_json_node(std::ostream& stream, const ptree& node, int level, bool pretty);

// As my_write_json_internal, with every scalar between quotes.
void WriteJsonQuoted(std::ostream& stream, const ptree& tree, const std::string& name, bool pretty);

// Compact text of the message writer, with its final line feed.
std::string MessageJsonText(const ptree& tree);

// The text with the writer's escapes applied.
std::string EscapeJsonText(std::string_view text);

// True when the message writer leaves this (escaped) scalar text bare: a JSON number of at most 12
// bytes other than a lone "0", or exactly true, false or null.
bool IsBareScalar(std::string_view text);

}  // namespace Corvant::WebServices::Types
