// C-locale printf and strtod, and the checked formatter for string-table formats.
#include "platform/base/cformat.h"

#include <locale.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstring>

namespace plat {
namespace {

// Made once on the first call and then shared by every thread for the rest of the program.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Switches the calling thread to the C locale for the life of the object; other threads are untouched.
class ScopedCLocale {
public:
    // uselocale returns the thread's previous locale, which the destructor restores on every way
    // out, the early nullopt returns of TryFormatText included.
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

// Formats one value into a 128-byte stack buffer; when n (the length without the terminator) does
// not fit, it formats again into n + 1 bytes and appends the n characters. An encoding error
// (negative n) appends nothing.
template <typename... T>
void AppendOne(std::string& out, const std::string& spec, T... value) {
    char small[128];
    const int n = snprintf(small, sizeof small, spec.c_str(), value...);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    snprintf(big.data(), big.size(), spec.c_str(), value...);
    out.append(big.data(), static_cast<std::size_t>(n));
}

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\''; }

}  // namespace

// vsnprintf uses up its va_list, so the first pass runs on a copy and the second, needed only for
// 256 characters or more, on the original; an encoding error gives an empty string.
std::string VFormatC(const char* format, va_list args) {
    ScopedCLocale cLocale;
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int n = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VFormatC(format, args);
    va_end(args);
    return out;
}

double ParseDoubleC(std::string_view text, std::size_t* consumed) {
    // The copy supplies the terminator a string_view may lack; consumed counts the characters
    // parsed, so "1.5x" gives 1.5 with 3, and text with no number gives 0.
    const std::string copy(text);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, CLocale());
    if (consumed) *consumed = static_cast<std::size_t>(end - copy.c_str());
    return value;
}

float ParseFloatC(std::string_view text, std::size_t* consumed) {
    const std::string copy(text);
    char* end = nullptr;
    const float value = strtof_l(copy.c_str(), &end, CLocale());
    if (consumed) *consumed = static_cast<std::size_t>(end - copy.c_str());
    return value;
}

// Copies literal characters and, for each conversion, takes the next argument of a fitting kind; a
// missing or mismatched argument, a format ending inside a spec or an unknown conversion gives
// nullopt. Arguments left over are ignored.
std::optional<std::string> TryFormatText(std::string_view format, const std::vector<FormatArg>& args) {
    ScopedCLocale cLocale;
    std::string out;
    std::size_t next = 0;  // next argument
    std::size_t i = 0;
    // Accepts either of two kinds and advances only on a match, so a mismatch leaves the argument
    // in place before nullopt is returned.
    const auto take = [&](FormatArg::Kind a, FormatArg::Kind b) -> const FormatArg* {
        if (next >= args.size()) return nullptr;
        const FormatArg& arg = args[next];
        if (arg.kind() != a && arg.kind() != b) return nullptr;
        ++next;
        return &arg;
    };
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // The spec handed to snprintf: flags, width and precision as written, then a length modifier
        // that fits the argument's own C type.
        std::string spec = "%";
        while (i < format.size() && IsFlag(format[i])) spec += format[i++];
        // A '*' takes an integer argument and writes its value into the spec, so snprintf never
        // sees one: "%*d" with 5 and 42 becomes "%5lld" and gives "   42".
        for (int part = 0; part < 2; ++part) {  // width, then precision
            if (part == 1) {
                if (i >= format.size() || format[i] != '.') break;
                spec += format[i++];
            }
            if (i < format.size() && format[i] == '*') {
                const FormatArg* arg = take(FormatArg::Kind::kSigned, FormatArg::Kind::kUnsigned);
                if (!arg) return std::nullopt;
                spec += std::to_string(static_cast<int>(arg->AsSigned()));
                ++i;
            } else {
                while (i < format.size() && format[i] >= '0' && format[i] <= '9') spec += format[i++];
            }
        }
        // The format's own length modifiers are dropped, since the one added below fits the
        // argument's type: "%I64d" becomes "%lld".
        if (format.substr(i, 3) == "I64" || format.substr(i, 3) == "I32") {
            i += 3;
        } else {
            while (i < format.size() && format[i] != '\0' && std::strchr("hlLqjztI", format[i])) ++i;
        }
        // A format ending after '%', its flags or its width has no conversion.
        if (i >= format.size()) return std::nullopt;
        const char conversion = format[i++];
        switch (conversion) {
        case 'd':
        case 'i':
        case 'c': {
            const FormatArg* arg = take(FormatArg::Kind::kSigned, FormatArg::Kind::kUnsigned);
            if (!arg) return std::nullopt;
            if (conversion == 'c') {
                // The value is cut to an unsigned char and passed as an int, as %c expects.
                AppendOne(out, spec + 'c', static_cast<int>(static_cast<unsigned char>(arg->AsSigned())));
            } else {
                AppendOne(out, spec + "ll" + conversion, arg->AsSigned());
            }
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            const FormatArg* arg = take(FormatArg::Kind::kSigned, FormatArg::Kind::kUnsigned);
            if (!arg) return std::nullopt;
            AppendOne(out, spec + "ll" + conversion, arg->AsUnsigned());
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            // Only a double argument fits, so an integer given for %f fails the format rather than
            // being read as a double.
            const FormatArg* arg = take(FormatArg::Kind::kDouble, FormatArg::Kind::kDouble);
            if (!arg) return std::nullopt;
            AppendOne(out, spec + conversion, arg->AsDouble());
            break;
        }
        case 's': {
            const FormatArg* arg = take(FormatArg::Kind::kText, FormatArg::Kind::kText);
            if (!arg) return std::nullopt;
            AppendOne(out, spec + 's', arg->AsText());
            break;
        }
        default:  // %n writes through a pointer and %p shows one: neither belongs in a translated text
            return std::nullopt;
        }
    }
    return out;
}

// A format its arguments do not fit comes back unchanged with kFormatMismatchMarker appended, so
// the mismatch shows in the text.
std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
    if (std::optional<std::string> text = TryFormatText(format, args)) return *std::move(text);
    std::string out(format);
    out += kFormatMismatchMarker;
    return out;
}

}  // namespace plat
