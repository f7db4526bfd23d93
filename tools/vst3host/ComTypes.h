/*
 * Plain structs lay out the records that cross the binary interface field for field. Static
 * asserts pin each struct's size, and the offsets most exposed to padding, so a layout change
 * stops the build. The result codes differ by platform, while the interface constants are shared.
 */
#pragma once
// The host's own view of the VST3 binary interface, written from the published facts and
// independently of the plug-in's declarations: objects are pointers to a pointer to a table
// of plain functions that take the object first. x64 only (there the platforms' member
// calling conventions are those of plain functions).

#include <cstddef>
#include <cstdint>

// Every asserted size and offset below also depends on 8-byte pointers.
static_assert(sizeof(void*) == 8, "the tables assume the x64 calling conventions");

using ComResult = int32_t;

// Windows hosts get COM's codes; elsewhere the interface uses small numbers.
#if defined(_WIN32)
constexpr ComResult kComOk = 0;
constexpr ComResult kComFalse = 1;
constexpr ComResult kComNoInterface = static_cast<ComResult>(0x80004002u);
constexpr ComResult kComNotImplemented = static_cast<ComResult>(0x80004001u);
#else
constexpr ComResult kComOk = 0;
constexpr ComResult kComFalse = 1;
constexpr ComResult kComNoInterface = -1;
constexpr ComResult kComNotImplemented = 3;
#endif

using Utf16Name = char16_t[128];

struct FactoryInfoRecord
{
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};
// The sizes add up with no padding: 64 + 256 + 128 + 4 = 452.
static_assert(sizeof(FactoryInfoRecord) == 452);

struct ClassInfoRecord
{
    uint8_t cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
};
// The sizes add up: 16 + 4 + 32 + 64 = 116.
static_assert(sizeof(ClassInfoRecord) == 116);

struct ClassInfo2Record
{
    uint8_t cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};
static_assert(sizeof(ClassInfo2Record) == 440);

struct ClassInfoWRecord
{
    uint8_t cid[16];
    int32_t cardinality;
    char category[32];
    char16_t name[64];
    uint32_t classFlags;
    char subCategories[128];
    char16_t vendor[64];
    char16_t version[64];
    char16_t sdkVersion[64];
};
// The char16_t fields double their byte counts: 16 + 4 + 32 + 128 + 4 + 128 + 3·128 = 696.
static_assert(sizeof(ClassInfoWRecord) == 696);

struct BusInfoRecord
{
    int32_t mediaType;
    int32_t direction;
    int32_t channelCount;
    Utf16Name name;
    int32_t busType;
    uint32_t flags;
};
static_assert(sizeof(BusInfoRecord) == 276);

struct ParamInfoRecord
{
    uint32_t id;
    Utf16Name title;
    Utf16Name shortTitle;
    Utf16Name units;
    int32_t stepCount;
    double defaultNormalizedValue;
    int32_t unitId;
    int32_t flags;
};
static_assert(sizeof(ParamInfoRecord) == 792);
// Three 256-byte names after the id end at 772, and stepCount ends at 776, so the double needs no
// padding.
static_assert(offsetof(ParamInfoRecord, defaultNormalizedValue) == 776);

struct UnitInfoRecord
{
    int32_t id;
    int32_t parentUnitId;
    Utf16Name name;
    int32_t programListId;
};
static_assert(sizeof(UnitInfoRecord) == 268);

struct ProgramListRecord
{
    int32_t id;
    Utf16Name name;
    int32_t programCount;
};
static_assert(sizeof(ProgramListRecord) == 264);

struct ProcessSetupRecord
{
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t maxSamplesPerBlock;
    // Three int32 fields end at 12, so 4 bytes of padding put the double at 16, for 24 in all.
    double sampleRate;
};
static_assert(sizeof(ProcessSetupRecord) == 24);

struct BusBuffersRecord
{
    int32_t numChannels;
    // numChannels is followed by 4 bytes of padding, so silenceFlags sits at offset 8.
    uint64_t silenceFlags;
    void** channelBuffers; // float** or double**, by the sample size
};
static_assert(sizeof(BusBuffersRecord) == 24);

struct ProcessContextRecord
{
    uint32_t state;
    // state is padded to 8, so the eight 8-byte fields from sampleRate onward place tempo at 72.
    double sampleRate;
    int64_t projectTimeSamples;
    int64_t systemTime;
    int64_t continuousTimeSamples;
    double projectTimeMusic;
    double barPositionMusic;
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    uint8_t chordBytes[4];
    int32_t smpteOffsetSubframes;
    uint32_t frameRate[2];
    int32_t samplesToNextClock;
};
// The fields end at 108, and the double alignment rounds the struct up to 112.
static_assert(sizeof(ProcessContextRecord) == 112);
static_assert(offsetof(ProcessContextRecord, tempo) == 72);
static_assert(offsetof(ProcessContextRecord, samplesToNextClock) == 104);

struct ProcessDataRecord
{
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t numSamples;
    int32_t numInputs;
    int32_t numOutputs;
    BusBuffersRecord* inputs;
    BusBuffersRecord* outputs;
    void* inputParameterChanges;
    void* outputParameterChanges;
    void* inputEvents;
    void* outputEvents;
    ProcessContextRecord* processContext;
};
static_assert(sizeof(ProcessDataRecord) == 80);
// Five int32 fields end at 20, and 4 bytes of padding put the first pointer at 24.
static_assert(offsetof(ProcessDataRecord, inputs) == 24);
static_assert(offsetof(ProcessDataRecord, processContext) == 72);

// Constants of the interface that this host uses.
constexpr int32_t kAudioMedia = 0;
constexpr int32_t kInputDirection = 0;
constexpr int32_t kOutputDirection = 1;
constexpr int32_t kRealtimeMode = 0;
constexpr int32_t kSample32 = 0;
constexpr int32_t kSample64 = 1;
constexpr int32_t kUnicodeFactory = 16;
constexpr char kEffectCategory[] = "Audio Module Class";
constexpr uint64_t kStereoSpeakers = 3;
constexpr uint32_t kContextTempoValid = 0x400;
constexpr uint32_t kContextTimeSigValid = 0x2000;
