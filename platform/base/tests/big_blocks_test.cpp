#include "platform/base/big_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace
}  // namespace plat
