// Runs the rate editor's reader of the monthly exchange-rate tables on arbitrary bytes; what it reads
// whole it must write and read back to the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cambiol/currency_tables.h"
#include "fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzfile::ScratchFile file(".rates");
    static fuzzfile::ScratchFile copy(".copy");
    const std::string& path = file.Write(data, size);

    CCurrencyTableSet tables;
    tables.SetLockWait(0);
    if (tables.ReadFile(path) != TableIo::kOk) return 0;
    if (tables.WriteFile(copy.Path()) != TableIo::kOk) std::abort();
    CCurrencyTableSet again;
    again.SetLockWait(0);
    if (again.ReadFile(copy.Path()) != TableIo::kOk || again.GetYears() != tables.GetYears()) std::abort();
    return 0;
}
