/*
 * Holds the editor's controls, key catcher and drawing surfaces, and runs the redraw cycle.
 * CollectTickArea or CollectDirtyArea gathers the areas of dirty controls. DrawDirty then redraws
 * every control that meets an invalid area, in list order, with mDrawRect as the clip. Controls
 * under an opaque cover are drawn only in the strips around it. ShowParamValue carries plug
 * parameter values to the controls bound to them, as main or aux parameters.
 */
#include "graphics/IGraphics.h"

#include "framework/IEffectBase.h"
#include "framework/IParameter.h"
#include "graphics/BitmapCache.h"
#include "graphics/DirtyArea.h"
#include "graphics/IControl.h"
#include "graphics/OpaqueCover.h"
#include "graphics/PIX_MemBitmap.h"

#include <algorithm>
#include <cmath>

IGraphics::IGraphics(IEffectBase* plug, int width, int height, int frameRate)
    : mPlug(plug),
      mWidth(width),
      mHeight(height),
      mFrameRate(frameRate)
{
}

IGraphics::~IGraphics()
{
    delete mKeyCatcher;
    DeleteControls();
    DeleteDrawBitmaps();
}

bool IGraphics::MeasureText(TextStyle* style, const char* text, Rect* rect)
{
    return DrawText(style, text, rect, true);
}

// Resizing rebuilds the editor. Mouse capture is released, every control and both surfaces are
// deleted, and a new draw surface is created at the new size before the plug is told.
void IGraphics::SetEditorSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    ReleaseMouseCapture();
    DeleteControls();
    DeleteDrawBitmaps();
    CreateDrawBitmap();
    if (mPlug)
        mPlug->ResizeEditor(width, height);
}

bool IGraphics::IsWindowOpen()
{
    return GetWindowHandle() != nullptr;
}

const char* IGraphics::GetDrawingBackendName()
{
    return "";
}

void IGraphics::HideCursor()
{
}

void IGraphics::RestoreCursor()
{
}

// Takes ownership: a control the list refuses is deleted here and kNoControl is returned. On
// success the result is the new control's index, which is the last one.
int IGraphics::AddControl(IControl* control)
{
    if (!control)
        return kNoControl;
    if (!mControls.Add(control))
    {
        delete control;
        return kNoControl;
    }
    return mControls.Count() - 1;
}

// Index 0 is drawn first by DrawDirty, so this control lies beneath all others. A control the list
// refuses is deleted.
void IGraphics::InsertFirstControl(IControl* control)
{
    if (control && !mControls.InsertFirst(control))
        delete control;
}

void IGraphics::DeleteControls()
{
    mControls.DeleteAll();
}

// The key catcher is owned. The old one is deleted unless the same object is set again, and the
// destructor deletes the last one.
void IGraphics::SetKeyCatcher(IControl* control)
{
    if (control != mKeyCatcher)
        delete mKeyCatcher;
    mKeyCatcher = control;
}

// Maps a plain value into 0..1 after clamping it to the parameter's range. A shape other than 1
// bends the result by pow(position, 1/shape). Example: range 0..10, value 2.5, shape 2 gives 0.25,
// then 0.5. A range of zero or less gives 0. A shape of zero or below is treated as linear.
double IGraphics::NormaliseParamValue(const IParameter& param, double value)
{
    const double range = param.Maximum() - param.Minimum();
    if (!(range > 0.0))
        return 0.0;
    const double position = (std::clamp(value, param.Minimum(), param.Maximum()) - param.Minimum()) / range;
    const double shape = param.Shape();
    return shape == 1.0 || !(shape > 0.0) ? position : std::pow(position, 1.0 / shape);
}

void IGraphics::ShowParamValue(int paramIndex, double value, bool normalised)
{
    if (!normalised)
    {
        const IParameter* param = mPlug ? mPlug->GetParam(paramIndex) : nullptr;
        if (!param)
            return;
        value = NormaliseParamValue(*param, value);
    }
    // A control receives the value both when the parameter is its main one and when it is one of
    // its aux parameters. For aux parameters only the first matching slot is set.
    for (int i = 0; i < mControls.Count(); ++i)
    {
        IControl* control = mControls.Get(i);
        if (control->GetParamIndex() == paramIndex)
            control->SetValueFromPlug(value);
        for (int aux = 0; aux < control->GetAuxParamCount(); ++aux)
        {
            if (control->GetAuxParamIndex(aux) == paramIndex)
            {
                control->SetAuxParamValueFromPlug(aux, value);
                break;
            }
        }
    }
}

// Old surfaces are deleted first, so calling this again does not leave the previous pair
// allocated.
void IGraphics::CreateDrawBitmap()
{
    DeleteDrawBitmaps();
    mDrawBitmap = CreateDrawSurface(mWidth, mHeight);
    mScratchBitmap = new PIX_MemBitmap;
}

void IGraphics::DeleteDrawBitmaps()
{
    delete mDrawBitmap;
    mDrawBitmap = nullptr;
    delete mScratchBitmap;
    mScratchBitmap = nullptr;
}

// With a null area, Rect{} is used. Controls with a rect then fail to meet it and keep their
// marks, while controls without a rect still have their marks taken.
bool IGraphics::DrawDirty(const Rect* invalid)
{
    if (mControls.Count() == 0)
        return true;
    const Rect area = invalid ? *invalid : Rect{};
    mDrawRect = area;
    // Controls with an index below cover.index are below the cover. Each one is drawn only inside
    // the strips around the cover's opaque part.
    const OpaqueCover cover = OpaqueCover::Find(mControls, area);
    for (int i = 0; i < mControls.Count(); ++i)
    {
        IControl* control = mControls.Get(i);
        const Rect& rect = control->GetDrawRect();
        const bool meets = !area.IsEmpty() && !rect.IsEmpty() && rect.Meets(area);
        // A control outside the area keeps its mark for the pass that covers it; one without a
        // rect has nothing to show.
        if (!meets && !rect.IsEmpty())
            continue;
        // The redraw bracket also runs for hidden controls that meet the area, so their pending
        // marks are cleared even though nothing is drawn.
        control->BeginRedraw();
        if (meets && !control->IsHidden())
        {
            if (i < cover.index)
                DrawAroundCover(control, cover, area);
            else
                control->Draw(this);
        }
        control->TakePendingRedraw();
    }
    return PaintRect(&area);
}

// What a control below the cover shows is only what lies around the cover's opaque part.
void IGraphics::DrawAroundCover(IControl* control, const OpaqueCover& cover, const Rect& area)
{
    for (int s = 0; s < cover.stripCount; ++s)
    {
        if (!control->GetDrawRect().Meets(cover.strips[s]))
            continue;
        // mDrawRect clips drawing calls such as DrawBitmap, so each Draw call here paints only one
        // strip. The area is restored afterwards for the controls that follow.
        mDrawRect = cover.strips[s];
        control->Draw(this);
    }
    mDrawRect = area;
}

// IsDirty is checked last, so it is not called for controls without a rect or controls that stay
// hidden. Some controls change state inside IsDirty. The area is copied out even when it is empty.
// The result tells whether anything needs painting.
bool IGraphics::CollectDirtyArea(DirtyArea* dirty)
{
    DirtyArea area;
    for (int i = 0; i < mControls.Count(); ++i)
    {
        IControl* control = mControls.Get(i);
        // A control without a rect has nothing to paint, and must not stretch the area to
        // the origin; a control that stays hidden has nothing to show or erase.
        if (control->GetDrawRect().IsEmpty() || control->StaysHidden() || !control->IsDirty())
            continue;
        control->AddRedrawArea(&area);
    }
    if (dirty)
        *dirty = area;
    return !area.IsEmpty();
}

bool IGraphics::CollectTickArea(DirtyArea* dirty)
{
    // The plug's tick runs before the collection, so controls it marks dirty are included in the
    // same area.
    if (mPlug)
        mPlug->OnRedrawTick();
    return CollectDirtyArea(dirty);
}

// Bitmaps are shared through BitmapCache by resource id and loaded only on a cache miss. If
// loading or caching fails, the strip gets a null bitmap and zero size, and DrawBitmap later skips
// it.
BitmapStrip* IGraphics::LoadBitmapResource(BitmapStrip* strip, int id, const char* name, int frames)
{
    if (!strip)
        return nullptr;
    PIX_IBitmap* bitmap = BitmapCache::Find(id);
    if (!bitmap)
    {
        bitmap = LoadPngResource(id, name);
        if (bitmap && !BitmapCache::Add(id, bitmap))
            bitmap = nullptr;
    }
    *strip = BitmapStrip{bitmap, bitmap ? bitmap->GetWidth() : 0, bitmap ? bitmap->GetHeight() : 0, frames, false};
    return strip;
}
