/*
 * Prepares the stereo input ahead of the saturator. It routes the channels, scales both by a
 * smoothed gain, adds a smoothed offset, then hands the block to the saturator it owns. Prepare
 * sets the smoothers' poles from the rate before processing. PassesUnchanged and EndGlides read
 * and set the same gain and offset states that Process advances.
 */
#include "dsp/units/path/InputProcessor.h"

#include "dsp/units/GlideTimes.h"
#include "dsp/units/SmootherStep.h"
#include "dsp/units/curves/CurvePoints.h"

#include <algorithm>
#include <cmath>

namespace Wezmark
{

InputProcessor::InputProcessor() : saturator(Saturator::kSoftSaturation)
{
}

void InputProcessor::Prepare(double rate, int32_t maxFrames, int32_t framesPerHostFrame)
{
    // Each smoother moves by step = 1 - pole of its distance to the target per step, so the poles
    // alone set the glide times at this rate.
    gainPole = GlideTimes::Keep(TimeConstants::kInputGainKeep, rate);
    gainStep = 1.0 - gainPole;
    offsetPole = GlideTimes::Keep(TimeConstants::kInputOffsetKeep, rate);
    offsetStep = 1.0 - offsetPole;
    saturator.Prepare(rate, maxFrames, framesPerHostFrame);
    this->framesPerHostFrame = framesPerHostFrame;
}

void InputProcessor::Reset()
{
    saturator.Reset();
}

void InputProcessor::Route(double* const io[2], int32_t n) const
{
    double* left = io[0];
    double* right = io[1];
    switch (channelMode)
    {
    case kInverseStereo:
        // Exchanged in place, so no block length can outgrow a scratch buffer.
        std::swap_ranges(left, left + n, right);
        break;
    case kMonoMix:
        for (int32_t i = 0; i < n; ++i)
        {
            const double mid = (left[i] + right[i]) * 0.5;
            left[i] = mid;
            right[i] = mid;
        }
        break;
    case kMonoLeft:
        std::copy(left, left + n, right);
        break;
    case kMonoRight:
        std::copy(right, right + n, left);
        break;
    default:
        break;
    }
}

void InputProcessor::BeginBlock()
{
    saturator.BeginBlock();
}

bool InputProcessor::PassesUnchanged() const
{
    // The gain smoother settles a few ulps short of 1: 240 dB and more below the signal.
    constexpr double kUnityReached = 1e-12;
    // Unity alone is not enough: the next smoother step must also change nothing, or a gain still
    // moving would be skipped.
    const bool unity = gainTarget == 1.0 && std::fabs(gainState - 1.0) < kUnityReached &&
                       SmootherStep(gainState, gainPole, gainStep, gainTarget) == gainState;
    return unity && channelMode == kStereo && offsetSetting == kNoOffset && !saturator.Running();
}

void InputProcessor::EndGlides()
{
    gainState = gainTarget;
    offsetState = offsetSetting == kNoOffset ? 0.0 : OffsetTarget();
}

void InputProcessor::TakeGlidesFrom(const InputProcessor& heard)
{
    static_cast<InputProcessorGlides&>(*this) = heard;
    saturator.TakeGlidesFrom(heard.saturator);
}

double InputProcessor::OffsetTarget() const
{
    const double s = offsetSetting;
    // Above kNoOffset, the target is twice the distance from it. Otherwise it is 2s - 1; for
    // example, s = 0.25 gives -0.5.
    return s > kNoOffset ? (s - kNoOffset) + (s - kNoOffset) : -(1.0 - (s + s));
}

void InputProcessor::Process(double* const io[2], int32_t n)
{
    if (n >= 1)
    {
        Route(io, n);
        // Settled smoothers are stepped once, not per frame: the later steps change nothing.
        const int32_t gainSteps = SmootherStep(gainState, gainPole, gainStep, gainTarget) == gainState ? 1 : n;
        double gain = gainState;
        for (int32_t i = 0; i < n; ++i)
        {
            if (i < gainSteps && StepsAt(i, framesPerHostFrame))
                gain = SmootherStep(gain, gainPole, gainStep, gainTarget);
            // Routing runs first, so the gain scales the routed channels.
            io[0][i] = FiniteOrZero(io[0][i]) * gain;
            io[1][i] = FiniteOrZero(io[1][i]) * gain;
        }
        gainState = gain;
        // Back at no offset, the offset glides out to exactly 0 before it stops being added.
        if (offsetSetting != kNoOffset || offsetState != 0.0)
        {
            const double target = OffsetTarget();
            const int32_t offsetSteps =
                GlideOutStep(offsetState, offsetPole, offsetStep, target) == offsetState ? 1 : n;
            double offset = offsetState;
            for (int32_t i = 0; i < n; ++i)
            {
                if (i < offsetSteps && StepsAt(i, framesPerHostFrame))
                    offset = GlideOutStep(offset, offsetPole, offsetStep, target);
                // The offset is added after the gain, so the gain does not scale it.
                io[0][i] += offset;
                io[1][i] += offset;
            }
            offsetState = offset;
        }
    }
    // The saturator runs even when n is below 1, where nothing above it ran.
    saturator.Process(io, n);
}

} // namespace Wezmark
