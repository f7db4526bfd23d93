/*
 * Drives a parameter with a handle bitmap that slides along a horizontal or vertical track.
 * Presses and drags map the pointer position to a value, and the wheel steps it. A right press
 * prompts for a value instead. GetHandleRect turns the value back into a position, which drawing
 * and handle-only hit-testing both use.
 */
#include "graphics/IFaderControl.h"

#include "graphics/IGraphics.h"

// A negative handleLength falls back to the handle bitmap's width, or to 0 when there is no
// handle. The strip is copied, so the caller's object need not outlive the control.
IFaderControl::IFaderControl(IEffectBase* plug, const Rect& rect, int paramIndex, const BitmapStrip* handle,
                             int trackLength, int direction, int handleLength, bool hitOnHandleOnly, BlendSpec blend)
    : IControl(plug, rect, paramIndex, blend),
      mTrackLength(trackLength),
      mHandleLength(handleLength >= 0 ? handleLength : (handle ? handle->width : 0)),
      mHandle(handle ? *handle : BitmapStrip{}),
      mDirection(direction),
      mHitOnHandleOnly(hitOnHandleOnly)
{
}

void IFaderControl::OnMouseDown(int x, int y, const MouseModifiers* mods)
{
    if (mods && mods->right)
        PromptForValue();
    else
        SnapToMouse(x, y);
}

void IFaderControl::OnMouseDrag(int x, int y, int, int, const MouseModifiers*)
{
    SnapToMouse(x, y);
}

void IFaderControl::OnMouseWheel(int, int, const MouseModifiers* mods, int notches)
{
    StepByWheel(mods, notches);
}

void IFaderControl::SnapToMouse(int x, int y)
{
    const int32_t usable = UsableLength();
    // Stops when there is no usable length, which also avoids dividing by zero.
    if (usable <= 0)
        return;
    const int32_t half = mHandleLength / 2;
    // The pointer is centred on the handle. With usable 100, a half handle of 5 and left 0, x = 55
    // gives 0.5. The vertical axis is inverted so that the top gives 1.
    const double position = mDirection == kHorizontal ? static_cast<double>(x - half - mDrawRect.left) / usable
                                                      : 1.0 - static_cast<double>(y - half - mDrawRect.top) / usable;
    mValue.store(position);
    SetDirty(true);
}

Rect IFaderControl::GetHandleRect() const
{
    Rect rect = mHandle.FrameRectAt(mDrawRect.left, mDrawRect.top);
    const int32_t usable = UsableLength();
    if (mDirection == kHorizontal)
    {
        const int32_t shift = static_cast<int32_t>(usable * GetValue());
        rect.left += shift;
        rect.right += shift;
    }
    else
    {
        // The shift is truncated. In the vertical case, value 1 puts the handle at the top, and
        // value 0.25 with usable 100 moves it down 75.
        const int32_t shift = static_cast<int32_t>(usable * (1.0 - GetValue()));
        rect.top += shift;
        rect.bottom += shift;
    }
    return rect;
}

bool IFaderControl::Draw(IGraphics* graphics)
{
    const Rect handle = GetHandleRect();
    const BlendSpec blend = GetBlend();
    return graphics->DrawBitmap(&mHandle, &handle, 0, 0, &blend);
}

bool IFaderControl::IsHit(int x, int y)
{
    if (!mHitOnHandleOnly)
        return IControl::IsHit(x, y);
    const Rect handle = GetHandleRect();
    // An empty handle rect is never hit, even when the point lies on its edge.
    return !handle.IsEmpty() && handle.Contains(x, y);
}
