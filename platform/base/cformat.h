// Number formatting and parsing that ignore the process locale: a decimal point is always '.', whatever
// language the user interface runs in. Also a checked printf for formats that come from the string
// tables, where a translation may not match the arguments the code passes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plat {

// A decimal digit '0' to '9' whatever the locale (std::isdigit follows it).
inline constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// printf into a std::string in the C locale. The format is the program's own, checked by the compiler.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* format, va_list args);

// strtod in the C locale: skips leading white space, reads the longest number, and stores in
// *consumed how many characters it took (0 when there is no number, and the result is then 0).
// errno is left as strtod sets it (ERANGE when the value is out of range).
double ParseDoubleC(std::string_view text, std::size_t* consumed = nullptr);

// As ParseDoubleC in single precision (strtof, rounded once to float as scanf's "%f" does).
float ParseFloatC(std::string_view text, std::size_t* consumed = nullptr);

// One argument of a checked format.
class FormatArg {
public:
    enum class Kind { kSigned, kUnsigned, kDouble, kText };
    template <typename T>
        requires std::is_integral_v<T>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::kSigned, signed_ = v;
        } else {
            kind_ = Kind::kUnsigned, unsigned_ = v;
        }
    }
    FormatArg(double v) : kind_(Kind::kDouble), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::kText), text_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::kText), text_(v.c_str()) {}  // keep v alive for the call

    Kind kind() const { return kind_; }
    long long AsSigned() const { return kind_ == Kind::kSigned ? signed_ : static_cast<long long>(unsigned_); }
    unsigned long long AsUnsigned() const {
        return kind_ == Kind::kUnsigned ? unsigned_ : static_cast<unsigned long long>(signed_);
    }
    double AsDouble() const { return double_; }
    const char* AsText() const { return text_; }

private:
    Kind kind_;
    union {
        long long signed_;
        unsigned long long unsigned_;
        double double_;
        const char* text_;
    };
};

// Formats a printf-style text in the C locale after checking every conversion against its argument:
// d i u o x X c take an integer, e f g a (any case) a floating value, s a text; '*' widths take an
// integer; length modifiers (h, l, ll, I64, L, ...) are accepted and ignored since the argument carries
// its own type. Arguments beyond the conversions are ignored, as printf does. Returns nothing when an
// argument is missing or of the wrong kind, or the format holds %n, %p or an unknown conversion.
std::optional<std::string> TryFormatText(std::string_view format, const std::vector<FormatArg>& args);

// Appended to the unformatted text when the check fails, so a broken translation shows, never crashes.
inline constexpr std::string_view kFormatMismatchMarker = " [?]";

// As TryFormatText; on a failed check, the format text itself followed by kFormatMismatchMarker.
std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace plat
