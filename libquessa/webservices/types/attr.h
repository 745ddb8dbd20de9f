// The attribute of a message field: its name (the JSON key) and a shared value object. One template
// serves every value type; how a value is copied depends on its kind (text, number, truth value,
// enumeration: the content; list: refused; map: every entry; nested message: field by field).
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "libquessa/webservices/types/type.h"

namespace Corvant::WebServices::Types {

class Base;

// Copies every field of source into the field of the same name of target; a field that source lacks
// raises std::out_of_range after the fields before it were copied.
void CopyFields(Base& target, const Base& source);

// A field, whatever its value type.
class IAttr {
public:
    virtual ~IAttr() = default;
    // Copies the value held by other into this attribute's own value object.
    virtual void Assign(std::shared_ptr<IAttr> other) = 0;
    virtual void CopyFrom(const IAttr& other) = 0;
    // Makes this attribute share the given value object, which must be of its value type (or derive
    // from it); std::invalid_argument otherwise, and the attribute keeps its value.
    virtual void SetValue(std::shared_ptr<Type> value) = 0;
    virtual void SetValue(std::shared_ptr<Base> value) = 0;
    virtual const std::string& Name() const = 0;
    // The value's text; "<struct>" for a nested message.
    virtual const std::string& ToString() = 0;
    virtual void Write(const std::string& key, ptree& tree) = 0;
    virtual void Read(const std::string& key, const ptree& tree) = 0;
};

namespace detail {

template <class T>
inline constexpr bool kIsMessage = std::is_base_of_v<Base, T>;

template <class T>
void CopyValue(T& target, const T& source)
{
    if constexpr (kIsMessage<T>)
        CopyFields(target, source);
    else if constexpr (requires { target.CopyFrom(source); })
        target.CopyFrom(source);
    else
        target = source;
}

template <class T>
std::shared_ptr<T> NewCopy(const T& value)
{
    auto copy = std::make_shared<T>();
    CopyValue(*copy, value);
    return copy;
}

}  // namespace detail

template <class T>
class AttrInternal final : public IAttr {
public:
    // A new default value of T.
    explicit AttrInternal(std::string name) : value_(std::make_shared<T>()), name_(std::move(name)) {}
    // A new value holding a copy of value.
    AttrInternal(std::string name, const T& value) : value_(detail::NewCopy(value)), name_(std::move(name)) {}
    // A copy shares the value object, as containers of attributes expect.
    AttrInternal(const AttrInternal&) = default;
    AttrInternal(AttrInternal&&) noexcept = default;
    AttrInternal& operator=(const AttrInternal&) = default;
    AttrInternal& operator=(AttrInternal&&) noexcept = default;

    void Assign(std::shared_ptr<IAttr> other) override
    {
        const std::shared_ptr<IAttr> source = std::move(other);
        CopyFrom(*source);
    }
    void CopyFrom(const IAttr& other) override
    {
        const auto* source = dynamic_cast<const AttrInternal<T>*>(&other);
        if (!source) throw std::invalid_argument("attribute " + name_ + " holds another value type");
        detail::CopyValue(*value_, *source->value_);
    }
    void SetValue(std::shared_ptr<Type> value) override
    {
        if constexpr (detail::kIsMessage<T>)
            Share(nullptr);
        else
            Share(std::dynamic_pointer_cast<T>(std::move(value)));
    }
    void SetValue(std::shared_ptr<Base> value) override
    {
        if constexpr (detail::kIsMessage<T>)
            Share(std::dynamic_pointer_cast<T>(std::move(value)));
        else
            Share(nullptr);
    }
    const std::string& Name() const override { return name_; }
    const std::string& ToString() override
    {
        if constexpr (detail::kIsMessage<T>) {
            static const std::string kStruct = "<struct>";
            return kStruct;
        } else {
            return value_->ToString();
        }
    }
    void Write(const std::string& key, ptree& tree) override { value_->Write(key, tree); }
    void Read(const std::string& key, const ptree& tree) override { value_->Read(key, tree); }

    // Copies value into this attribute's own value object.
    void Set(const T& value) { detail::CopyValue(*value_, value); }
    T& Value() const { return *value_; }
    const std::shared_ptr<T>& SharedValue() const { return value_; }

    // A new lone attribute holding a copy of value.
    static std::shared_ptr<IAttr> Make(const T& value) { return std::make_shared<AttrInternal>(kDynamicName, value); }

private:
    void Share(std::shared_ptr<T> value)
    {
        if (!value) throw std::invalid_argument("attribute " + name_ + " takes another value type");
        value_ = std::move(value);
    }

    std::shared_ptr<T> value_;  // never empty
    std::string name_;          // the field name, which is also the JSON key
};

}  // namespace Corvant::WebServices::Types
