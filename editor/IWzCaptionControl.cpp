#include "editor/IWzCaptionControl.h"

#include "framework/IEffectBase.h"
#include "framework/IParameter.h"

IWzCaptionControl::IWzCaptionControl(IEffectBase* plug, const Rect& rect, int paramIndex, const TextStyle* style,
                                     CaptionNumber::Format format)
    : ICaptionControl(plug, rect, paramIndex, style, false),
      mFormat(format)
{
}

bool IWzCaptionControl::FormatNumber(double x, char* out, size_t size) const
{
    return CaptionNumber::Write(mFormat, x, out, size);
}

bool IWzCaptionControl::Draw(IGraphics* graphics)
{
    const IParameter* param = mPlug ? mPlug->GetParam(mParamIndex) : nullptr;
    if (!param)
        return true;
    // The control's own value: the plug-in may be changing the parameter on another thread.
    // The plug-in's text for the value, the one hosts are shown, where it has one.
    char text[PublishedText::kCapacity];
    const double value = param->FromNormalized(GetValue());
    if (!mPlug->FormatParamText(mParamIndex, value, text, sizeof text) && !FormatNumber(value, text, sizeof text))
        FormatValueText(text, sizeof text, mShowLabel);
    mText.Set(text);
    return DrawOwnText(graphics, text);
}
