// The field walk shared by every message, the attachment of enrolled fields, and field-wise copying.
#include "libquessa/webservices/types/base.h"

namespace Corvant::WebServices::Types {

namespace {

std::string KeyOf(const std::string& prefix, const std::string& name)
{
    return prefix.empty() ? name : prefix + "." + name;
}

}  // namespace

void Base::Write(const std::string& prefix, ptree& tree)
{
    for (const auto& attribute : attributes_) attribute->Write(KeyOf(prefix, attribute->Name()), tree);
}

void Base::Read(const std::string& prefix, const ptree& tree)
{
    for (const auto& attribute : attributes_) attribute->Read(KeyOf(prefix, attribute->Name()), tree);
}

const std::shared_ptr<IAttr>& Base::Attribute(const std::string& name) const
{
    return attributes_[index_.at(name)];
}

void Base::AttachEnrolled(ClassRegistration& registration)
{
    std::lock_guard hold(registration.lock);
    std::vector<AttrConstructor*> fields;
    fields.swap(registration.enrolled);
    // A field that throws keeps its hold; its destructor, and those of the fields after it, let go.
    for (AttrConstructor* field : fields) field->Construct(this);
}

void Base::Attach(std::shared_ptr<IAttr> attribute)
{
    const auto [at, added] = index_.try_emplace(attribute->Name(), attributes_.size());
    if (added) {
        try {
            attributes_.push_back(std::move(attribute));
        } catch (...) {
            index_.erase(at);
            throw;
        }
    } else {
        attributes_[at->second] = std::move(attribute);
    }
}

void CopyFields(Base& target, const Base& source)
{
    for (const auto& attribute : target.Attributes()) attribute->CopyFrom(*source.Attribute(attribute->Name()));
}

}  // namespace Corvant::WebServices::Types
