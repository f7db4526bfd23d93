/*
 * A drop-down that picks the filter type for unit 0 or 1. The field shows the provider's short
 * name for the unit, and the popup lists types 0 to 30 by name with the current type checked. A
 * choice is sent to that unit's filter-type parameter, normalised by 30.
 */
#include "editor/IWzFilterUnitMenu.h"

#include "dsp/units/filters/FilterType.h"
#include "framework/IEffectBase.h"
#include "graphics/IGraphics.h"
#include "plugin/IFilterDataProvider.h"

namespace Wezmark
{
namespace
{
constexpr int32_t kLabelLimit = 32;
constexpr int kLastFilterType = 30;
// Indexed by unit: unit 0 sets parameter 27 and unit 1 sets parameter 28.
constexpr int kFilterTypeParams[2] = {27, 28};

bool IsUnit(int unit)
{
    return unit == 0 || unit == 1;
}
}

IWzFilterUnitMenu::IWzFilterUnitMenu(IEffectBase* plug, IFilterDataProvider* filters, int unit, int x, int y,
                                     const TextStyle* style, const BitmapStrip* strip, ArgbColour textBackground)
    : IWzDropDownMenu(plug, x, y, style, strip, textBackground),
      mFilters(filters),
      mUnit(unit)
{
}

bool IWzFilterUnitMenu::Draw(IGraphics* graphics)
{
    if (!mFilters)
    {
        DrawBackground(graphics);
        return false;
    }
    DrawField(graphics, mFilters->GetFilterShortName(mUnit), kLabelLimit);
    return true;
}

void IWzFilterUnitMenu::FillMenu()
{
    // Any other unit gets an empty menu, so nothing can be chosen or sent.
    if (!IsUnit(mUnit))
        return;
    for (int type = 0; type <= kLastFilterType; ++type)
        mPopup.AddItem(GetFilterTypeName(type));
}

void IWzFilterUnitMenu::MarkCurrentItem()
{
    if (mFilters && IsUnit(mUnit))
        CheckItem(mPopup, mFilters->GetFilterType(mUnit));
}

void IWzFilterUnitMenu::RunMenuAndApply()
{
    IGraphics* graphics = mPlug ? mPlug->GetGraphics() : nullptr;
    if (!graphics || !graphics->RunPopupMenu(&mPopup, &mDrawRect))
        return;
    const int chosen = mPopup.GetChosenItemIdx();
    if (chosen >= 0 && IsUnit(mUnit))
        mPlug->SetParamFromEditor(kFilterTypeParams[mUnit], chosen / static_cast<double>(kLastFilterType));
}
} // namespace Wezmark
