/*
 * Renders a sine tone through a block player, places one change after a settling time, and
 * measures the left output around it. SettledStep and SettledLevel take the steepest step and the
 * quietest period in the half settle time before the change. Compare holds the frames after the
 * change against those figures, as a ratio of steps and as a dip in decibels.
 */
#include "tests/plugin/ChangeMeasure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ChangeMeasure
{
namespace
{
// Rounds to the nearest frame: 0.5 s at 44100 Hz gives 22050.
int Frames(double seconds, double rate)
{
    return static_cast<int>(std::lround(seconds * rate));
}

// -80 dBFS: below it a level counts as silence, and silence cannot dip (a closed gate's
// settled output is the decaying residue of filters, which a later render undercuts).
constexpr double kSilence = 1e-4;

// Floors a level at kSilence so the ratio in Compare stays finite, and two silent levels give a 0
// dB dip.
double Audible(double level)
{
    return std::max(level, kSilence);
}
} // namespace

// One extra block leaves a full watch after the block that carries the change. Only the first
// block starting at or after settle gets changeOffset; every other block gets -1. With settle 100
// and blocks of 64, that is the block at 128, so changeAt is 128 plus changeOffset. Only the left
// output is kept.
Render RenderChange(double rate, int block, int changeOffset, const BlockPlayer& play, Tone tone)
{
    const int settle = Frames(kSettleSeconds, rate);
    const int total = settle + Frames(kWatchSeconds, rate) + block;
    Signal input(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        input[static_cast<size_t>(i)] =
            tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.hz * i / rate + tone.phase);
    Render render{Signal(input.size()), 0, tone.hz};
    Signal right(input.size());
    bool changed = false;
    for (int offset = 0; offset < total; offset += block)
    {
        int changeFrame = -1;
        if (!changed && offset >= settle)
        {
            changeFrame = changeOffset;
            render.changeAt = offset + changeOffset;
            changed = true;
        }
        play(input.data() + offset, render.left.data() + offset, right.data() + offset, std::min(block, total - offset),
             changeFrame);
    }
    return render;
}

double LargestStep(const Signal& signal, int from, int frames)
{
    double largest = 0.0;
    const int to = std::min(from + frames, static_cast<int>(signal.size()));
    // Starts at frame 1 or later so i - 1 stays in range; an empty range gives 0.
    for (int i = std::max(from, 1); i < to; ++i)
        largest = std::max(largest, std::fabs(signal[static_cast<size_t>(i)] - signal[static_cast<size_t>(i - 1)]));
    return largest;
}

double QuietestPeriod(const Signal& signal, int from, int frames, double rate, double hz)
{
    // Windows one rounded period long, 100 frames for 441 Hz at 44100 Hz, step by a quarter
    // period. The result is INFINITY when no whole window fits.
    const int period = Frames(1.0 / hz, rate);
    double quietest = INFINITY;
    for (int start = from; start + period <= std::min(from + frames, static_cast<int>(signal.size()));
         start += period / 4)
    {
        double peak = 0.0;
        for (int i = start; i < start + period; ++i)
            peak = std::max(peak, std::fabs(signal[static_cast<size_t>(i)]));
        quietest = std::min(quietest, peak);
    }
    return quietest;
}

double SettledStep(const Render& render, double rate)
{
    const int span = Frames(kSettleSeconds / 2.0, rate);
    return LargestStep(render.left, render.changeAt - span, span);
}

double SettledLevel(const Render& render, double rate)
{
    const int span = Frames(kSettleSeconds / 2.0, rate);
    return QuietestPeriod(render.left, render.changeAt - span, span, rate, render.hz);
}

Result Compare(const Render& change, double rate, double steepestSettled, double quieterSettled)
{
    const int watch = Frames(kWatchSeconds, rate);
    Result result;
    // Starting one frame early counts the step into the first changed frame.
    result.stepRatio = LargestStep(change.left, change.changeAt - 1, watch + 1) / steepestSettled;
    const double quietest = QuietestPeriod(change.left, change.changeAt, watch, rate, change.hz);
    // Settled 0.5 and quietest 0.25 give about 6.02 dB; a louder output clamps to 0.
    result.dipDb = std::max(0.0, 20.0 * std::log10(Audible(quieterSettled) / Audible(quietest)));
    return result;
}
} // namespace ChangeMeasure
