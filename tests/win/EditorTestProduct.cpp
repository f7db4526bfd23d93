/*
 * Sets up the editor test plug-in: every parameter becomes continuous with its default at half its
 * range, the resulting state is stored as every factory preset, and a Win32 graphics editor is
 * built from a background bitmap, two knobs, a text prompt, a menu prompt and a program-name
 * control. Parameters must be initialized before the state is serialized, or the presets would
 * capture the values from before that.
 */
#include "tests/win/EditorTestProduct.h"

#include "framework/IEffectBase.h"
#include "graphics/IBitmapControl.h"
#include "graphics/IKnobMultiControl.h"
#include "graphics/win32/IGraphicsWin.h"
#include "tests/win/EditorTestControls.h"

#include <cstdio>

namespace
{
// Scaled by each parameter's maximum below, so every default sits halfway along its range.
constexpr double kDefaultValue = 0.5;
constexpr double kStep = 0.001;
constexpr double kPromptStep = 0.01;
constexpr double kLinearShape = 1.0;
constexpr char kGroup[] = "Editor test";

// Copies the four edges in the order left, top, right, bottom, the same aggregate order used for
// Rect elsewhere.
Rect RectOf(const int32_t (&edges)[4])
{
    return {edges[0], edges[1], edges[2], edges[3]};
}
}

void EditorTestProduct::Build(IEffectBase& plug)
{
    char text[IParameter::kTextSize];
    // Runs over every parameter the plug reports, so a count of zero leaves only the presets and
    // editor to set up.
    for (int i = 0; i < plug.GetParamCount(); ++i)
    {
        std::snprintf(text, sizeof text, "Parameter %02d", i + 1);
        // Only the prompt parameter gets its own maximum and the coarser kPromptStep; every other
        // parameter spans 0 to 1 in steps of kStep.
        const double maximum = i == kPromptParam ? kPromptMaximum : 1.0;
        plug.GetParam(i)->InitContinuous(text, kDefaultValue * maximum, 0.0, maximum,
                                         i == kPromptParam ? kPromptStep : kStep, "", kGroup, kLinearShape);
    }
    // Serialized only after the loop above, so each preset holds the halfway defaults just set.
    StateChunk state;
    plug.SerializeState(state);
    for (int i = 0; i < plug.GetPresetCount(); ++i)
    {
        std::snprintf(text, sizeof text, "Program %03d", i + 1);
        // The same state is passed for every preset, so the presets differ only in their names.
        plug.AddFactoryPreset(text, state);
    }

    // The graphics object is handed to the plug by AttachEditor below, and each control is passed
    // to it with AddControl.
    auto* graphics = new IGraphicsWin(&plug, kWidth, kHeight, kFrameRate);
    BitmapStrip background;
    graphics->LoadBitmapResource(&background, kBackgroundId, "resources/img/GUI_background.png", 1);
    BitmapStrip knob;
    // One strip of kKnobFrames frames is loaded once and shared by both knob controls.
    graphics->LoadBitmapResource(&knob, kKnobId, "resources/img/knobs/volume_knob.png", kKnobFrames);
    auto* firstKnob = new IKnobMultiControl(&plug, kKnobX, kKnobY, kKnobParam, &knob);
    firstKnob->SetTooltip(kKnobTooltip);
    graphics->AddControl(firstKnob);
    graphics->AddControl(new IKnobMultiControl(&plug, kSecondKnobX, kSecondKnobY, kSecondKnobParam, &knob));
    graphics->AddControl(new TextPromptControl(&plug, RectOf(kPromptRect), kPromptParam));
    graphics->AddControl(new MenuPromptControl(&plug, RectOf(kMenuRect), kMenuParam));
    graphics->AddControl(new ProgramNameControl(&plug, RectOf(kNameRect), kNameEntryLength));
    // Inserted after the other controls but placed first in the list, so the background lies under
    // every control added above.
    graphics->InsertFirstControl(new IBitmapControl(&plug, 0, 0, &background));
    plug.AttachEditor(graphics);
    // Mouse-over handling and tooltips are switched on after the editor is attached.
    graphics->SetMouseOverHandling(true);
    graphics->SetTooltipsEnabled(true);
}
