/*
 * Archives fonts and the presentation page set-up through CDualArchive, each routine writing or
 * reading depending on IsStoring. Words are read back as signed 16-bit values and most switches
 * come back as 0 or 1; several switches share one word as bits, some stored inverted.
 * SerializeMain is the common first part: Serialize follows it with the four fonts, SerializeEx
 * with the line switches and two single bytes, and SerializeColumns is a block of its own. Reading
 * and writing keep the same field order, otherwise every later field shifts.
 */
#include "vizadu/engine/records/presentation_layout.h"

#include "vizadu/fileformat/archive/dual_archive.h"

namespace {

// a * b / c rounded to the nearest integer, halves away from zero; c > 0.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c)
{
    // The 64-bit product avoids overflow; e.g. (-111, 120, 96): p = -13320, (p - 48) / 96
    // truncates to -139, the rounding of -138.75.
    const int64_t p = int64_t{a} * b;
    return static_cast<int32_t>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

int32_t ReadSignedWord(CDualArchive& ar)
{
    uint16_t w = 0;
    ar.ReadWord(w);
    // Sign-extends the word: 0xFF91 reads as -111.
    return static_cast<int16_t>(w);
}

void WriteSwitch(CDualArchive& ar, int32_t on) { ar.WriteWord(on ? 1 : 0); }

// Any non-zero word reads as 1.
int32_t ReadSwitch(CDualArchive& ar) { return ReadSignedWord(ar) != 0 ? 1 : 0; }

void SerializeByte(CDualArchive& ar, uint8_t& v)
{
    if (ar.IsStoring()) ar.WriteByte(v);
    else ar.ReadByte(v);
}

FontRecord DefaultFont(int32_t height, int32_t weight)
{
    FontRecord f;
    f.height = height;
    f.weight = weight;
    f.faceName = "Arial";
    return f;
}

}  // namespace

void FontRecord::ScaleToScreen(int pixelsPerInch) { height = MulDivRound(height, pixelsPerInch, 96); }

void SerializeFont(CDualArchive& ar, FontRecord& font, bool oldHeight)
{
    if (ar.IsStoring()) {
        ar.WriteWord(14);
        for (int32_t v : {font.height, font.width, font.escapement, font.orientation, font.weight})
            ar.WriteWord(static_cast<uint16_t>(v));
        for (uint8_t b : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                          font.clipPrecision, font.quality, font.pitchAndFamily})
            ar.WriteByte(b);
        ar.WriteString(font.faceName);
        return;
    }
    font.Clear();
    ReadSignedWord(ar);  // the form number 14, not checked
    font.height = ReadSignedWord(ar);
    // Fonts of old files were measured at 96 points per inch.
    if (oldHeight) font.height = -MulDivRound(-font.height, 72, 96);
    font.width = ReadSignedWord(ar);
    font.escapement = ReadSignedWord(ar);
    font.orientation = ReadSignedWord(ar);
    font.weight = ReadSignedWord(ar);
    ar.ReadByte(font.italic).ReadByte(font.underline).ReadByte(font.strikeOut).ReadByte(font.charSet);
    uint8_t dropped = 0;
    // The precision, quality and pitch bytes are read and discarded, so those fields keep the 0
    // from Clear.
    for (int i = 0; i < 4; ++i) ar.ReadByte(dropped);
    ar.ReadString(font.faceName);
    // Longer names are cut to 31 characters.
    if (font.faceName.size() > FontRecord::kFaceNameMax) font.faceName.resize(FontRecord::kFaceNameMax);
}

PresentationLayout::PresentationLayout()
    : fonts{DefaultFont(-111, 400), DefaultFont(-195, 700), DefaultFont(-125, 400), DefaultFont(-222, 700)}
{
}

void PresentationLayout::Serialize(CDualArchive& ar)
{
    SerializeMain(ar);
    for (FontRecord& font : fonts) SerializeFont(ar, font, false);
}

void PresentationLayout::SerializeMain(CDualArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteWord(kFormNumber);
        ar.WriteFloat(topMargin).WriteFloat(bottomMargin);
        WriteSwitch(ar, showName);
        WriteSwitch(ar, showTitle);
        WriteSwitch(ar, showPageNumbers);
        // Date shown sets bit 1 and time hidden sets bit 2: both shown give 1, both hidden give 2.
        ar.WriteWord(static_cast<uint16_t>((showPrintDate ? 1 : 0) | (showPrintTime ? 0 : 2)));
        WriteSwitch(ar, showColumnNames);
        // Frames set bit 1; hidden vertical and horizontal lines set bits 2 and 4, so all shown
        // gives 1.
        ar.WriteWord(static_cast<uint16_t>((frames ? 1 : 0) | (verticalLines ? 0 : 2) | (horizontalLines ? 0 : 4)));
        WriteSwitch(ar, carriedForward);
        ar.WriteFloat(bindingMargin).WriteFloat(leftMargin).WriteFloat(rightMargin);
        WriteSwitch(ar, showBalance);
        ar.WriteString(text);
        ar.WriteWord(static_cast<uint16_t>(lineSpacing)).WriteWord(static_cast<uint16_t>(orientation));
        ar.WriteWord(static_cast<uint16_t>((showPeriod ? 1 : 0) | (showFilter ? 2 : 0)));
    } else {
        // The form is kept for the test below; the writer always stores kFormNumber.
        const int32_t form = ReadSignedWord(ar);
        ar.ReadFloat(topMargin).ReadFloat(bottomMargin);
        showName = ReadSwitch(ar);
        showTitle = ReadSwitch(ar);
        showPageNumbers = ReadSwitch(ar);
        const int32_t dateTime = ReadSignedWord(ar);
        showPrintDate = dateTime & 1;
        showPrintTime = (dateTime & 2) ? 0 : 1;
        showColumnNames = ReadSwitch(ar);
        const int32_t lines = ReadSignedWord(ar);
        frames = lines & 1;
        verticalLines = (lines & 2) ? 0 : 1;
        horizontalLines = (lines & 4) ? 0 : 1;
        carriedForward = ReadSwitch(ar);
        ar.ReadFloat(bindingMargin).ReadFloat(leftMargin).ReadFloat(rightMargin);
        showBalance = ReadSwitch(ar);
        ar.ReadString(text);
        lineSpacing = ReadSignedWord(ar);
        orientation = ReadSignedWord(ar);
        // Forms 16 and below stop here and keep the current showPeriod and showFilter values.
        if (form > 16) {
            // Both switches come from the word as the writer set them; a stored "filter off" stays off.
            const int32_t shown = ReadSignedWord(ar);
            showPeriod = shown & 1;
            showFilter = (shown & 2) ? 1 : 0;
        }
    }
}

void PresentationLayout::SerializeEx(CDualArchive& ar)
{
    SerializeMain(ar);
    SerializeOptions(ar);
    SerializeByte1(ar);
    SerializeByte2(ar);
}

void PresentationLayout::SerializeOptions(CDualArchive& ar)
{
    for (std::size_t i = 0; i < lineSwitches.size(); ++i) {
        // With the defaults {1, 0, 1, 0} all four bytes are written as 0; on reading, an inverted
        // byte of 0 gives 1 and any other value gives 0.
        const bool inverted = i == 0 || i == 2;
        uint8_t v = inverted ? static_cast<uint8_t>(lineSwitches[i] ? 0 : 1) : lineSwitches[i];
        SerializeByte(ar, v);
        // Only reading updates the field; storing writes the temporary.
        if (!ar.IsStoring()) lineSwitches[i] = inverted ? static_cast<uint8_t>(v ? 0 : 1) : v;
    }
}

void PresentationLayout::SerializeByte1(CDualArchive& ar) { SerializeByte(ar, sameWidths); }

void PresentationLayout::SerializeByte2(CDualArchive& ar) { SerializeByte(ar, colours); }

void PresentationLayout::SerializeColumns(CDualArchive& ar)
{
    SerializeByte(ar, marks);
    for (std::string& t : columnTexts) {
        if (ar.IsStoring()) ar.WriteString(t);
        else ar.ReadString(t);
    }
    SerializeByte(ar, attachmentIcons);
    for (uint8_t& b : columnBytes) SerializeByte(ar, b);
}
