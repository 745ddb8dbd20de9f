/*
 * Percent-escapes a query value so that no separator inside it can split it. Letters, digits and
 * "-._~" pass unchanged; any other byte becomes '%' and two upper-case hex digits.
 */
#include "platform/net/query_escape.h"

namespace plat::net {

std::string EscapeQueryValue(const std::string& value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The byte is unsigned, so 0xE9 gives indices 14 and 9 into hex, never a negative value.
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

}  // namespace plat::net
