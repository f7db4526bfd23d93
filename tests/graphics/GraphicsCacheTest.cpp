/*
 * Checks the bitmap and font caches that headless editors draw through. Each fixture is written as
 * a solid-colour PNG in the temp directory, registered under an id with SetResourceFile, and
 * loaded into a BitmapStrip. The cache is shared across the process, so two editors on two plugs
 * get the same decoded bitmap and the same font object. A failed load leaves the strip empty and
 * is tried again on the next request, and a loaded strip is drawn one frame at a time into the
 * editor's draw bitmap.
 */
#include "tests/graphics_support/HeadlessGraphics.h"
#include "tests/graphics_support/PngWriter.h"
#include "tests/graphics_support/RecordingPlug.h"

#include "graphics/IBitmapControl.h"
#include "graphics/PIX_CachedFont.h"
#include "graphics/PIX_MemBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace
{
// Ids of their own, so that the process-wide cache holds nothing else under them.
constexpr int kSharedId = 91001;
constexpr int kMissingId = 91002;
constexpr int kFixtureId = 91003;

// Writes a width x height PNG of a single colour and returns its path. A failed write is recorded
// as a test failure, but the path is still returned.
std::string WriteFixture(const char* name, uint32_t colour, int width, int height)
{
    PIX_MemBitmap bitmap;
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.GetPixelData()[y * bitmap.GetRowStride() + x] = colour;
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(WritePng(path, bitmap));
    return path;
}

// Loading one id in two editors decodes the PNG once: both strips point at the same bitmap, and
// the two editors' load counters add up to 1. The height stays the image's full 24 pixels, which
// hold 3 stacked frames of 8 x 8.
TEST(GraphicsCache, ABitmapIsDecodedOncePerIdAndSharedByEveryEditor)
{
    const std::string path = WriteFixture("zv_cache_shared.png", 0xFF336699u, 8, 24);
    RecordingPlug firstPlug;
    RecordingPlug secondPlug;
    auto* first = firstPlug.Attach(new HeadlessGraphics(&firstPlug));
    auto* second = secondPlug.Attach(new HeadlessGraphics(&secondPlug));
    first->SetResourceFile(kSharedId, path);
    second->SetResourceFile(kSharedId, path);

    BitmapStrip a;
    BitmapStrip b;
    first->LoadBitmapResource(&a, kSharedId, "shared.png", 3);
    second->LoadBitmapResource(&b, kSharedId, "shared.png", 3);
    ASSERT_NE(a.bitmap, nullptr);
    EXPECT_EQ(a.bitmap, b.bitmap);
    EXPECT_EQ(first->PngLoads() + second->PngLoads(), 1);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 24);
    EXPECT_EQ(a.frames, 3);
    EXPECT_FALSE(a.sideBySide);
}

// A load with no registered file leaves a null bitmap and zero width, and a control holding that
// strip still goes through a tick. After a file is registered, loading again succeeds. The count
// of 2 shows that the failed attempt counted as a load and was not remembered as a miss.
TEST(GraphicsCache, AMissingImageDrawsNothingAndIsTriedAgainLater)
{
    RecordingPlug plug;
    auto* graphics = plug.Attach(new HeadlessGraphics(&plug));
    BitmapStrip strip;
    graphics->LoadBitmapResource(&strip, kMissingId, "missing.png", 4);
    EXPECT_EQ(strip.bitmap, nullptr);
    EXPECT_EQ(strip.width, 0);
    graphics->AddControl(new IBitmapControl(&plug, 10, 10, &strip));
    graphics->Tick();

    graphics->SetResourceFile(kMissingId, WriteFixture("zv_cache_late.png", 0xFF00FF00u, 4, 16));
    graphics->LoadBitmapResource(&strip, kMissingId, "missing.png", 4);
    EXPECT_NE(strip.bitmap, nullptr);
    EXPECT_EQ(graphics->PngLoads(), 2);
}

// A 6 x 12 image with 2 frames gives 6 x 6 frames. The control at (100, 200) draws one frame, so
// pixels 100..105 across rows 200..205 carry the fixture colour, while row 206 and column 106 do
// not.
TEST(GraphicsCache, ABitmapControlDrawsItsFrameThroughTheCache)
{
    RecordingPlug plug;
    auto* graphics = plug.Attach(new HeadlessGraphics(&plug));
    graphics->SetResourceFile(kFixtureId, WriteFixture("zv_cache_frame.png", 0xFFCC2211u, 6, 12));
    BitmapStrip strip;
    graphics->LoadBitmapResource(&strip, kFixtureId, "frame.png", 2);
    // BlendSpec::kCopy writes the fixture colour unchanged, which the exact pixel comparisons
    // below rely on.
    graphics->AddControl(new IBitmapControl(&plug, 100, 200, -1, &strip, BlendSpec::kCopy));
    graphics->Tick();
    const uint32_t* pixels = graphics->GetDrawBitmap()->GetPixelData();
    const int stride = graphics->GetDrawBitmap()->GetRowStride();
    EXPECT_EQ(pixels[200 * stride + 100], 0xFFCC2211u);
    EXPECT_EQ(pixels[205 * stride + 105], 0xFFCC2211u);
    EXPECT_NE(pixels[206 * stride + 100], 0xFFCC2211u); // one 6 x 6 frame only
    EXPECT_NE(pixels[200 * stride + 106], 0xFFCC2211u);
}

// Equal styles in two editors get the same PIX_CachedFont, and that font is also stored in the
// style's cachedFont. Changing any one of quality, size, style, orientation or face yields a
// different font.
TEST(GraphicsCache, IdenticalStylesShareOneFontAndQualityMakesAnotherFont)
{
    RecordingPlug firstPlug;
    RecordingPlug secondPlug;
    auto* first = firstPlug.Attach(new HeadlessGraphics(&firstPlug));
    auto* second = secondPlug.Attach(new HeadlessGraphics(&secondPlug));
    TextStyle a;
    TextStyle b;
    a.SetFace("Tahoma");
    b.SetFace("Tahoma");
    PIX_CachedFont* fontA = first->GetCachedFont(&a);
    ASSERT_NE(fontA, nullptr);
    EXPECT_EQ(second->GetCachedFont(&b), fontA);
    EXPECT_EQ(b.cachedFont, fontA);

    struct Change
    {
        const char* name;
        void (*apply)(TextStyle&);
    };
    const Change changes[] = {
        {"quality", [](TextStyle& s) { s.quality = TextStyle::kQualityAliased; }},
        {"size", [](TextStyle& s) { s.size = 13; }},
        {"style", [](TextStyle& s) { s.style = TextStyle::kStyleBold; }},
        {"orientation", [](TextStyle& s) { s.orientation = 90; }},
        {"face", [](TextStyle& s) { s.SetFace("Arial"); }},
    };
    for (const Change& change : changes)
    {
        TextStyle other;
        other.SetFace("Tahoma");
        // Each variant starts from the same Tahoma style and changes a single field, so a failure
        // names the field that was not told apart.
        change.apply(other);
        EXPECT_NE(second->GetCachedFont(&other), fontA) << change.name;
    }
}
}
