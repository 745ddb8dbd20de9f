// The rates service's JSON answers, read with the property-tree library that the suite's web-service
// messages use: arrays are nodes whose children have empty keys, objects nodes with named children,
// and every plain value keeps its text ("null", "true", "0.8123").
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using JsonValue = boost::property_tree::ptree;

// The tree of a JSON text; nothing when the text is not JSON.
std::optional<JsonValue> JsonParse(std::string_view text);

bool JsonIsNull(const JsonValue& value);
// Whether the node is an array (or an empty array or object, which read the same).
bool JsonIsArray(const JsonValue& value);
bool JsonIsObject(const JsonValue& value);

// A JSON number as millionths, exactly from its digits (decimals after the sixth cut off); nothing for
// a text that is no JSON number or a value outside 0 to 2147.483647.
std::optional<std::int32_t> JsonNumberToMillionths(std::string_view number);
// The whole part of a JSON number; nothing for no number or a value outside 0 to 2^31-1.
std::optional<std::int32_t> JsonNumberToWhole(std::string_view number);
