// Text files as the program reads and writes them: lines of cp1252 text ended by CR LF when written,
// by CR LF or LF when read. A reader recognises the UTF-8 and UTF-16LE byte-order marks and converts
// such files to cp1252 lines; a file without a mark is taken as cp1252 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file.h"

namespace plat {

enum class TextEncoding {
    kAnsi,     // cp1252 bytes, no mark
    kUtf8,     // EF BB BF, then UTF-8
    kUtf16Le,  // FF FE, then UTF-16 little-endian
};

class TextFileReader {
public:
    // Reads the whole file; raises SystemError when it cannot.
    explicit TextFileReader(const std::filesystem::path& path);

    TextEncoding Encoding() const { return encoding_; }
    // The next line without its line end; false after the last line. A last line without a line end
    // still counts; a lone CR stays in the line. Raises TextError for invalid UTF-8 in a UTF-8 file.
    bool ReadLine(std::string& line);
    // True once a character read had no cp1252 byte (it was given as '?').
    bool DefaultCharUsed() const { return defaultUsed_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;  // byte offset of the next line
    TextEncoding encoding_ = TextEncoding::kAnsi;
    bool defaultUsed_ = false;
};

class TextFileWriter {
public:
    // Creates or truncates the file and writes the byte-order mark of the encoding, if any. The text
    // reaches the disk in chunks and completely only through Close; a writer destroyed unclosed drops it.
    explicit TextFileWriter(const std::filesystem::path& path, TextEncoding encoding = TextEncoding::kAnsi);
    // Writes at the current position of a file the caller keeps open (a ReplacingFile's, say).
    TextFileWriter(File& file, TextEncoding encoding);

    void Write(std::string_view text);      // cp1252 text; each '\n' is written as CR LF
    void WriteLine(std::string_view line);  // the line, then CR LF
    void Finish();                          // writes what is buffered; raises SystemError
    void Close();                           // Finish, then closes the file

private:
    void Put(std::string_view ansi);

    File own_;     // the file when the writer opened it
    File* file_;   // the file written
    TextEncoding encoding_;
    std::string buffer_;  // encoded bytes not yet written
};

}  // namespace plat
