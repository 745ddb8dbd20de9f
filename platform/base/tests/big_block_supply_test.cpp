#include "platform/base/big_block_supply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/base/big_blocks.h"

namespace plat {
namespace {

// Blocks come zero-filled, aligned, writable and separate, whether the helper prepared them, the
// expectation ran out, or none was announced; stopping and expecting again goes on the same way.
TEST(BigBlockSupply, BlocksPreparedOrMadeOnDemandAreFreshAndSeparate)
{
    const std::size_t bytes = kBigBlockUnit;
    BigBlockSupply supply(bytes, 2);
    std::vector<unsigned char*> taken;
    auto takeSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto* block = static_cast<unsigned char*>(supply.Take());
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kBigBlockUnit, 0u);
            EXPECT_EQ(block[0], 0);
            EXPECT_EQ(block[bytes / 2], 0);
            EXPECT_EQ(block[bytes - 1], 0);
            std::memset(block, 0xA5, bytes);
            taken.push_back(block);
        }
    };
    takeSome(1);  // nothing announced
    supply.Expect(3);
    takeSome(5);  // three prepared (or made while the helper works), then two past the expectation
    supply.Stop();
    takeSome(1);
    supply.Expect(4);
    takeSome(1);  // the rest of the expectation goes back when the supply goes
    EXPECT_EQ(std::set<unsigned char*>(taken.begin(), taken.end()).size(), taken.size());
    for (unsigned char* block : taken) {
        EXPECT_EQ(block[bytes - 1], 0xA5);
        FreeBigBlock(block, bytes);
    }
}

}  // namespace
}  // namespace plat
