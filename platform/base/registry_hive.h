// One registry hive in memory, and its file form. Only the registry's own files include this header.
//
// File layout (text, one record a line, lines end with LF):
//   corvant-registry 1                      header
//   k <path>                                a key; its values follow until the next key line
//   v <name> <type> <data>                  a value of the key above: type number, data in hex digits
//   end <lines> <checksum>                  record count before this line, FNV-1a 64 of every byte
//                                           before this line, 16 hex digits
// Paths are backslash-separated from the hive root (the root's own line has an empty path). Names and
// paths write bytes below 0x21, 0x7F and '%' as %XX. Keys appear parent first. A file without its
// end line, or whose count or checksum differ, is damaged.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/registry.h"

namespace plat::detail {

// Orders names without regard to case, folding code page 1252 letters.
struct CaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct RegNode {
    std::map<std::string, RegValue, CaseLess> values;
    std::map<std::string, RegNode, CaseLess> subkeys;
};

// The non-empty parts of a backslash-separated path.
std::vector<std::string> SplitKeyPath(std::string_view path);

const RegNode* FindNode(const RegNode& root, const std::vector<std::string>& parts);
RegNode* FindNode(RegNode& root, const std::vector<std::string>& parts);
RegNode& CreateNode(RegNode& root, const std::vector<std::string>& parts);
// Merges source into target: values and sub-keys of source replace those of the same name.
void MergeNode(RegNode& target, const RegNode& source);

std::string SerialiseHive(const RegNode& root);
// Throws RegistryError naming fileName when the bytes are not a whole hive file.
RegNode ParseHive(std::string_view bytes, const std::string& fileName);

}  // namespace plat::detail
