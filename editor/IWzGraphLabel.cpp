/*
 * Draws a text label over a filled backdrop that is only as wide as the text plus a margin on each
 * side.
 */
#include "editor/IWzGraphLabel.h"

#include "graphics/IGraphics.h"

IWzGraphLabel::IWzGraphLabel(IEffectBase* plug, const Rect& rect, const TextStyle* style, const char* text,
                             const ArgbColour& backdrop)
    : ITextControl(plug, rect, style, text),
      mBackdrop(backdrop)
{
}

bool IWzGraphLabel::Draw(IGraphics* graphics)
{
    char text[PublishedText::kCapacity];
    mText.CopyTo(text, sizeof text);
    if (text[0] == '\0')
        return true;
    Rect letters = mDrawRect;
    graphics->MeasureText(&mTextStyle, text, &letters);
    // The backdrop takes the measured text's width widened by kMargin on each side and the
    // control's full height, cut to the control rect so a long text never paints outside it.
    const Rect backdrop =
        Rect{letters.left - kMargin, mDrawRect.top, letters.right + kMargin, mDrawRect.bottom}.Intersection(mDrawRect);
    const BlendSpec opaque{BlendSpec::kCopy, 1.0f};
    graphics->FillRect(&mBackdrop, &backdrop, &opaque);
    return DrawOwnText(graphics, text);
}
