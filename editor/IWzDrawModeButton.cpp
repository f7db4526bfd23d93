/*
 * A button that steps the scope's draw mode through 0, 1 and 2 and shows the current mode as the
 * switch value.
 */
#include "editor/IWzDrawModeButton.h"

#include "plugin/IScopeController.h"

namespace Wezmark
{
namespace
{
constexpr double kValuePerMode = 0.5;
}

IWzDrawModeButton::IWzDrawModeButton(IEffectBase* plug, int x, int y, const BitmapStrip* strip, IScopeController* scope)
    : ISwitchControl(plug, x, y, strip),
      mScope(scope)
{
}

void IWzDrawModeButton::OnMouseDown(int, int, const MouseModifiers*)
{
    if (!mScope)
        return;
    const int mode = mScope->GetDrawMode();
    // Any mode other than 0 or 1 wraps round to 0. Mode 2 shows as the value 2 × 0.5 = 1.0.
    const int next = mode == 0 ? 1 : mode == 1 ? 2 : 0;
    mValue.store(next * kValuePerMode);
    mScope->SetDrawMode(next);
    SetDirty(true);
}
} // namespace Wezmark
