// The phases of a switch between two paths, driven slice by slice as its owners drive it, with
// a linear weight of the second path that moves a quarter per frame.

#include "framework/WarmUpFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int32_t kSlice = 2;
constexpr double kStep = 0.25;

struct Played
{
    // Per slice: the phase (S, W or F) and the path headed for, then, while warming up, the
    // frames of the slice held out.
    std::vector<std::string> phases;
    // The second path's weight at the end of each slice.
    std::vector<double> weights;
    std::vector<WarmUpFade::Turn> turns;
};

// How the owner tells where its weight stands.
enum class Owner
{
    // At the start of each slice.
    kSaysWhereItStands,
    // At the frame its fade ends.
    kArrives,
    // Nothing heard since a restart.
    kRestarted,
};

// Each slice's wanted path, `warmUp` frames of warm-up for each path, first settled on the first.
Played Play(const std::vector<bool>& wanted, int32_t warmUp, Owner owner)
{
    WarmUpFade fade;
    fade.SetWarmUpFrames(warmUp, warmUp);
    fade.Settle(false);
    if (owner == Owner::kRestarted)
        fade.Restart();
    double weight = 0.0;
    Played played;
    for (const bool second : wanted)
    {
        const auto reached = [&](bool path) { return weight == (path ? 1.0 : 0.0); };
        const WarmUpFade::Turn turn = owner == Owner::kArrives ? fade.Follow(second) : fade.Follow(second, reached);
        if (turn == WarmUpFade::Turn::kTakenAtOnce)
            weight = second ? 1.0 : 0.0;
        EXPECT_TRUE(fade.Runs(false) || fade.Runs(true));
        const char* const letters = "SWF";
        std::string phase = letters[static_cast<int>(fade.CurrentPhase())] + std::to_string(fade.Heading());
        const int32_t held = fade.WarmUp(kSlice);
        if (held > 0)
            phase += "(" + std::to_string(held) + ")";
        for (int32_t i = held; i < kSlice && fade.CurrentPhase() == WarmUpFade::Phase::kFading; ++i)
        {
            weight = std::min(std::max(weight + (fade.Heading() ? kStep : -kStep), 0.0), 1.0);
            if (owner == Owner::kArrives && reached(fade.Heading()))
                fade.Arrive();
        }
        played.phases.push_back(phase);
        played.weights.push_back(weight);
        played.turns.push_back(turn);
    }
    return played;
}

TEST(WarmUpFade, WarmsTheIncomingPathUpThenFades)
{
    using enum WarmUpFade::Turn;
    using enum Owner;
    struct Case
    {
        const char* name;
        std::vector<bool> wanted;
        int32_t warmUp;
        Owner owner;
        std::vector<std::string> phases;
        std::vector<double> weights;
        std::vector<WarmUpFade::Turn> turns;
    };
    const Case cases[] = {
        {"settled", {false, false}, 3, kSaysWhereItStands, {"S0", "S0"}, {0, 0}, {kNone, kNone}},
        // The warm-up ends within a slice; the fade moves from the frame after it.
        {"warm-up, fade, settled",
         {true, true, true, true, true},
         3,
         kSaysWhereItStands,
         {"W1(2)", "W1(1)", "F1", "F1", "S1"},
         {0, 0.25, 0.75, 1, 1},
         {kNone, kNone, kNone, kNone, kNone}},
        {"no warm-up",
         {true, true, true},
         0,
         kSaysWhereItStands,
         {"F1", "F1", "S1"},
         {0.5, 1, 1},
         {kNone, kNone, kNone}},
        // Nothing of the incoming path was heard: it stops at once and warms up afresh next time.
        {"back during the warm-up",
         {true, false, true},
         3,
         kSaysWhereItStands,
         {"W1(2)", "S0", "W1(2)"},
         {0, 0, 0},
         {kNone, kNone, kNone}},
        // Warm, but not heard yet: the weight had not moved.
        {"back after the warm-up, before the fade",
         {true, false},
         2,
         kSaysWhereItStands,
         {"W1(2)", "S0"},
         {0, 0},
         {kNone, kTurnedRound}},
        {"back during the fade",
         {true, true, false, false},
         2,
         kSaysWhereItStands,
         {"W1(2)", "F1", "F0", "S0"},
         {0, 0.5, 0, 0},
         {kNone, kNone, kTurnedRound, kNone}},
        // The path the fade left ran until the fade reached its end, so it needs no warm-up.
        {"back as the fade ends",
         {true, true, true, false},
         1,
         kSaysWhereItStands,
         {"W1(1)", "F1", "F1", "F0"},
         {0.25, 0.75, 1, 0.5},
         {kNone, kNone, kNone, kTurnedRound}},
        // Unless its owner has it arrive where the fade ends: that path counts as cold.
        {"back as the fade ends, arrived",
         {true, true, true, false},
         1,
         kArrives,
         {"W1(1)", "F1", "F1", "W0(1)"},
         {0.25, 0.75, 1, 0.75},
         {kNone, kNone, kNone, kNone}},
        // Nothing heard since the restart: the wanted path is taken at once.
        {"restarted", {true, true}, 3, kRestarted, {"S1", "S1"}, {1, 1}, {kTakenAtOnce, kNone}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Played played = Play(c.wanted, c.warmUp, c.owner);
        EXPECT_EQ(played.phases, c.phases);
        EXPECT_EQ(played.weights, c.weights);
        EXPECT_EQ(played.turns, c.turns);
    }
}
} // namespace
