// The registry: keys with sub-keys and typed values in four hives, kept in files so that every program of
// the suite shares one store. Key and value names compare without regard to case (code page 1252
// letters) and keep the case they were first written with.
//
// Files: each hive is one file <folder>/<HIVE>.hive with a copy <HIVE>.hive.bak. The folder is
// CORVANT_REGISTRY_DIR when set (all hives there), else $XDG_CONFIG_HOME/corvant/registry (or
// ~/.config/corvant/registry); HKEY_LOCAL_MACHINE lives in <prefix>/etc/corvant/registry beside the
// installed programs when that folder exists and is writable, else in the user's folder.
//
// Every operation locks the hive (<HIVE>.lock) for the whole read-modify-write, so that two processes
// changing one hive at once lose neither change. A write goes to a temporary file that then replaces the
// hive by rename, then likewise refreshes the copy. A hive file that does not read back whole (cut short,
// damaged) makes the operation throw RegistryError; the damaged file is moved aside to
// <HIVE>.hive.damaged and the copy becomes the hive again, so a good file is never replaced by garbage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"

namespace plat {

// Value types, with the numbers the registry gives them.
enum RegType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
    REG_QWORD = 11,
};

enum class Hive { ClassesRoot, CurrentUser, LocalMachine, Users };

struct RegValue {
    std::uint32_t type = REG_NONE;
    std::vector<std::uint8_t> data;  // as stored: REG_SZ with its closing zero byte, numbers little-endian
    bool operator==(const RegValue&) const = default;
};

class RegistryError : public Error {
public:
    using Error::Error;
};

// One key of one hive. A default-made key, or one answered for a missing path, is invalid: reading it
// answers defaults and empty lists, writing through it throws RegistryError.
class RegKey {
public:
    RegKey() = default;

    bool IsValid() const { return valid_; }
    Hive GetHive() const { return hive_; }
    const std::string& Path() const { return path_; }  // backslash-separated, empty for the root
    // True while the key is in the store (another process may have deleted it since it was opened).
    bool Exists() const;

    // Sub-keys, by a backslash-separated path below this key.
    RegKey OpenSubKey(std::string_view path) const;    // invalid when missing
    RegKey CreateSubKey(std::string_view path) const;  // creates what is missing
    bool DeleteSubKeyTree(std::string_view path) const;  // false when missing
    std::vector<std::string> SubKeyNames() const;
    // Copies this key's values and sub-keys, recursively, into destination (created when missing);
    // what the destination already holds under other names stays.
    void CopyTree(const RegKey& destination) const;

    // Values. A missing value, or one of another type, answers the default.
    std::optional<RegValue> QueryValue(std::string_view name) const;
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;  // REG_SZ, REG_EXPAND_SZ
    std::uint32_t GetDword(std::string_view name, std::uint32_t defaultValue) const;
    std::uint64_t GetQword(std::string_view name, std::uint64_t defaultValue) const;
    std::vector<std::uint8_t> GetBinary(std::string_view name) const;  // the bytes of any type
    std::vector<std::string> GetMultiString(std::string_view name) const;
    std::vector<std::string> ValueNames() const;

    // A write to a key that another process deleted meanwhile throws RegistryError.
    void SetValue(std::string_view name, const RegValue& value) const;
    void SetString(std::string_view name, std::string_view text) const;
    void SetDword(std::string_view name, std::uint32_t value) const;
    void SetQword(std::string_view name, std::uint64_t value) const;
    void SetBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
    void SetMultiString(std::string_view name, const std::vector<std::string>& texts) const;
    bool DeleteValue(std::string_view name) const;  // false when missing
    // Adds to a REG_DWORD counter in one locked step (a missing value counts as 0, wrapping at 2^32);
    // answers the new value.
    std::uint32_t IncrementDword(std::string_view name, std::uint32_t by = 1) const;

private:
    friend class Registry;
    RegKey(Hive hive, std::string path);
    void CheckValid() const;

    Hive hive_ = Hive::CurrentUser;
    std::string path_;
    bool valid_ = false;
};

class Registry {
public:
    static RegKey Root(Hive hive);
    static RegKey Open(Hive hive, std::string_view path) { return Root(hive).OpenSubKey(path); }
    static RegKey Create(Hive hive, std::string_view path) { return Root(hive).CreateSubKey(path); }
    // The file that holds a hive, from the environment at the time of the call.
    static std::filesystem::path HiveFile(Hive hive);
};

}  // namespace plat
