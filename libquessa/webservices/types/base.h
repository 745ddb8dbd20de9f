// The base of every web-service message and the machinery that gives a message its fields.
//
// A message class declares one member object per field (VEDRIN_WS_FIELD); the member's class is named
// "_" plus the field name and knows the field's name and value type, while the value itself lives in
// an attribute kept by Base. Fields enrol while the message is built: each field member takes one hold
// of its class's registration lock and joins the class's enrolment list; the class's constructor takes
// one more hold, attaches an attribute for every enrolled field (each attachment releases that
// field's hold), empties the list and lets its own hold go. So one thread at a time builds an object of
// a class, and an object never receives another object's fields. When building fails part-way, every
// hold still taken is released and the list emptied by the members' destructors.
//
// Invariants: after construction a message holds exactly one attribute per declared field of every
// class level, in declaration order (base levels first); between constructions every enrolment list
// is empty and every registration lock free.
#pragma once

#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libquessa/webservices/types/attr.h"

namespace Corvant::WebServices::Types {

class AttrConstructor;

// The registration lock and enrolment list of one message class.
struct ClassRegistration {
    std::recursive_mutex lock;
    std::vector<AttrConstructor*> enrolled;  // field members built but not yet attached
};

class Base {
public:
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // The name of the object's most-derived class, for example "SYNC_WINDOW"; never written.
    virtual const std::string& GetTypeName() const = 0;
    // Writes every field at prefix + "." + name (at name when prefix is empty), in declaration order.
    // The first error ends the walk; the fields before it stay written.
    virtual void Write(const std::string& prefix, ptree& tree);
    // Reads every field the same way; members of the tree that name no field are ignored.
    virtual void Read(const std::string& prefix, const ptree& tree);

    // The attributes in declaration order.
    const std::vector<std::shared_ptr<IAttr>>& Attributes() const { return attributes_; }
    // The attribute of a field; std::out_of_range when the message has no such field.
    const std::shared_ptr<IAttr>& Attribute(const std::string& name) const;
    template <class T>
    AttrInternal<T>& AttributeAs(const std::string& name) const
    {
        return dynamic_cast<AttrInternal<T>&>(*Attribute(name));
    }

protected:
    Base() = default;
    // The constructor body of every message class: attaches the class's enrolled fields to this object.
    void AttachEnrolled(ClassRegistration& registration);

private:
    friend class AttrConstructor;
    // Stores the attribute under its name; one already stored under that name is replaced in place.
    void Attach(std::shared_ptr<IAttr> attribute);

    std::vector<std::shared_ptr<IAttr>> attributes_;
    std::unordered_map<std::string, std::size_t> index_;  // field name -> position in attributes_
};

// The base of the field members of a message.
class AttrConstructor {
public:
    AttrConstructor(const AttrConstructor&) = delete;
    AttrConstructor& operator=(const AttrConstructor&) = delete;
    // Gives owner this field's attribute with its default value and releases the field's hold.
    virtual void Construct(Base* owner) = 0;

protected:
    AttrConstructor() = default;
    ~AttrConstructor() = default;
    void Attach(Base& owner, std::shared_ptr<IAttr> attribute) { owner.Attach(std::move(attribute)); }

    Base* owner_ = nullptr;
};

// A field name as a template argument.
template <std::size_t N>
struct FieldKey {
    constexpr FieldKey(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// The field member of Owner's field Key holding a T: enrols at construction, attaches its attribute in
// Construct, and then gives typed access to the attribute in the owner's map.
template <class Owner, class T, FieldKey Key>
class Field : public AttrConstructor {
public:
    Field()
    {
        ClassRegistration& registration = Owner::Registration();
        registration.lock.lock();
        try {
            registration.enrolled.push_back(this);
        } catch (...) {
            registration.lock.unlock();
            throw;
        }
        holding_ = true;
    }
    ~Field()
    {
        if (holding_) {
            // The message failed to build before this field was attached.
            ClassRegistration& registration = Owner::Registration();
            std::erase(registration.enrolled, this);
            registration.lock.unlock();
        }
    }

    void Construct(Base* owner) override
    {
        owner_ = owner;
        Attach(*owner, std::make_shared<AttrInternal<T>>(Name()));
        holding_ = false;
        Owner::Registration().lock.unlock();
    }

    static std::string Name() { return std::string(Key.chars, sizeof Key.chars - 1); }

    // The field's value object.
    T& Get() const { return Attribute().Value(); }
    // Copies value into the field.
    void Set(const T& value) const { Attribute().Set(value); }
    // Copies the value of other, an attribute of the same value type, into the field.
    void Assign(std::shared_ptr<IAttr> other) const { Attribute().Assign(std::move(other)); }
    // For enumeration fields: whether the field holds the given member number.
    bool Equals(std::int32_t value) const
        requires requires(const T& v) { v.Value(); }
    {
        return Get().Value() == value;
    }
    AttrInternal<T>& Attribute() const { return owner_->template AttributeAs<T>(Name()); }

private:
    bool holding_ = false;  // enrolled, with a hold of the class lock, and not yet attached
};

}  // namespace Corvant::WebServices::Types

// Opens the body of a message class: its registration, its constructor and its type name.
#define VEDRIN_WS_MESSAGE(Class)                                                         \
public:                                                                                  \
    using Self = Class;                                                                  \
    static ::Corvant::WebServices::Types::ClassRegistration& Registration()              \
    {                                                                                    \
        static ::Corvant::WebServices::Types::ClassRegistration registration;            \
        return registration;                                                             \
    }                                                                                    \
    Class() { AttachEnrolled(Registration()); }                                          \
    const std::string& GetTypeName() const override                                      \
    {                                                                                    \
        static const std::string name = #Class;                                          \
        return name;                                                                     \
    }

// Declares the field name of value type ValueType: the member class _name and the member name.
#define VEDRIN_WS_FIELD(ValueType, name)                                                 \
    struct _##name : ::Corvant::WebServices::Types::Field<Self, ValueType, #name> {      \
    };                                                                                   \
    _##name name
