// Allocation-free formatting for the crash report.
#include "libquessa/crash_report_internal.h"

#include <cstring>
#include <unistd.h>

namespace quessa::detail {

namespace {

void writeAll(int fd, const char* data, std::size_t n) {
    // Loops over partial writes. An error or a zero-byte write ends it silently, and the rest is
    // lost.
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done <= 0)
            return;
        data += done;
        n -= static_cast<std::size_t>(done);
    }
}

// Days since 1970-01-01 to year, month, day (proleptic Gregorian).
void civilFromDays(long long days, int& year, int& month, int& day) {
    // Counting from 0000-03-01 puts the leap day at the end of each year. 146097 is the number of
    // days in 400 Gregorian years. For days 0: era 4, doe 135080, yoe 369, doy 306 and mp 10 give
    // 1970-01-01.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

struct LocalTime {
    int year, month, day, hour, minute, second;
};

LocalTime split(long long seconds) {
    // Floors toward negative infinity. -1 second gives days -1 and rest 86399, which is 23:59:59
    // of the previous day.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalTime t{};
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace

void ReportWriter::room(std::size_t n) {
    // Flushes once more than 7168 bytes are held, or when n would not fit.
    if (m_fill > 7168 || m_fill + n > sizeof m_buffer)
        flush();
}

void ReportWriter::flush() {
    writeAll(m_fd, m_buffer, m_fill);
    m_fill = 0;
}

ReportWriter& ReportWriter::text(const char* s, std::size_t n) {
    // Callers ask for at most 1024 bytes of room. Longer text that still does not fit goes
    // straight to the descriptor after a flush.
    room(n > 1024 ? 1024 : n);
    if (n > sizeof m_buffer - m_fill) {
        flush();
        writeAll(m_fd, s, n);
        return *this;
    }
    std::memcpy(m_buffer + m_fill, s, n);
    m_fill += n;
    return *this;
}

ReportWriter& ReportWriter::text(const char* s) { return text(s, std::strlen(s)); }

// Lower-case digits, zero-padded on the left to width. hex(0x1f, 8) gives "0000001f", and 0 still
// writes "0".
ReportWriter& ReportWriter::hex(std::uint64_t value, int width) {
    char digits[17];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0 && n < 16);
    char out[32];
    int len = 0;
    for (int pad = width - n; pad > 0 && len < 16; --pad)
        out[len++] = '0';
    while (n > 0)
        out[len++] = digits[--n];
    return text(out, static_cast<std::size_t>(len));
}

namespace {

// The decimal digits of the magnitude, most significant first; answers their count.
int magnitudeDigits(long long value, char out[24]) {
    // Negating in unsigned arithmetic keeps the smallest long long, whose magnitude has no signed
    // form.
    unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

}  // namespace

// The zeros go after the sign and count it toward width. zero(7, 2) gives "07", and zero(-5, 3)
// gives "-05".
ReportWriter& ReportWriter::zero(long long value, int width) {
    char digits[24];
    const int n = magnitudeDigits(value, digits);
    char out[48];
    int len = 0;
    if (value < 0)
        out[len++] = '-';
    for (int pad = width - n - len; pad > 0 && len < 20; --pad)
        out[len++] = '0';
    for (int i = 0; i < n; ++i)
        out[len++] = digits[i];
    return text(out, static_cast<std::size_t>(len));
}

// Blanks go after the digits, not before. dec(42, 5) gives "42   ".
ReportWriter& ReportWriter::dec(long long value, int width) {
    char digits[24];
    const int n = magnitudeDigits(value, digits);
    char out[64];
    int len = 0;
    if (value < 0)
        out[len++] = '-';
    for (int i = 0; i < n; ++i)
        out[len++] = digits[i];
    while (len < width && len < 63)
        out[len++] = ' ';
    return text(out, static_cast<std::size_t>(len));
}

void WriteStackLines(ReportWriter& out, std::uint64_t address, const unsigned char* bytes, std::size_t length) {
    const std::size_t words = length / 4;
    // Each line shows the address, up to four little-endian 32-bit words and their bytes as text.
    // Bytes beyond the last whole word are not shown.
    for (std::size_t first = 0; first < words; first += 4) {
        const std::size_t inLine = words - first < 4 ? words - first : 4;
        out.hex(address + first * 4, 8).text(": ");
        for (std::size_t w = 0; w < inLine; ++w) {
            const unsigned char* b = bytes + (first + w) * 4;
            // The top byte is widened to 32 bits before the 24-bit shift, so a high bit does not
            // land in a signed int.
            const std::uint32_t word = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
            out.hex(word, 8).text(" ");
        }
        for (std::size_t w = inLine; w < 4; ++w)
            out.text("         ");
        for (std::size_t i = 0; i < inLine * 4; ++i) {
            const unsigned char c = bytes[first * 4 + i];
            const char shown = (c >= 0x20 && c <= 0x7E) ? static_cast<char>(c) : '.';
            out.text(&shown, 1);
        }
        out.text("\r\n");
    }
}

void WriteDosTime(ReportWriter& out, long long localSeconds) {
    const LocalTime t = split(localSeconds);
    // Month, day and year are not padded, so the form is M/D/YYYY.
    out.dec(t.month).text("/").dec(t.day).text("/").dec(t.year).text(" ");
    // DOS times count seconds in steps of two.
    out.zero(t.hour, 2).text(":").zero(t.minute, 2).text(":").zero(t.second / 2 * 2, 2);
}

void JoinText(char* out, std::size_t size, std::initializer_list<const char*> parts) {
    std::size_t at = 0;
    for (const char* part : parts)
        for (const char* p = part ? part : ""; *p && at + 1 < size; ++p)
            out[at++] = *p;
    if (size > 0)
        out[at] = '\0';
}

void FormatTimeStamp(char out[16], long long localSeconds) {
    const LocalTime t = split(localSeconds);
    const int parts[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    const int widths[] = {4, 2, 2, 2, 2, 2};
    int at = 0;
    for (int p = 0; p < 6; ++p) {
        if (p == 3)
            out[at++] = ' ';
        int value = parts[p];
        // Digits are written right to left into fixed widths, so the result is always 15
        // characters, "yyyymmdd hhmmss", plus the terminator.
        for (int d = widths[p] - 1; d >= 0; --d) {
            out[at + d] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        at += widths[p];
    }
    out[at] = '\0';
}

}  // namespace quessa::detail
