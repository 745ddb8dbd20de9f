/*
 * Sends each body block number to the writer or reader of the group whose range holds it, with a
 * context built from the archive, the document and its file blocks. Numbers in no range, such as
 * 37 to 45, do nothing. It also holds helpers the groups share. Tee copies each value it reads
 * into an in-memory archive, so a body can be kept as bytes and written back. Unreadable raises an
 * error for a body that cannot be read past, and the column-word helpers write a layout's table or
 * take it only when it passes checks.
 */
#include "vizadu/fileformat/blocks/body_blocks.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"

namespace fileformat {

namespace {

// The block groups and their serializers, one group per source file.
struct BlockGroup {
    // First and last block of the group, both included.
    int first;
    int last;
    void (*write)(detail::WriteCtx&, int);
    void (*read)(detail::ReadCtx&, int);
};

constexpr BlockGroup kGroups[] = {
    {1, 4, detail::WriteSettingsGroup, detail::ReadSettingsGroup},
    {5, 8, detail::WriteVatGroup, detail::ReadVatGroup},
    {9, 16, detail::WriteTextsGroup, detail::ReadTextsGroup},
    {17, 28, detail::WriteTextBlocksGroup, detail::ReadTextBlocksGroup},
    {29, 36, detail::WriteHistoryGroup, detail::ReadHistoryGroup},
    {46, 49, detail::WriteLateGroup, detail::ReadLateGroup},
};

// Linear search over the ranges; returns nullptr for a block in no group, e.g. 40.
const BlockGroup* GroupOf(int block)
{
    for (const auto& g : kGroups)
        if (block >= g.first && block <= g.last) return &g;
    return nullptr;
}

}  // namespace

void WriteBodyBlock(plat::Archive& ar, int block, CVedrinDoc& doc, std::uint16_t version, bool anonymise)
{
    detail::WriteCtx c{ar, doc, doc.Blocs(), version, anonymise};
    if (const BlockGroup* g = GroupOf(block)) g->write(c, block);
}

void ReadBodyBlock(plat::Archive& ar, int block, CVedrinDoc& doc, ReadState& state)
{
    detail::ReadCtx c{ar, doc, doc.Blocs(), state};
    if (const BlockGroup* g = GroupOf(block)) g->read(c, block);
}

namespace detail {

// file_ is declared before out_, so the memory file exists before the store archive is built over
// it.
Tee::Tee(plat::Archive& in) : in_(in), out_(file_, plat::Archive::Mode::kStore) {}

std::uint8_t Tee::Byte()
{
    const auto v = in_.ReadByte();
    out_.WriteByte(v);
    return v;
}

std::uint16_t Tee::Word()
{
    const auto v = in_.ReadWord();
    out_.WriteWord(v);
    return v;
}

std::uint32_t Tee::Dword()
{
    const auto v = in_.ReadDword();
    out_.WriteDword(v);
    return v;
}

std::string Tee::String()
{
    std::string v = in_.ReadString();
    out_.WriteString(v);
    return v;
}

std::uint32_t Tee::Count()
{
    const auto v = in_.ReadCount();
    out_.WriteCount(v);
    return v;
}

// A zero count reads and copies nothing.
void Tee::Raw(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    if (n != 0) {
        in_.Read(bytes.data(), n);
        out_.Write(bytes.data(), n);
    }
}

// Closes the store archive before detaching the memory file's bytes; nothing read afterwards is
// copied.
std::vector<std::uint8_t> Tee::Take()
{
    out_.Close();
    return file_.Detach();
}

void Unreadable(const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::kGeneric, std::string("cannot read ") + what);
}

bool HasVatBlock(std::uint16_t version, bool municipal)
{
    // E.g. version 73 holds the block in an ordinary file but not in a municipal one.
    return version >= (municipal ? 74 : 72);
}

void WriteColumnWords(plat::Archive& ar, const DocColonnes& colonnes, int layout, int count)
{
    const auto& table = colonnes.tables[static_cast<std::size_t>(layout)];
    for (int i = 0; i < count; ++i) ar.WriteWord(static_cast<std::uint16_t>(table[static_cast<std::size_t>(i)]));
}

void ReadColumnWords(plat::Archive& ar, DocColonnes& colonnes, int layout, int count)
{
    // Slots at or past count stay 0.
    std::array<std::int32_t, DocColonnes::kValeurs> read{};
    for (int i = 0; i < count; ++i) read[static_cast<std::size_t>(i)] = ar.ReadWord();
    // An all-zero read leaves the document's table as it was.
    if (std::all_of(read.begin(), read.end(), [](std::int32_t x) { return x == 0; })) return;
    const int edge = colonnes.nombres[static_cast<std::size_t>(layout)];
    // E.g. edge 5, count 20: taken only when read[5] is 1000; an edge of 20 or more is rejected;
    // an edge of 0 or less skips this check.
    if (edge > 0 && (edge >= count || read[static_cast<std::size_t>(edge)] != 1000)) return;
    auto& table = colonnes.tables[static_cast<std::size_t>(layout)];
    std::copy(read.begin(), read.begin() + count, table.begin());
}

}  // namespace detail
}  // namespace fileformat
