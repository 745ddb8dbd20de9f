// The two container values: a list of texts (a JSON array) and a map of nested messages keyed by text
// (a JSON object of objects). Both write nothing when empty; both read a missing key as nothing to
// add, so a message sent with an empty container reads back.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "libquessa/webservices/types/attr.h"
#include "libquessa/webservices/types/type.h"

namespace Corvant::WebServices::Types {

// A list of T values, each element an attribute named "<dynamic>". Copying a list is not supported.
template <class T>
class List : public Type {
public:
    const std::string& ToString() override
    {
        static const std::string kText = "<list>";
        return kText;
    }
    // An array of the elements' texts at key, replacing what was there; nothing when the list is empty.
    void Write(const std::string& key, ptree& tree) override
    {
        if (elements_.empty()) return;
        ptree& node = tree.put_child(key, ptree());
        for (auto& element : elements_) {
            ptree child;
            element.Write(std::string(), child);
            node.push_back(std::make_pair(std::string(), std::move(child)));
        }
    }
    // Appends one element per child of the node at key, after those already there.
    void Read(const std::string& key, const ptree& tree) override
    {
        const auto node = tree.get_child_optional(key);
        if (!node) return;
        std::vector<AttrInternal<T>> read;
        for (const auto& [name, child] : *node) {
            read.emplace_back(kDynamicName);
            read.back().Read(std::string(), child);
        }
        elements_.insert(elements_.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    // Always std::logic_error; the list is left as it was.
    void CopyFrom(const List&) { throw std::logic_error("Not implemented Copy for List<T>"); }

    std::vector<AttrInternal<T>>& Elements() { return elements_; }
    // Appends a new element holding a copy of value.
    void Add(const T& value) { elements_.emplace_back(kDynamicName, value); }

private:
    std::vector<AttrInternal<T>> elements_;
};

// Nested messages of class T keyed by text, each an attribute named "<dynamic>"; written in key order.
template <class T>
class Map : public Type {
public:
    const std::string& ToString() override
    {
        static const std::string kText = "<map>";
        return kText;
    }
    // An object at key with one member per entry, named by the entry's key taken as it is (a '.' in it
    // makes no level); nothing when the map is empty.
    void Write(const std::string& key, ptree& tree) override
    {
        if (entries_.empty()) return;
        ptree& node = tree.put_child(key, ptree());
        for (auto& [name, entry] : entries_) {
            ptree child;
            entry.Write(std::string(), child);
            node.push_back(std::make_pair(name, std::move(child)));
        }
    }
    // For each member of the object at key, reads the entry of that name (made when absent); entries
    // the input does not name stay.
    void Read(const std::string& key, const ptree& tree) override
    {
        const auto node = tree.get_child_optional(key);
        if (!node) return;
        for (const auto& [name, child] : *node) Entry(name).Read(std::string(), child);
    }
    // The map becomes a copy of other's: every entry with a value object of its own.
    void CopyFrom(const Map& other)
    {
        std::map<std::string, AttrInternal<T>> copy;
        for (const auto& [name, entry] : other.entries_) copy.emplace(name, AttrInternal<T>(kDynamicName, entry.Value()));
        entries_ = std::move(copy);
    }

    const std::map<std::string, AttrInternal<T>>& Entries() const { return entries_; }
    // The entry of this key, made with a default value when absent.
    AttrInternal<T>& Entry(const std::string& key)
    {
        return entries_.try_emplace(key, kDynamicName).first->second;
    }

private:
    std::map<std::string, AttrInternal<T>> entries_;
};

}  // namespace Corvant::WebServices::Types
