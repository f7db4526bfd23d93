/*
 * Checks that RasterBlit clips against both bitmaps for any position or source rectangle,
 * including extreme int32 values, and counts rows from the top whether a bitmap is stored top-down
 * or bottom-up. Each source pixel holds a word naming its position, so the test can recompute in
 * 64-bit arithmetic which source pixel should land on each destination pixel. After each copy blit
 * it checks every pixel and the row padding.
 */
#include "graphics/RasterBlit.h"
#include "graphics/RasterMode.h"
#include "tests/graphics_raster/RasterTestBitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Background and padding differ from each other and from every SourceValue word, whose top byte is
// 0xFF.
constexpr uint32_t kBackground = 0x01010101;
constexpr uint32_t kPadding = 0xEEEEEEEE;

// Source pixel (x, y) holds a word naming its position.
uint32_t SourceValue(int32_t x, int32_t y)
{
    // x goes in the low byte and y in the next; both stay under 256 for the 5 x 3 source.
    return 0xFF000000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x);
}

template <typename Bitmap>
void FillSource(Bitmap& source)
{
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x)
        {
            // At addresses stored rows, so a bottom-up source keeps logical row y at height - 1 -
            // y and reads the same as a top-down one when counted from the top.
            const int32_t stored = source.IsBottomUp() ? source.GetHeight() - 1 - y : y;
            source.At(x, stored) = SourceValue(x, y);
        }
}

struct ClipCase
{
    const char* what;
    int32_t x;
    int32_t y;
    bool hasRect;
    // Used only when hasRect is set; the expected-pixel loop treats left and top as inclusive and
    // right and bottom as exclusive.
    RasterRect rect;
};
}

// Whatever the position, the destination shows exactly the part of the source rectangle
// that lands on it, and no pixel outside it (padding included) changes.
TEST(RasterBlitClip, DrawsOnlyTheOverlap)
{
    const ClipCase cases[] = {
        {"inside", 2, 1, false, {}},
        {"negative position", -3, -2, false, {}},
        {"past the right and bottom", 5, 4, false, {}},
        {"wholly outside", 7, 0, false, {}},
        {"source rectangle with negative left", 0, 0, true, {-5, 0, 3, 2}},
        {"source rectangle past the source", 1, 1, true, {2, 1, 100, 100}},
        {"extreme positions", INT_MIN, INT_MAX, false, {}},
        {"extreme rectangle", 0, 0, true, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"empty rectangle", 0, 0, true, {3, 3, 3, 5}},
    };
    for (const bool bottomUp : {false, true})
        for (const ClipCase& c : cases)
        {
            TestBitmap destination(7, 6, kPadding);
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < 7; ++x)
                    destination.At(x, y) = kBackground;
            BottomUpBitmap bottomUpSource(5, 3);
            TestBitmap topDownSource(5, 3);
            // Both sources are built on each pass and one is picked, so every case runs over both
            // storage orders.
            TestBitmap& source = bottomUp ? static_cast<TestBitmap&>(bottomUpSource) : topDownSource;
            FillSource(source);

            RasterBlit(&destination, &source, c.x, c.y, c.hasRect ? &c.rect : nullptr, 1.0f, RasterModeCopy);

            // The expected copy is recomputed in int64_t so INT_MIN and INT_MAX positions and
            // rectangles cannot wrap.
            int64_t left = 0, top = 0, right = 5, bottom = 3, dx = c.x, dy = c.y;
            if (c.hasRect)
            {
                left = c.rect.left, top = c.rect.top, right = std::min<int64_t>(c.rect.right, 5);
                bottom = std::min<int64_t>(c.rect.bottom, 3);
                // A negative left edge shifts the destination right by the same amount: for {-5,
                // 0, 3, 2} at (0, 0), dx becomes 5, so source columns 0 to 2 should land at x = 5
                // and 6, with the third off the bitmap.
                if (left < 0)
                    dx -= left, left = 0;
                if (top < 0)
                    dy -= top, top = 0;
            }
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < 7; ++x)
                {
                    const int64_t sx = left + (x - dx), sy = top + (y - dy);
                    // An empty rectangle such as {3, 3, 3, 5} has left equal to right, so no pixel
                    // is covered.
                    const bool covered = sx >= left && sx < right && sy >= top && sy < bottom;
                    const uint32_t expected =
                        covered ? SourceValue(static_cast<int32_t>(sx), static_cast<int32_t>(sy)) : kBackground;
                    ASSERT_EQ(destination.At(x, y), expected)
                        << c.what << (bottomUp ? " (bottom-up source)" : "") << " at " << x << "," << y;
                }
            // Padding words past each row's width must stay untouched.
            for (uint32_t padding : destination.Padding())
                ASSERT_EQ(padding, kPadding) << c.what;
        }
}

TEST(RasterBlitClip, BottomUpDestinationCountsRowsFromTheTop)
{
    BottomUpBitmap destination(4, 3);
    TestBitmap source(1, 1, 0xFFABCDEF);
    RasterBlit(&destination, &source, 1, 0, nullptr, 1.0f, RasterModeCopy);
    // At(1, 2) is the last stored row of a 3-row bottom-up bitmap, which is the top visible row
    // where y = 0 was drawn.
    EXPECT_EQ(destination.At(1, 2), 0xFFABCDEFu);
    EXPECT_EQ(destination.At(1, 0), 0u);
}

TEST(RasterBlitClip, MissingOrEmptyBitmapsDrawNothing)
{
    TestBitmap destination(2, 2, kBackground);
    PIX_MemBitmap empty;
    // A null or empty bitmap on either side must draw nothing and leave the destination as it was.
    RasterBlit(&destination, nullptr, 0, 0, nullptr, 1.0f, RasterModeCopy);
    RasterBlit(nullptr, &destination, 0, 0, nullptr, 1.0f, RasterModeCopy);
    RasterBlit(&destination, &empty, 0, 0, nullptr, 1.0f, RasterModeCopy);
    RasterBlit(&empty, &destination, 0, 0, nullptr, 1.0f, RasterModeCopy);
    EXPECT_EQ(destination.At(1, 1), kBackground);
}
