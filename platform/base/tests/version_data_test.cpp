// Version records: their bytes, damaged records, and the reader of a program file's own record.
#include <gtest/gtest.h>

#include "platform/base/process.h"
#include "platform/base/version_data.h"
#include "scratch_folder.h"

namespace plat {
namespace {

// The record of version 14.2.3.7 with one text, as the resource compiler writes it. This program
// carries it in its own version section, so the reader below finds it in the program file.
[[gnu::used, gnu::section("vedrin_version")]] const unsigned char kGoldenRecord[] = {
    0xBD, 0x04, 0xEF, 0xFE,   // signature
    14, 0, 2, 0, 3, 0, 7, 0,  // file version 14.2.3.7
    14, 0, 2, 0, 0, 0, 0, 0,  // product version 14.2.0.0
    1, 0,                     // one text
    14, 0, 'L', 'e', 'g', 'a', 'l', 'C', 'o', 'p', 'y', 'r', 'i', 'g', 'h', 't',
    6, 0, 0xA9, ' ', '2', '0', '2', '6'};

VersionData GoldenData()
{
    VersionData data;
    data.fileVersion = {14, 2, 3, 7};
    data.productVersion = {14, 2, 0, 0};
    data.texts["LegalCopyright"] = "\xA9 2026";
    return data;
}

std::string GoldenBytes() { return std::string(reinterpret_cast<const char*>(kGoldenRecord), sizeof kGoldenRecord); }

TEST(VersionData, RecordBytesArePinned)
{
    EXPECT_EQ(EncodeVersionData(GoldenData()), GoldenBytes());
    EXPECT_EQ(DecodeVersionData(GoldenBytes()), GoldenData());
}

TEST(VersionData, ACutOrForeignRecordIsNoVersion)
{
    const std::string bytes = GoldenBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(DecodeVersionData(bytes.substr(0, size))) << "cut at " << size;
    std::string wrongSignature = bytes;
    wrongSignature[3] = 0;
    EXPECT_FALSE(DecodeVersionData(wrongSignature));
}

TEST(VersionData, AProgramReadsItsOwnRecordFromItsFile)
{
    EXPECT_EQ(ReadVersionData(ExecutablePath()), GoldenData());
}

class VersionFileTest : public ScratchFolderTest {};

TEST_F(VersionFileTest, ADamagedOrForeignFileHasNoVersion)
{
    std::ifstream in(ExecutablePath(), std::ios::binary);
    const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(program.size(), 4096u);
    // Cut inside the header, and before the section table at the program's end.
    for (std::size_t size : {std::size_t{0}, std::size_t{20}, std::size_t{63}, program.size() / 2})
        EXPECT_FALSE(ReadVersionData(Put("cut", program.substr(0, size)))) << "cut at " << size;
    EXPECT_FALSE(ReadVersionData(Put("text.txt", "Vedrin 14.2.3.7\n")));
    EXPECT_FALSE(ReadVersionData(dir_ / "missing"));
}

}  // namespace
}  // namespace plat
