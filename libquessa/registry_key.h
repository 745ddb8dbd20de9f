// One open registry key as a small value: DWORD and string values with defaults, raw values,
// sub-keys opened with the parent's rights, writes. Misuse (no key, writing through a read-only key, a
// value of the wrong type) throws Win32::RegistryException; a missing value or key is no error.
#pragma once

#include "platform/base/registry.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Win32 {

// Thrown by value; Message() is one of the fixed texts below.
class RegistryException {
public:
    explicit RegistryException(const char* message) : m_message(message) {}
    const std::string& Message() const { return m_message; }

private:
    std::string m_message;
};

inline constexpr const char* kKeyNotValid = "Registry key not valid.";
inline constexpr const char* kKeyNotWritable = "Registry key not writable.";
inline constexpr const char* kNotDword = "Registry value is not a DWORD";
inline constexpr const char* kNotString = "Registry value is not a string";

// A value's bytes and registry type; no bytes and type 0 for a missing value.
struct RawValue {
    std::vector<std::uint8_t> data;
    std::uint32_t type = 0;
};

class RegistryKey {
public:
    enum : std::uint32_t { FlagRoot = 2, FlagWritable = 4 };

    // An invalid key.
    RegistryKey() = default;
    // Wraps an open key; a predefined root is never closed.
    RegistryKey(const plat::RegKey& handle, bool writable, bool predefinedRoot, std::uint32_t extraAccess = 0);
    // A root hive as a predefined key.
    static RegistryKey Root(plat::Hive hive, bool writable);
    RegistryKey(const RegistryKey& other);
    RegistryKey& operator=(const RegistryKey& other);
    ~RegistryKey();

    bool IsValid() const { return m_handle.load() != nullptr; }
    // Unless it is a root, takes the handle out and closes it; a second close does nothing.
    void Close();

    RawValue QueryRaw(const std::string& name) const;
    std::uint32_t GetDword(const std::string& name, std::uint32_t defaultValue) const;
    std::string GetString(const std::string& name, const char* defaultValue) const;
    // Invalid when the sub-key cannot be opened.
    RegistryKey OpenSubKey(const std::string& path, bool writable) const;
    bool SetString(const std::string& name, const std::string& text, bool expandable);
    bool SetValue(const std::string& name, std::uint32_t type, const void* data, std::size_t size);

private:
    const plat::RegKey& Handle() const;
    void CheckWritable() const;

    std::uint32_t m_flags = 0;
    std::uint32_t m_extraAccess = 0;
    std::atomic<plat::RegKey*> m_handle{nullptr};
};

}  // namespace Win32
