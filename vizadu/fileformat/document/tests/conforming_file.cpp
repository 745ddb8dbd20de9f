/*
 * Implements the maker and decoder declared in the header. LeWriter and HexWriter turn values into
 * little-endian bytes or lower-case hexadecimal text, and LeReader reads the byte form back,
 * throwing std::out_of_range at any overrun. Each block maker fills a fresh writer with its values
 * in file order, using zeros or empty strings for fields that Values does not carry, and returns
 * the bytes. Block18 and parts of Block29 are built as hex text and then stored as one
 * length-prefixed string. Decode walks a whole file from offset 0 with one reader, skipping fixed
 * widths and unused strings, so a wrong skip width shifts every later read.
 */
#include "vizadu/fileformat/document/tests/conforming_file.h"

#include <cstring>
#include <stdexcept>

namespace conformingfile {
namespace {

// HeaderHead writes the merge area only from version 90, and Decode skips it only when the
// generation exceeds 15. Both sides use these widths, so they stay aligned.
constexpr std::uint32_t kMergeRecordMarker = 0x478ACF9E;
constexpr std::size_t kMergePath = 260;
constexpr std::size_t kMergeData = 756;
// Each font record and each page set-up record starts with its form word. GetFont reads that word
// and drops it.
constexpr std::uint16_t kFontForm = 14;
constexpr std::uint16_t kPageSetupForm = 17;
constexpr std::size_t kExchangeSettings = 640;

// Maps a file version to the header's generation word. Versions 85 to 87 share 12, and any version
// not listed, such as 97, 98, 101 or 102, gets 27. Version 89 gives 14 and 90 gives 16, so
// Decode's "generation > 15" test puts the merge area exactly where HeaderHead writes it.
std::uint16_t GenerationOf(std::uint16_t version)
{
    switch (version) {
    case 85: case 86: case 87: return 12;
    case 88: return 13;
    case 89: return 14;
    case 90: return 16;
    case 91: return 17;
    case 92: return 18;
    case 93: return 19;
    case 94: return 20;
    case 95: return 21;
    case 96: return 22;
    case 99: return 24;
    case 100: return 25;
    default: return 27;
    }
}

// memcpy copies the float's bits unchanged into an integer without breaking aliasing rules, so a
// float goes out as its four raw bytes.
std::uint32_t FloatBits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Signed fields are stored as their two's-complement word, so a height of -200 becomes 0xFF38,
// written as 38 FF.
void PutFont(LeWriter& w, const Font& f)
{
    w.Word(kFontForm);
    for (std::int16_t x : {f.height, f.width, f.escapement, f.orientation, f.weight}) w.Word(static_cast<std::uint16_t>(x));
    for (std::uint8_t b : {f.italic, f.underline, f.strikeOut, f.charSet}) w.Byte(b);
    w.Zeros(4);  // precisions, quality, pitch and family
    w.String(f.face);
}

// The form word and the four trailing bytes are not kept, so a decoded font always has defaults
// there whatever the file held.
Font GetFont(LeReader& r)
{
    Font f;
    r.Word();
    f.height = static_cast<std::int16_t>(r.Word());
    f.width = static_cast<std::int16_t>(r.Word());
    f.escapement = static_cast<std::int16_t>(r.Word());
    f.orientation = static_cast<std::int16_t>(r.Word());
    f.weight = static_cast<std::int16_t>(r.Word());
    f.italic = r.Byte();
    f.underline = r.Byte();
    f.strikeOut = r.Byte();
    f.charSet = r.Byte();
    r.Skip(4);
    f.face = r.String();
    return f;
}

// A page set-up record with its fonts, as block 2 holds them; only walked past.
void SkipPageSetupWithFonts(LeReader& r)
{
    // Fixed-width fields and a string come first, then four fonts. Because each font ends with its
    // face string, a record's length depends on the file's contents.
    r.Word();
    r.Skip(8);
    r.Skip(2 * 7);
    r.Skip(12);
    r.Word();
    r.String();
    r.Skip(2 * 3);
    for (int i = 0; i < 4; ++i) GetFont(r);
}

}  // namespace

// The low byte goes first, so 0x1234 is written as 34 12. Dword and Qword build on this, low half
// first.
void LeWriter::Word(std::uint16_t v)
{
    Byte(static_cast<std::uint8_t>(v));
    Byte(static_cast<std::uint8_t>(v >> 8));
}

void LeWriter::Dword(std::uint32_t v)
{
    Word(static_cast<std::uint16_t>(v));
    Word(static_cast<std::uint16_t>(v >> 16));
}

void LeWriter::Qword(std::uint64_t v)
{
    Dword(static_cast<std::uint32_t>(v));
    Dword(static_cast<std::uint32_t>(v >> 32));
}

void LeWriter::Float(float v) { Dword(FloatBits(v)); }

// Lengths below 255 take one byte, and 255 itself needs the escape because 0xFF is the marker. For
// example, 300 characters are written as FF 2C 01. From 0xFFFE characters on, the word 0xFFFF is
// followed by a DWORD length. The characters follow the prefix unchanged.
void LeWriter::String(const std::string& s)
{
    if (s.size() < 0xFF) {
        Byte(static_cast<std::uint8_t>(s.size()));
    } else if (s.size() < 0xFFFE) {
        Byte(0xFF);
        Word(static_cast<std::uint16_t>(s.size()));
    } else {
        Byte(0xFF);
        Word(0xFFFF);
        Dword(static_cast<std::uint32_t>(s.size()));
    }
    out_.insert(out_.end(), s.begin(), s.end());
}

// Below 0xFFFF a count is a single word. From 0xFFFF on it is the escape word 0xFFFF followed by
// the full DWORD.
void LeWriter::Count(std::uint32_t n)
{
    if (n < 0xFFFF) {
        Word(static_cast<std::uint16_t>(n));
    } else {
        Word(0xFFFF);
        Dword(n);
    }
}

// Writes exactly the given number of digits, most significant first, so higher bits are dropped.
// For example, Hex(0x1A, 4) appends "001a".
void HexWriter::Hex(std::uint32_t v, int digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i) text_ += kDigits[(v >> (4 * i)) & 0xF];
}

void HexWriter::Float(float v) { Hex(FloatBits(v), 8); }

// The length is eight hex digits, but the characters themselves are appended as they are, not as
// hex.
void HexWriter::String(const std::string& s)
{
    Hex(static_cast<std::uint32_t>(s.size()), 8);
    text_ += s;
}

// Every wider read goes through Byte, so an overrun partway through a Word or Dword throws after
// the earlier bytes were already taken.
std::uint8_t LeReader::Byte()
{
    if (at_ >= in_.size()) throw std::out_of_range("file ends");
    return in_[at_++];
}

std::uint16_t LeReader::Word()
{
    const std::uint16_t lo = Byte();
    // The low byte is read into its own statement first, so the two reads happen in file order.
    return static_cast<std::uint16_t>(lo | (Byte() << 8));
}

std::uint32_t LeReader::Dword()
{
    const std::uint32_t lo = Word();
    return lo | (static_cast<std::uint32_t>(Word()) << 16);
}

std::uint64_t LeReader::Qword()
{
    const std::uint64_t lo = Dword();
    return lo | (static_cast<std::uint64_t>(Dword()) << 32);
}

float LeReader::Float()
{
    const std::uint32_t bits = Dword();
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The prefix is read in the same three forms that LeWriter::String writes.
std::string LeReader::String()
{
    std::uint32_t n = Byte();
    if (n == 0xFF) {
        n = Word();
        if (n == 0xFFFF) n = Dword();
    }
    // Every advance is checked, so at_ never exceeds the size. Comparing against the remaining
    // bytes therefore cannot overflow the way adding n to at_ could.
    if (n > in_.size() - at_) throw std::out_of_range("string past the end");
    std::string s(in_.begin() + static_cast<std::ptrdiff_t>(at_), in_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return s;
}

std::uint32_t LeReader::Count()
{
    const std::uint16_t n = Word();
    return n == 0xFFFF ? Dword() : n;
}

void LeReader::Skip(std::size_t n)
{
    if (n > in_.size() - at_) throw std::out_of_range("skip past the end");
    at_ += n;
}

// The revision and generation words come first, then the mode word. The merge area follows only
// from version 90. The extract account is written twice, as the account and as its key, which
// Decode reads back as extractAccount and extractKey.
Bytes HeaderHead(const Values& v)
{
    LeWriter w;
    w.Word(8);   // program revision 8.18 for the versions from 85
    w.Word(18);
    w.Word(0);
    w.Word(0);
    w.Word(GenerationOf(v.version));
    w.Word(2);   // not the municipal mode
    if (v.version >= 90) {
        w.Byte(0);
        w.Byte(0);
        w.Zeros(kMergePath);
        w.Byte(0);
        w.Dword(kMergeRecordMarker);
        w.Zeros(kMergeData);
    }
    w.Word(9);
    w.Word(v.presentationKind);
    w.String(v.extractAccount);
    w.String(v.extractAccount);  // the key: the account number outside the nature mode
    // Count switches to the escaped form only for 0xFFFF texts or more, which Decode's Count
    // mirrors.
    w.Count(static_cast<std::uint32_t>(v.modelTexts.size()));
    for (const auto& t : v.modelTexts) w.String(t);
    w.Word(0);
    w.Word(0);
    w.String("");
    w.Word(v.lastJournal);
    w.Count(static_cast<std::uint32_t>(v.journalLines.size()));
    for (const auto& t : v.journalLines) w.String(t);
    return w.Out();
}

Bytes Block1(const Values& v)
{
    LeWriter w;
    // The version is the block's first word, so it sits at the block's starting offset.
    w.Word(v.version);
    w.Word(2);  // amount format: two decimals, then its eight characters
    for (char c : {'.', '\'', '0', '0', '+', '\0', '-', '\0'}) w.Byte(static_cast<std::uint8_t>(c));
    w.Word(0);
    w.Dword(v.multipleCounter);
    w.Dword(v.fileOptions);
    w.Dword(0);
    w.Dword(0);
    for (int i = 0; i < 3; ++i) w.String("");
    w.Qword(0);
    w.Word(0);
    w.String("");
    w.String("");
    w.Dword(0);
    w.Dword(0);
    w.Word(0);
    w.Dword(0);
    w.Dword(0);
    // There are five margin floats, which Decode skips as 4 * 5 bytes along with the words and
    // DWORDs around them.
    for (float m : v.margins) w.Float(m);
    w.Dword(v.printOptions);
    // Four print fonts, then the line-spacing word, then the fifth font: the order in which Decode
    // reads them back.
    for (int i = 0; i < 4; ++i) PutFont(w, v.fonts[static_cast<std::size_t>(i)]);
    w.Word(v.lineSpacing);
    PutFont(w, v.fonts[4]);
    w.String(v.title);
    return w.Out();
}

Bytes Block3(const Values& v)
{
    LeWriter w;
    for (auto s : v.stamps) w.Dword(s);
    w.Dword(0);
    w.Dword(0);
    // Decode reads this word as the count of its currency loop, so a block written here skips that
    // loop.
    w.Word(0);  // no currency
    w.String(v.definitions);
    // These are the values Decode keeps: nextPiece and pieceStep directly after the definitions
    // string, and transactions after 4 + kExchangeSettings + 4 * 2 + 4 + 4 * 2 skipped bytes. That
    // skip covers journalBalance, the zero area, two DWORDs, the float and two more DWORDs.
    w.Dword(v.nextPiece);
    w.Dword(v.pieceStep);
    w.Dword(v.journalBalance);
    w.Zeros(kExchangeSettings);
    w.Dword(0);
    w.Dword(0);
    w.Float(0.0f);
    w.Dword(0);
    w.Dword(0);
    w.Dword(v.transactions);
    return w.Out();
}

Bytes Block5(const Values& v)
{
    LeWriter w;
    w.Word(static_cast<std::uint16_t>(v.vatCodes.size()));
    for (const VatCode& c : v.vatCodes) {
        w.Word(c.id);
        w.String(c.code);
        w.Float(c.rate);
        // The option word also carries bits 4 to 19 of flags. Flags 0x1 add nothing, so options 2
        // stays 2, while flags 0x30 would OR in 0x3.
        w.Word(static_cast<std::uint16_t>(c.options | ((c.flags >> 4) & 0xFFFF)));
        w.String(c.account);
        w.Dword(c.flags);
        w.Float(c.deductible);
        for (int t = 0; t < 7; ++t) w.String(c.texts[static_cast<std::size_t>(t)]);
        w.String(c.comment);
        // Versions below 75 end each code at its comment, with no second part.
        if (v.version < 75) continue;
        w.Dword(c.kept[0]);
        w.Dword(c.kept[1]);
        w.Dword(c.formFigure);
        w.Float(c.layoutAmount);
        w.Word(static_cast<std::uint16_t>(c.slot));
        w.Byte(c.netTaxRate);
        w.Byte(c.acquisition);
        w.Dword(c.kept[2]);
        w.String(c.texts[7]);
        w.String(c.closingAccount);
        w.Dword(c.flags3);
    }
    // Five empty trailing sections close the block.
    w.Word(0);  // no formula line
    w.Word(0);  // VAT summary by code
    w.Word(0);
    w.Word(0);  // no saved statement
    w.Word(0);  // no entry template
    return w.Out();
}

// Each of the 30 records is appended as hex text in field order. The whole text is then written as
// one length-prefixed string.
Bytes Block18(const Values& v)
{
    HexWriter h;
    for (const PageSetup& p : v.pageSetups) {
        h.Word(kPageSetupForm);
        h.Float(p.top);
        h.Float(p.bottom);
        for (std::uint16_t x : {p.name, p.title, p.pageNumbers, p.dateTime, p.columnNames, p.lines, p.carried}) h.Word(x);
        h.Float(p.binding);
        h.Float(p.left);
        h.Float(p.right);
        h.Word(p.balance);
        h.String(p.text);
        h.Word(p.spacing);
        h.Word(p.orientation);
        h.Word(p.periodFilter);
        for (std::uint8_t b : p.lineBytes) h.Byte(b);
        h.Byte(p.sameWidths);
        h.Byte(p.colours);
    }
    LeWriter w;
    w.String(h.Text());
    return w.Out();
}

// statisticsAt is measured from the start of this block, at the statistics string's length prefix.
Bytes Block29(const Values& v, std::size_t* statisticsAt)
{
    LeWriter w;
    for (const auto& t : v.description) w.String(t);
    HexWriter programs;
    programs.Dword(static_cast<std::uint32_t>(v.programs.size()));
    for (const auto& p : v.programs) {
        // For example, {"Old program", "13.2.004", "de"} gets the key "Old program13.2.004de",
        // followed by the three parts themselves.
        programs.String(p[0] + p[1] + p[2]);  // the map's key
        for (const auto& t : p) programs.String(t);
    }
    w.String(programs.Text());
    if (statisticsAt != nullptr) *statisticsAt = w.Out().size();
    w.String(v.statistics);
    w.String(v.historyId);
    HexWriter sources;
    sources.Dword(0);
    w.String(sources.Text());
    return w.Out();
}

// Cost-centre budgets appear only from version 91, and the VAT mode with nine rate pairs only from
// version 93. A version below 91 gives an empty result.
Bytes Block49Head(const Values& v)
{
    LeWriter w;
    if (v.version >= 91) {
        w.Dword(static_cast<std::uint32_t>(v.centreBudgets.size()));
        for (const auto& [account, centres] : v.centreBudgets) {
            w.String(account);
            w.Dword(static_cast<std::uint32_t>(centres.size()));
            for (const CentreBudget& c : centres) {
                w.Word(c.centre);
                // The cast keeps the two's-complement bits, so an amount of -2 is stored as
                // 0xFFFFFFFFFFFFFFFE.
                w.Qword(static_cast<std::uint64_t>(c.amount));
            }
        }
    }
    if (v.version >= 93) {
        w.Dword(v.vatMode);
        for (const auto& [before, after] : v.netTaxRates) {
            w.Float(before);
            w.Float(after);
        }
    }
    return w.Out();
}

Decoded Decode(const Bytes& file)
{
    Decoded d;
    LeReader r(file, 0);
    // Skips the four revision words, keeps the generation, then skips the mode word.
    r.Skip(2 * 4);
    const std::uint16_t generation = r.Word();
    r.Word();
    if (generation > 15) r.Skip(2 + kMergePath + 1 + 4 + kMergeData);
    // Skips the word written as 9 and the presentation kind.
    r.Word();
    r.Word();
    d.extractAccount = r.String();
    d.extractKey = r.String();
    for (std::uint32_t n = r.Count(), i = 0; i < n; ++i) r.String();
    r.Skip(2 * 2);
    r.String();
    r.Word();
    for (std::uint32_t n = r.Count(), i = 0; i < n; ++i) r.String();
    // Goes past HeaderHead's end into the text list: a word count, then a word and a string for
    // each entry.
    for (std::uint16_t n = r.Word(), i = 0; i < n; ++i) {
        r.Word();
        r.String();
    }
    // Block 1
    d.block1At = r.At();
    d.version = r.Word();
    r.Skip(2 + 8 + 2);
    d.multipleCounter = r.Dword();
    r.Skip(4 * 3);
    for (int i = 0; i < 3; ++i) r.String();
    r.Skip(8 + 2);
    r.String();
    r.String();
    // Skips two DWORDs, a word, two DWORDs, five margins and the print options, matching Block1's
    // writes between the second title string and the first font.
    r.Skip(4 * 2 + 2 + 4 * 2 + 4 * 5 + 4);
    for (int i = 0; i < 4; ++i) d.fonts[static_cast<std::size_t>(i)] = GetFont(r);
    r.Word();
    d.fonts[4] = GetFont(r);
    r.String();
    // Block 2
    r.Skip(4 * 2 + 2 * 2);
    // Block 2 has no maker. Its page set-up records are walked only to reach the blocks that
    // follow.
    for (std::uint16_t n = r.Word(), i = 0; i < n; ++i) SkipPageSetupWithFonts(r);
    for (int i = 0; i < 3; ++i) r.String();
    r.Skip(2 * 2);
    // Block 3
    r.Skip(4 * 3 + 4 * 2);
    for (std::uint16_t n = r.Word(), i = 0; i < n; ++i) {
        r.Skip(2 + 4);
        // Above version 98, each currency carries two more DWORDs, a 256-byte area and twenty
        // strings.
        if (d.version > 98) {
            r.Skip(4 * 2 + 256);
            for (int t = 0; t < 20; ++t) r.String();
        }
        r.Skip(4 + 8);
        for (int t = 0; t < 3; ++t) r.String();
    }
    r.String();
    d.nextPiece = r.Dword();
    d.pieceStep = r.Dword();
    r.Skip(4 + kExchangeSettings + 4 * 2 + 4 + 4 * 2);
    d.transactions = r.Dword();
    // Block 4 (no period sets from version 86 on)
    r.Skip(2 * 3);
    r.String();
    r.String();
    r.Skip(2 + 2 * 15 + 2);
    // Block 5: the VAT codes
    for (std::uint16_t n = r.Word(), i = 0; i < n; ++i) {
        const std::uint16_t id = r.Word();
        d.vatCodes.emplace_back(id, r.String());
        r.Skip(4 + 2);
        r.String();
        r.Skip(4 + 4);
        // Eight strings are read: the seven texts and the comment that follows them.
        for (int t = 0; t < 8; ++t) r.String();
        r.Skip(4 * 3 + 4 + 2 + 1 + 1 + 4);
        r.String();
        r.String();
        r.Skip(4);
    }
    return d;
}

}  // namespace conformingfile
