// vedrin_rc: compiles resource scripts into the C++ source of one module's tables.
//   vedrin_rc -o <out.cpp> [-d <depfile>] [-I <dir>]... [-D <name>=<value>]... [--symbol <name>] <script.rc>...
// Every script is read on its own (each includes its id headers); their resources form one module, so
// an id given twice across the scripts is an error too. Errors go to stderr as "file:line: message",
// the exit status is 1 and no output is written.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/rc/code_writer.h"
#include "platform/rc/module.h"
#include "platform/rc/script_error.h"
#include "platform/rc/script_lexer.h"
#include "platform/rc/script_parser.h"

namespace {

struct Options {
    std::string output;
    std::string depfile;
    std::string symbol = rc::kLibraryEntrySymbol;
    std::vector<std::string> includeDirs;
    std::vector<std::string> defines;
    std::vector<std::string> scripts;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "-o" && hasValue) options.output = argv[++i];
        else if (arg == "-d" && hasValue) options.depfile = argv[++i];
        else if (arg == "-I" && hasValue) options.includeDirs.push_back(argv[++i]);
        else if (arg == "-D" && hasValue) options.defines.push_back(argv[++i]);
        else if (arg == "--symbol" && hasValue) options.symbol = argv[++i];
        else if (!arg.empty() && arg[0] != '-') options.scripts.push_back(arg);
        else return false;
    }
    return !options.output.empty() && !options.scripts.empty();
}

// Writes `text` to `path` through a temporary file, so a failed run never leaves a partial output.
void WriteFile(const std::string& path, const std::string& text)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw std::runtime_error(path + ": cannot be written");
    }
    std::filesystem::rename(temporary, path);
}

std::string EscapeForDepfile(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: vedrin_rc -o <out.cpp> [-d <depfile>] [-I <dir>]... [-D <name>=<value>]... "
                     "[--symbol <name>] <script.rc>...\n";
        return 2;
    }
    try {
        rc::Tables tables;
        std::optional<plat::VersionData> version;
        std::set<std::string> dependencies;
        rc::detail::Preprocessor preprocessor(options.includeDirs, options.defines);
        for (const std::string& script : options.scripts) {
            std::vector<std::string> images = rc::detail::ParseScript(preprocessor.Run(script), tables, version);
            dependencies.insert(images.begin(), images.end());
        }
        dependencies.insert(preprocessor.Files().begin(), preprocessor.Files().end());
        WriteFile(options.output, rc::detail::WriteTablesSource(tables, options.symbol, version));
        if (!options.depfile.empty()) {
            std::string rule = EscapeForDepfile(std::filesystem::absolute(options.output).string()) + ":";
            for (const std::string& d : dependencies)
                rule += " \\\n  " + EscapeForDepfile(d);
            WriteFile(options.depfile, rule + "\n");
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
