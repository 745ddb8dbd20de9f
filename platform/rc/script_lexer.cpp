// Tokens, integer expressions and the preprocessor of resource scripts.
#include "platform/rc/script_lexer.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <filesystem>
#include <fstream>

#include "platform/rc/script_error.h"

namespace fs = std::filesystem;

namespace rc::detail {
namespace {

// The cast to unsigned char keeps cp1252 bytes above 127 from reaching isalpha and isalnum as
// negative values, which those functions do not accept.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Level of a binary operator for precedence climbing: a higher level binds tighter. 0 means the
// token cannot continue an expression, as for End, ')', ',' or any non-punctuation. In "1 + 2 *
// 3", '+' is 9 and '*' is 10, so 2 * 3 is read as the right operand of '+'.
int Precedence(const Token& t)
{
    if (t.kind != Token::Kind::Punct)
        return 0;
    static const std::map<std::string, int> kLevels = {
        {"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5},  {"==", 6}, {"!=", 6},
        {"<", 7},  {"<=", 7}, {">", 7},  {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},
        {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
    auto it = kLevels.find(t.text);
    return it == kLevels.end() ? 0 : it->second;
}

// Strips C integer suffixes, then reads decimal or 0x-prefixed hex digits; a leading 0 does not
// mean octal, so "010" is ten. The check before each multiply keeps the value below about 2^44, so
// it never overflows int64. Letters that are not valid digits, as in "12ab" or "1e5", are errors.
std::int64_t ParseNumber(std::string text, const std::string& file, int line)
{
    while (!text.empty() && (text.back() == 'L' || text.back() == 'l' || text.back() == 'U' || text.back() == 'u'))
        text.pop_back();
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    std::int64_t value = 0;
    for (char c : digits) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : hex && std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                       : -1;
        if (d < 0 || value > (std::int64_t(1) << 40))
            throw ScriptError(file, line, "bad number '" + text + "'");
        value = value * (hex ? 16 : 10) + d;
    }
    if (digits.empty())
        throw ScriptError(file, line, "bad number '" + text + "'");
    return value;
}

// The extension is compared in lower case, so "Res.H" counts. Files with these extensions are read
// for their directives only.
bool HasHeaderExtension(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".h" || ext == ".hpp" || ext == ".c";
}

// The lookup used by #if: any name still left after macro expansion counts as 0, so "#if
// UNKNOWN_NAME" is false rather than an error.
bool LookupUnknownAsZero(const std::string&, std::int64_t& value, const void*)
{
    value = 0;
    return true;
}

}  // namespace

// Whitespace only separates tokens. Each token records its file and line so that later errors can
// point at it.
std::vector<Token> TokenizeLine(const std::string& text, const std::string& file, int line)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.file = file;
        t.line = line;
        // The L prefix of a wide literal is dropped, so L"abc" and "abc" both give a String token
        // with text abc.
        bool wideString = c == 'L' && i + 1 < text.size() && text[i + 1] == '"';
        if (c == '"' || wideString) {
            i += wideString ? 2 : 1;
            size_t start = i;
            for (;;) {
                if (i >= text.size())
                    throw ScriptError(file, line, "unterminated string");
                // A backslash skips the character after it, and "" is a doubled quote inside the
                // string. Both stay undecoded in the raw text: "a""b" yields a""b.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    i += 2;
                } else if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    i += 2;
                } else if (text[i] == '"') {
                    break;
                } else {
                    ++i;
                }
            }
            t.kind = Token::Kind::String;
            t.text = text.substr(start, i - start);
            // Steps past the closing quote.
            ++i;
        } else if (IsIdentStart(c)) {
            size_t start = i;
            while (i < text.size() && IsIdentChar(text[i]))
                ++i;
            t.kind = Token::Kind::Identifier;
            t.text = text.substr(start, i - start);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            while (i < text.size() && IsIdentChar(text[i]))
                ++i;
            t.kind = Token::Kind::Number;
            t.text = text.substr(start, i - start);
            t.number = ParseNumber(t.text, file, line);
        } else {
            // Two-character operators are tried first so that "<<" is not read as two '<'. Near
            // the end of the line compare sees fewer than two characters and fails without harm.
            static const char* const kPairs[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
            t.kind = Token::Kind::Punct;
            for (const char* pair : kPairs) {
                if (text.compare(i, 2, pair) == 0)
                    t.text = pair;
            }
            if (t.text.empty()) {
                // Any other character, such as '.', ';' or a stray '#', is an error.
                if (std::string(",|&+-~!()<>{}*/%^=").find(c) == std::string::npos)
                    throw ScriptError(file, line, std::string("unexpected character '") + c + "'");
                t.text = std::string(1, c);
            }
            i += t.text.size();
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Holds references to the token list and to the caller's position; both must outlive the reader.
// After Read the caller's pos rests on the first token not consumed.
ExpressionReader::ExpressionReader(const std::vector<Token>& tokens, size_t& pos, Lookup lookup,
                                   const void* context)
    : tokens_(tokens), pos_(pos), lookup_(lookup), context_(context)
{
}

// There is no bounds check: the list must end with an End token. End has level 0 and is not an
// operand, so reading always stops on it.
const Token& ExpressionReader::Peek() const { return tokens_[pos_]; }

// With kAbovePipe (4), '|' (3), '&&' and '||' are not consumed. "A | B" then returns A with pos on
// the '|'.
std::int64_t ExpressionReader::Read(int minPrecedence) { return Binary(minPrecedence); }

// Reads one operand, then consumes operators whose level is at least minPrecedence, reading each
// right operand at level + 1, which makes all operators left-associative. For "8 - 3 - 2": after
// 8, '-' reads its right side at level 10, which stops at the second '-', giving 5; then 5 - 2 =
// 3.
std::int64_t ExpressionReader::Binary(int minPrecedence)
{
    std::int64_t left = Unary();
    for (;;) {
        const Token& op = Peek();
        int level = Precedence(op);
        if (level == 0 || level < minPrecedence)
            return left;
        ++pos_;
        std::int64_t right = Binary(level + 1);
        const std::string& o = op.text;
        // Checked after both operands are read. Since && and || also evaluate both sides, "0 &&
        // 1/0" still throws here.
        if ((o == "/" || o == "%") && right == 0)
            throw ScriptError(op.file, op.line, "division by zero");
        // A result outside the 64-bit range is the script's error, as a compiler reports it.
        bool overflow = false;
        std::int64_t result = 0;
        if (o == "+")
            overflow = __builtin_add_overflow(left, right, &result);
        else if (o == "-")
            overflow = __builtin_sub_overflow(left, right, &result);
        else if (o == "*")
            overflow = __builtin_mul_overflow(left, right, &result);
        else if (o == "/" || o == "%")
            overflow = left == std::numeric_limits<std::int64_t>::min() && right == -1;
        if (overflow)
            throw ScriptError(op.file, op.line, "integer overflow in expression");
        // Comparisons and logical operators yield 0 or 1. Shift counts are masked to 0..63, so "1
        // << 64" gives 1.
        left = o == "||" ? (left || right)
             : o == "&&" ? (left && right)
             : o == "|"  ? (left | right)
             : o == "^"  ? (left ^ right)
             : o == "&"  ? (left & right)
             : o == "==" ? (left == right)
             : o == "!=" ? (left != right)
             : o == "<"  ? (left < right)
             : o == "<=" ? (left <= right)
             : o == ">"  ? (left > right)
             : o == ">=" ? (left >= right)
             : o == "<<" ? (left << (right & 63))
             : o == ">>" ? (left >> (right & 63))
             : o == "+" || o == "-" || o == "*" ? result
             : o == "/"  ? (left / right)
                         : (left % right);
    }
}

// An operand is a number, a name resolved through lookup_, a parenthesised expression, or a unary
// operator applied to another operand. "NOT x" is the same as "~x".
std::int64_t ExpressionReader::Unary()
{
    const Token& t = Peek();
    if (t.kind == Token::Kind::Number) {
        ++pos_;
        return t.number;
    }
    if (t.kind == Token::Kind::Identifier) {
        if (t.text == "NOT") {
            ++pos_;
            return ~Unary();
        }
        std::int64_t value = 0;
        // pos advances only after a successful lookup, so the error names the token at fault.
        if (!lookup_(t.text, value, context_))
            throw ScriptError(t.file, t.line, "undefined name '" + t.text + "'");
        ++pos_;
        return value;
    }
    if (t.kind == Token::Kind::Punct) {
        if (t.text == "(") {
            ++pos_;
            // Inside parentheses every level is read again, even when the caller asked for
            // kAbovePipe, so "(A | B)" counts as one operand.
            std::int64_t value = Binary(1);
            if (Peek().kind != Token::Kind::Punct || Peek().text != ")")
                throw ScriptError(Peek().file, Peek().line, "expected ')'");
            ++pos_;
            return value;
        }
        if (t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!") {
            ++pos_;
            std::int64_t value = Unary();
            // Negating INT64_MIN cannot be represented, so it is reported rather than computed.
            if (t.text == "-" && value == std::numeric_limits<std::int64_t>::min())
                throw ScriptError(t.file, t.line, "integer overflow in expression");
            // Unary '+' returns the value unchanged.
            return t.text == "-" ? -value : t.text == "~" ? ~value : t.text == "!" ? !value : value;
        }
    }
    // Reached for a string, a ')' or other punctuation where an operand is due, or the End token.
    throw ScriptError(t.file, t.line, t.kind == Token::Kind::End ? "expression ends early" : "expected a number");
}

// Each -D string splits at its first '='. "NAME" alone is defined as 1, and "NAME=" has an empty
// body. The name must be an identifier, so "=1" or "A B=1" throw. Bodies are tokenized once here
// and copied into macros_ at every Run.
Preprocessor::Preprocessor(std::vector<std::string> includeDirs, std::vector<std::string> defines)
    : includeDirs_(std::move(includeDirs))
{
    for (const std::string& define : defines) {
        const size_t equals = define.find('=');
        const std::string name = define.substr(0, equals);
        if (name.empty() || !IsIdentStart(name[0]) ||
            !std::all_of(name.begin(), name.end(), [](char c) { return IsIdentChar(c); }))
            throw ScriptError("-D", 0, "'" + define + "' does not define a name");
        predefined_[name] = TokenizeLine(equals == std::string::npos ? "1" : define.substr(equals + 1), "-D", 0);
    }
}

// Resets the per-script state so one Preprocessor can run several scripts. files_ is not cleared,
// so Files() gathers the files of every Run. The path is made absolute and normalised, as
// ResolveInclude does, so the same file gives the same name each time.
std::vector<Token> Preprocessor::Run(const std::string& path)
{
    out_.clear();
    macros_ = predefined_;
    conditions_.clear();
    std::string file = fs::absolute(path).lexically_normal().string();
    ProcessFile(file, false, 0);
    Token end;
    end.file = file;
    // The End token takes the line of the last token, which is where "expression ends early"
    // errors then point.
    end.line = out_.empty() ? 1 : out_.back().line;
    out_.push_back(end);
    return std::move(out_);
}

// Joins backslash-continued lines, strips comments, and hands directive lines to Directive. Other
// lines are tokenized and expanded into out_ only when the current branch is active and the file
// is not directives-only. conditionDepth records the #if stack on entry; any other size at the end
// throws, so an #if/#endif pair cannot cross a file boundary in either direction.
void Preprocessor::ProcessFile(const std::string& path, bool directivesOnly, int depth)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ScriptError(path, 0, "cannot be read");
    // A file is recorded only once it has opened.
    files_.insert(path);
    size_t conditionDepth = conditions_.size();

    std::string physical, logical;
    int number = 0, logicalStart = 0;
    bool inComment = false;
    while (std::getline(in, physical)) {
        ++number;
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        if (number == 1 && physical.compare(0, 3, "\xEF\xBB\xBF") == 0)
            physical.erase(0, 3);  // byte-order mark some editors put at the head of UTF-8 files
        // Tokens and errors of a continued line cite its first physical line.
        if (logical.empty())
            logicalStart = number;
        // Drop comments, keeping string literals whole.
        bool inString = false;
        for (size_t i = 0; i < physical.size(); ++i) {
            char c = physical[i];
            if (inComment) {
                if (c == '*' && i + 1 < physical.size() && physical[i + 1] == '/') {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (inString) {
                logical += c;
                if (c == '\\' && i + 1 < physical.size())
                    logical += physical[++i];
                else if (c == '"')
                    inString = false;
                continue;
            }
            // A line comment drops the rest of the physical line, including any trailing
            // backslash, so the line does not continue.
            if (c == '/' && i + 1 < physical.size() && physical[i + 1] == '/')
                break;
            if (c == '/' && i + 1 < physical.size() && physical[i + 1] == '*') {
                inComment = true;
                logical += ' ';
                ++i;
                continue;
            }
            // Only double quotes start a literal; a single quote is copied as an ordinary
            // character.
            inString = c == '"';
            logical += c;
        }
        // The backslash is removed and no space is added, so "AB\" followed by "CD" gives "ABCD".
        if (!logical.empty() && logical.back() == '\\' && !inString) {
            logical.pop_back();
            continue;  // the line goes on
        }
        // Directive is called even in inactive branches so that nested #if and #endif keep the
        // stack in step. Lines holding only blanks are skipped.
        size_t first = logical.find_first_not_of(" \t");
        if (first != std::string::npos && logical[first] == '#') {
            Directive(logical.substr(first + 1), path, logicalStart, directivesOnly, depth);
        } else if (first != std::string::npos && Active() && !directivesOnly) {
            std::set<std::string> expanding;
            for (const Token& t : TokenizeLine(logical, path, logicalStart))
                Expand(t, out_, expanding);
        }
        logical.clear();
    }
    // Also reached when an included file's #endif closes its includer's #if, because the stack
    // then shrinks below conditionDepth.
    if (conditions_.size() != conditionDepth)
        throw ScriptError(path, number, "#if without #endif");
}

// Conditional directives are processed in every branch to keep the nesting. All other directives
// do nothing in an inactive branch.
void Preprocessor::Directive(const std::string& text, const std::string& file, int line,
                             bool directivesOnly, int depth)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return;  // a lone '#'
    size_t end = start;
    while (end < text.size() && IsIdentChar(text[end]))
        ++end;
    const std::string name = text.substr(start, end - start);
    const std::string rest = text.substr(end);

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        // In an inactive region the condition is not evaluated, so errors in it go unreported and
        // value stays false.
        if (Active()) {
            std::vector<Token> tokens = TokenizeLine(rest, file, line);
            if (name == "if") {
                value = EvaluateCondition(tokens, file, line);
            } else {
                if (tokens.size() != 1 || tokens[0].kind != Token::Kind::Identifier)
                    throw ScriptError(file, line, "#" + name + " needs one name");
                // count is 0 or 1: #ifdef is true when the name is defined, #ifndef when it is
                // not.
                value = macros_.count(tokens[0].text) == (name == "ifdef" ? 1u : 0u);
            }
        }
        conditions_.push_back({Active() && value, value, Active(), false});
        return;
    }
    // Example "#if 0 / #elif 1 / #else / #endif": the #if pushes active=false, taken=false; #elif
    // evaluates 1, so active=true and taken=true; #else finds taken set, so value=false and
    // active=false.
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions_.empty())
            throw ScriptError(file, line, "#" + name + " without #if");
        Condition& c = conditions_.back();
        if (name == "endif") {
            conditions_.pop_back();
            return;
        }
        if (c.sawElse)
            throw ScriptError(file, line, "#" + name + " after #else");
        bool value = false;
        // An #elif condition is evaluated only when no earlier branch was taken and the enclosing
        // region is active.
        if (!c.taken && c.parentActive)
            value = name == "else" || EvaluateCondition(TokenizeLine(rest, file, line), file, line);
        c.sawElse = name == "else";
        c.active = c.parentActive && value;
        c.taken = c.taken || value;
        return;
    }
    if (!Active())
        return;

    if (name == "define" || name == "undef") {
        size_t nameStart = rest.find_first_not_of(" \t");
        size_t nameEnd = nameStart;
        while (nameEnd < rest.size() && IsIdentChar(rest[nameEnd]))
            ++nameEnd;
        if (nameStart == std::string::npos || nameEnd == nameStart || !IsIdentStart(rest[nameStart]))
            throw ScriptError(file, line, "#" + name + " needs a name");
        const std::string macro = rest.substr(nameStart, nameEnd - nameStart);
        if (name == "undef") {
            macros_.erase(macro);
        } else if (nameEnd < rest.size() && rest[nameEnd] == '(') {
            if (!directivesOnly)
                throw ScriptError(file, line, "macros with arguments are not supported");
        } else {
            // A later #define replaces the earlier body. The body is tokenized now and expanded at
            // each use.
            macros_[macro] = TokenizeLine(rest.substr(nameEnd), file, line);
        }
    } else if (name == "include") {
        size_t open = rest.find_first_not_of(" \t");
        if (open != std::string::npos && rest[open] == '<')
            return;  // system headers: their constants are built into the compiler
        // The name ends at the first quote after the opening one.
        size_t close = open == std::string::npos ? open : rest.find('"', open + 1);
        if (open == std::string::npos || rest[open] != '"' || close == std::string::npos)
            throw ScriptError(file, line, "#include needs a quoted file name");
        // depth is 0 for the top script and grows by one per nested include. The limit also stops
        // a file that includes itself.
        if (depth >= 32)
            throw ScriptError(file, line, "#include nested too deeply");
        std::string target = ResolveInclude(rest.substr(open + 1, close - open - 1), file, line);
        // directivesOnly is inherited, so everything a header includes also gives only directives,
        // whatever its extension.
        ProcessFile(target, directivesOnly || HasHeaderExtension(target), depth + 1);
    } else if (name == "error") {
        throw ScriptError(file, line, "#error" + rest);
    } else if (name != "pragma" && name != "line") {
        throw ScriptError(file, line, "unknown directive #" + name);
    }
}

// Replaces an identifier that names a macro with its body, recursively. A name already in
// `expanding` is left as it is, so "#define A A+1" makes A into "A + 1" instead of looping. Copied
// tokens take the file and line of the use.
void Preprocessor::Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& expanding) const
{
    auto it = token.kind == Token::Kind::Identifier ? macros_.find(token.text) : macros_.end();
    if (it == macros_.end() || expanding.count(token.text)) {
        out.push_back(token);
        return;
    }
    expanding.insert(token.text);
    for (Token t : it->second) {
        t.file = token.file;
        t.line = token.line;
        Expand(t, out, expanding);
    }
    expanding.erase(token.text);
}

// "defined X" and "defined(X)" become 1 or 0 before expansion, so the name itself is not replaced.
// The other tokens are expanded, unknown names count as 0, and the whole line must form one
// expression. With only B defined as 3, "defined(A) && B > 2" gives 0 && 1 = 0.
bool Preprocessor::EvaluateCondition(std::vector<Token> tokens, const std::string& file, int line) const
{
    std::vector<Token> expanded;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Identifier && tokens[i].text == "defined") {
            bool paren = i + 1 < tokens.size() && tokens[i + 1].text == "(";
            size_t at = i + (paren ? 2 : 1);
            if (at >= tokens.size() || tokens[at].kind != Token::Kind::Identifier ||
                (paren && (at + 1 >= tokens.size() || tokens[at + 1].text != ")")))
                throw ScriptError(file, line, "defined needs a name");
            Token value = tokens[i];
            value.kind = Token::Kind::Number;
            value.number = macros_.count(tokens[at].text) ? 1 : 0;
            expanded.push_back(value);
            // Moves i to the name, or to the ')' in the parenthesised form; the loop's ++i then
            // steps past it.
            i = at + (paren ? 1 : 0);
            continue;
        }
        std::set<std::string> expanding;
        Expand(tokens[i], expanded, expanding);
    }
    Token end;
    end.file = file;
    end.line = line;
    expanded.push_back(end);
    size_t pos = 0;
    std::int64_t value = ExpressionReader(expanded, pos, LookupUnknownAsZero, nullptr).Read();
    // Tokens left after a complete expression, as in "#if 1 2", are an error.
    if (expanded[pos].kind != Token::Kind::End)
        throw ScriptError(file, line, "unexpected '" + expanded[pos].text + "' in #if");
    return value != 0;
}

// An absolute name is tried as it is. Otherwise the including file's folder comes first, then each
// include folder in order; the first regular file wins. Filesystem errors are swallowed through
// error_code, and that candidate is skipped.
std::string Preprocessor::ResolveInclude(const std::string& name, const std::string& from, int line) const
{
    std::vector<fs::path> candidates;
    if (fs::path(name).is_absolute()) {
        candidates.push_back(name);
    } else {
        candidates.push_back(fs::path(from).parent_path() / name);
        for (const std::string& dir : includeDirs_)
            candidates.push_back(fs::path(dir) / name);
    }
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            return fs::absolute(p).lexically_normal().string();
    }
    throw ScriptError(from, line, "include file '" + name + "' not found");
}

}  // namespace rc::detail
