// A registry hive in memory and its text file form (layout at the head of registry_hive.h).
#include "platform/base/registry_hive.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace plat::detail {
namespace {

constexpr std::string_view kHeader = "corvant-registry 1\n";
constexpr char kHex[] = "0123456789abcdef";

// Maps a code page 1252 lower-case letter to its upper-case form and leaves every other byte
// unchanged, so CaseLess compares folded bytes; for example 0xE9 becomes 0xC9 and 0xFF becomes
// 0x9F.
unsigned char FoldCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)  // à..þ except ÷
        return static_cast<unsigned char>(c - 0x20);
    if (c == 0x9A || c == 0x9C || c == 0x9E)  // š œ ž
        return static_cast<unsigned char>(c - 0x10);
    if (c == 0xFF)  // ÿ
        return 0x9F;
    return c;
}

std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Writes blanks, control bytes, DEL and '%' as %XX with lower-case hex digits, so a space becomes
// %20 and '%' becomes %25. Because no escaped text holds a blank or a line feed, Cut can split
// records at their first blank and ParseHive can split the file at line feeds. Bytes from 0x80 up
// are written unchanged.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Damaged {};  // thrown inside the parser, turned into RegistryError at its edge

// Reverses AppendEscaped and accepts hex digits of either case; a '%' without two hex digits after
// it throws Damaged.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The escape needs both i+1 and i+2, so a text ending in "%4" is damaged.
        if (i + 2 >= text.size())
            throw Damaged();
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            throw Damaged();
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Turns pairs of hex digits into bytes. An odd digit count or a non-hex character throws Damaged,
// and an empty text gives no bytes, as for a value with empty data.
std::vector<std::uint8_t> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        throw Damaged();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            throw Damaged();
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

template <typename T>
T ParseNumber(std::string_view text, int base)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be a number: trailing characters as in "12x", an empty text, a sign the
    // type refuses, or a value out of range all throw Damaged.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw Damaged();
    return value;
}

// Splits a line at its first blank: the record's head and the rest.
std::pair<std::string_view, std::string_view> Cut(std::string_view line)
{
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// Writes the key line and its values, then recurses into the sub-keys, so every key line comes
// after its parent's. Sub-key paths are joined with a backslash, and the root's path stays empty.
// lines counts every record written, for the end line.
void WriteNode(std::string& out, size_t& lines, const RegNode& node, const std::string& path)
{
    out += "k ";
    AppendEscaped(out, path);
    out += '\n';
    ++lines;
    for (const auto& [name, value] : node.values) {
        out += "v ";
        AppendEscaped(out, name);
        out += ' ';
        out += std::to_string(value.type);
        out += ' ';
        // Each byte is written as two lower-case hex digits; with empty data the line ends in the
        // blank after the type.
        for (std::uint8_t b : value.data) {
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        out += '\n';
        ++lines;
    }
    for (const auto& [name, child] : node.subkeys)
        WriteNode(out, lines, child, path.empty() ? name : path + "\\" + name);
}

}  // namespace

bool CaseLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
    });
}

std::vector<std::string> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Testing start <= size lets the part after the last backslash through; start = end + 1 moving
    // past the end stops the loop.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

const RegNode* FindNode(const RegNode& root, const std::vector<std::string>& parts)
{
    const RegNode* node = &root;
    for (const std::string& part : parts) {
        const auto it = node->subkeys.find(part);
        if (it == node->subkeys.end())
            return nullptr;
        node = &it->second;
    }
    return node;
}

RegNode* FindNode(RegNode& root, const std::vector<std::string>& parts)
{
    // Reuses the const search. The node found belongs to root, which the caller passed as
    // non-const.
    return const_cast<RegNode*>(FindNode(static_cast<const RegNode&>(root), parts));
}

RegNode& CreateNode(RegNode& root, const std::vector<std::string>& parts)
{
    RegNode* node = &root;
    for (const std::string& part : parts)
        node = &node->subkeys[part];  // an existing key keeps the case it was made with
    return *node;
}

void MergeNode(RegNode& target, const RegNode& source)
{
    for (const auto& [name, value] : source.values)
        target.values.insert_or_assign(name, value);
    for (const auto& [name, child] : source.subkeys)
        MergeNode(target.subkeys[name], child);
}

std::string SerialiseHive(const RegNode& root)
{
    std::string out(kHeader);
    // Counts the header. WriteNode adds one for each key and value line, and the end line itself
    // is not counted.
    size_t lines = 1;
    WriteNode(out, lines, root, "");
    char checksum[17];
    // The checksum covers every byte written so far, header included, which is exactly the body
    // that ParseHive hashes again.
    const std::uint64_t sum = Fnv1a(out);
    // Sixteen hex digits, most significant first.
    for (int i = 0; i < 16; ++i)
        checksum[i] = kHex[(sum >> (60 - 4 * i)) & 15];
    checksum[16] = '\0';
    out += "end " + std::to_string(lines) + " " + checksum + "\n";
    return out;
}

RegNode ParseHive(std::string_view bytes, const std::string& fileName)
{
    try {
        if (bytes.size() < kHeader.size() || bytes.substr(0, kHeader.size()) != kHeader || bytes.back() != '\n')
            throw Damaged();
        // Names and paths escape line feeds and data is hex, so the only "\nend " in the file is
        // the start of the trailer.
        const size_t endLine = bytes.rfind("\nend ", bytes.size() - 2);
        if (endLine == std::string_view::npos)
            throw Damaged();
        const std::string_view body = bytes.substr(0, endLine + 1);
        // Drops the 5 bytes of "\nend " and the closing line feed, which leaves "<count>
        // <checksum>".
        const auto [countText, sumText] = Cut(bytes.substr(endLine + 5, bytes.size() - endLine - 6));
        // The checksum is checked before any record is parsed, so a file that is cut short or
        // altered anywhere fails here. The size test also rejects digit strings that are shorter
        // or padded but parse to the same number.
        if (ParseNumber<std::uint64_t>(sumText, 16) != Fnv1a(body) || sumText.size() != 16)
            throw Damaged();
        const auto count = ParseNumber<size_t>(countText, 10);

        RegNode root;
        RegNode* current = nullptr;
        size_t lines = 1;
        size_t pos = kHeader.size();
        // body ends with the line feed before the end line, so each find below succeeds.
        while (pos < body.size()) {
            const size_t eol = body.find('\n', pos);
            const std::string_view line = body.substr(pos, eol - pos);
            pos = eol + 1;
            ++lines;
            const auto [head, rest] = Cut(line);
            if (head == "k") {
                // A key line creates its path, parents included, and becomes the target of the
                // value lines that follow; a repeated key line returns to the same node.
                current = &CreateNode(root, SplitKeyPath(Unescape(rest)));
            } else if (head == "v" && current) {
                const auto [name, typeAndData] = Cut(rest);
                const auto [type, data] = Cut(typeAndData);
                // When a value name repeats, the later data replaces the earlier.
                current->values.insert_or_assign(Unescape(name),
                                                 RegValue{ParseNumber<std::uint32_t>(type, 10), FromHex(data)});
            } else {
                throw Damaged();
            }
        }
        if (lines != count)
            throw Damaged();
        return root;
    } catch (const Damaged&) {
        throw RegistryError("the registry file is damaged: " + fileName);
    }
}

}  // namespace plat::detail
