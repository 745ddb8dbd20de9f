// Reading resource scripts: tokens, and the preprocessor that follows #include, keeps #define'd ids,
// honours #if/#ifdef and expands names into their tokens.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc::detail {

struct Token {
    enum class Kind { Identifier, Number, String, Punct, End };
    Kind kind = Kind::End;
    std::string text;         // identifier name, punctuation, or a string's raw content between the quotes
    std::int64_t number = 0;  // value of a Number
    std::string file;         // script that holds the token (the use, for an expanded name)
    int line = 0;
};

// Value of the integer expression tokens[pos...]; stops before the first token that cannot continue it.
// `lookup` gives a name's value and returns false for an unknown name.
class ExpressionReader {
public:
    using Lookup = bool (*)(const std::string& name, std::int64_t& value, const void* context);
    ExpressionReader(const std::vector<Token>& tokens, size_t& pos, Lookup lookup, const void* context);
    // Reads operators of at least this precedence; kAbovePipe stops at a top-level '|'.
    std::int64_t Read(int minPrecedence = 1);
    static constexpr int kAbovePipe = 4;

private:
    std::int64_t Binary(int minPrecedence);
    std::int64_t Unary();
    const Token& Peek() const;

    const std::vector<Token>& tokens_;
    size_t& pos_;
    Lookup lookup_;
    const void* context_;
};

class Preprocessor {
public:
    // `defines` are names every script starts with ("NAME=value" or "NAME"), as a -D option gives them.
    explicit Preprocessor(std::vector<std::string> includeDirs, std::vector<std::string> defines = {});

    // The tokens of the script's resource statements with every #define'd name expanded, ending with
    // an End token. Headers (.h) included by the script give only their directives. Throws ScriptError.
    std::vector<Token> Run(const std::string& path);

    // Every file read so far, for the build's dependency list.
    const std::set<std::string>& Files() const { return files_; }

private:
    struct Condition {
        bool active;       // lines are taken
        bool taken;        // a branch of this #if was already taken
        bool parentActive;
        bool sawElse;
    };

    void ProcessFile(const std::string& path, bool directivesOnly, int depth);
    void Directive(const std::string& text, const std::string& file, int line, bool directivesOnly,
                   int depth);
    void Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& expanding) const;
    bool Active() const { return conditions_.empty() || conditions_.back().active; }
    bool EvaluateCondition(std::vector<Token> tokens, const std::string& file, int line) const;
    std::string ResolveInclude(const std::string& name, const std::string& from, int line) const;

    std::vector<std::string> includeDirs_;
    std::map<std::string, std::vector<Token>> macros_;
    std::map<std::string, std::vector<Token>> predefined_;
    std::vector<Condition> conditions_;
    std::vector<Token> out_;
    std::set<std::string> files_;
};

// The tokens of one line of script text (comments already removed). Throws ScriptError.
std::vector<Token> TokenizeLine(const std::string& text, const std::string& file, int line);

}  // namespace rc::detail
