#pragma once

#include <algorithm>
#include <cstdint>

// When a host's parameter points act inside blocks. Some hosts send a point at every frame of
// drawn or recorded automation, and each change that acts starts the glides on new targets:
// changes act in pieces of at least kShortestPiece frames, counted across blocks, each piece
// starting on the latest value of every parameter. Points further apart act at their own frames,
// denser ones wait, so a point acts at most kShortestPiece - 1 frames after its own, and
// automation sounds the same at any host block size.
class ChangePacing
{
public:
    static constexpr int32_t kShortestPiece = 32;

    // Whether changes may act now.
    bool MayAct() const { return mFramesSinceChanges >= kShortestPiece; }
    // Frames until the changes of the next point, `framesToPoint` frames away, may act.
    int32_t FramesUntilActing(int32_t framesToPoint) const
    {
        return std::max(framesToPoint, kShortestPiece - mFramesSinceChanges);
    }
    void Passed(int32_t frames) { mFramesSinceChanges = std::min(mFramesSinceChanges + frames, kShortestPiece); }
    void Acted() { mFramesSinceChanges = 0; }

private:
    // Up to kShortestPiece: all that matters is whether changes may act.
    int32_t mFramesSinceChanges = kShortestPiece;
};
