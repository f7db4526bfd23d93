#pragma once

#include "plugin/BlockStage.h"
#include "plugin/ParamDisplayControls.h"
#include "plugin/ParamIndex.h"
#include "plugin/ParamTextRule.h"

#include <cstdint>
#include <optional>

struct ProcessingUnits;

// How a change of a parameter is heard. A glide moves through every value between the old
// setting and the new one, each of them a sound; a crossfade blends the unit's output with the
// old setting into its output with the new one, for switches, types, modes and slopes whose
// values in between are no sound. A row's setter hands a gliding value to its unit as a target
// to glide to, a crossfaded one as a setting to crossfade to.
enum class ChangeKind
{
    kGlides,
    kCrossfades,
    // A reserved parameter: stored, but no unit hears it.
    kFeedsNothing,
};

// What the editor shows of a parameter beside its own control, once its units took a change.
struct ReadOut
{
    using TextOf = ITextControl* (*)(const ParamDisplayControls& displays);
    using ControlOf = IControl* (*)(const ParamDisplayControls& displays);

    // What follows from the units' state; the distortion page's views only where it is built.
    enum class UnitView
    {
        kNone,
        kDistortionPreviews,
        kDistortionPagePreviews,
        kDistortionPageCurve,
        kShaperPreviews,
        // The limiter level's knob greys out while the limiter is off.
        kLimiterLevelKnob,
    };

    // The read-out that shows the parameter's text.
    TextOf text = nullptr;
    // The control whose tooltip shows "<tooltipPrefix>: <text>".
    ControlOf tooltip = nullptr;
    const char* tooltipPrefix = nullptr;
    // A control drawn from the units' settings.
    ControlOf redraw = nullptr;
    UnitView view = UnitView::kNone;
    // The level meter's holds clear: the output's level moved at once.
    bool resetsMeter = false;
};

// How a program text file writes a parameter's value: as a number, or by the name of the
// choice it stands for.
enum class FileValue
{
    kNumber,
    kCurveName,
    kFilterTypeName,
};

// Hands a parameter's plain value, as their setting, to the units that hear it among those of
// `stages` (StageBit each): a stage taking a change inside a block gives its own bit, a change
// between two runs of the chain kEveryStage.
using UnitSetter = void (*)(ProcessingUnits& units, uint32_t stages, double p);

// Every fact about one working parameter: what hosts and programs see of it, how a change of it
// is heard and by which stage, the setting it gives its units and the text of its value.
struct ParameterDefinition
{
    ParamIndex index;
    const char* name;
    const char* group;
    const char* label;
    // The key under which program text files store it, and its place in a program's key table.
    const char* fileKey;
    int fileOrder;
    FileValue fileValue = FileValue::kNumber;
    // The display name of a program's named record that holds it; null for a plain slot.
    const char* recordName = nullptr;
    // Also the value of a reset program. For a parameter added since the first release, 0.0:
    // the states and files saved before it existed hold 0.0 there, which must sound as before.
    double defaultValue;
    // What a new program holds, where that is not the default.
    std::optional<double> newProgramValue = std::nullopt;
    double minimum;
    double step;
    // What the stages and the setter below make of a change; the row tests check they agree.
    ChangeKind change;
    // The stages that read its glide target (StageBit each); 0 where a change is taken only
    // between two runs of the whole chain: a crossfaded one, and the linked band-split cutoffs,
    // which move their partner with them.
    uint32_t stages = 0;
    // The filters and equalisers glide through their designs, and every new target, the same
    // one included, starts such a glide over. For the other glides a repeated value is no change.
    bool repeatRestartsGlide = false;
    // Null where the block routine reads the value itself.
    UnitSetter apply = nullptr;
    ParamTextRule::Rule text = ParamTextRule::Of(ParamTextRule::Kind::kNumber);
    ReadOut readOut{};
};

// Every parameter runs up to 1 with a linear mapping.
inline constexpr double kParamMaximum = 1.0;
inline constexpr double kParamShape = 1.0;

// The definition of a working parameter (0 to kWorkingParamCount - 1); the reserved ones are
// formatted below.
const ParameterDefinition& GetParameterDefinition(int index);

bool IsWorkingParam(int index);
// What a new program holds for working parameter `index`.
double NewProgramValue(int index);

// For every one of the parameters, the reserved ones included (which feed nothing).
ChangeKind ChangeKindOf(int index);
uint32_t StagesReading(int index);
FileValue FileValueOf(int index);
bool RepeatRestartsGlide(int index);

// Numbered from the first release's reserved parameters, so that each keeps its name and key
// when parameters are added: "Reserved Parameter 00" for index 65 up to "... 19" for index 84.
void FormatReservedParamName(int index, char* out, int size);
// "Reserved_01" for index 65 up to "Reserved_20" for index 84.
void FormatReservedParamKey(int index, char* out, int size);

inline constexpr char kReservedGroup[] = "Reserved Group";
inline constexpr double kReservedDefault = 0.0;
inline constexpr double kReservedMinimum = 0.0;
inline constexpr double kReservedStep = 0.001;
