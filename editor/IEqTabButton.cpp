/*
 * A tab button that switches the equaliser controller between its pages and can hide a set of
 * other controls along with itself. A press sets the switch value and calls either SetEqPage or
 * SetEqPageInverse, depending on the button's kind. Hiding the button also hides every control
 * whose index is listed in mPageControls.
 */
#include "editor/IEqTabButton.h"

#include "framework/IEffectBase.h"
#include "graphics/IGraphics.h"
#include "plugin/IEqController.h"

namespace Wezmark
{
IEqTabButton::IEqTabButton(IEffectBase* plug, int x, int y, const BitmapStrip* strip, IEqController* eq, int kind)
    : ISwitchControl(plug, x, y, strip),
      mEq(eq),
      mKind(kind)
{
}

void IEqTabButton::OnMouseDown(int, int, const MouseModifiers*)
{
    // The value is forced to 1 on every press, so `pressed` below is true.
    mValue.store(1.0);
    SetDirty(true);
    const bool pressed = GetValue() == 1.0;
    if (mEq)
    {
        // A button of any other kind only sets its value and redraws.
        if (mKind == kSubBandPage)
            mEq->SetEqPage(pressed);
        else if (mKind == kDistoBandPage)
            mEq->SetEqPageInverse(pressed);
    }
    SetDirty(true);
}

void IEqTabButton::Hide(bool hide)
{
    if (IGraphics* graphics = mPlug ? mPlug->GetGraphics() : nullptr)
    {
        for (const int32_t index : mPageControls)
        {
            // An index that has no control in the graphics is skipped.
            if (IControl* control = graphics->GetControl(index))
                control->Hide(hide);
        }
    }
    IControl::Hide(hide);
}
} // namespace Wezmark
