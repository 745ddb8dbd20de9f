// Which serializer writes and reads each body block of the document: the settings blocks 37 to 45
// have serializers of their own, every other block goes to the body-block serializers. The reader
// asks the opening password right after block 7, where the passwords of the file have been read.
#pragma once

#include <cstdint>
#include <functional>

#include "vizadu/fileformat/reader/accounting_reader.h"
#include "vizadu/fileformat/writer/accounting_writer.h"

class CVedrinDoc;
namespace plat {
class Archive;
}

namespace fileformat {

inline constexpr int kFirstSettingsBlock = 37;
inline constexpr int kLastSettingsBlock = 45;
inline constexpr int kPasswordBlock = 7;

// The two families of block serializers.
struct DocBlockSerializers {
    using Writer = void (*)(plat::Archive& ar, int block, CVedrinDoc& doc, std::uint16_t version, bool anonymise);
    using Reader = void (*)(plat::Archive& ar, int block, CVedrinDoc& doc, ReadState& state);
    Writer writeBody = nullptr;
    Reader readBody = nullptr;
    Writer writeSettings = nullptr;
    Reader readSettings = nullptr;

    // Both families are there: only then can a file carry body blocks.
    bool Complete() const { return writeBody && readBody && writeSettings && readSettings; }
};

bool IsSettingsBlock(int block);

// The serializers of the program: the body blocks and the settings blocks.
DocBlockSerializers StandardDocBlocks();

// The writer's hook over the document; null when the serializers are not complete (a file without
// body blocks, the engine exchange form, which the reader accepts by its generation).
BodyBlockWriter MakeDocBlockWriter(CVedrinDoc& doc, const DocBlockSerializers& serializers, bool anonymise);
// The reader's hook over the document; afterPasswords runs right after block 7. Null when the
// serializers are not complete.
BodyBlockReader MakeDocBlockReader(CVedrinDoc& doc, const DocBlockSerializers& serializers,
                                   std::function<void()> afterPasswords);

}  // namespace fileformat
