// A small maker and decoder of accounting files laid out from the file's layout tables, independent of
// the program's writer: it writes the header up to its text list and the blocks 1, 3, 5, 18, 29 and
// the head of block 49 value by value with its own little-endian and hexadecimal-text forms, and reads
// the header and the blocks 1 to 5 of any file back the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace conformingfile {

using Bytes = std::vector<std::uint8_t>;

// Little-endian archive forms: integers, floats, strings with their length prefix, counts.
class LeWriter {
public:
    void Byte(std::uint8_t v) { out_.push_back(v); }
    void Word(std::uint16_t v);
    void Dword(std::uint32_t v);
    void Qword(std::uint64_t v);
    void Float(float v);
    void String(const std::string& s);
    void Count(std::uint32_t n);
    void Raw(const Bytes& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    const Bytes& Out() const { return out_; }

private:
    Bytes out_;
};

// The hexadecimal text form of a block: lower-case digits, strings as their length and characters.
class HexWriter {
public:
    void Byte(std::uint8_t v) { Hex(v, 2); }
    void Word(std::uint16_t v) { Hex(v, 4); }
    void Dword(std::uint32_t v) { Hex(v, 8); }
    void Float(float v);
    void String(const std::string& s);
    const std::string& Text() const { return text_; }

private:
    void Hex(std::uint32_t v, int digits);
    std::string text_;
};

// Reads the little-endian forms; running past the end throws std::out_of_range.
class LeReader {
public:
    LeReader(const Bytes& bytes, std::size_t at) : in_(bytes), at_(at) {}
    std::uint8_t Byte();
    std::uint16_t Word();
    std::uint32_t Dword();
    std::uint64_t Qword();
    float Float();
    std::string String();
    std::uint32_t Count();
    void Skip(std::size_t n);
    std::size_t At() const { return at_; }

private:
    const Bytes& in_;
    std::size_t at_;
};

// A font description as the file stores it.
struct Font {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::string face;
    bool operator==(const Font&) const = default;
};

// A page set-up record of block 18, main part and switches as stored (no fonts there).
struct PageSetup {
    float top = 1.0f, bottom = 1.0f;
    std::uint16_t name = 1, title = 1, pageNumbers = 1;
    std::uint16_t dateTime = 1;     // bit 0 print date, bit 1 print time off
    std::uint16_t columnNames = 1;
    std::uint16_t lines = 1;        // bit 0 frames, bit 1 vertical lines off, bit 2 horizontal lines off
    std::uint16_t carried = 0;
    float binding = 0.0f, left = 1.0f, right = 1.0f;
    std::uint16_t balance = 0;
    std::string text;
    std::uint16_t spacing = 0, orientation = 0;
    std::uint16_t periodFilter = 3;  // bit 0 period, bit 1 filter
    std::array<std::uint8_t, 4> lineBytes{0, 0, 0, 0};  // as stored: the first and third inverted
    std::uint8_t sameWidths = 0, colours = 0;
};

struct VatCode {
    std::uint16_t id = 0;
    std::string code;
    float rate = 0.0f;
    std::uint16_t options = 0;
    std::string account;
    std::uint32_t flags = 0;
    float deductible = 100.0f;
    std::array<std::string, 8> texts;  // 0 to 6 before the comment, 7 after the rate slot (from 75)
    std::string comment;
    std::array<std::uint32_t, 3> kept{};
    std::uint32_t formFigure = 0;
    float layoutAmount = 0.0f;
    std::int16_t slot = -1;
    std::uint8_t netTaxRate = 0, acquisition = 0;
    std::string closingAccount;
    std::uint32_t flags3 = 0;
};

struct CentreBudget {
    std::uint16_t centre = 0;
    std::int64_t amount = 0;
};

// What the laid-out parts hold.
struct Values {
    std::uint16_t version = 102;
    std::uint16_t presentationKind = 0;
    std::string extractAccount;          // header items 10 and 11
    std::vector<std::string> modelTexts;
    std::uint16_t lastJournal = 0;
    std::vector<std::string> journalLines;
    // Block 1
    std::uint32_t multipleCounter = 0;
    std::uint32_t fileOptions = 0x0040A001;
    std::uint32_t printOptions = 0x0008083F;
    std::array<float, 5> margins{1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
    std::array<Font, 5> fonts;           // the four print fonts, then the fifth
    std::uint16_t lineSpacing = 0;
    std::string title;
    // Block 3
    std::array<std::uint32_t, 3> stamps{};
    std::string definitions;
    std::uint32_t nextPiece = 1, pieceStep = 1, transactions = 0;
    std::uint32_t journalBalance = 2;
    // Block 5
    std::vector<VatCode> vatCodes;
    // Block 18: the records of the presentation parameter blocks 20 to 49
    std::array<PageSetup, 30> pageSetups;
    // Block 29
    std::array<std::string, 10> description;
    std::vector<std::array<std::string, 3>> programs;  // software, version, language
    std::string statistics;
    std::string historyId;
    // Block 49
    std::vector<std::pair<std::string, std::vector<CentreBudget>>> centreBudgets;
    std::uint32_t vatMode = 0;
    std::array<std::pair<float, float>, 9> netTaxRates{};
};

// The header from its first word up to (not including) the text list of item 18.
Bytes HeaderHead(const Values& v);
Bytes Block1(const Values& v);
Bytes Block3(const Values& v);
Bytes Block5(const Values& v);
Bytes Block18(const Values& v);
// Block 29; statisticsAt receives the offset of the statistics STRING inside it.
Bytes Block29(const Values& v, std::size_t* statisticsAt);
// Block 49 up to the attachment sets (version 94 and up) or its end.
Bytes Block49Head(const Values& v);

// What the decoder reads from a file of version 86 or above, written outside the municipal mode.
struct Decoded {
    std::uint16_t version = 0;
    std::string extractAccount, extractKey;
    std::uint32_t multipleCounter = 0;
    std::array<Font, 5> fonts;
    std::uint32_t nextPiece = 0, pieceStep = 0, transactions = 0;
    std::vector<std::pair<std::uint16_t, std::string>> vatCodes;  // id and code
    std::size_t block1At = 0;
};
Decoded Decode(const Bytes& file);

}  // namespace conformingfile
