/*
 * Reads and writes CRegistryKey's settings under a key path built from the company, product and
 * section, and turns every caught failure into the default or into false instead of an exception.
 * Reads open the section key and return the default when it is absent. Writes go through
 * plat::Registry::Create.
 */
#include "cambiol/registry_settings.h"

#include "libquessa/registry_key.h"

// With company "A", product "B" and section "Setup", this gives Software\A\B\Setup. An empty
// company or product leaves two backslashes side by side.
std::string CRegistryKey::SectionPath(const std::string& section) const {
    return "Software\\" + company_ + "\\" + product_ + "\\" + section;
}

int CRegistryKey::ReadInt(const std::string& section, const std::string& name, int defaultValue) const {
    try {
        const Win32::RegistryKey key = Win32::RegistryKey::Root(root_, false).OpenSubKey(SectionPath(section), false);
        // A missing section key is not treated as an error: the default comes back without the
        // value being looked up.
        if (!key.IsValid()) return defaultValue;
        // The default is passed on so that a missing value name also yields it. A negative int
        // stored by WriteInt comes back through the two casts as the same number.
        return static_cast<int>(key.GetDword(name, static_cast<std::uint32_t>(defaultValue)));
    } catch (const Win32::RegistryException&) {
        return defaultValue;
    } catch (const plat::Error&) {
        return defaultValue;
    }
}

std::string CRegistryKey::ReadString(const std::string& section, const std::string& name,
                                     const std::string& defaultValue) const {
    try {
        const Win32::RegistryKey key = Win32::RegistryKey::Root(root_, false).OpenSubKey(SectionPath(section), false);
        if (!key.IsValid()) return defaultValue;
        return key.GetString(name, defaultValue.c_str());
    } catch (const Win32::RegistryException&) {
        return defaultValue;
    } catch (const plat::Error&) {
        return defaultValue;
    }
}

// Unlike the reads, only plat::Error is caught here, and no Win32::RegistryException.
bool CRegistryKey::WriteInt(const std::string& section, const std::string& name, int value) const {
    try {
        plat::Registry::Create(root_, SectionPath(section)).SetDword(name, static_cast<std::uint32_t>(value));
        return true;
    } catch (const plat::Error&) {
        return false;
    }
}

bool CRegistryKey::WriteString(const std::string& section, const std::string& name,
                               const std::string& value) const {
    try {
        plat::Registry::Create(root_, SectionPath(section)).SetString(name, value);
        return true;
    } catch (const plat::Error&) {
        return false;
    }
}
