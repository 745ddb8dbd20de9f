// Small helpers of the open and save around attachments.
#include "vizadu/fileformat/document/attachment_helpers.h"

#include <array>
#include <cstdio>

#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace fileformat {

std::string FormatByteSize(std::int64_t bytes)
{
    static constexpr std::array<const char*, 5> kUnits = {"Ko", "Mo", "Go", "To", "Po"};
    // Values below 1,024, negative ones included, are written as plain bytes.
    if (bytes < 1024) return std::to_string(bytes) + " octets";
    // Hundredths of the unit, cut, so that three significant digits can be taken from them.
    std::size_t unit = 0;
    std::int64_t divisor = 1024;
    // This picks the largest unit whose divisor still fits, up to Po. For 1,500,000 bytes, 1,464 ≥
    // 1,024 gives divisor 1,048,576 and the unit Mo.
    while (bytes / 1024 >= divisor && unit + 1 < kUnits.size()) {
        divisor *= 1024;
        ++unit;
    }
    // The 128-bit product keeps bytes × 100 from overflowing near the top of int64.
    const auto hundredths = static_cast<std::int64_t>(static_cast<__int128>(bytes) * 100 / divisor);
    char text[32];
    // From 100 units up there are no decimals, from 10 up one, below that two: 143 hundredths give
    // "1,43".
    if (hundredths >= 10000)
        std::snprintf(text, sizeof text, "%lld %s", static_cast<long long>(hundredths / 100), kUnits[unit]);
    else if (hundredths >= 1000)
        std::snprintf(text, sizeof text, "%lld,%lld %s", static_cast<long long>(hundredths / 100),
                      static_cast<long long>(hundredths % 100 / 10), kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%lld,%02lld %s", static_cast<long long>(hundredths / 100),
                      static_cast<long long>(hundredths % 100), kUnits[unit]);
    return text;
}

int ConfirmSaveAsAttachments(int files, std::int64_t totalBytes, const std::function<bool(const std::string&)>& askYesNo)
{
    // At or below the threshold nothing is asked and the save goes on.
    if (totalBytes <= kSaveAsQuestionThreshold) return 1;
    std::string text = rc::LoadString(IDS_SAVE_AS_ATTACHMENTS);
    // Only the first %d and the first %s of the loaded text are replaced.
    if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(files));
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, FormatByteSize(totalBytes));
    // An empty askYesNo counts as no.
    return askYesNo && askYesNo(text) ? 1 : 0;
}

std::string UnescapeText(const std::string& escaped)
{
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            out += escaped[i];
            continue;
        }
        const char next = escaped[++i];
        // i has already stepped past the escaped character, so a doubled backslash gives one
        // backslash.
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

}  // namespace fileformat
