// Runs the registry hive parser on arbitrary lines. The harness adds the header and a correct end
// line (count and checksum), so the records themselves are read rather than refused at the checksum;
// the raw bytes are parsed too. What parses must serialise and parse back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/registry.h"
#include "platform/base/registry_hive.h"

namespace {

constexpr std::string_view kHeader = "corvant-registry 1\n";

std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Sealed(std::string_view records)
{
    std::string body(kHeader);
    body += records;
    if (body.back() != '\n') body += '\n';
    std::size_t lines = 0;
    for (char c : body) lines += c == '\n';
    static const char kHex[] = "0123456789abcdef";
    std::string sum(16, '0');
    const std::uint64_t h = Fnv1a(body);
    for (int i = 0; i < 16; ++i) sum[i] = kHex[(h >> (60 - 4 * i)) & 15];
    return body + "end " + std::to_string(lines) + " " + sum + "\n";
}

void ParseAndRoundTrip(std::string_view bytes)
{
    plat::detail::RegNode root;
    try {
        root = plat::detail::ParseHive(bytes, "fuzz.hive");
    } catch (const plat::RegistryError&) {
        return;
    }
    const std::string once = plat::detail::SerialiseHive(root);
    const std::string twice = plat::detail::SerialiseHive(plat::detail::ParseHive(once, "again.hive"));
    if (once != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParseAndRoundTrip(bytes);
    ParseAndRoundTrip(Sealed(bytes));
    return 0;
}
