// The plain field values: texts, JSON documents, truth values and numbers. Numbers become text and
// back in the C locale only ('.' as decimal point, no grouping).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libquessa/webservices/types/type.h"

namespace Corvant::WebServices::Types {

class IAttr;

// A text; a missing key reads as the empty text.
class String : public Type {
public:
    String() = default;
    explicit String(std::string text) : text_(std::move(text)) {}

    const std::string& ToString() override { return text_; }
    // Puts the text at key; a node already there keeps its children.
    void Write(const std::string& key, ptree& tree) override;
    void Read(const std::string& key, const ptree& tree) override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // A new lone attribute holding a copy of this value.
    std::shared_ptr<IAttr> ToAttr() const;

protected:
    std::string text_;
};

// The text of a JSON document. Written as the parsed document (with an empty key the document replaces
// the whole tree); read as the compact text of the node with every scalar quoted, and a final line feed.
class JSON : public String {
public:
    using String::String;
    // json_parser_error when the text is not JSON (the empty default is not); the tree is then unchanged.
    void Write(const std::string& key, ptree& tree) override;
    // A missing key reads as "{}\n"; a node holding a plain value raises json_parser_error and the
    // text is unchanged.
    void Read(const std::string& key, const ptree& tree) override;
};

// A truth value: reads "true" and "1" as true, "false" and "0" as false (blanks around them allowed),
// anything else or a missing key as false.
class Bool : public Type {
public:
    Bool() = default;
    explicit Bool(bool value) : value_(value) {}

    const std::string& ToString() override;
    void Write(const std::string& key, ptree& tree) override;
    void Read(const std::string& key, const ptree& tree) override;

    bool Value() const { return value_; }
    void SetValue(bool value) { value_ = value; }
    std::shared_ptr<IAttr> ToAttr() const;

private:
    bool value_ = false;
};

// A 32-bit integer: reads the whole text (blanks around it allowed) or gives 0.
class Int : public Type {
public:
    Int() = default;
    explicit Int(std::int32_t value) : value_(value) {}
    // The whole text as an integer: an optional sign, then decimal digits within range; anything else
    // raises boost::bad_lexical_cast.
    explicit Int(const std::string& text);

    // The decimal text, made again on every call.
    const std::string& ToString() override;
    void Write(const std::string& key, ptree& tree) override;
    void Read(const std::string& key, const ptree& tree) override;

    std::int32_t Value() const { return value_; }
    void SetValue(std::int32_t value) { value_ = value; }
    // A new lone attribute holding a copy of the number (and not of the text last made).
    std::shared_ptr<IAttr> ToAttr() const;

private:
    std::string text_;  // where ToString leaves its result
    std::int32_t value_ = 0;
};

// A double: text with 17 significant digits in the shortest general form (0.1 gives
// 0.10000000000000001); reads the whole decimal text (blanks around it allowed) or gives 0.
class Double : public Type {
public:
    Double() = default;
    explicit Double(double value) : value_(value) {}

    const std::string& ToString() override;
    void Write(const std::string& key, ptree& tree) override;
    void Read(const std::string& key, const ptree& tree) override;

    double Value() const { return value_; }
    void SetValue(double value) { value_ = value; }

private:
    std::string text_;  // where ToString leaves its result
    double value_ = 0.0;
};

}  // namespace Corvant::WebServices::Types
