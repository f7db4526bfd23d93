/*
 * A drop-down menu of distortion shapes. The field shows the label of the provider's current
 * shape. The popup lists the basic shapes first and then one submenu per further category, all
 * built from a category tree made once at construction. When the menu opens, the current shape is
 * checked where it is first found, at the root first and then in the groups. A chosen entry is
 * sent as the shape parameter, normalised by the last shape index.
 */
#include "editor/IWzDistoPresetMenu.h"

#include "dsp/units/curves/FormatShapeLabel.h"
#include "framework/IEffectBase.h"
#include "graphics/IGraphics.h"
#include "plugin/IDistoDataProvider.h"

#include <algorithm>

namespace Wezmark
{
namespace
{
constexpr int32_t kLabelLimit = 40;
constexpr int kShapeParam = 10;
constexpr double kLastShape = 80.0;
constexpr const char* kRootName = "Basic Section";

// The position of `shape` among the category's entries, or -1.
int32_t EntryPosition(const ShapeCategory& category, int shape)
{
    // Entries are matched by their shape index, not by their position in the menu.
    const auto found = std::find_if(category.entries.begin(), category.entries.end(), [shape](const ShapeEntry& entry) {
        return entry.index == static_cast<uint32_t>(shape);
    });
    return found == category.entries.end() ? -1 : static_cast<int32_t>(found - category.entries.begin());
}

void AddEntries(PopupMenu& menu, const ShapeCategory& category)
{
    for (const ShapeEntry& entry : category.entries)
        menu.AddItem(FormatShapeLabel(entry.index).c_str());
}
}

IWzDistoPresetMenu::IWzDistoPresetMenu(IEffectBase* plug, IDistoDataProvider* curves, int x, const TextStyle* style,
                                       const BitmapStrip* strip, ArgbColour textBackground)
    : IWzDropDownMenu(plug, x, kY, style, strip, textBackground),
      mCurves(curves),
      mRoot(kRootName, 0)
{
    // The tree is built once here. FillMenu, MarkCurrentItem and RunMenuAndApply all read it, and
    // the menu positions they use are positions in this tree's entry lists.
    BuildShapeCategoryTree(mRoot);
}

bool IWzDistoPresetMenu::Draw(IGraphics* graphics)
{
    // Without a curve provider, only the bitmap is drawn and false is returned.
    if (!mCurves)
    {
        DrawBackground(graphics);
        return false;
    }
    // The label is cut to 40 characters.
    DrawField(graphics, FormatShapeLabel(static_cast<uint32_t>(mCurves->GetCurrentCurve())).c_str(), kLabelLimit);
    return true;
}

// The basic shapes, then one submenu per further category at its id.
void IWzDistoPresetMenu::FillMenu()
{
    AddEntries(mPopup, mRoot);
    // `k` is stored as the group's category, so MarkCurrentItem and RunMenuAndApply can index back
    // into mRoot.children.
    for (size_t k = 0; k < mRoot.children.size(); ++k)
    {
        const ShapeCategory& child = *mRoot.children[k];
        // The group's item is inserted at the child's id. If AddGroup fails, no entries are added
        // and no group is recorded.
        if (PopupMenu* submenu = AddGroup(child.name.c_str(), child.id, child.id, static_cast<int32_t>(k)))
            AddEntries(*submenu, child);
    }
}

void IWzDistoPresetMenu::MarkCurrentItem()
{
    if (!mCurves)
        return;
    const int shape = mCurves->GetCurrentCurve();
    if (const int32_t position = EntryPosition(mRoot, shape); position >= 0)
    {
        CheckItem(mPopup, position);
        return;
    }
    // Groups are searched in the order they were added, and only the first match is checked.
    for (const Group& group : mGroups)
    {
        if (const int32_t position = EntryPosition(*mRoot.children[static_cast<size_t>(group.category)], shape);
            position >= 0)
        {
            CheckItem(*group.submenu, position);
            return;
        }
    }
}

void IWzDistoPresetMenu::RunMenuAndApply()
{
    IGraphics* graphics = mPlug ? mPlug->GetGraphics() : nullptr;
    if (!graphics || !graphics->RunPopupMenu(&mPopup, &mDrawRect))
        return;
    const int32_t chosen = mPopup.GetChosenItemIdx();
    const ShapeEntry* entry = nullptr;
    // An index inside the root's entry range picks a root entry. Any other choice is looked up in
    // whichever submenu reports a choice.
    if (chosen >= 0 && chosen < static_cast<int32_t>(mRoot.entries.size()))
        entry = &mRoot.entries[static_cast<size_t>(chosen)];
    else if (const Group* group = ChosenGroup())
    {
        const auto& entries = mRoot.children[static_cast<size_t>(group->category)]->entries;
        // A negative index becomes a very large size_t here, so the bound test below rejects it.
        const auto position = static_cast<size_t>(group->submenu->GetChosenItemIdx());
        if (position < entries.size())
            entry = &entries[position];
    }
    if (entry)
        mPlug->SetParamFromEditor(kShapeParam, entry->index / kLastShape);
}
} // namespace Wezmark
