// Line-oriented text files with byte-order-mark detection.
#include "platform/base/textfile.h"

#include "platform/base/text.h"

namespace plat {
namespace {

// Only these two marks are recognised; a file beginning with any other bytes, FE FF included, is
// read as cp1252.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::size_t kWriteChunk = 64 * 1024;

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin(),
                                                     [](char m, std::uint8_t b) {
                                                         // Mark bytes above 0x7F are negative where char is
                                                         // signed, so each is cast before comparing.
                                                         return static_cast<std::uint8_t>(m) == b;
                                                     });
}

}  // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path) {
    File file(path, File::OpenMode::kRead);
    bytes_.resize(file.GetLength());
    // Shrinking to what Read returned leaves no zero bytes when the file got shorter in between.
    bytes_.resize(file.Read(bytes_.data(), bytes_.size()));
    if (StartsWith(bytes_, kUtf8Mark)) {
        encoding_ = TextEncoding::kUtf8;
        next_ = kUtf8Mark.size();
    } else if (StartsWith(bytes_, kUtf16LeMark)) {
        encoding_ = TextEncoding::kUtf16Le;
        next_ = kUtf16LeMark.size();
    }
}

bool TextFileReader::ReadLine(std::string& line) {
    const std::size_t unit = encoding_ == TextEncoding::kUtf16Le ? 2 : 1;
    // With fewer bytes left than one unit, reading ends, so an odd last byte of a UTF-16 file is
    // never returned.
    if (bytes_.size() - next_ < unit) return false;
    const auto at = [&](std::size_t k) -> char16_t {
        return unit == 1 ? bytes_[k] : static_cast<char16_t>(bytes_[k] | (bytes_[k + 1] << 8));
    };
    std::size_t end = next_;
    while (end + unit <= bytes_.size() && at(end) != u'\n') end += unit;
    const std::size_t following = end + unit <= bytes_.size() ? end + unit : bytes_.size();
    // The CR goes only when an LF was found: for a b CR LF, end moves from 3 to 2, giving "ab",
    // while a file ending a b CR keeps its CR.
    if (end > next_ && at(end - unit) == u'\r' && end + unit <= bytes_.size()) end -= unit;  // CR LF

    const auto* first = reinterpret_cast<const char*>(bytes_.data() + next_);
    const std::size_t count = end - next_;
    switch (encoding_) {
    case TextEncoding::kAnsi:
        line.assign(first, count);
        break;
    case TextEncoding::kUtf8:
        line = Utf8ToAnsi(std::string_view(first, count), &defaultUsed_);
        break;
    case TextEncoding::kUtf16Le: {
        std::u16string wide(count / 2, u'\0');
        for (std::size_t k = 0; k < wide.size(); ++k) wide[k] = at(next_ + 2 * k);
        line = WideToAnsi(wide, &defaultUsed_);
        break;
    }
    }
    // Continuing from following, not end, skips both the CR and the LF.
    next_ = following;
    return true;
}

TextFileWriter::TextFileWriter(const std::filesystem::path& path, TextEncoding encoding)
    : TextFileWriter(own_, encoding) {
    own_.Open(path, File::OpenMode::kCreate);
}

TextFileWriter::TextFileWriter(File& file, TextEncoding encoding) : file_(&file), encoding_(encoding) {
    if (encoding == TextEncoding::kUtf8) buffer_ = kUtf8Mark;
    if (encoding == TextEncoding::kUtf16Le) buffer_ = kUtf16LeMark;
}

void TextFileWriter::Put(std::string_view ansi) {
    switch (encoding_) {
    case TextEncoding::kAnsi:
        buffer_ += ansi;
        break;
    case TextEncoding::kUtf8:
        buffer_ += AnsiToUtf8(ansi);
        break;
    case TextEncoding::kUtf16Le:
        // Each unit goes out low byte first, the order in which the reader's at() assembles it.
        for (char16_t c : AnsiToWide(ansi)) {
            buffer_ += static_cast<char>(c & 0xFF);
            buffer_ += static_cast<char>(c >> 8);
        }
        break;
    }
    // Flushing follows the append, so one large Put can leave more than 64 KiB to write.
    if (buffer_.size() >= kWriteChunk) Finish();
}

void TextFileWriter::Finish() {
    file_->Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void TextFileWriter::Write(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        Put(text.substr(start, lf - start));
        Put("\r\n");
        start = lf + 1;
    }
    Put(text.substr(start));
}

void TextFileWriter::WriteLine(std::string_view line) {
    Write(line);
    Put("\r\n");
}

void TextFileWriter::Close() {
    // On a writer built over a caller's File, this closes that file too.
    Finish();
    file_->Close();
}

}  // namespace plat
