// Runs the two settings-text readers on arbitrary bytes: the sectioned "key=value" files exchanged
// with other programs, and the "key : value" texts of the suite. A value written must read back as
// written, and a key-value text must survive its own writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_file.h"
#include "libquessa/key_value_file.h"
#include "platform/base/error.h"
#include "platform/base/ini.h"

namespace {

void ReadIni(const std::uint8_t* data, std::size_t size)
{
    static fuzzfile::ScratchFile file(".ini");
    const std::string& path = file.Write(data, size);
    // Names taken from the bytes themselves reach sections and keys the file really holds.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string section = text.substr(0, text.find_first_of("]\r\n") == std::string::npos
                                                   ? 0 : std::min<std::size_t>(text.find_first_of("]\r\n"), 16));
    plat::GetProfileString(path, section, "Key");
    plat::GetProfileInt(path, "Options", "Value", 7);
    try {
        plat::WriteProfileString(path, "Fuzz", "Written", "a value");
    } catch (const plat::Error&) {
        return;  // the folder refused the write: nothing to read back
    }
    if (plat::GetProfileString(path, "Fuzz", "Written") != "a value") std::abort();
}

void ReadKeyValues(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CKeyValueFile file(text);
    std::string value;
    file.GetString("Key", value, "");
    int number = 0;
    file.GetInt("Value", number, 0);

    // What the writer makes of the entries reads back into the same entries.
    CKeyValueFile plain;
    plain.SetCommentPrefix("");
    plain.Parse(text);
    CKeyValueFile again;
    again.SetCommentPrefix("");
    again.Parse(plain.ToText());
    if (again.Entries() != plain.Entries()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadIni(data, size);
    ReadKeyValues(data, size);
    return 0;
}
