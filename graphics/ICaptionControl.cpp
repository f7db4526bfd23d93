/*
 * Shows a parameter's formatted value, with or without its label, as text. Left or right clicks
 * and double-clicks open a prompt for a new value.
 */
#include "graphics/ICaptionControl.h"

ICaptionControl::ICaptionControl(IEffectBase* plug, const Rect& rect, int paramIndex, const TextStyle* style,
                                 bool showLabel)
    : ITextControl(plug, rect, style, ""),
      mShowLabel(showLabel)
{
    // Set in the body because the ITextControl base constructor takes no parameter index.
    mParamIndex = paramIndex;
}

void ICaptionControl::OnMouseDown(int, int, const MouseModifiers* mods)
{
    // A null mods pointer, or a press with neither left nor right set, opens no prompt.
    if (mods && (mods->left || mods->right))
        PromptForValue();
}

void ICaptionControl::OnMouseDoubleClick(int, int, const MouseModifiers*)
{
    PromptForValue();
}

bool ICaptionControl::Draw(IGraphics* graphics)
{
    char text[PublishedText::kCapacity];
    // If formatting fails, nothing is drawn or stored, and true is returned.
    if (!FormatValueText(text, sizeof(text), mShowLabel))
        return true;
    mText.Set(text);
    return DrawOwnText(graphics, text);
}
