// Runs the resource compiler's preprocessor and statement parser on an arbitrary script. Errors of
// the script end in ScriptError; anything else is a fault of the compiler.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file.h"
#include "platform/rc/resources.h"
#include "platform/rc/script_error.h"
#include "platform/rc/script_lexer.h"
#include "platform/rc/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzfile::ScratchFile file(".rc");
    const std::string& path = file.Write(data, size);
    try {
        rc::detail::Preprocessor preprocessor({});
        rc::Tables tables;
        rc::detail::ParseScript(preprocessor.Run(path), tables);
    } catch (const rc::detail::ScriptError&) {
    }
    return 0;
}
