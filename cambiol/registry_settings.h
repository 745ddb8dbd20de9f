// The registry-key helper of the program's settings: values under
// root\Software\<company>\<product>\<section>, read with a default and written as numbers or texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/registry.h"

class CRegistryKey {
public:
    void SetProduct(const std::string& product) { product_ = product; }
    void SetCompany(const std::string& company) { company_ = company; }
    void SetRoot(plat::Hive root) { root_ = root; }

    // The value, or the default when the key or the value is missing or cannot be read.
    int ReadInt(const std::string& section, const std::string& name, int defaultValue) const;
    std::string ReadString(const std::string& section, const std::string& name,
                           const std::string& defaultValue) const;
    // True when stored; the keys are made when missing.
    bool WriteInt(const std::string& section, const std::string& name, int value) const;
    bool WriteString(const std::string& section, const std::string& name, const std::string& value) const;

private:
    std::string SectionPath(const std::string& section) const;

    std::string product_;
    std::string company_;
    plat::Hive root_ = plat::Hive::LocalMachine;
};
