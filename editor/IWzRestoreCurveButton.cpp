/*
 * A press button that asks the distortion curve editor to restore its curve.
 */
#include "editor/IWzRestoreCurveButton.h"

#include "plugin/IDistoCurveEditor.h"

namespace
{
// The action code this button passes to ApplyCurveAction.
constexpr int kRestoreCurveAction = 0;
}

IWzRestoreCurveButton::IWzRestoreCurveButton(IEffectBase* plug, int x, int y, const BitmapStrip* strip,
                                             Wezmark::IDistoCurveEditor* curveEditor)
    : IContactControl(plug, x, y, strip),
      mCurveEditor(curveEditor)
{
}

void IWzRestoreCurveButton::OnMouseDown(int, int, const MouseModifiers*)
{
    mValue.store(1.0);
    SetDirty(true);
    if (mCurveEditor)
        mCurveEditor->ApplyCurveAction(kRestoreCurveAction);
}
