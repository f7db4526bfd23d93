/*
 * Test doubles for the editor control tests. RecordingController answers band-curve requests from
 * a repeating value list and logs zoom and fxp calls as text. MenuGraphics records every popup it
 * is asked to run and answers with the next scripted choice. ControlTestPlug splits its event log
 * on the "automate " prefix and fills factory presets from its current state.
 */
#include "tests/editor_controls/ControlTestRig.h"

#include "framework/PresetSlot.h"
#include "framework/StateChunk.h"
#include "graphics/PIX_IBitmap.h"
#include "graphics/PopupMenu.h"

#include <algorithm>
#include <cstdio>

// Each requested count goes to bandCounts, and the output cycles through bandValues, so with
// bandValues {1, 2} and count 3 it writes 1, 2, 1; bandValues needs a value whenever count is
// positive.
void RecordingController::GetBandFreqCurve(int, double* out, int count)
{
    bandCounts.push_back(count);
    for (int i = 0; i < count; ++i)
        out[i] = bandValues[static_cast<size_t>(i) % bandValues.size()];
}

void RecordingController::StepZoom(bool zoomIn, double step)
{
    char text[64];
    std::snprintf(text, sizeof text, "zoom %s %g", zoomIn ? "in" : "out", step);
    Log(text);
}

// Always reports success, so callers take their success path.
bool RecordingController::SaveFxpFile(const std::string& path)
{
    Log("save-fxp " + path);
    return true;
}

bool RecordingController::LoadFxpFile(const std::string& path)
{
    Log("load-fxp " + path);
    return true;
}

// The menu is recorded before any choice is read, so closed menus appear in shown too. No choice,
// an index with no item, a missing submenu or a subItem past its end each return nullptr; a
// negative subItem selects the top-level item.
PopupMenu* MenuGraphics::RunPopupMenu(PopupMenu* menu, const Rect*)
{
    ReleaseMouseCapture();
    Shown record;
    for (int i = 0; i < menu->GetItemCount(); ++i)
    {
        const PopupMenuItem* item = menu->GetItem(i);
        record.items.emplace_back(item->text.Get());
        record.checked.push_back((item->flags & PopupMenuItem::kChecked) != 0);
        // Submenu checks are kept as indices, top-level ones as a flag per item; items without a
        // submenu still push empty lists so every list stays aligned with items.
        std::vector<int> checked;
        std::vector<std::string> texts;
        if (item->submenu)
        {
            for (int j = 0; j < item->submenu->GetItemCount(); ++j)
            {
                texts.emplace_back(item->submenu->GetItem(j)->text.Get());
                if (item->submenu->GetItem(j)->flags & PopupMenuItem::kChecked)
                    checked.push_back(j);
            }
        }
        record.checkedInSubmenus.push_back(checked);
        record.submenuItems.push_back(texts);
    }
    shown.push_back(record);
    if (mChoices.empty())
        return nullptr;
    const Choice choice = mChoices.front();
    mChoices.pop_front();
    PopupMenuItem* item = menu->GetItem(choice.item);
    if (!item)
        return nullptr;
    if (choice.subItem < 0)
    {
        menu->SetChosenItemIdx(choice.item);
        return menu;
    }
    if (!item->submenu || choice.subItem >= item->submenu->GetItemCount())
        return nullptr;
    item->submenu->SetChosenItemIdx(choice.subItem);
    return item->submenu;
}

void MenuGraphics::ClearCanvas()
{
    PIX_IBitmap* bitmap = GetDrawBitmap();
    // The count is stride times height, so each row is zeroed across its full stride.
    std::fill_n(bitmap->GetPixelData(), static_cast<size_t>(bitmap->GetRowStride()) * bitmap->GetHeight(), 0u);
}

std::vector<std::string> ControlTestPlug::OtherEvents() const
{
    std::vector<std::string> other;
    // rfind from position 0 only matches at the start, so this is a prefix test; OtherEvents and
    // AutomationCount split the log between them.
    std::copy_if(events.begin(), events.end(), std::back_inserter(other),
                 [](const std::string& event) { return event.rfind("automate ", 0) != 0; });
    return other;
}

int ControlTestPlug::AutomationCount() const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const std::string& event) { return event.rfind("automate ", 0) == 0; }));
}

// State is captured once, so every named preset gets the same state and they differ only by name.
void ControlTestPlug::NamePresets(const std::vector<std::string>& names)
{
    StateChunk state;
    SerializeState(state);
    for (const std::string& name : names)
        AddFactoryPreset(name.c_str(), state);
}

MouseModifiers LeftButton()
{
    MouseModifiers mods;
    mods.left = true;
    return mods;
}

MouseModifiers RightButton()
{
    MouseModifiers mods;
    mods.right = true;
    return mods;
}
