/*
 * Tests GrowBuffer's sizing rules through its observable results. Growing to a size gives a listed
 * allocation for each granularity. Shrinking reallocates only when the new size falls far enough
 * below the allocation. A size beyond int32 fails and leaves the block as it was. Append either
 * adds all its bytes or none. Each parameterised case has a PrintTo, so a failing case is named by
 * its inputs.
 */
#include "framework/GrowBuffer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
struct GrowthCase
{
    int32_t granularity;
    int64_t size;
    int32_t expectedAllocation;
};

// gtest finds this overload by argument-dependent lookup in the same anonymous namespace, and uses
// it in place of a raw byte dump when naming a case.
void PrintTo(const GrowthCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << "granularity " << c.granularity << ", size " << c.size;
}

class GrowBufferGrowth : public testing::TestWithParam<GrowthCase>
{
};

// The allocation is checked exactly and always exceeds the size asked for. For example, 100 bytes
// at granularity 4096 allocate 4000, and Size still reports 100.
TEST_P(GrowBufferGrowth, AllocatesWholePagesOrGranularitySteps)
{
    const GrowthCase& c = GetParam();
    GrowBuffer buffer(c.granularity);
    EXPECT_NE(buffer.Resize(c.size, true), nullptr);
    EXPECT_EQ(buffer.Size(), c.size);
    EXPECT_EQ(buffer.Allocated(), c.expectedAllocation);
}

// The small-granularity row shows the rule is not fixed to 4096: 10 bytes at granularity 128
// allocate 138.
INSTANTIATE_TEST_SUITE_P(Examples, GrowBufferGrowth,
                         testing::Values(GrowthCase{4096, 100, 4000}, GrowthCase{4096, 5000, 8096},
                                         GrowthCase{4096, 20000, 24480}, GrowthCase{4096, 100000, 147360},
                                         GrowthCase{4096, 20000000, 24190880}, GrowthCase{128, 10, 138}));

struct ShrinkCase
{
    int64_t initialSize;
    int64_t newSize;
    bool allowShrink;
    int32_t expectedAllocation;
    // When set, the pointer returned by the second Resize must equal the first; this is only
    // checked for a positive new size.
    bool keepsBlock;
};

void PrintTo(const ShrinkCase& c, std::ostream* out)
{
    std::ostream& os = *out;
    os << c.initialSize << " to " << c.newSize << (c.allowShrink ? " shrinking" : " keeping");
}

class GrowBufferShrink : public testing::TestWithParam<ShrinkCase>
{
};

TEST_P(GrowBufferShrink, ReallocatesOnlyBelowTheLowWaterMark)
{
    const ShrinkCase& c = GetParam();
    // Default granularity; the int32 test below gets 4000 for 100 bytes, the same as the 4096 row
    // above.
    GrowBuffer buffer;
    void* before = buffer.Resize(c.initialSize, true);
    void* after = buffer.Resize(c.newSize, c.allowShrink);
    // A negative new size reads back as 0, as in the last row.
    EXPECT_EQ(buffer.Size(), std::max<int64_t>(c.newSize, 0));
    EXPECT_EQ(buffer.Allocated(), c.expectedAllocation);
    if (c.keepsBlock && c.newSize > 0)
    {
        EXPECT_EQ(after, before);
    }
    // A new size of 0 returns null even when the block is kept, as in the row that keeps 12192
    // bytes.
    if (c.newSize <= 0)
    {
        EXPECT_EQ(after, nullptr);
    }
}

// From 100000 bytes (147360 allocated), 80000 stays above the mark of 73680 and keeps the block,
// while 60000 falls below it and reallocates to 85920.
INSTANTIATE_TEST_SUITE_P(Examples, GrowBufferShrink,
                         testing::Values(ShrinkCase{100000, 100000, true, 147360, true}, // same size: untouched
                                         ShrinkCase{100000, 80000, true, 147360, true},  // above the mark of 73680
                                         ShrinkCase{100000, 60000, true, 85920, false},
                                         ShrinkCase{100000, 10, false, 147360, true}, // shrinking not allowed
                                         ShrinkCase{10000, 1, true, 12192, true},     // mark is 1 for 12192 bytes
                                         ShrinkCase{10000, 0, true, 0, false},        // frees the block
                                         ShrinkCase{10000, 0, false, 12192, true},    // keeps the block, used 0
                                         ShrinkCase{10000, -5, false, 12192, true})); // negative counts as 0

TEST(GrowBuffer, SizeBeyondInt32IsAnAllocationFailureThatKeepsTheBlock)
{
    // INT32_MAX - 100 itself fits int32, yet it is refused like the larger sizes. Each refusal
    // returns the old block and leaves Size at 100 and the allocation at 4000.
    for (int64_t hugeSize : {int64_t{INT32_MAX} - 100, int64_t{INT32_MAX} + 1, int64_t{1} << 40})
    {
        GrowBuffer buffer;
        void* block = buffer.Resize(100, true);
        EXPECT_EQ(buffer.Resize(hugeSize, true), block) << hugeSize;
        EXPECT_EQ(buffer.Size(), 100);
        EXPECT_EQ(buffer.Allocated(), 4000);
    }
}

TEST(GrowBuffer, AppendAddsBytesAtTheEndOrNothing)
{
    GrowBuffer buffer(16);
    const char first[] = {'a', 'b'};
    const char second[] = {'c'};
    ASSERT_TRUE(buffer.Append(first, 2));
    ASSERT_TRUE(buffer.Append(second, 1));
    ASSERT_EQ(buffer.Size(), 3);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer.Data()), 3), "abc");

    // A count of INT32_MAX or a negative count returns false and leaves the three bytes as they
    // were.
    EXPECT_FALSE(buffer.Append(second, INT32_MAX));
    EXPECT_FALSE(buffer.Append(second, -1));
    EXPECT_EQ(buffer.Size(), 3);
}
}
