/*
 * Turns parameter changes into what the editor shows: host-style value texts, read-out texts and
 * tooltips, recomputed previews and redrawn curve editors. A change only marks its parameter as
 * due and, at once, switches the curve editors' preview mode. The redraw tick then takes the due
 * marks under the plug-in lock and refreshes, for each parameter, the controls and unit view named
 * in its definition row. The curve editors share a display-mode word that is written only when it
 * differs, so repeated automation causes no extra redraws.
 */
#include "plugin/Zarvotone.h"

#include "framework/ScopedLock.h"
#include "graphics/IGraphics.h"
#include "graphics/ITextControl.h"
#include "plugin/HostParamText.h"
#include "plugin/ParamDisplayText.h"
#include "plugin/ParameterTable.h"
#include "plugin/RedrawControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int32_t kDistortionPreviewMode = 0;
constexpr int32_t kShaperPreviewMode = 1;
// The due set keeps one mark per index, so every parameter, not only the working ones, must fit in
// it.
static_assert(kTotalParamCount <= DueDisplays::kParamCapacity);

// Texts are formatted on the UI thread, at the editor's redraw tick, on the stack, and published
// through the controls' fixed buffers, which mark the control dirty only when the text changed.
using Text = char[ParamDisplayText::kTextSize];
}

bool Zarvotone::FormatParamText(int index, double value, char* out, size_t size) const
{
    // The text depends on the sample rate, so the same value can read differently at another rate.
    return HostParamText::Format(index, value, GetSampleRate(), out, size);
}

bool Zarvotone::ParseParamText(int index, const char* text, double* value) const
{
    const IParameter* param = GetParam(index);
    // The parser gets the parameter's current value as well as the text; an index with no
    // parameter fails and leaves value untouched.
    return param && HostParamText::Parse(index, text, GetSampleRate(), param->Value(), value);
}

void Zarvotone::UpdateParamDisplays(int index)
{
    // With no editor open nothing is queued; to catch up, every parameter has to be marked due
    // again, as PushAllParamsToGui does.
    if (!mGraphics || !GetParam(index))
        return;
    // The preview mode switches at once, while the texts wait for the next redraw tick.
    ShowAtOnce(index);
    mDueDisplays.MarkParam(index);
}

void Zarvotone::MarkDisplayDue(int index)
{
    if (mGraphics)
        mDueDisplays.MarkParam(index);
}

// Single words that the editor reads: the previews shown in front follow the latest change,
// and the holds clear at the next block.
void Zarvotone::ShowAtOnce(int index)
{
    if (!IsWorkingParam(index))
        return;
    const ReadOut& readOut = GetParameterDefinition(index).readOut;
    switch (readOut.view)
    {
    case ReadOut::UnitView::kDistortionPreviews:
        ShowPreviewMode(kDistortionPreviewMode);
        break;
    case ReadOut::UnitView::kDistortionPagePreviews:
    case ReadOut::UnitView::kDistortionPageCurve:
        // A set interpolation text is the sign that the distortion page is built, the same test
        // ShowUnitView uses.
        if (mDisplays.interpolationText)
            ShowPreviewMode(kDistortionPreviewMode);
        break;
    case ReadOut::UnitView::kShaperPreviews:
        ShowPreviewMode(kShaperPreviewMode);
        break;
    case ReadOut::UnitView::kLimiterLevelKnob:
    case ReadOut::UnitView::kNone:
        break;
    }
    if (readOut.resetsMeter)
        RequestMeterReset();
}

void Zarvotone::RequestCurveEditorRefresh()
{
    if (!mGraphics)
        return;
    ShowPreviewMode(kDistortionPreviewMode);
    mDueDisplays.MarkCurveEditors();
}

void Zarvotone::OnRedrawTick()
{
    ShowDueDisplays();
}

// Under the plug-in lock, which the units' settings need; a block waits at most for the texts
// of the parameters changed since the last tick.
void Zarvotone::ShowDueDisplays()
{
    // Checking for due work before taking the lock means idle ticks never contend with the audio
    // side for it.
    if (!mGraphics || !mDueDisplays.Any())
        return;
    ScopedLock lock(mLock);
    // Each due parameter first gets its unit read-outs, then the host-style value on its own
    // control; an index with no parameter is skipped.
    mDueDisplays.TakeParams([this](int index) {
        if (const IParameter* param = GetParam(index))
        {
            ShowUnitDisplays(index);
            mGraphics->ShowParamValue(index, param->Value(), false);
        }
    });
    // A due curve refresh also recomputes the distortion previews, so a separate preview mark is
    // not needed for it.
    if (mDueDisplays.TakeCurveEditors())
        ShowCurveInEditors();
    if (mDueDisplays.TakeViewSettings())
        RedrawCurveEditors();
}

void Zarvotone::PushAllParamsToGui()
{
    for (int index = 0; index < GetParamCount(); ++index)
        MarkDisplayDue(index);
}

// The read-outs show the texts hosts are shown, of the values the units took.
void Zarvotone::FormatUnitText(int index, char* out, size_t size) const
{
    // This shows the value the units were given, which can lag the parameter's own value while a
    // change waits to be applied.
    FormatParamText(index, mCurrentValues.Get(index), out, size);
}

void Zarvotone::PublishUnitText(ITextControl* control, int index) const
{
    if (!control)
        return;
    Text text;
    FormatUnitText(index, text, sizeof text);
    control->SetTextFromPlug(text);
}

void Zarvotone::ShowTooltipWithText(IControl* control, const char* prefix, int index) const
{
    if (!control)
        return;
    Text value;
    FormatUnitText(index, value, sizeof value);
    Text text;
    ParamDisplayText::Tooltip(text, sizeof text, prefix, value);
    control->SetTooltip(text);
}

void Zarvotone::ShowUnitDisplays(int index)
{
    if (!IsWorkingParam(index))
        return;
    const ReadOut& readOut = GetParameterDefinition(index).readOut;
    if (readOut.text)
        PublishUnitText(readOut.text(mDisplays), index);
    if (readOut.tooltip)
        ShowTooltipWithText(readOut.tooltip(mDisplays), readOut.tooltipPrefix, index);
    if (readOut.redraw)
        RedrawControl(readOut.redraw(mDisplays));
    ShowUnitView(readOut.view);
}

void Zarvotone::ShowUnitView(ReadOut::UnitView view)
{
    // The distortion page's views, where it is built.
    const bool distortionPage = mDisplays.interpolationText != nullptr;
    switch (view)
    {
    case ReadOut::UnitView::kDistortionPreviews:
        ShowDistortionPreviews();
        break;
    case ReadOut::UnitView::kDistortionPagePreviews:
        if (distortionPage)
            ShowDistortionPreviews();
        break;
    case ReadOut::UnitView::kDistortionPageCurve:
        if (distortionPage)
            ShowCurveInEditors();
        break;
    case ReadOut::UnitView::kShaperPreviews:
        ShowShaperPreviews();
        break;
    case ReadOut::UnitView::kLimiterLevelKnob:
        if (mDisplays.limiterLevelKnob)
            mDisplays.limiterLevelKnob->GrayOut(mUnits.hostRate.limiter.mode == 0);
        break;
    case ReadOut::UnitView::kNone:
        break;
    }
}

void Zarvotone::RefreshCurveEditor()
{
    if (!mGraphics)
        return;
    ScopedLock lock(mLock);
    ShowPreviewMode(kDistortionPreviewMode);
    ShowCurveInEditors();
}

// The caller holds the plug-in lock.
void Zarvotone::ShowCurveInEditors()
{
    const DistortionCurve* curve = mUnits.hostRate.chain1.distortion.current;
    if (CurveEditorState* drawArea = mControls.curveDrawArea.state)
    {
        const int32_t count = drawArea->columns.Size();
        for (int32_t j = 0; j < count; ++j)
        {
            // Because j stays below count, t stays below 1; for example, with 4 columns and a
            // 9-point curve, column 2 gives t = 0.5 and n = floor(0.5 * 8) = 4.
            const double t = std::clamp(static_cast<double>(j) / count, 0.0, 1.0);
            const int32_t n = curve != nullptr ? static_cast<int32_t>(std::floor(t * (curve->count - 1))) : 0;
            // For an empty curve, n comes out as 0 or -1, and this test then leaves the column at
            // 0 rather than reading a point.
            const bool held = curve != nullptr && n >= 0 && n < curve->count;
            // Points are stored negated in the columns, and every column is written, so leftovers
            // from an earlier curve never remain.
            drawArea->columns.Set(j, held ? -curve->Points()[n] : 0.0);
        }
    }
    mPreviews.Compute(mUnits.hostRate.chain1);
    RedrawPreviews();
}

void Zarvotone::ShowDistortionPreviews()
{
    mPreviews.Compute(mUnits.hostRate.chain1);
    RedrawPreviews();
}

void Zarvotone::ShowShaperPreviews()
{
    mShaperPreviews.Compute(mUnits.hostRate.chain1);
    RedrawPreviews();
}

// Automation sets the mode many times a block; the editors redraw only when it changes.
void Zarvotone::ShowPreviewMode(int32_t mode)
{
    for (const CurveEditorLink& editor : {mControls.curveDrawArea, mControls.curveSignalPreview})
    {
        // Only an editor whose mode actually changes is stored and redrawn; a missing state is
        // skipped.
        if (!editor.state || editor.state->displayMode.load(std::memory_order_relaxed) == mode)
            continue;
        editor.state->displayMode.store(mode, std::memory_order_relaxed);
        RedrawControl(editor.control);
    }
}

void Zarvotone::RedrawPreviews()
{
    // Both editors are redrawn unconditionally; a control that is not set is handed to
    // RedrawControl as it stands.
    for (const CurveEditorLink& editor : {mControls.curveDrawArea, mControls.curveSignalPreview})
        RedrawControl(editor.control);
}
