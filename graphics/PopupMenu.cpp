/*
 * Keeps an ordered list of menu items and turns an item's text into a display line. AddItem takes
 * ownership of what it is given, and FormatItemText can prefix that text with the item's 1-based
 * position.
 */
#include "graphics/PopupMenu.h"

#include "framework/BoundedCopy.h"

#include <cstdio>

PopupMenuItem::PopupMenuItem(const char* itemText, int32_t itemFlags, PopupMenu* itemSubmenu)
    : submenu(itemSubmenu),
      flags(itemFlags)
{
    // A null text is stored as the empty string.
    text.Set(itemText ? itemText : "");
}

PopupMenu::~PopupMenu()
{
    mItems.DeleteAll();
}

PopupMenuItem* PopupMenu::AddItem(PopupMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    // The item is owned from here on: if the insert fails it is deleted and null is returned, so
    // the caller must not use its pointer afterwards.
    if (!mItems.InsertAt(item, index))
    {
        delete item;
        return nullptr;
    }
    return item;
}

PopupMenuItem* PopupMenu::AddItem(const char* text, int32_t flags)
{
    return AddItem(new PopupMenuItem(text, flags));
}

void PopupMenu::FormatItemText(int32_t index, char* out, int32_t size) const
{
    if (!out || size <= 0)
        return;
    const PopupMenuItem* item = GetItem(index);
    const char* text = item ? item->text.Get() : "";
    // Positions are 1-based: index 4 in two-digit mode gives "05: Open". An index with no item
    // still gets its prefix, followed by empty text, and snprintf cuts the line to fit `size`.
    const int position = index + 1;
    switch (mPrefixMode)
    {
    case kPrefixOneDigit:
        std::snprintf(out, static_cast<size_t>(size), "%1d: %s", position, text);
        break;
    case kPrefixTwoDigits:
        std::snprintf(out, static_cast<size_t>(size), "%02d: %s", position, text);
        break;
    case kPrefixThreeDigits:
        std::snprintf(out, static_cast<size_t>(size), "%03d: %s", position, text);
        break;
    default:
        BoundedCopy(out, text, static_cast<size_t>(size));
        break;
    }
}
