/*
 * Copies or blends one bitmap rectangle onto another. RasterBlit first lets ClipBlit reduce the
 * request to a BlitArea that lies inside both bitmaps. It then chooses a path from the mode byte:
 * channel copy, plain row copy, a half mix, a source-alpha blend, a weighted copy, or a generic
 * blend from BlendPixelForMode. Every path walks the area row by row, addressing rows through
 * RasterRowPointer.
 */
#include "graphics/RasterBlit.h"

#include "graphics/BlendPixel.h"
#include "graphics/PIX_IBitmap.h"
#include "graphics/RasterMode.h"
#include "graphics/RasterPixel.h"
#include "graphics/RasterRows.h"

#include <algorithm>
#include <cstring>

namespace
{
struct BlitArea
{
    int32_t destinationX;
    int32_t destinationY;
    int32_t sourceX;
    int32_t sourceY;
    int32_t width;
    int32_t height;
};

// Clips the source rectangle against both bitmaps, in 64 bits so that no position, however
// far outside, can wrap. False when nothing is left to draw.
bool ClipBlit(PIX_IBitmap& destination, PIX_IBitmap& source, int32_t x, int32_t y, const RasterRect* sourceRect,
              BlitArea& area)
{
    // Without a source rectangle the whole source is used.
    int64_t left = 0, top = 0, right = source.GetWidth(), bottom = source.GetHeight();
    int64_t dx = x, dy = y;
    if (sourceRect)
    {
        left = sourceRect->left;
        top = sourceRect->top;
        right = std::min<int64_t>(sourceRect->right, source.GetWidth());
        bottom = std::min<int64_t>(sourceRect->bottom, source.GetHeight());
        // A source rectangle that starts left of the source moves the destination right by the
        // same amount, so each source pixel still lands where the caller asked: left -3 with x 10
        // gives left 0 and dx 13.
        if (left < 0)
            dx -= left, left = 0;
        if (top < 0)
            dy -= top, top = 0;
    }
    // A negative destination position cuts the same number of pixels from the start of the source.
    // For example, x -5 gives dx 0 and left 5.
    if (dx < 0)
        left -= dx, dx = 0;
    if (dy < 0)
        top -= dy, dy = 0;
    if (right <= left || bottom <= top || dx >= destination.GetWidth() || dy >= destination.GetHeight())
        return false;
    // Limits the size to what fits right of and below dx, dy. Example: source width 100,
    // destination width 50, x -5 gives left 5 and right min(100, 5 + 50) = 55, so 50 columns.
    right = std::min(right, left + (destination.GetWidth() - dx));
    bottom = std::min(bottom, top + (destination.GetHeight() - dy));
    if (right <= left || bottom <= top || !RasterHasArea(destination) || !RasterHasArea(source))
        return false;
    area = {static_cast<int32_t>(dx),  static_cast<int32_t>(dy),           static_cast<int32_t>(left),
            static_cast<int32_t>(top), static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)};
    return true;
}

// Calls combine(destination pixel pointer, source word) for each pixel of the area. The lambdas
// carry the per-mode arithmetic.
template <typename Combine>
void ForEachPixel(PIX_IBitmap& destination, PIX_IBitmap& source, const BlitArea& area, Combine combine)
{
    uint32_t* const destinationPixels = destination.GetPixelData();
    uint32_t* const sourcePixels = source.GetPixelData();
    for (int32_t row = 0; row < area.height; ++row)
    {
        uint32_t* d = RasterRowPointer(destination, destinationPixels, area.destinationY + row) + area.destinationX;
        const uint32_t* s = RasterRowPointer(source, sourcePixels, area.sourceY + row) + area.sourceX;
        for (int32_t i = 0; i < area.width; ++i)
            combine(d + i, s[i]);
    }
}

void CopyRows(PIX_IBitmap& destination, PIX_IBitmap& source, const BlitArea& area)
{
    uint32_t* const destinationPixels = destination.GetPixelData();
    uint32_t* const sourcePixels = source.GetPixelData();
    const auto rowBytes = static_cast<size_t>(area.width) * sizeof(uint32_t);
    // memmove rather than memcpy keeps each row copy defined when the two rows share memory.
    for (int32_t row = 0; row < area.height; ++row)
        std::memmove(RasterRowPointer(destination, destinationPixels, area.destinationY + row) + area.destinationX,
                     RasterRowPointer(source, sourcePixels, area.sourceY + row) + area.sourceX, rowBytes);
}

// Control images are mostly runs of opaque or fully transparent pixels: an opaque run is copied
// whole, a transparent one skipped, and only the pixels between them are blended.
void CopySourceAlphaRuns(PIX_IBitmap& destination, PIX_IBitmap& source, const BlitArea& area)
{
    constexpr uint32_t kOpaque = 255;
    uint32_t* const destinationPixels = destination.GetPixelData();
    uint32_t* const sourcePixels = source.GetPixelData();
    for (int32_t row = 0; row < area.height; ++row)
    {
        uint32_t* d = RasterRowPointer(destination, destinationPixels, area.destinationY + row) + area.destinationX;
        const uint32_t* s = RasterRowPointer(source, sourcePixels, area.sourceY + row) + area.sourceX;
        int32_t i = 0;
        while (i < area.width)
        {
            // The top byte of the source word is its alpha.
            const uint32_t a = s[i] >> RasterShiftAlpha;
            int32_t end = i + 1;
            if (a == kOpaque || a == 0)
            {
                // Extends the run while the alpha stays the same. Alphas 255, 255, 0, 0, 128 give
                // one two-pixel copy, a skipped pair and one blend.
                while (end < area.width && s[end] >> RasterShiftAlpha == a)
                    ++end;
                if (a == kOpaque)
                    std::memmove(d + i, s + i, static_cast<size_t>(end - i) * sizeof(uint32_t));
            }
            else
            {
                // The blend uses weight 256, since this path runs only at full call weight.
                BlendPixelCopyAlpha(d + i, PixelRed(s[i]), PixelGreen(s[i]), PixelBlue(s[i]), static_cast<int32_t>(a),
                                    256);
            }
            i = end;
        }
    }
}

void BlitSourceAlpha(PIX_IBitmap& destination, PIX_IBitmap& source, const BlitArea& area, uint32_t modeByte, int32_t w)
{
    switch (modeByte)
    {
    case RasterModeCopy:
        // The run shortcut copies opaque pixels verbatim, which is right only at full weight.
        if (w == 256)
            CopySourceAlphaRuns(destination, source, area);
        else
        {
            ForEachPixel(destination, source, area,
                         [w](uint32_t* d, uint32_t s) { BlendPixelCopyAlphaWeighted(d, s, w); });
        }
        return;
    case RasterModeAdd:
    case RasterModeDodge:
    case RasterModeMultiply:
    {
        // Indexed directly by the mode byte: entry i must be the blend for mode value i, and slot
        // 0 is unused.
        static constexpr decltype(&BlendPixelAddAlpha) kByMode[] = {nullptr, BlendPixelAddAlpha, BlendPixelDodgeAlpha,
                                                                    BlendPixelMultiplyAlpha};
        const auto blend = kByMode[modeByte];
        ForEachPixel(destination, source, area, [w, blend](uint32_t* d, uint32_t s) {
            blend(d, PixelRed(s), PixelGreen(s), PixelBlue(s), PixelAlpha(s), w);
        });
        return;
    }
    case RasterModeOverlay:
    case RasterModeHsvAdjust:
    {
        const BlendPixelFunction blend = BlendPixelForMode(modeByte);
        ForEachPixel(destination, source, area,
                     [w, blend](uint32_t* d, uint32_t s) { blend(d, s, ((PixelAlpha(s) + 1) * w) / 256); });
        return;
    }
    default:
        return;
    }
}
}

void RasterBlit(PIX_IBitmap* destination, PIX_IBitmap* source, int32_t x, int32_t y, const RasterRect* sourceRect,
                float alpha, uint32_t mode)
{
    // Zero alpha returns before any clipping or mode work.
    if (!destination || !source || alpha == 0.0f)
        return;
    BlitArea area{};
    if (!ClipBlit(*destination, *source, x, y, sourceRect, area))
        return;

    const uint32_t modeByte = mode & RasterModeByteMask;
    // Channel copy moves one byte of each source pixel into one byte of each destination pixel and
    // ignores alpha. Bits 2–3 of the mode byte pick the destination byte and bits 0–1 the source
    // byte. Low bits 0110 give destination shift 8 and source shift 16, so source bits 16–23
    // replace destination bits 8–15.
    if (modeByte >= RasterModeChannelCopy)
    {
        const int destinationShift = static_cast<int>((modeByte >> 2) & 3) * 8;
        const int sourceShift = static_cast<int>(modeByte & 3) * 8;
        const uint32_t keep = ~(0xFFu << destinationShift);
        ForEachPixel(*destination, *source, area, [=](uint32_t* d, uint32_t s) {
            *d = (*d & keep) | ((s >> sourceShift & 0xFF) << destinationShift);
        });
        return;
    }

    const bool sourceAlpha = (mode & RasterModeSourceAlpha) != 0;
    // Exact alphas 1.0 and 0.5 in plain copy mode skip the weight arithmetic: a straight row copy
    // and a per-word mix.
    if (modeByte == RasterModeCopy && !sourceAlpha)
    {
        if (alpha == 1.0f)
        {
            CopyRows(*destination, *source, area);
            return;
        }
        if (alpha == 0.5f)
        {
            ForEachPixel(*destination, *source, area, [](uint32_t* d, uint32_t s) { *d = MixHalf(*d, s); });
            return;
        }
    }

    // The integer weight can still be 0 for a tiny nonzero alpha, and then nothing is drawn.
    const int32_t w = RasterWeight(alpha);
    if (w == 0)
        return;
    if (sourceAlpha)
    {
        BlitSourceAlpha(*destination, *source, area, modeByte, w);
        return;
    }
    if (modeByte == RasterModeCopy)
    {
        // Plain copy at full weight stores the source word. A negative weight falls through both
        // branches and draws nothing.
        if (w == 256)
            ForEachPixel(*destination, *source, area, [](uint32_t* d, uint32_t s) { *d = s; });
        else if (w > 0)
            ForEachPixel(*destination, *source, area,
                         [w](uint32_t* d, uint32_t s) { BlendPixelWeightedCopy(d, s, w); });
        return;
    }
    // Any other mode byte goes to BlendPixelForMode; a null result means an unknown mode and
    // nothing is drawn.
    if (const BlendPixelFunction blend = BlendPixelForMode(modeByte))
        ForEachPixel(*destination, *source, area, [w, blend](uint32_t* d, uint32_t s) { blend(d, s, w); });
}
