/*
 * A base class for drop-down menus. It lays out a text field in its bitmap frame, draws the label,
 * background and hover highlight, and runs a popup whose items come from the subclass. A press
 * goes through OpenMenu. OpenMenu fills the popup on first use and otherwise clears the previous
 * checks and choice. It then calls MarkCurrentItem and RunMenuAndApply, which are hooks the
 * subclass implements. Submenus added with AddGroup are owned by mGroups and stored with their
 * first index and category, so a choice made in any submenu can be found again.
 */
#include "editor/IWzDropDownMenu.h"

#include "framework/SharedConstants.h"
#include "graphics/IGraphics.h"
#include "graphics/RasterFillRect.h"
#include "graphics/RasterMode.h"
#include "graphics/RasterPixel.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Wezmark
{
namespace
{
constexpr const char* kDefaultFace = "Arial";
constexpr int32_t kDefaultSize = 14;

// Without a style, the field uses Arial at size 14.
TextStyle FieldStyle(const TextStyle* style)
{
    if (style)
        return *style;
    TextStyle fallback;
    fallback.SetFace(kDefaultFace);
    fallback.size = kDefaultSize;
    return fallback;
}

Rect FrameRect(int x, int y, const BitmapStrip* strip)
{
    // Without a strip, the control gets a zero-size rect at (x, y).
    return strip ? strip->FrameRectAt(x, y) : Rect{x, y, x, y};
}

// Resets the popup's choice to -1 and clears every item's check mark, so ChosenGroup and
// MarkCurrentItem start fresh each time the menu opens.
void ClearMarks(PopupMenu& menu)
{
    menu.SetChosenItemIdx(-1);
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        menu.GetItem(i)->flags &= ~PopupMenuItem::kChecked;
}
}

IWzDropDownMenu::IWzDropDownMenu(IEffectBase* plug, int x, int y, const TextStyle* style, const BitmapStrip* strip,
                                 ArgbColour textBackground)
    : IControl(plug, FrameRect(x, y, strip)),
      mBitmap(strip ? *strip : BitmapStrip{}),
      mTextBackground(textBackground)
{
    SetTextStyle(FieldStyle(style));
    SetTextEntryLength(kTextEntryLength);
    // The text sits centred in the frame height. A height of 20 with text size 14 gives a margin
    // of 3 + 1 = 4 at the top and bottom.
    const int32_t margin = (mDrawRect.Height() - mTextStyle.size) / 2 + 1;
    mTextRect = {mDrawRect.left, mDrawRect.top + margin, mDrawRect.right, mDrawRect.bottom - margin};
    // The label stops kArrowRoom short of the right edge, but never extends left of the left edge.
    mLabelRect = {mDrawRect.left, mTextRect.top, std::max(mDrawRect.left, mDrawRect.right - kArrowRoom),
                  mDrawRect.bottom};
    // The highlight rect is one pixel smaller on the right and bottom, so its outline stays inside
    // the frame.
    mHighlightRect = {mDrawRect.left, mDrawRect.top, mDrawRect.right - 1, mDrawRect.bottom - 1};
}

void IWzDropDownMenu::OnMouseDown(int x, int y, const MouseModifiers* mods)
{
    OpenMenu(x, y, mods);
    MarkPendingRedraw();
    SetDirty(true);
}

void IWzDropDownMenu::OpenMenu(int, int, const MouseModifiers*)
{
    // An empty popup means FillMenu has not run yet, so items are built once, on the first open.
    if (mPopup.GetItemCount() == 0)
        FillMenu();
    else
        ResetMarks();
    MarkCurrentItem();
    RunMenuAndApply();
}

void IWzDropDownMenu::OnMouseOver(int, int, const MouseModifiers*)
{
    mHover = true;
    MarkPendingRedraw();
    SetDirty(true);
}

void IWzDropDownMenu::OnMouseOut()
{
    mHover = false;
    MarkPendingRedraw();
    SetDirty(true);
}

PopupMenu* IWzDropDownMenu::AddGroup(const char* text, int32_t position, int32_t firstIndex, int32_t category)
{
    auto submenu = std::make_unique<PopupMenu>();
    // If the item cannot be added, the unique_ptr frees the submenu and the caller gets null.
    if (!mPopup.AddItem(new PopupMenuItem(text, 0, submenu.get()), position))
        return nullptr;
    PopupMenu* added = submenu.get();
    mGroups.push_back({firstIndex, category, std::move(submenu)});
    return added;
}

void IWzDropDownMenu::ResetMarks()
{
    ClearMarks(mPopup);
    for (Group& group : mGroups)
        ClearMarks(*group.submenu);
}

const IWzDropDownMenu::Group* IWzDropDownMenu::ChosenGroup() const
{
    // The first submenu that reports a choice is taken.
    for (const Group& group : mGroups)
    {
        if (group.submenu->GetChosenItemIdx() >= 0)
            return &group;
    }
    return nullptr;
}

void IWzDropDownMenu::CheckItem(PopupMenu& menu, int32_t index)
{
    if (PopupMenuItem* item = menu.GetItem(index))
        item->flags |= PopupMenuItem::kChecked;
}

void IWzDropDownMenu::DrawBackground(IGraphics* graphics)
{
    graphics->DrawBitmap(&mBitmap, &mDrawRect, 0, 0, nullptr);
}

void IWzDropDownMenu::DrawField(IGraphics* graphics, const char* label, int32_t labelLimit)
{
    DrawBackground(graphics);
    // The label is cut to `labelLimit` characters. A null label keeps the last one.
    if (label)
        mLabel.Set(std::string(label).substr(0, static_cast<size_t>(labelLimit)).c_str());
    const ArgbColour& b = mTextBackground;
    // The text area is filled with the text background colour, blended by its own alpha.
    RasterFillRect(graphics->GetDrawBitmap(), mTextRect.left, mTextRect.top, mTextRect.Width(), mTextRect.Height(),
                   PixelWord(static_cast<uint32_t>(b.a), static_cast<uint32_t>(b.r), static_cast<uint32_t>(b.g),
                             static_cast<uint32_t>(b.b)),
                   1.0f, RasterModeSourceAlpha);
    // An empty label draws no text.
    if (mLabel.Get()[0] != '\0')
    {
        Rect labelRect = mLabelRect;
        graphics->DrawText(&mTextStyle, mLabel.Get(), &labelRect);
    }
    const BlendSpec fillBlend{BlendSpec::kCopySourceAlpha, kHighlightFillWeight};
    graphics->FillRect(&kHighlightFill, &mHighlightRect, &fillBlend);
    if (mHover)
    {
        const BlendSpec ownBlend = GetBlend();
        graphics->FillRect(&kHighlightFill, &mHighlightRect, &fillBlend);
        graphics->DrawRoundRect(&kHighlightOutline, &mHighlightRect, &ownBlend);
    }
}
} // namespace Wezmark
