// Windows command-line rules: the split of one text into arguments and the join back.
#include "platform/base/cmdline.h"

#include "platform/base/error.h"

namespace plat {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(std::string_view text, size_t pos)
{
    // Returns text.size() when only blanks remain, which ends the caller's loop.
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// Reads one argument starting at pos (not a blank); returns the position after it.
size_t ReadArgument(std::string_view text, size_t pos, std::string& out)
{
    // True between an opening quote and its closing one; blanks seen while it is set belong to the
    // argument.
    bool quoted = false;
    while (pos < text.size()) {
        const char c = text[pos];
        if (IsBlank(c) && !quoted)
            break;
        if (c == '\\') {
            // Counts the whole run of backslashes first, because their meaning depends on whether
            // a quote follows the run. For three backslashes then a quote: one backslash and a
            // literal quote. For two then a quote: one backslash, and the quote toggles quoting.
            size_t count = 0;
            while (pos < text.size() && text[pos] == '\\') {
                ++count;
                ++pos;
            }
            if (pos < text.size() && text[pos] == '"') {
                out.append(count / 2, '\\');
                if (count % 2 == 1) {
                    out += '"';
                    ++pos;
                }
                // An even count leaves the quote to the quote rule below.
            } else {
                out.append(count, '\\');
            }
            // pos already stands past the run (and past an escaped quote), so the loop resumes
            // there.
            continue;
        }
        if (c == '"') {
            // For "a""b" this yields a"b: the first quote opens, the pair gives one quote and
            // closes, and the last quote opens again at the end.
            if (quoted && pos + 1 < text.size() && text[pos + 1] == '"') {
                out += '"';
                pos += 2;
                quoted = false;
                continue;
            }
            quoted = !quoted;
            ++pos;
            continue;
        }
        out += c;
        ++pos;
    }
    return pos;
}

void AppendQuoted(std::string& out, const std::string& arg)
{
    // An empty argument must be written as "" or it would vanish between separators. Unquoted
    // arguments keep their backslashes as they are, since no quote follows them.
    const bool needsQuotes = arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
    if (!needsQuotes) {
        out += arg;
        return;
    }
    out += '"';
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // 2n+1 backslashes before the quote split back into n backslashes and a literal quote.
            // For a\" the output holds a, three backslashes and a quote.
            out.append(backslashes * 2 + 1, '\\');
            out += '"';
        } else {
            out.append(backslashes, '\\');
            out += c;
        }
        backslashes = 0;
    }
    // Doubling keeps the closing quote unescaped. For "a b\" the text ends in two backslashes and
    // a quote, which split back into one backslash.
    out.append(backslashes * 2, '\\');  // they now stand before the closing quote
    out += '"';
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> args;
    size_t pos = SkipBlanks(text, 0);
    while (pos < text.size()) {
        std::string arg;
        pos = ReadArgument(text, pos, arg);
        args.push_back(std::move(arg));
        pos = SkipBlanks(text, pos);
    }
    return args;
}

std::vector<std::string> SplitCommandLine(std::string_view text)
{
    if (text.empty())
        return {};
    std::string program;
    size_t pos = 0;
    bool quoted = false;
    // Inside the program name a quote only toggles quoting and is dropped; backslashes are kept
    // literally.
    while (pos < text.size() && (quoted || !IsBlank(text[pos]))) {
        if (text[pos] == '"')
            quoted = !quoted;
        else
            program += text[pos];
        ++pos;
    }
    std::vector<std::string> argv{std::move(program)};
    // The rest starts at a blank or is empty, and SplitArguments skips those leading blanks.
    for (std::string& arg : SplitArguments(text.substr(pos)))
        argv.push_back(std::move(arg));
    return argv;
}

std::string JoinArguments(const std::vector<std::string>& args)
{
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ' ';
        AppendQuoted(text, args[i]);
    }
    return text;
}

std::string JoinCommandLine(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return {};
    const std::string& program = argv.front();
    // The program-name rules have no escape for a quote, so such a name could not come back
    // unchanged.
    if (program.find('"') != std::string::npos)
        throw Error("a program name cannot hold a quote: " + program);
    std::string text;
    // Quoted when empty or holding a blank or tab, matching where SplitCommandLine ends the name.
    if (program.empty() || program.find_first_of(" \t") != std::string::npos)
        text = '"' + program + '"';
    else
        text = program;
    for (size_t i = 1; i < argv.size(); ++i) {
        text += ' ';
        AppendQuoted(text, argv[i]);
    }
    return text;
}

}  // namespace plat
