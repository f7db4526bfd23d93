/*
 * Draws the scope's input and output traces from a ring of scope entries, one column per entry.
 * The left channel goes in the upper lane and the right channel in the lower one. WalkTraces
 * serves both drawing and, with no graphics, measuring. For each band of columns and each lane,
 * mShown keeps the row span last painted there. AddRedrawArea then dirties only the spans that are
 * shown or about to be drawn. mWholeDue forces a full redraw after the control was hidden, until a
 * draw covers the whole control.
 */
#include "editor/IWzWaveDrawer.h"

#include "editor/ControlLine.h"
#include "editor/ScopeColumn.h"
#include "editor/ScopeWheelZoom.h"
#include "graphics/DirtyArea.h"
#include "graphics/IGraphics.h"
#include "graphics/RasterPixel.h"
#include "plugin/IScopeController.h"
#include "plugin/ScopeBuffer.h"

#include <algorithm>
#include <cmath>

namespace Wezmark
{
namespace
{
constexpr uint32_t kCentreLineColour = PixelWord(0x7F, 255, 255, 255);
constexpr float kCentreLineWeight = 0.5f;
constexpr uint32_t kGapColour = PixelWord(127, 63, 63, 63);
constexpr uint32_t kInputLine = PixelWord(255, 127, 127, 127);
constexpr uint32_t kInputCentreBars = PixelWord(255, 63, 63, 63);
constexpr uint32_t kOutputLine = PixelWord(255, 255, 250, 250);
constexpr uint32_t kOutputCentreBars = PixelWord(255, 127, 127, 127);
constexpr ArgbColour kFrameColour{255, 0, 0, 0};
// The write counter is reduced modulo kCounterRange before the ring capacity in EntryForColumn.
constexpr int kCounterRange = 65536;

// A sample beyond full scale draws at full scale; one that is not a number at the centre.
double FullScale(double sample)
{
    // For example, 1.7 draws as 1.0, -3 as -1.0, and NaN or infinity as 0.
    return std::isfinite(sample) ? std::clamp(sample, -1.0, 1.0) : 0.0;
}

Rect Inset(const Rect& rect, int by)
{
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}
}

IWzWaveDrawer::IWzWaveDrawer(IEffectBase* plug, int x, int y, const BitmapStrip* strip, IScopeController* scope,
                             const ScopeBuffer* ring)
    : IBitmapControl(plug, x, y, strip),
      mScopeRect(Inset(mDrawRect, kInset)),
      mScale(mScopeRect.Height() / 4),
      mScope(scope),
      mRing(ring),
      mShown(static_cast<size_t>(BandCount() * kLanes))
{
}

void IWzWaveDrawer::OnMouseWheel(int, int, const MouseModifiers*, int notches)
{
    ZoomScopeByWheel(mScope, notches);
}

int IWzWaveDrawer::EntryForColumn(int writePosition, int capacity, int column)
{
    // The sum wraps at kCounterRange first, then at the capacity. With a write position of 65535,
    // column 1 and capacity 1000, the result is 65536%65536 = 0, then 0%1000 = 0.
    return (writePosition + column) % kCounterRange % capacity;
}

bool IWzWaveDrawer::Draw(IGraphics* graphics)
{
    // The background bitmap is painted first, then the centre lines, then the traces on top.
    IBitmapControl::Draw(graphics);
    const Rect& clip = graphics->GetDrawRect();
    DrawCentreLines(graphics, clip);
    const TraceRows drawn = WalkTraces(graphics);
    // A cell the draw rect holds whole shows only what was drawn now; any other may still
    // show some of what it showed before.
    for (size_t cell = 0; cell < mShown.size(); ++cell)
    {
        const Rect shown = CellRect(static_cast<int>(cell), mShown[cell]);
        if (shown.IsEmpty() || clip.Intersection(shown) == shown)
            mShown[cell] = drawn[cell];
        else
            mShown[cell].Include(drawn[cell]);
    }
    // Only a draw that covers the whole control clears the pending full redraw.
    if (clip.Intersection(mDrawRect) == mDrawRect)
        mWholeDue.store(false);
    if (mFrame)
        graphics->DrawRectOutline(&kFrameColour, &mScopeRect);
    return true;
}

void IWzWaveDrawer::AddRedrawArea(DirtyArea* area) const
{
    if (mWholeDue.load())
    {
        IBitmapControl::AddRedrawArea(area);
        return;
    }
    // The traces are walked without painting, to learn which rows the next draw will touch.
    const TraceRows coming = WalkTraces(nullptr);
    for (size_t cell = 0; cell < mShown.size(); ++cell)
    {
        // Each cell's dirty rect joins what it shows now and what is coming, so old strokes get
        // erased and new ones drawn. A cell with neither gives an empty rect.
        Rows rows = mShown[cell];
        rows.Include(coming[cell]);
        area->Add(CellRect(static_cast<int>(cell), rows));
    }
}

void IWzWaveDrawer::Hide(bool hide)
{
    // Whatever is drawn in its place meanwhile is not known here.
    if (hide)
        mWholeDue.store(true);
    IBitmapControl::Hide(hide);
}

void IWzWaveDrawer::Rows::Include(int32_t y1, int32_t y2)
{
    const int32_t low = std::min(y1, y2);
    const int32_t high = std::max(y1, y2);
    // The first span taken sets both ends; later ones only widen them. Include(30, 10) followed by
    // Include(5, 12) gives rows 5 to 30.
    top = IsEmpty() ? low : std::min(top, low);
    bottom = IsEmpty() ? high : std::max(bottom, high);
}

void IWzWaveDrawer::Rows::Include(const Rows& other)
{
    if (!other.IsEmpty())
        Include(other.top, other.bottom);
}

int IWzWaveDrawer::BandCount() const
{
    // A trailing partial band counts as a whole band, so the width is divided rounding up.
    return (mDrawRect.Width() + kBandColumns - 1) / kBandColumns;
}

// Cells run band by band, the upper lane's before the lower's.
Rect IWzWaveDrawer::CellRect(int cell, const Rows& rows) const
{
    if (rows.IsEmpty())
        return {};
    // cell / kLanes gives the band, and bands are kBandColumns wide. The bottom row is inclusive,
    // so the rect ends one past it. The last band is cut at the control's right edge.
    const int32_t left = mDrawRect.left + cell / kLanes * kBandColumns;
    return {left, rows.top, std::min(left + kBandColumns, mDrawRect.right), rows.bottom + 1};
}

void IWzWaveDrawer::DrawCentreLines(IGraphics* graphics, const Rect& clip) const
{
    const int32_t left = std::max(mScopeRect.left, clip.left);
    // The right end is inclusive here, so it stops one pixel before the clip's right edge.
    const int32_t right = std::min(mScopeRect.right, clip.right - 1);
    // A centre line is drawn only when its row lies inside the clip and some of its width does
    // too.
    for (const int32_t lane : {mScopeRect.top + mScale, mScopeRect.top + 3 * mScale})
        if (left <= right && lane >= clip.top && lane < clip.bottom)
            DrawControlLine(graphics, left, lane, right, lane, kCentreLineColour, kCentreLineWeight);
}

// Column by column, the input trace's strokes before the output's: each column's strokes are
// painted together, so the output trace still lies over the input.
IWzWaveDrawer::TraceRows IWzWaveDrawer::WalkTraces(IGraphics* graphics) const
{
    TraceRows cells(mShown.size());
    // An empty ring has nothing to walk, and its capacity must never be a divisor.
    if (!mScope || !mRing || mRing->capacity == 0 || mRing->entries.empty())
        return cells;
    const int mode = mScope->GetDrawMode();
    Trace traces[2];
    int traceCount = 0;
    const int32_t lane1 = mScopeRect.top + mScale;
    const int32_t lane2 = mScopeRect.top + 3 * mScale;
    if (mScope->IsInputTraceShown())
        traces[traceCount++] = {false, {kInputLine, kGapColour, kInputCentreBars}, lane1, lane2};
    if (mScope->IsOutputTraceShown())
        traces[traceCount++] = {true, {kOutputLine, kGapColour, kOutputCentreBars}, lane1, lane2};
    // Taking the smaller of the stated capacity and the stored entries keeps every index inside
    // entries.
    const int capacity = std::min<int>(mRing->capacity, static_cast<int>(mRing->entries.size()));
    const int writePosition = mRing->writeCounter;
    ScopeColumn column;
    for (int k = 1; k < capacity; ++k)
    {
        const ScopeEntry& entry = mRing->entries[static_cast<size_t>(EntryForColumn(writePosition, capacity, k))];
        // Column k is drawn at scope left plus k. The walk stops at the control's right edge even
        // when the ring holds more entries.
        const int32_t x = mScopeRect.left + k;
        if (x >= mDrawRect.right)
            break;
        // The band is counted from the control's left edge, matching CellRect.
        const size_t band = static_cast<size_t>((x - mDrawRect.left) / kBandColumns);
        Rows lanes[kLanes];
        // Traces are added input first, so the output strokes are laid over the input in the same
        // column.
        for (int t = 0; t < traceCount; ++t)
            AddStrokes(column, lanes, traces[t], entry, mode);
        for (size_t lane = 0; lane < kLanes; ++lane)
            cells[band * kLanes + lane].Include(lanes[lane]);
        // Painting or clearing the column empties it for the next entry.
        if (graphics)
            column.Paint(graphics->GetDrawBitmap(), x, graphics->GetDrawRect());
        else
            column.Clear();
    }
    return cells;
}

void IWzWaveDrawer::AddStrokes(ScopeColumn& column, Rows (&lanes)[kLanes], Trace& trace, const ScopeEntry& entry,
                               int mode) const
{
    const int32_t lane1 = mScopeRect.top + mScale;
    const int32_t lane2 = mScopeRect.top + 3 * mScale;
    const double left = trace.output ? entry.outputLeft : entry.inputLeft;
    const double right = trace.output ? entry.outputRight : entry.inputRight;
    // Samples are scaled by mScale, and y grows downward, so a positive sample rises above the
    // centre. With mScale 50, a sample of 0.5 gives a = 25 and y1 = lane1 - 25.
    const auto a = static_cast<int32_t>(FullScale(left) * mScale);
    const auto b = static_cast<int32_t>(FullScale(right) * mScale);
    const int32_t y1 = lane1 - a;
    const int32_t y2 = lane2 - b;
    // Entries marked as gaps use the gap colour in place of the trace's line colour.
    const uint32_t colour = entry.gap ? trace.colours.gap : trace.colours.line;
    const auto stroke = [&](int lane, int32_t from, int32_t to, uint32_t strokeColour) {
        column.Add(from, to, strokeColour);
        lanes[lane].Include(from, to);
    };
    if (mode == kLevelBars)
    {
        // Level bars are symmetric about the lane's centre: a = 25 strokes from lane1+25 up to
        // lane1-25.
        stroke(0, lane1 + a, lane1 - a, colour);
        stroke(1, lane2 + b, lane2 - b, colour);
    }
    else
    {
        // In bars-and-waveform mode, a bar from the centre to the sample is stroked under the
        // waveform segment.
        if (mode == kBarsAndWaveform)
        {
            stroke(0, lane1, y1, trace.colours.centreBars);
            stroke(1, lane2, y2, trace.colours.centreBars);
        }
        // The waveform joins the previous column's point to this one, so consecutive columns draw
        // as a connected line.
        stroke(0, trace.previous1, y1, colour);
        stroke(1, trace.previous2, y2, colour);
    }
    // Each trace keeps its last points, so the next column's segment starts where this one ended.
    trace.previous1 = y1;
    trace.previous2 = y2;
}
} // namespace Wezmark
