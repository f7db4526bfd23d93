#pragma once

#include <array>
#include <cstdint>

// A switch between two paths, the first and the second, heard as a fade from one to the other.
// The incoming path first runs unheard for its warm-up time, so that its filters and glides
// have heard the signal before anyone hears them; a switch back before anything of it was
// heard stops it at once, and one during the fade turns the fade round where it stands. The
// owner shapes the fade's weight and says where it stands.
class WarmUpFade
{
public:
    enum class Phase
    {
        // Only the path headed for runs.
        kSettled,
        // Both run; the incoming one is not heard yet.
        kWarmingUp,
        // Both run and are heard.
        kFading,
    };

    // What Follow did besides the phases' own course.
    enum class Turn
    {
        kNone,
        // Settled on the wanted path at once, nothing having been heard since Restart.
        kTakenAtOnce,
        // The fade under way now heads for the other path, from where it stands.
        kTurnedRound,
    };

    // Frames each path warms up for when it comes in.
    void SetWarmUpFrames(int32_t first, int32_t second);
    // Settled on `second` (or the first path) at once.
    void Settle(bool second);
    // Nothing has been heard since: the next Follow settles on the wanted path at once.
    void Restart() { mFresh = true; }

    // Takes the wanted path at the start of a slice; `reached(second)` says whether the fade's
    // weight stands wholly on that path. A fade that has reached its path settles there, unless
    // the switch has gone back: the path it left ran until then, so the fade turns round at once.
    template <class Reached>
    Turn Follow(bool second, Reached reached);
    // As above, for an owner that says Arrive where its fade ends.
    Turn Follow(bool second)
    {
        return Follow(second, [](bool) { return false; });
    }
    // The fade has reached the path it heads for: settled there at once, the path it left cold.
    void Arrive() { mPhase = Phase::kSettled; }
    // Of a slice of `n` frames, the ones at its start in which the incoming path still warms
    // up; the fade moves from the frame after them.
    int32_t WarmUp(int32_t n);

    Phase CurrentPhase() const { return mPhase; }
    // The path settled on, or the one warmed up or faded to.
    bool Heading() const { return mSecond; }
    bool Runs(bool second) const { return mPhase != Phase::kSettled || second == mSecond; }

private:
    Turn Switch(bool second);

    std::array<int32_t, 2> mWarmUpFrames{};
    Phase mPhase = Phase::kSettled;
    bool mSecond = false;
    // Frames the incoming path has warmed up.
    int32_t mWarmFrames = 0;
    bool mFresh = false;
};

template <class Reached>
WarmUpFade::Turn WarmUpFade::Follow(bool second, Reached reached)
{
    if (mFresh)
    {
        mFresh = false;
        Settle(second);
        return Turn::kTakenAtOnce;
    }
    const Turn turn = second != mSecond ? Switch(second) : Turn::kNone;
    if (mPhase == Phase::kFading && reached(mSecond))
        mPhase = Phase::kSettled;
    return turn;
}
