#pragma once

#include "graphics/ICaptionControl.h"
#include "plugin/CaptionNumber.h"

#include <cstddef>

// A knob's value read-out: the plug-in's text for the value, or else the value in the
// read-out's own number format.
class IWzCaptionControl : public ICaptionControl
{
public:
    IWzCaptionControl(IEffectBase* plug, const Rect& rect, int paramIndex, const TextStyle* style,
                      CaptionNumber::Format format);

    bool Draw(IGraphics* graphics) override;

    // The text of plain value `x` in the read-out's number format.
    bool FormatNumber(double x, char* out, size_t size) const;

private:
    CaptionNumber::Format mFormat;
};
