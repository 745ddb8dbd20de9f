// Runs the bitmap reader of the printed VAT form on arbitrary bytes, and turns what it accepts into
// pixels, which reads every row the header promises.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/dc.h"
#include "vizadu/document/vat/dib_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDibImage image;
    if (image.ReadDib(std::vector<std::uint8_t>(data, data + size))) image.ToImage();
    return 0;
}
