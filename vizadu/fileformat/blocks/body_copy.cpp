// Record forms of the kept bodies, as their owners write them.
//
// VAT code: WORD id; STRING code; FLOAT rate; WORD options; STRING VAT account; DWORD flags; FLOAT
//   deductible share; 7 STRINGs texts; STRING comment; DWORD x3; FLOAT; WORD rate index; BYTE x2;
//   DWORD; STRING eighth text; STRING closing account; DWORD.
// Formula line: WORD id; STRING name; two columns {word array; STRING "++KOFRMTVA**" (extended form
//   only); STRING name; WORD x4; STRING prefix; extended: FLOAT x2, WORD x4, DWORD, WORD x2}.
// Saved statement: DWORD n; n code lines {DWORD, LONG, DWORD, LONG, WORD; with sets 8 x 32-bit};
//   DWORD start; DWORD end; STRING name; STRING x3 contact name, date prefix, contact phone; STRING
//   date text; STRING state keys; STRING extra text.
// Entry template: WORD id; STRING x6; DWORD x4; STRING x3; WORD x2; STRING; STRING x5; WORD;
//   DWORD x2; WORD x2; DWORD x2; WORD x5.
// Attachment set: LONG id; LONG flags; STRING comment; flags bit 0: STRING guid, 10 STRINGs, RAW 64;
//   LONG m; m STRINGs.
#include "vizadu/fileformat/blocks/body_copy.h"

#include "vizadu/text/text_words.h"

namespace fileformat::detail {
namespace {

constexpr char kColonneEtendue[] = "++KOFRMTVA**";

void CopyColonne(BodyCopier& c)
{
    c.WordArray();
    const bool extended = c.String() == kColonneEtendue;
    if (extended) c.String();
    for (int i = 0; i < 4; ++i) c.Word();
    c.String();
    if (!extended) return;
    c.Float();
    c.Float();
    for (int i = 0; i < 4; ++i) c.Word();
    c.Dword();
    c.Word();
    c.Word();
}

}  // namespace

std::uint8_t BodyCopier::Byte()
{
    std::uint8_t v = 0;
    in_.ReadByte(v);
    out_.WriteByte(v);
    return v;
}

std::uint16_t BodyCopier::Word()
{
    std::uint16_t v = 0;
    in_.ReadWord(v);
    out_.WriteWord(v);
    return v;
}

std::uint32_t BodyCopier::Dword()
{
    std::uint32_t v = 0;
    in_.ReadLong(v);
    out_.WriteDword(v);
    return v;
}

float BodyCopier::Float()
{
    float v = 0;
    in_.ReadFloat(v);
    out_.WriteFloat(v);
    return v;
}

std::string BodyCopier::String()
{
    std::string v;
    in_.ReadString(v);
    out_.WriteString(v);
    return v;
}

void BodyCopier::PersonalString(bool anonymise)
{
    std::string v;
    in_.ReadString(v);
    out_.WriteString(vizui::AnonymizeText(v, anonymise));
}

void BodyCopier::WordArray()
{
    std::vector<std::uint16_t> words;
    in_.SerializeWordArray(words);
    if (out_.GetMode() == CDualArchive::kText) {
        out_.WriteDword(static_cast<std::uint32_t>(words.size()));
        for (auto w : words) out_.WriteWord(w);
    } else {
        out_.SerializeWordArray(words);
    }
}

void CopyFormulesTVA(BodyCopier& c)
{
    const std::uint16_t n = c.Word();
    for (std::uint16_t i = 0; i < n; ++i) {
        c.Word();
        c.String();
        CopyColonne(c);
        CopyColonne(c);
    }
}

void CopyDecomptes(BodyCopier& c, bool withSets, bool anonymise)
{
    const std::uint16_t n = c.Word();
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint32_t lines = c.Dword();
        for (std::uint32_t l = 0; l < lines; ++l) {
            for (int d = 0; d < 4; ++d) c.Dword();
            c.Word();
            if (withSets)
                for (int d = 0; d < 8; ++d) c.Dword();
        }
        c.Dword();
        c.Dword();
        c.String();
        for (int t = 0; t < 3; ++t) c.PersonalString(anonymise);
        c.String();
        c.String();
        c.String();
    }
}

}  // namespace fileformat::detail
