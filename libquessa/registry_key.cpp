// Registry key wrapper over the shared registry store; see registry_key.h.
#include "libquessa/registry_key.h"

#include <cstring>

namespace Win32 {

// A handle that is not valid is stored as null, so IsValid is false. FlagRoot (2) and FlagWritable
// (4) are OR-ed into m_flags.
RegistryKey::RegistryKey(const plat::RegKey& handle, bool writable, bool predefinedRoot, std::uint32_t extraAccess)
    : m_flags((predefinedRoot ? std::uint32_t(FlagRoot) : 0u) | (writable ? std::uint32_t(FlagWritable) : 0u)),
      m_extraAccess(extraAccess),
      m_handle(handle.IsValid() ? new plat::RegKey(handle) : nullptr) {}

RegistryKey RegistryKey::Root(plat::Hive hive, bool writable) {
    return RegistryKey(plat::Registry::Root(hive), writable, true);
}

// The flags are copied too, so a copy of a root key is also a root.
RegistryKey::RegistryKey(const RegistryKey& other)
    : m_flags(other.m_flags), m_extraAccess(other.m_extraAccess) {
    // A copy holds its own handle to the same key, as a duplicated handle would.
    const plat::RegKey* handle = other.m_handle.load();
    m_handle = handle ? new plat::RegKey(*handle) : nullptr;
}

// The self-check keeps the source's handle from being deleted; the new copy is swapped in before
// the old handle is deleted.
RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
    if (this != &other) {
        const plat::RegKey* handle = other.m_handle.load();
        delete m_handle.exchange(handle ? new plat::RegKey(*handle) : nullptr);
        m_flags = other.m_flags;
        m_extraAccess = other.m_extraAccess;
    }
    return *this;
}

// The handle copy is freed whatever the flags; FlagRoot only affects Close.
RegistryKey::~RegistryKey() { delete m_handle.exchange(nullptr); }

void RegistryKey::Close() {
    if (m_flags & FlagRoot)
        return;
    delete m_handle.exchange(nullptr);
}

// Every read and write goes through here, so a closed or invalid key throws kKeyNotValid before
// anything else.
const plat::RegKey& RegistryKey::Handle() const {
    const plat::RegKey* handle = m_handle.load();
    if (!handle)
        throw RegistryException(kKeyNotValid);
    return *handle;
}

// Validity is checked first, so an invalid key throws kKeyNotValid rather than kKeyNotWritable.
void RegistryKey::CheckWritable() const {
    Handle();
    if (!(m_flags & FlagWritable))
        throw RegistryException(kKeyNotWritable);
}

// A missing value leaves type 0 with no bytes, which GetDword and GetString turn into their
// defaults.
RawValue RegistryKey::QueryRaw(const std::string& name) const {
    const plat::RegKey& key = Handle();
    RawValue raw;
    try {
        if (const auto value = key.QueryValue(name)) {
            raw.data = value->data;
            raw.type = value->type;
        }
    } catch (const plat::RegistryError&) {
        // An unreadable store reads as a missing value.
    }
    return raw;
}

// Missing gives the default and any other type throws; a REG_DWORD with fewer than 4 bytes also
// gives the default. The bytes are read low first: {0x10, 0x27, 0, 0} gives 10000.
std::uint32_t RegistryKey::GetDword(const std::string& name, std::uint32_t defaultValue) const {
    const RawValue raw = QueryRaw(name);
    if (raw.type == 0 && raw.data.empty())
        return defaultValue;
    if (raw.type != plat::REG_DWORD)
        throw RegistryException(kNotDword);
    if (raw.data.size() < 4)
        return defaultValue;
    return std::uint32_t(raw.data[0]) | std::uint32_t(raw.data[1]) << 8 | std::uint32_t(raw.data[2]) << 16 |
           std::uint32_t(raw.data[3]) << 24;
}

// An empty REG_SZ also gives the default, and a null default gives "". strnlen stops at the first
// zero or at the data's end, so data without a zero is still bounded.
std::string RegistryKey::GetString(const std::string& name, const char* defaultValue) const {
    const RawValue raw = QueryRaw(name);
    if ((raw.type == 0 && raw.data.empty()) || (raw.type == plat::REG_SZ && raw.data.empty()))
        return defaultValue ? defaultValue : "";
    if (raw.type != plat::REG_SZ)
        throw RegistryException(kNotString);
    const auto* bytes = reinterpret_cast<const char*>(raw.data.data());
    return std::string(bytes, strnlen(bytes, raw.data.size()));
}

// The sub-key keeps the parent's extra access but is never a root; a key that cannot be opened, or
// a registry error, gives an invalid key.
RegistryKey RegistryKey::OpenSubKey(const std::string& path, bool writable) const {
    const plat::RegKey& key = Handle();
    try {
        const plat::RegKey sub = key.OpenSubKey(path);
        if (!sub.IsValid())
            return RegistryKey();
        return RegistryKey(sub, writable, false, m_extraAccess);
    } catch (const plat::RegistryError&) {
        return RegistryKey();
    }
}

// The size counts the terminating zero, so the stored text carries its terminator.
bool RegistryKey::SetString(const std::string& name, const std::string& text, bool expandable) {
    CheckWritable();
    return SetValue(name, expandable ? plat::REG_EXPAND_SZ : plat::REG_SZ, text.c_str(), text.size() + 1);
}

// Misuse throws RegistryException before the try; only errors from the platform write turn into
// false.
bool RegistryKey::SetValue(const std::string& name, std::uint32_t type, const void* data, std::size_t size) {
    CheckWritable();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    try {
        Handle().SetValue(name, plat::RegValue{type, std::vector<std::uint8_t>(bytes, bytes + size)});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Win32
