/*
 * Builds a windowless editor of 150 controls over a gradient background and times
 * HeadlessGraphics::Tick on it: once after calling SetDirty on every control, and once with
 * nothing touched between ticks. Editor owns the bitmaps and the RecordingPlug, attaches the
 * graphics to the plug, and runs two ticks in its constructor, before either benchmark starts
 * timing.
 */
#include "tests/graphics_support/HeadlessGraphics.h"
#include "tests/graphics_support/RecordingPlug.h"

#include "graphics/IBitmapControl.h"
#include "graphics/IKnobMultiControl.h"
#include "graphics/ISwitchControl.h"
#include "graphics/ITextControl.h"
#include "graphics/PIX_MemBitmap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The grid is 10 × 65 = 650 pixels wide and 15 × 55 = 825 tall, inside the 650 × 830 background.
constexpr int kColumns = 10;
constexpr int kRows = 15;
constexpr int kCellWidth = 65;
constexpr int kCellHeight = 55;

// A bitmap of the given size filled with a soft, partly transparent gradient.
std::unique_ptr<PIX_MemBitmap> Gradient(int width, int height)
{
    auto bitmap = std::make_unique<PIX_MemBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->GetPixelData()[y * bitmap->GetRowStride() + x] = static_cast<uint32_t>((x * 7 + y) & 0xFF) << 24 |
                                                                     static_cast<uint32_t>(x & 0xFF) << 16 |
                                                                     static_cast<uint32_t>(y & 0xFF) << 8 | 0x40u;
    return bitmap;
}

// The editor of the product's size: a background and 150 knobs, switches and texts.
class Editor
{
public:
    Editor()
    {
        for (int i = 0; i < 85; ++i)
            plug.GetParam(i)->InitContinuous("p", 0.5, 0.0, 1.0, 0.0, "", "", 1.0);
        graphics = plug.Attach(new HeadlessGraphics(&plug));
        const BitmapStrip background{backgroundBitmap.get(), 650, 830, 1, false};
        // The knob strip stacks 64 frames of 50 × 50, and the switch strip stacks 3 frames of 40 ×
        // 20.
        const BitmapStrip knob{knobBitmap.get(), 50, 50 * 64, 64, false};
        const BitmapStrip toggle{switchBitmap.get(), 40, 20 * 3, 3, false};
        TextStyle style;
        style.size = 11;
        style.colour = {255, 230, 230, 230};
        graphics->AddControl(new IBitmapControl(&plug, 0, 0, -1, &background, BlendSpec::kCopy));
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            const int x = (i % kColumns) * kCellWidth;
            const int y = (i / kColumns) * kCellHeight;
            // There are only 85 parameters, so controls 85 to 149 reuse parameters 0 to 64.
            const int param = i % 85;
            // i % 3 cycles through the three kinds, giving 50 knobs, 50 switches and 50 text
            // controls.
            switch (i % 3)
            {
            case 0:
                graphics->AddControl(new IKnobMultiControl(&plug, x + 7, y, param, &knob));
                break;
            case 1:
                graphics->AddControl(new ISwitchControl(&plug, x + 12, y + 15, param, &toggle));
                break;
            default:
                graphics->AddControl(new ITextControl(&plug, {x, y + 20, x + kCellWidth, y + 34}, &style, "-12.5 dB"));
                break;
            }
        }
        for (int i = 0; i < 85; ++i)
            graphics->ShowParamValue(i, 0.37, true);
        graphics->Tick();
        graphics->Tick();
    }

    void MarkAllDirty()
    {
        for (int i = 0; i < graphics->GetControlCount(); ++i)
            graphics->GetControl(i)->SetDirty(false);
    }

    // These are member initialisers, so the bitmaps exist before the constructor body builds
    // strips from them.
    std::unique_ptr<PIX_MemBitmap> backgroundBitmap = Gradient(650, 830);
    std::unique_ptr<PIX_MemBitmap> knobBitmap = Gradient(50, 50 * 64);
    std::unique_ptr<PIX_MemBitmap> switchBitmap = Gradient(40, 60);
    RecordingPlug plug;
    HeadlessGraphics* graphics = nullptr;
};

void FullDrawPass(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
    {
        editor.MarkAllDirty();
        benchmark::DoNotOptimize(editor.graphics->Tick());
    }
}
BENCHMARK(FullDrawPass)->Unit(benchmark::kMillisecond);

void IdleTick(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.graphics->Tick());
}
BENCHMARK(IdleTick)->Unit(benchmark::kMicrosecond);
}
