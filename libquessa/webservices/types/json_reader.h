// JSON text into a property tree: objects become nodes with one child per member (repeated names kept,
// in document order), arrays nodes whose children have empty keys, every scalar the data text of its
// node: strings unescaped to UTF-8, numbers exactly as written, true, false and null as those words.
#pragma once

#include <boost/property_tree/json_parser/error.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstddef>
#include <istream>
#include <string_view>

namespace Corvant::WebServices::Types {

using boost::property_tree::ptree;
using boost::property_tree::json_parser::json_parser_error;

// Deeper nesting is refused, so that hostile input cannot exhaust the stack of the readers and writers.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses one JSON document (a leading UTF-8 byte order mark is skipped; white space may follow it). On
// success the tree is replaced by the parsed one; otherwise it raises json_parser_error with the
// 1-based line of the fault and the tree is left as it was. A top-level scalar becomes the root's data.
void ReadJson(std::string_view text, ptree& tree);
// The same on everything a stream holds.
void ReadJson(std::istream& stream, ptree& tree);

}  // namespace Corvant::WebServices::Types
