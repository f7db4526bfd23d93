/*
 * Finds how far a strip's non-opaque pixels reach into its frames. The result is the smallest
 * inset from every frame edge beyond which all pixels have alpha 255. A missing bitmap, an invalid
 * size or unevenly split frames give kNotOpaque. So does a non-opaque pixel kWidest or more from
 * every edge.
 */
#include "graphics/OpaqueInset.h"

#include "graphics/PIX_IBitmap.h"
#include "graphics/RasterPixel.h"
#include "graphics/RasterRows.h"

#include <algorithm>

int32_t OpaqueInset::Of(const BitmapStrip& strip)
{
    constexpr uint32_t kOpaque = 255;
    PIX_IBitmap* bitmap = strip.bitmap;
    const int32_t frameWidth = strip.FrameWidth();
    const int32_t frameHeight = strip.FrameHeight();
    if (!bitmap || strip.frames < 1 || frameWidth <= 0 || frameHeight <= 0 || bitmap->GetWidth() < strip.width ||
        bitmap->GetHeight() < strip.height)
        return kNotOpaque;
    const bool evenFrames =
        strip.sideBySide ? frameWidth * strip.frames == strip.width : frameHeight * strip.frames == strip.height;
    if (!evenFrames)
        return kNotOpaque;
    uint32_t* const pixels = bitmap->GetPixelData();
    int32_t inset = 0;
    for (int32_t y = 0; y < strip.height; ++y)
    {
        const uint32_t* row = RasterRowPointer(*bitmap, pixels, y);
        const int32_t frameY = strip.sideBySide ? y : y % frameHeight;
        for (int32_t x = 0; x < strip.width; ++x)
        {
            if (row[x] >> RasterShiftAlpha == kOpaque)
                continue;
            const int32_t frameX = strip.sideBySide ? x % frameWidth : x;
            // edge is the pixel's distance to its nearest frame side. Example: in a 10x10 frame, a
            // clear pixel at (1, 5) has edge min(1, 5, 8, 4) = 1 and raises the inset to 2.
            const int32_t edge = std::min({frameX, frameY, frameWidth - 1 - frameX, frameHeight - 1 - frameY});
            if (edge >= kWidest)
                return kNotOpaque;
            inset = std::max(inset, edge + 1);
        }
    }
    return inset;
}
