// Runs the accounting file reader on arbitrary bytes: twice, as a file without body blocks and as one
// whose block 1 starts with its version word, in the normal and in the municipal mode.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/error.h"
#include "vizadu/fileformat/reader/accounting_reader.h"

namespace {

void ReadOnce(const std::uint8_t* data, std::size_t size, fileformat::ReadInput input)
{
    plat::MemFile file(std::vector<std::uint8_t>(data, data + size));
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    fileformat::ReadResult result;
    try {
        fileformat::ReadFromArchive(ar, input, result);
    } catch (const plat::Error&) {
        // Refused or cut files end in the archive's exceptions; the core is freed with the result.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fileformat::ReadInput plain;
    ReadOnce(data, size, plain);

    fileformat::ReadInput versioned;
    versioned.municipal = size % 2 == 1;
    versioned.bodyBlocks = [](plat::Archive& ar, int block, fileformat::ReadState& state) {
        if (block == 1) state.version = ar.ReadWord();
    };
    ReadOnce(data, size, versioned);
    return 0;
}
