/*
 * A two-state switch whose on or off reading comes from the supplied predicate rather than from
 * the raw value.
 */
#include "editor/IWzOnOffSwitch.h"

IWzOnOffSwitch::IWzOnOffSwitch(IEffectBase* plug, int x, int y, int paramIndex, const BitmapStrip* strip, IsOn isOn)
    : ISwitchControl(plug, x, y, paramIndex, strip),
      mIsOn(isOn)
{
}

void IWzOnOffSwitch::OnMouseDown(int, int, const MouseModifiers*)
{
    // Clicking flips by the predicate's reading, so any value it counts as on goes to 0.0 and any
    // other to 1.0.
    mValue.store(mIsOn(GetValue()) ? 0.0 : 1.0);
    SetDirty(true);
}

double IWzOnOffSwitch::FrameValue() const
{
    // The frame shown follows that same reading.
    return mIsOn(GetValue()) ? 1.0 : 0.0;
}
