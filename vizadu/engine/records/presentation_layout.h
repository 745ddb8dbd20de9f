// The font record of the document and of the presentations, and the page set-up record that every
// presentation's parameter block carries, with their archive forms through the dual archive.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CDualArchive;

// A logical font description followed by one 32-bit value.
struct FontRecord {
    int32_t height = 0;        // logical units; negative: character height
    int32_t width = 0;
    int32_t escapement = 0;    // tenths of a degree
    int32_t orientation = 0;   // tenths of a degree
    int32_t weight = 0;        // 400 normal, 700 bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;      // at most kFaceNameMax characters
    uint32_t value = 0;

    static constexpr std::size_t kFaceNameMax = 31;

    void Clear() { *this = FontRecord{}; }
    // height = height * screen pixels per inch / 96, rounded.
    void ScaleToScreen(int pixelsPerInch);
    bool operator==(const FontRecord&) const = default;
};

// Archive form: WORD 14; height, width, escapement, orientation, weight as WORDs; eight bytes
// (italic, underline, strike-out, character set, output precision, clip precision, quality, pitch and
// family); the face name. Reading clears the record, keeps only the first four bytes and cuts the
// face name to 31 characters; with oldHeight the height was stored at 96 points per inch and comes
// back at 72.
void SerializeFont(CDualArchive& ar, FontRecord& font, bool oldHeight);

// Page set-up of one presentation ("Mise en page"); defaults as the constructor gives them.
struct PresentationLayout {
    static constexpr int kFormNumber = 17;
    static constexpr int kColumnTexts = 50;
    static constexpr int kColumnBytes = 399;

    float topMargin = 1.0f;       // cm
    float bottomMargin = 1.0f;    // cm
    int32_t showName = 1;
    int32_t showTitle = 1;
    int32_t showPageNumbers = 1;
    int32_t showPrintDate = 1;
    int32_t showPrintTime = 1;
    int32_t showColumnNames = 1;
    int32_t frames = 1;
    int32_t verticalLines = 1;
    int32_t horizontalLines = 1;
    int32_t carriedForward = 0;
    float bindingMargin = 0.0f;   // cm
    float leftMargin = 1.0f;      // cm
    float rightMargin = 1.0f;     // cm
    int32_t showBalance = 0;
    std::string text;
    int32_t lineSpacing = 0;      // 0 tight, 1 normal, 2 wide
    int32_t orientation = 0;      // 0 portrait, 1 landscape
    int32_t showPeriod = 1;
    int32_t showFilter = 1;
    std::array<FontRecord, 4> fonts;  // page and date line, presentation name, body, accounting title
    // Horizontal lines between entries of different dates, of the same date, at the borders of a
    // multiple entry, between the lines of one multiple entry.
    std::array<uint8_t, 4> lineSwitches{1, 0, 1, 0};
    uint8_t sameWidths = 0;
    uint8_t colours = 0;
    uint8_t marks = 0;
    uint8_t attachmentIcons = 0;
    std::array<std::string, kColumnTexts> columnTexts;
    std::array<uint8_t, kColumnBytes> columnBytes{};

    PresentationLayout();

    // The main part and the four fonts. A record of form 16 or below has no period and filter word.
    void Serialize(CDualArchive& ar);
    // The main part, then the horizontal-line switches, then same widths and colours; no fonts.
    void SerializeEx(CDualArchive& ar);
    // The four horizontal-line switches; the first and the third travel inverted.
    void SerializeOptions(CDualArchive& ar);
    void SerializeByte1(CDualArchive& ar);  // same widths
    void SerializeByte2(CDualArchive& ar);  // colours
    // Marks, the 50 column texts, attachment icons, the 399 column bytes.
    void SerializeColumns(CDualArchive& ar);

    bool operator==(const PresentationLayout&) const = default;

private:
    // Form number, margins, switches, text, spacing, orientation, period and filter.
    void SerializeMain(CDualArchive& ar);
};
