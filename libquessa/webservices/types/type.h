// The base of every field value of a web-service message, and the name that attributes not bound to
// a message field carry.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Corvant::WebServices::Types {

using boost::property_tree::ptree;

// The name of an attribute that belongs to no message field: a lone value, a list element, a map entry.
inline const std::string kDynamicName = "<dynamic>";

// A value of a field. Keys are tree paths with '.' between the names; the empty key names the given
// node itself. A value is used by one thread at a time.
class Type {
public:
    virtual ~Type() = default;
    // The value's text; valid until the next call or the value's end.
    virtual const std::string& ToString() = 0;
    // Puts the value into the tree at key.
    virtual void Write(const std::string& key, ptree& tree) = 0;
    // Replaces the value by what the tree holds at key; each type says what a missing key gives.
    virtual void Read(const std::string& key, const ptree& tree) = 0;

protected:
    Type() = default;
    Type(const Type&) = default;
    Type& operator=(const Type&) = default;
};

}  // namespace Corvant::WebServices::Types
