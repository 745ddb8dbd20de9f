// Marks of the cells being evaluated: every (object, cell) pair has its own word.
#include <gtest/gtest.h>

#include <array>

#include "vizadu/document/support/mark_set.h"

namespace {

TEST(MarkSet, PairsThatAFoldedKeyWouldMixStayApart)
{
    // Two objects 256 bytes apart: object A's cell 1 and object B's cell 0 would share the folded key
    // address + 256 * index.
    std::array<unsigned char, 512> memory{};
    const void* a = memory.data();
    const void* b = memory.data() + 256;
    CMarkSet marks;
    EXPECT_FALSE(marks.Contains(a, 1));
    marks.Mark(a, 1) = 7;
    EXPECT_TRUE(marks.Contains(a, 1));
    EXPECT_FALSE(marks.Contains(b, 0));
    EXPECT_FALSE(marks.Contains(a, 0));
    // Marking again gives the word back at 0.
    EXPECT_EQ(marks.Mark(a, 1), 0);
    marks.Remove(a, 1);
    EXPECT_TRUE(marks.IsEmpty());
}

}  // namespace
