/*
 * A control that opens the host's file prompt when clicked, stores the chosen path, and flips its
 * value after each prompt. While the prompt is open it draws its bitmap; afterwards it reports
 * itself dirty one time.
 */
#include "graphics/IFileSelectorControl.h"

#include "framework/IEffectBase.h"
#include "graphics/IGraphics.h"

IFileSelectorControl::IFileSelectorControl(IEffectBase* plug, const Rect& rect, int paramIndex,
                                           const BitmapStrip* strip, int action, const char* folder,
                                           const char* extensions)
    : IControl(plug, rect, paramIndex, BlendSpec{}),
      mBitmap(strip ? *strip : BitmapStrip{}),
      mAction(action)
{
    // A null folder or extension list is stored as an empty string, so the prompt never receives a
    // null text.
    mFolder.Set(folder ? folder : "");
    mExtensions.Set(extensions ? extensions : "");
}

void IFileSelectorControl::OnMouseDown(int, int, const MouseModifiers*)
{
    IGraphics* graphics = mPlug ? mPlug->GetGraphics() : nullptr;
    if (!graphics)
        return;
    // DialogOpen is set before the prompt runs, so Draw paints the bitmap's top-left frame during
    // the prompt.
    mState = State::DialogOpen;
    SetDirty(false);
    graphics->PromptForFileName(&mPath, mAction, &mFolder, mExtensions.Get());
    // The value flips after every prompt: 0 becomes 1, and 1 becomes 0 because 2 is above 1. Any
    // value above 0 likewise becomes 0.
    double value = GetValue() + 1.0;
    if (value > 1.0)
        value = 0.0;
    mValue.store(value);
    mState = State::DialogDone;
    SetDirty(true);
}

bool IFileSelectorControl::Draw(IGraphics* graphics)
{
    if (mState != State::DialogOpen)
        return true;
    return graphics->DrawBitmap(&mBitmap, &mDrawRect, 0, 0, nullptr);
}

// DialogDone is reported as dirty once: the call that sees it puts the state back to Idle.
bool IFileSelectorControl::IsDirty()
{
    if (IControl::IsDirty())
        return true;
    if (mState != State::DialogDone)
        return false;
    mState = State::Idle;
    return true;
}
