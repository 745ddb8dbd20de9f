// Runs the whole open of an accounting file on arbitrary bytes, as the program opens a file: the
// header, the books, every body and settings block, the after-load pass with its repairs, and in the
// municipal mode the old municipal reader. Nothing may escape the open but its outcome.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/doc_serialize.h"

namespace {

void OpenOnce(const std::uint8_t* data, std::size_t size, bool municipal)
{
    plat::MemFile file(std::vector<std::uint8_t>(data, data + size));
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    CVedrinDoc doc;
    fileformat::DocRoad road;
    road.municipal = municipal;
    // A password question is answered with nothing: the open must refuse, not read on.
    road.askPassword = [] { return std::optional<std::string>(); };
    fileformat::Serialize(doc, ar, road);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OpenOnce(data, size, false);
    OpenOnce(data, size, true);
    return 0;
}
