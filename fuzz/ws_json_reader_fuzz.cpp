// Runs the web-service JSON reader on arbitrary bytes. What it accepts must survive the message
// writer and the quoting writer and read back into the same tree, and the received-message classes
// must read the tree without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "libquessa/webservices/types/json_reader.h"
#include "libquessa/webservices/types/json_writer.h"
#include "libquessa/webservices/types/message_factory.h"

namespace {

using namespace Corvant::WebServices::Types;

void CheckRoundTrip(const ptree& tree, bool pretty, bool bareScalars)
{
    std::ostringstream text;
    if (bareScalars)
        my_write_json_internal(text, tree, std::string(), pretty);
    else
        WriteJsonQuoted(text, tree, std::string(), pretty);
    ptree again;
    ReadJson(text.str(), again);
    if (again != tree) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ptree tree;
    try {
        ReadJson(std::string_view(reinterpret_cast<const char*>(data), size), tree);
    } catch (const json_parser_error&) {
        return 0;
    }
    // A scalar document is the one shape the writers refuse: the root is always an object.
    if (tree.data().empty()) {
        CheckRoundTrip(tree, size % 2 == 0, true);
        CheckRoundTrip(tree, size % 2 == 1, false);
    }
    MakeResponse(tree);
    MakeResponse_V5(tree);
    MakeNotification(tree);
    Result result;
    try {
        result.Read(std::string(), tree);
    } catch (const json_parser_error&) {
        // UserData holding a plain value cannot become a document.
        return 0;
    }
    ptree written;
    result.Write(std::string(), written);
    MessageJsonText(written);
    return 0;
}
