/*
 * Reads and writes JSON files through the in-memory reader and the quoting writer, turning
 * failures into json_parser_error carrying the path as its file name.
 */
#include "libquessa/webservices/types/json_file.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "libquessa/webservices/types/json_writer.h"
#include "platform/base/error.h"
#include "platform/base/file.h"

namespace Corvant::WebServices::Types {

void ReadJsonFile(const std::filesystem::path& path, ptree& tree)
{
    std::ifstream file(path, std::ios::binary);
    // The whole file is read before the check; an unopened stream yields empty text, and the check
    // then reports it.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.is_open() || file.bad()) throw json_parser_error("cannot open file", path.string(), 0);
    try {
        ReadJson(text, tree);
    } catch (const json_parser_error& e) {
        // Rethrown with the path, since the reader's error names no file.
        throw json_parser_error(e.message(), path.string(), e.line());
    }
}

void WriteJsonFile(const std::filesystem::path& path, const ptree& tree, bool pretty)
{
    // The text is built in full first, so an unrepresentable tree raises before the file is
    // touched.
    std::ostringstream text;
    WriteJsonQuoted(text, tree, path.string(), pretty);
    const std::string bytes = text.str();
    try {
        plat::ReplacingFile file(path);
        file.GetFile().Write(bytes.data(), bytes.size());
        file.Commit();
    } catch (const plat::SystemError&) {
        throw json_parser_error("cannot open file", path.string(), 0);
    }
}

}  // namespace Corvant::WebServices::Types
