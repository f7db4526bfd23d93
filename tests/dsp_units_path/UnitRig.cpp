/*
 * Builds a set of processing units with fixed settings and offers each one as a named operation
 * that runs a block in place on a stereo pair of double buffers. The constructor prepares every
 * unit for kBlockFrames frames: the oversampler at 48000 Hz and the rest at 44100 Hz. The
 * operations keep using the same unit objects, so each call's result depends on the blocks that
 * ran before it. Some operations change a unit's bypass for a single block and then restore it;
 * the bypass-fade operation instead leaves its flip in place.
 */
#include "tests/dsp_units_path/UnitRig.h"

#include <algorithm>

// The dry buffer holds kBlockFrames samples, each set to 0.5. It is the constant dry signal for
// the bypass-fade operation.
UnitRig::UnitRig(const Wezmark::BuiltinCurves& builtins)
    : chain(builtins),
      saturator(Wezmark::Saturator::kHarmonicSaturation),
      dry(kBlockFrames, 0.5)
{
    chain.distortion.Init();
    chain.Prepare(44100.0, kBlockFrames);
    // SelectCurve is given the normalised position 12/80 = 0.15.
    chain.distortion.SelectCurve(12.0 / 80.0);
    chain.distortion.amount = 0.8;
    chain.distortion.mode = Wezmark::Distortion::kDriveAndFold;
    chain.quantizer.amount = 0.25;
    chain.quantizer.bits = 16.75;
    chain.quantizer.factor = 110134.0;
    chain.reducer.ratio = 0.5;
    chain.gate.target = 0.001;
    chain.shaper.amount = 0.7;
    chain.shaper.mode = 3;

    saturator.LoadCurve(builtins);
    saturator.Prepare(44100.0, kBlockFrames);
    saturator.amount = 0.3;

    input.saturator.LoadCurve(builtins);
    input.Prepare(44100.0, kBlockFrames);
    input.saturator.amount = 0.6;
    input.offsetSetting = 0.7;
    input.channelMode = Wezmark::InputProcessor::kInverseStereo;

    // The oversampler is prepared at 48000 Hz, not the 44100 Hz used by the other units.
    oversampler.Prepare(48000.0, kBlockFrames);
}

std::vector<UnitRig::Operation> UnitRig::Operations()
{
    return {
        {"distortion chain",
         [this](double* const io[2], int32_t n) {
             chain.BeginBlock();
             chain.Process(io, n);
         }},
        {"distortion chain fading out",
         [this](double* const io[2], int32_t n) {
             // Bypass is switched on only for this block and switched off again after it. Later
             // calls of this operation, and the plain chain operation, therefore still see the
             // shaper active.
             chain.shaper.SetBypass(true);
             chain.BeginBlock();
             chain.Process(io, n);
             chain.shaper.SetBypass(false);
         }},
        {"saturator",
         [this](double* const io[2], int32_t n) {
             saturator.BeginBlock();
             saturator.Process(io, n);
         }},
        {"input stage",
         [this](double* const io[2], int32_t n) {
             input.BeginBlock();
             input.Process(io, n);
         }},
        {"oversampler",
         [this](double* const io[2], int32_t n) {
             oversampler.Upsample(io, n);
             const double* up[2] = {oversampler.up.left, oversampler.up.right};
             // The upsampled buffers hold factor samples for each input frame, so downsampling
             // reads n * factor of them. For example, factor 2 and n = 64 gives 128. The factor is
             // truncated to an integer.
             oversampler.Downsample(up, n * static_cast<int32_t>(oversampler.factor));
             // Copies the round-tripped signal back so the operation's result appears in io, as it
             // does for the other operations.
             std::copy(oversampler.down.left, oversampler.down.left + n, io[0]);
             std::copy(oversampler.down.right, oversampler.down.right + n, io[1]);
         }},
        {"saturator with a bypass fade",
         [this](double* const io[2], int32_t n) {
             // Flips bypass on every call, so consecutive blocks alternate direction and the fade
             // is exercised both ways.
             saturator.SetBypass(!saturator.bypassed);
             saturator.BeginBlock();
             saturator.Process(io, n);
             // Both channels read the same constant dry buffer. n must not exceed kBlockFrames,
             // the buffer's length.
             const double* dryPair[2] = {dry.data(), dry.data()};
             saturator.MixBypassFade(dryPair, io, n);
         }},
        {"envelope follower",
         [this](double* const io[2], int32_t n) {
             follower.Process(io, n);
             // Overwrites the block with the follower's envelope so that its state becomes the
             // visible output.
             std::fill(io[0], io[0] + n, follower.envelopeLeft);
             std::fill(io[1], io[1] + n, follower.envelopeRight);
         }},
    };
}
