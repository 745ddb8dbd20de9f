// Print options transfer between a page set-up record and the document's current print settings.
#include "vizadu/fileformat/writer/print_transfer.h"

namespace fileformat {

namespace {

// The kept bits include the balance bit 0x80. Because the record's bits are ORed onto them, a
// record with balance off cannot clear a balance bit already set. The default word 0x8083F masks
// to 0, so from defaults the word comes wholly from the record.
constexpr std::uint32_t kKeptBits = 0xF180;  // bits the record does not carry (balance only turns on)

// Points at an int32 field of the record; one row per switch.
struct SwitchBit {
    std::int32_t PresentationLayout::*member;
    std::uint32_t bit;
    bool setMeansOff;  // the line bits
};

constexpr SwitchBit kSwitches[] = {
    {&PresentationLayout::showName, 0x1, false},
    {&PresentationLayout::showTitle, 0x2, false},
    {&PresentationLayout::showPageNumbers, 0x4, false},
    {&PresentationLayout::showPrintDate, 0x8, false},
    {&PresentationLayout::showPrintTime, 0x80000, false},
    {&PresentationLayout::showColumnNames, 0x10, false},
    {&PresentationLayout::frames, 0x20, false},
    {&PresentationLayout::carriedForward, 0x40, false},
    {&PresentationLayout::showBalance, 0x80, false},
    {&PresentationLayout::orientation, 0x400, false},
    {&PresentationLayout::showPeriod, 0x800, false},
    {&PresentationLayout::showFilter, 0x10000, false},
    {&PresentationLayout::verticalLines, 0x20000, true},
    {&PresentationLayout::horizontalLines, 0x40000, true},
};

}  // namespace

int LayoutKindFor(int kind)
{
    // Kind 21 gives kLayoutOfSpreadsheet (-1), kind 11 gives 12, and every other kind, 12
    // included, gives itself.
    if (kind == 21) return kLayoutOfSpreadsheet;
    if (kind == 11) return 12;
    return kind;
}

void TransferPresentationParams(bool toDocument, PresentationLayout& record, CurrentPrintSettings& current)
{
    // The pointers are in the order top, bottom, binding, left, right, the same order as
    // current.margins, so both directions copy index by index.
    float* margins[5] = {&record.topMargin, &record.bottomMargin, &record.bindingMargin, &record.leftMargin,
                         &record.rightMargin};
    std::uint8_t* bytes[4] = {&record.sameWidths, &record.colours, &record.marks, &record.attachmentIcons};
    if (toDocument) {
        for (int i = 0; i < 5; ++i) current.margins[i] = *margins[i];
        std::uint32_t word = current.optionWord & kKeptBits;
        // An ordinary switch sets its bit when the field is nonzero; a line switch sets it when
        // the field is zero. So verticalLines = 1 leaves 0x20000 clear.
        for (const SwitchBit& s : kSwitches)
            if ((record.*s.member != 0) != s.setMeansOff)
                word |= s.bit;
        current.optionWord = word;
        // Spacing moves between the record's signed and the settings' unsigned 16-bit field by a
        // plain cast in both directions.
        current.lineSpacing = static_cast<std::uint16_t>(record.lineSpacing);
        current.fonts = record.fonts;
        for (int i = 0; i < 4; ++i) current.switches[i] = *bytes[i];
    } else {
        for (int i = 0; i < 5; ++i) *margins[i] = current.margins[i];
        for (const SwitchBit& s : kSwitches)
            record.*s.member = ((current.optionWord & s.bit) != 0) != s.setMeansOff ? 1 : 0;
        record.lineSpacing = static_cast<std::int16_t>(current.lineSpacing);
        record.fonts = current.fonts;
        for (int i = 0; i < 4; ++i) *bytes[i] = current.switches[i];
    }
}

FontRecord FontRecordOf(const DocFont& font)
{
    FontRecord r;
    // Field by field; the face name travels as faceName on the record and face on the document
    // font.
    r.height = font.height;
    r.width = font.width;
    r.escapement = font.escapement;
    r.orientation = font.orientation;
    r.weight = font.weight;
    r.italic = font.italic;
    r.underline = font.underline;
    r.strikeOut = font.strikeOut;
    r.charSet = font.charSet;
    r.faceName = font.face;
    return r;
}

DocFont DocFontOf(const FontRecord& record)
{
    // The same fields as FontRecordOf in reverse, so a round trip keeps every field the record
    // carries.
    DocFont f;
    f.height = record.height;
    f.weight = record.weight;
    f.face = record.faceName;
    f.width = record.width;
    f.escapement = record.escapement;
    f.orientation = record.orientation;
    f.italic = record.italic;
    f.underline = record.underline;
    f.strikeOut = record.strikeOut;
    f.charSet = record.charSet;
    return f;
}

}  // namespace fileformat
