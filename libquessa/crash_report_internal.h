// Pieces of the crash report that work on plain memory, shared with the tests. None allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quessa::detail {

// The report buffer: pieces are appended; before a piece, more than 7,168 buffered bytes go to the
// file. Writes use write(2) only.
class ReportWriter {
public:
    explicit ReportWriter(int fd) : m_fd(fd) {}
    ReportWriter& text(const char* s);
    ReportWriter& text(const char* s, std::size_t n);
    ReportWriter& hex(std::uint64_t value, int width);  // lower case, zero-padded to width
    ReportWriter& dec(long long value, int width = 0);  // padded with blanks on the right to width
    ReportWriter& zero(long long value, int width);     // zero-padded decimal
    void flush();
    int fd() const { return m_fd; }

private:
    void room(std::size_t n);

    int m_fd;
    char m_buffer[8192];
    std::size_t m_fill = 0;
};

// Stack lines of 4 32-bit words from `bytes` (length rounded down to whole words) as at `address`:
// "%08x: " address, each word "%08x ", nine blanks per missing word of a short line, the bytes as
// characters (0x20..0x7E, else "."), "\r\n".
void WriteStackLines(ReportWriter& out, std::uint64_t address, const unsigned char* bytes, std::size_t length);

// Day-and-time text "%d/%d/%d %02d:%02d:%02d" (month, day, year) of a local time in seconds since 1970.
void WriteDosTime(ReportWriter& out, long long localSeconds);
// The parts joined into out, cut to size - 1 bytes and always terminated.
void JoinText(char* out, std::size_t size, std::initializer_list<const char*> parts);

// "yyyymmdd hhmmss" of a local time into 16 bytes.
void FormatTimeStamp(char out[16], long long localSeconds);

}  // namespace quessa::detail
