// The registry store: hive files, their lock, the atomic replace and the fall-back to the copy.
#include "platform/base/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/process.h"
#include "platform/base/process_internal.h"
#include "platform/base/registry_hive.h"

namespace plat {
namespace {

using detail::RegNode;

// Maps each hive to the base name of its file, so the file of Hive::CurrentUser is
// HKEY_CURRENT_USER.hive; a value outside the four cases falls back to the current-user name and
// so shares that file.
const char* HiveName(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case Hive::CurrentUser: return "HKEY_CURRENT_USER";
    case Hive::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case Hive::Users: return "HKEY_USERS";
    }
    return "HKEY_CURRENT_USER";
}

// The per-user folder: XDG_CONFIG_HOME=/x gives /x/corvant/registry, else HOME=/home/u gives
// /home/u/.config/corvant/registry; an unset or empty HOME falls back to /tmp.
std::filesystem::path UserFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "corvant" / "registry";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".config" / "corvant" / "registry";
}

// CORVANT_REGISTRY_DIR, when set and not empty, holds every hive. Otherwise LocalMachine uses the
// folder two levels above the program plus etc/corvant/registry (/opt/app/bin/prog gives
// /opt/app/etc/corvant/registry), but only if that folder exists and is writable; every other case
// uses UserFolder.
std::filesystem::path HiveFolder(Hive hive)
{
    if (const char* own = std::getenv("CORVANT_REGISTRY_DIR"); own && *own)
        return own;
    if (hive == Hive::LocalMachine) {
        std::error_code ec;
        const std::filesystem::path machine = ExecutablePath().parent_path().parent_path() / "etc" / "corvant" / "registry";
        if (std::filesystem::is_directory(machine, ec) && ::access(machine.c_str(), W_OK) == 0)
            return machine;
    }
    return UserFolder();
}

// Reads a whole file; false when it does not exist.
bool ReadFile(const std::filesystem::path& path, std::string& bytes)
{
    // A missing file answers false, so a hive never written reads as empty; any other open or read
    // error throws. Reads that EINTR interrupts are retried.
    detail::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return false;
        ThrowLastError("read the registry", path.string());
    }
    bytes.clear();
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowLastError("read the registry", path.string());
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary file sits beside the target so the rename stays in one file system. Mode 0600
    // keeps the hive readable only by its owner.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        detail::UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (fd.Get() < 0)
            ThrowLastError("write the registry", temp.string());
        std::string_view rest = bytes;
        // write may take fewer bytes than asked, so the loop drops what was written and goes on
        // until nothing is left.
        while (!rest.empty()) {
            const ssize_t n = ::write(fd.Get(), rest.data(), rest.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ThrowLastError("write the registry", temp.string());
            rest.remove_prefix(static_cast<size_t>(n));
        }
        // The data must be on disk before the rename; otherwise a crash could leave the new name
        // pointing at a file that is only partly written.
        if (::fsync(fd.Get()) != 0)
            ThrowLastError("write the registry", temp.string());
    }
    // rename swaps the file in one step, so readers see either the old whole file or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0)
        ThrowLastError("write the registry", path.string());
}

// The last parsed state of each hive file with the bytes it was parsed from. The file is read again for
// every operation (it is small); only an unchanged file skips the parse. File identity (inode, times) is
// no safe test: a renamed-in file may reuse the inode of the one it replaced.
struct CachedHive {
    std::string bytes;
    std::shared_ptr<const RegNode> root;
};

// The cache is shared by every thread and guarded only while it is looked up or filled; parsing
// runs outside the mutex.
std::mutex cacheMutex;
std::map<std::filesystem::path, CachedHive> cache;

// Holds the hive's lock file for one operation.
class HiveLock {
public:
    // The lock is taken on a separate ".lock" file because the hive file itself is replaced by
    // rename, and a lock held on the old inode would not cover the new one. flock blocks until it
    // gets the lock; EINTR retries.
    explicit HiveLock(const std::filesystem::path& hiveFile)
        : fd_(::open((hiveFile.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_.Get() < 0)
            ThrowLastError("lock the registry", hiveFile.string());
        while (::flock(fd_.Get(), LOCK_EX) != 0)
            if (errno != EINTR)
                ThrowLastError("lock the registry", hiveFile.string());
    }

private:
    detail::UniqueFd fd_;  // closing it drops the lock
};

// Loads the hive under its lock. A damaged file is moved aside, the copy put back in its place, and
// RegistryError thrown.
std::shared_ptr<const RegNode> LoadHive(const std::filesystem::path& file)
{
    // The file is read in full on each call. The cached tree is reused only when the bytes match
    // exactly, so a write from another process is always seen.
    std::string bytes;
    if (!ReadFile(file, bytes))
        return std::make_shared<const RegNode>();
    {
        std::lock_guard lock(cacheMutex);
        const auto it = cache.find(file);
        if (it != cache.end() && it->second.bytes == bytes)
            return it->second.root;
    }
    // The parse result is stored in the cache only when parsing succeeds, so a damaged file is
    // never cached.
    try {
        auto root = std::make_shared<const RegNode>(detail::ParseHive(bytes, file.string()));
        std::lock_guard lock(cacheMutex);
        cache[file] = {std::move(bytes), root};
        return root;
    } catch (const RegistryError& damage) {
        // The copy counts only if it exists and parses. The damaged file is renamed to ".damaged"
        // in either case. When there is no good copy, the hive file is gone, and the next load
        // reads an empty hive.
        const std::filesystem::path backup = file.string() + ".bak";
        std::string good;
        bool restored = false;
        if (ReadFile(backup, good)) {
            try {
                detail::ParseHive(good, backup.string());
                restored = true;
            } catch (const RegistryError&) {
            }
        }
        if (::rename(file.c_str(), (file.string() + ".damaged").c_str()) != 0)
            ThrowLastError("set aside a damaged registry file", file.string());
        if (restored)
            ReplaceFile(file, good);
        throw RegistryError(std::string(damage.what()) +
                            (restored ? "; the last good state was put back" : "; no good copy was found"));
    }
}

// The copy is written after the main file with the same bytes, so ".bak" always holds the last
// successful save for LoadHive to fall back on.
void SaveHive(const std::filesystem::path& file, const RegNode& root)
{
    const std::string bytes = detail::SerialiseHive(root);
    ReplaceFile(file, bytes);
    ReplaceFile(file.string() + ".bak", bytes);
}

// Creates the hive's folder, with its parents, before the lock file is opened inside it.
std::filesystem::path PrepareHiveFile(Hive hive)
{
    const std::filesystem::path file = Registry::HiveFile(hive);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw SystemError("create the registry folder", file.parent_path().string(), ec.value());
    return file;
}

// The tree passed to read is the shared cached one and must only be read, and only during the
// call.
void ReadHive(Hive hive, const std::function<void(const RegNode&)>& read)
{
    const std::filesystem::path file = PrepareHiveFile(hive);
    HiveLock lock(file);
    read(*LoadHive(file));
}

// Runs change on a copy of the hive under its lock; saves when change answers true.
void ModifyHive(Hive hive, const std::function<bool(RegNode&)>& change)
{
    const std::filesystem::path file = PrepareHiveFile(hive);
    HiveLock lock(file);
    // The change works on a copy because LoadHive may return the shared cached tree. If change
    // answers false or throws, nothing is written.
    RegNode root = *LoadHive(file);
    if (change(root))
        SaveHive(file, root);
}

// Appends the parts of sub to base with backslashes: base "A\B" and sub "C" give "A\B\C". An empty
// base gets no leading backslash.
std::string JoinPath(const std::string& base, std::string_view sub)
{
    std::string path = base;
    for (const std::string& part : detail::SplitKeyPath(sub)) {
        if (!path.empty())
            path += '\\';
        path += part;
    }
    return path;
}

// Least significant byte first: 0x01020304 becomes bytes 04 03 02 01.
template <typename T>
std::vector<std::uint8_t> LittleEndian(T value)
{
    std::vector<std::uint8_t> bytes(sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Reads the first sizeof(T) bytes, so the data needs at least that many; the callers check the
// size first.
template <typename T>
T FromLittleEndian(const std::vector<std::uint8_t>& bytes)
{
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

std::filesystem::path Registry::HiveFile(Hive hive) { return HiveFolder(hive) / (std::string(HiveName(hive)) + ".hive"); }

// An empty path names the hive's root node.
RegKey Registry::Root(Hive hive) { return RegKey(hive, ""); }

RegKey::RegKey(Hive hive, std::string path) : hive_(hive), path_(std::move(path)), valid_(true) {}

// Calls that change the hive throw on an invalid key, while reading calls answer false or empty
// instead.
void RegKey::CheckValid() const
{
    if (!valid_)
        throw RegistryError("registry key not valid");
}

bool RegKey::Exists() const
{
    if (!valid_)
        return false;
    bool found = false;
    ReadHive(hive_, [&](const RegNode& root) { found = detail::FindNode(root, detail::SplitKeyPath(path_)) != nullptr; });
    return found;
}

// Answers an invalid key, not an exception, when the joined path does not exist.
RegKey RegKey::OpenSubKey(std::string_view path) const
{
    if (!valid_)
        return {};
    RegKey sub(hive_, JoinPath(path_, path));
    return sub.Exists() ? sub : RegKey();
}

// Nothing is saved when the key already exists; the key is returned either way.
RegKey RegKey::CreateSubKey(std::string_view path) const
{
    CheckValid();
    RegKey sub(hive_, JoinPath(path_, path));
    ModifyHive(hive_, [&](RegNode& root) {
        const auto parts = detail::SplitKeyPath(sub.path_);
        if (detail::FindNode(root, parts))
            return false;
        detail::CreateNode(root, parts);
        return true;
    });
    return sub;
}

bool RegKey::DeleteSubKeyTree(std::string_view path) const
{
    CheckValid();
    // Erasing the leaf from its parent's subkeys drops the whole subtree under it. A missing
    // parent or leaf answers false without a save.
    auto parts = detail::SplitKeyPath(JoinPath(path_, path));
    if (parts.empty())
        throw RegistryError("a hive root cannot be deleted");
    const std::string leaf = parts.back();
    parts.pop_back();
    bool deleted = false;
    ModifyHive(hive_, [&](RegNode& root) {
        RegNode* parent = detail::FindNode(root, parts);
        deleted = parent && parent->subkeys.erase(leaf) > 0;
        return deleted;
    });
    return deleted;
}

std::vector<std::string> RegKey::SubKeyNames() const
{
    std::vector<std::string> names;
    if (valid_)
        ReadHive(hive_, [&](const RegNode& root) {
            if (const RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_)))
                for (const auto& entry : node->subkeys)
                    names.push_back(entry.first);
        });
    return names;
}

// The source is read under its own lock and released before the destination is changed under its
// lock, so copying within one hive does not wait on a lock it already holds. The tree is merged
// into the destination and does not replace it.
void RegKey::CopyTree(const RegKey& destination) const
{
    CheckValid();
    destination.CheckValid();
    RegNode copy;
    bool found = false;
    ReadHive(hive_, [&](const RegNode& root) {
        if (const RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_))) {
            copy = *node;
            found = true;
        }
    });
    if (!found)
        throw RegistryError("registry key not found: " + path_);
    ModifyHive(destination.hive_, [&](RegNode& root) {
        detail::MergeNode(detail::CreateNode(root, detail::SplitKeyPath(destination.path_)), copy);
        return true;
    });
}

std::optional<RegValue> RegKey::QueryValue(std::string_view name) const
{
    std::optional<RegValue> value;
    if (valid_)
        ReadHive(hive_, [&](const RegNode& root) {
            if (const RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_))) {
                const auto it = node->values.find(name);
                if (it != node->values.end())
                    value = it->second;
            }
        });
    return value;
}

// Only REG_SZ and REG_EXPAND_SZ count. The text ends at the first zero byte: data "ab\0" gives
// "ab".
std::string RegKey::GetString(std::string_view name, std::string_view defaultValue) const
{
    const auto value = QueryValue(name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ))
        return std::string(defaultValue);
    const auto& d = value->data;
    return std::string(d.begin(), std::find(d.begin(), d.end(), 0));
}

std::uint32_t RegKey::GetDword(std::string_view name, std::uint32_t defaultValue) const
{
    const auto value = QueryValue(name);
    if (!value || value->type != REG_DWORD || value->data.size() < 4)
        return defaultValue;
    return FromLittleEndian<std::uint32_t>(value->data);
}

std::uint64_t RegKey::GetQword(std::string_view name, std::uint64_t defaultValue) const
{
    const auto value = QueryValue(name);
    if (!value || value->type != REG_QWORD || value->data.size() < 8)
        return defaultValue;
    return FromLittleEndian<std::uint64_t>(value->data);
}

// Returns the raw bytes of a value of any type, and is empty when the value is missing.
std::vector<std::uint8_t> RegKey::GetBinary(std::string_view name) const
{
    auto value = QueryValue(name);
    return value ? std::move(value->data) : std::vector<std::uint8_t>();
}

std::vector<std::string> RegKey::GetMultiString(std::string_view name) const
{
    const auto value = QueryValue(name);
    std::vector<std::string> texts;
    if (!value || value->type != REG_MULTI_SZ)
        return texts;
    // Each text ends with a zero byte; an empty text (or the end of the data) ends the list.
    auto it = value->data.begin();
    while (it != value->data.end()) {
        const auto end = std::find(it, value->data.end(), 0);
        if (end == it)
            break;
        texts.emplace_back(it, end);
        it = end == value->data.end() ? end : end + 1;
    }
    return texts;
}

std::vector<std::string> RegKey::ValueNames() const
{
    std::vector<std::string> names;
    if (valid_)
        ReadHive(hive_, [&](const RegNode& root) {
            if (const RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_)))
                for (const auto& entry : node->values)
                    names.push_back(entry.first);
        });
    return names;
}

void RegKey::SetValue(std::string_view name, const RegValue& value) const
{
    CheckValid();
    ModifyHive(hive_, [&](RegNode& root) {
        RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_));
        if (!node)
            throw RegistryError("registry key was deleted: " + path_);
        const auto it = node->values.find(name);
        if (it != node->values.end())
            it->second = value;  // the name keeps the case it was first written with
        else
            node->values.emplace(std::string(name), value);
        return true;
    });
}

void RegKey::SetString(std::string_view name, std::string_view text) const
{
    // The stored string gets a terminating zero byte, which GetString later stops at.
    RegValue value{REG_SZ, std::vector<std::uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    SetValue(name, value);
}

void RegKey::SetDword(std::string_view name, std::uint32_t value) const { SetValue(name, {REG_DWORD, LittleEndian(value)}); }
void RegKey::SetQword(std::string_view name, std::uint64_t value) const { SetValue(name, {REG_QWORD, LittleEndian(value)}); }
void RegKey::SetBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) const { SetValue(name, {REG_BINARY, bytes}); }

void RegKey::SetMultiString(std::string_view name, const std::vector<std::string>& texts) const
{
    RegValue value{REG_MULTI_SZ, {}};
    // Empty texts are refused because an empty entry would end the list early when GetMultiString
    // reads it; "a","b" is stored as "a\0b\0\0".
    for (const std::string& text : texts) {
        if (text.empty() || text.find('\0') != std::string::npos)
            throw RegistryError("a text of a REG_MULTI_SZ value may not be empty or hold a zero byte");
        value.data.insert(value.data.end(), text.begin(), text.end());
        value.data.push_back(0);
    }
    value.data.push_back(0);
    SetValue(name, value);
}

bool RegKey::DeleteValue(std::string_view name) const
{
    CheckValid();
    bool deleted = false;
    ModifyHive(hive_, [&](RegNode& root) {
        RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_));
        if (!node)
            return false;
        const auto it = node->values.find(name);
        if (it == node->values.end())
            return false;
        node->values.erase(it);
        deleted = true;
        return true;
    });
    return deleted;
}

std::uint32_t RegKey::IncrementDword(std::string_view name, std::uint32_t by) const
{
    CheckValid();
    std::uint32_t result = 0;
    ModifyHive(hive_, [&](RegNode& root) {
        RegNode* node = detail::FindNode(root, detail::SplitKeyPath(path_));
        if (!node)
            throw RegistryError("registry key was deleted: " + path_);
        // operator[] adds the value if it is missing. A missing value, or one that is not a DWORD,
        // counts as 0, and the sum wraps in 32 bits: 0xFFFFFFFF + 2 gives 1. The read and the
        // write both happen under one lock, so concurrent increments are not lost.
        RegValue& value = node->values[std::string(name)];
        const std::uint32_t old =
            value.type == REG_DWORD && value.data.size() >= 4 ? FromLittleEndian<std::uint32_t>(value.data) : 0;
        result = old + by;
        value = {REG_DWORD, LittleEndian(result)};
        return true;
    });
    return result;
}

}  // namespace plat
