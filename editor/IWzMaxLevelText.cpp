/*
 * Shows the louder channel's held peak as a decibel text and turns the text to the clip colour
 * once that peak goes above full scale.
 */
#include "editor/IWzMaxLevelText.h"

#include "framework/SignlessZero.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

IWzMaxLevelText::IWzMaxLevelText(IEffectBase* plug, const Rect& rect, const TextStyle* style,
                                 std::function<double(int channel)> levelHold)
    : ITextControl(plug, rect, style),
      mLevelHold(std::move(levelHold))
{
}

void IWzMaxLevelText::FormatLevel(double level, char* out, size_t size, ArgbColour* colour)
{
    // The level is a linear amplitude: 0.5 gives 20·log10(0.5) ≈ -6.0 dB and 1.0 gives 0.0 dB,
    // while zero or a negative level cannot be logged and shows as -oo.
    if (level > 0.0)
        std::snprintf(out, size, "MAX LEVEL: %3.1f dB", SignlessZero::Clean(20.0 * std::log10(level), 1));
    else
        std::snprintf(out, size, "MAX LEVEL: -oo dB");
    *colour = level > 1.0 ? kClipColour : kNormalColour;
}

bool IWzMaxLevelText::Draw(IGraphics* graphics)
{
    if (mLevelHold)
    {
        char text[PublishedText::kCapacity];
        // The held levels of channels 0 and 1 are both read, and the larger one is shown.
        FormatLevel(std::max(mLevelHold(0), mLevelHold(1)), text, sizeof text, &mTextStyle.colour);
        // The text is only replaced when the formatted value differs from what the field already
        // holds.
        if (!mText.Equals(text))
        {
            SetDirty(false);
            mText.Set(text);
        }
    }
    return ITextControl::Draw(graphics);
}
