#include "platform/base/big_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace plat {
namespace {

// Blocks of several sizes, a whole unit and not, come back aligned, zero-filled to their last byte and
// writable; two live blocks never overlap.
TEST(BigBlocks, AlignedZeroFilledAndSeparate)
{
    for (const std::size_t bytes : {std::size_t{1}, kBigBlockUnit - 8, kBigBlockUnit, 2 * kBigBlockUnit + 4096}) {
        auto* a = static_cast<unsigned char*>(AllocateBigBlock(bytes));
        auto* b = static_cast<unsigned char*>(AllocateBigBlock(bytes));
        ASSERT_NE(a, nullptr) << bytes;
        ASSERT_NE(b, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % kBigBlockUnit, 0u) << bytes;
        EXPECT_EQ(a[0], 0);
        EXPECT_EQ(a[bytes - 1], 0);
        std::memset(a, 0xA5, bytes);
        std::memset(b, 0x5A, bytes);
        EXPECT_EQ(a[bytes - 1], 0xA5) << bytes;
        EXPECT_EQ(b[0], 0x5A) << bytes;
        FreeBigBlock(a, bytes);
        FreeBigBlock(b, bytes);
    }
    EXPECT_EQ(AllocateBigBlock(0), nullptr);
    FreeBigBlock(nullptr, 10);
}

// An array grown from the heap into big blocks keeps its values at every move; once large, it sits in
// a block of its own.
TEST(BigBlocks, LargeArraysMoveIntoBigBlocksWithTheirValues)
{
    std::vector<std::uint64_t, BigArrayAllocator<std::uint64_t>> values;
    const std::size_t count = 3 * kBigBlockUnit / sizeof(std::uint64_t);
    for (std::size_t i = 0; i < count; ++i) values.push_back(i * 7);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kBigBlockUnit, 0u);
    for (std::size_t i = 0; i < count; i += 4099) ASSERT_EQ(values[i], i * 7) << i;
    EXPECT_EQ(values.back(), (count - 1) * 7);
    values.resize(10);
    values.shrink_to_fit();
    EXPECT_EQ(values[9], 63u);
}

}  // namespace
}  // namespace plat
