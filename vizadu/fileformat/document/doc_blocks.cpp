// Dispatch of the body blocks of the document to their serializers.
#include "vizadu/fileformat/document/doc_blocks.h"

#include "vizadu/fileformat/blocks/body_blocks.h"
#include "vizadu/fileformat/blocks/settings_blocks.h"

namespace fileformat {

bool IsSettingsBlock(int block)
{
    // Both bounds are included, so blocks 37 to 45 are settings blocks.
    return block >= kFirstSettingsBlock && block <= kLastSettingsBlock;
}

DocBlockSerializers StandardDocBlocks()
{
    return {WriteBodyBlock, ReadBodyBlock, WriteSettingsBlock, ReadSettingsBlock};
}

BodyBlockWriter MakeDocBlockWriter(CVedrinDoc& doc, const DocBlockSerializers& serializers, bool anonymise)
{
    // An incomplete set of serializers gives an empty function.
    if (!serializers.Complete()) return {};
    // doc is captured by reference, so it must outlive the writer; the serializers and the
    // anonymise flag are copied into it.
    return [&doc, serializers, anonymise](plat::Archive& ar, int block, std::uint16_t version) {
        const auto write = IsSettingsBlock(block) ? serializers.writeSettings : serializers.writeBody;
        write(ar, block, doc, version, anonymise);
    };
}

BodyBlockReader MakeDocBlockReader(CVedrinDoc& doc, const DocBlockSerializers& serializers,
                                   std::function<void()> afterPasswords)
{
    if (!serializers.Complete()) return {};
    return [&doc, serializers, afterPasswords = std::move(afterPasswords)](plat::Archive& ar, int block,
                                                                            ReadState& state) {
        const auto read = IsSettingsBlock(block) ? serializers.readSettings : serializers.readBody;
        read(ar, block, doc, state);
        // The callback runs after block 7 has been fully read, and for no other block.
        if (block == kPasswordBlock && afterPasswords) afterPasswords();
    };
}

}  // namespace fileformat
