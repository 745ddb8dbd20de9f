// The definitions text of a model file.
#include "vizadu/lifecycle/newfile/model_definitions.h"

#include <vector>

namespace newfile {

namespace {

std::string Trim(const std::string& text)
{
    // Only spaces and tabs are trimmed; a line made only of those gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept: "a==b" split at '=' gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

DefinitionsModele LitDefinitionsModele(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    // Only the '\r' of a "\r\n" pair is dropped; a lone '\r' stays in the line.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain += text[i];
    }
    DefinitionsModele out;
    const std::vector<std::string> lines = Split(plain, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("@@", 0) == 0) {
            // "@@ A = B" stores key "A" with value "B". "@@A=B=C" splits into three parts and is
            // dropped, and so is "@@A".
            const std::vector<std::string> parts = Split(Trim(line.substr(2)), '=');
            if (parts.size() == 2) out.cles[Trim(parts[0])] = Trim(parts[1]);
            continue;
        }
        out.description += line;
        // No "\r\n" is added after the last line, but a text ending in "\n" has an empty last
        // line, so "x\n" gives the description "x\r\n".
        if (i + 1 < lines.size()) out.description += "\r\n";
    }
    return out;
}

std::string CleModele(const DefinitionsModele& definitions, const std::string& key)
{
    const auto found = definitions.cles.find(key);
    return found == definitions.cles.end() ? std::string() : found->second;
}

}  // namespace newfile
