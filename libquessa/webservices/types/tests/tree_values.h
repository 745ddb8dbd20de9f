// A property tree holding one field's text under "v", the way a message stores a scalar field.
#pragma once

#include <string>

#include <boost/property_tree/ptree.hpp>

namespace wstest {

inline boost::property_tree::ptree OneValue(const std::string& data)
{
    boost::property_tree::ptree tree;
    tree.put("v", data);
    return tree;
}

}  // namespace wstest
