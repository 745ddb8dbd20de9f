// Runs the accounting program's reader of the monthly exchange-rate tables on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file.h"
#include "vizadu/document/vat/rate_table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzfile::ScratchFile file(".rates");
    const std::string& path = file.Write(data, size);

    CCurrencyTableSet program;
    program.SetAttenteMutex(0);
    program.LoadFile(path);
    CoursMensuel rate;
    program.GetRate("EUR", 2024, 1, rate);
    return 0;
}
