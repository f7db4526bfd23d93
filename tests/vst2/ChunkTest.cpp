/*
 * Exercises effGetChunk and effSetChunk on the product effect: index 1 is one program's state and
 * index 0 the whole bank. Bytes assembles chunks by hand in little-endian order. A program chunk
 * is an 8-byte header (a magic word, then a version) followed by 85 doubles, 688 bytes in all.
 * Saved chunks must load back byte for byte, and the host's own buffer can be handed back. Damaged
 * chunks are refused with 0 and leave every program untouched. Chunks without the header, or with
 * another version, still load as one state.
 */
#include "framework/vst2/Vst2Constants.h"
#include "tests/vst2/FakeHost.h"
#include "tests/vst2/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The effGetChunk and effSetChunk index selecting bank (0) or program (1).
constexpr VstInt32 kBank = 0;
constexpr VstInt32 kProgram = 1;
constexpr int kParams = 85;

class Bytes
{
public:
    // Appends low byte first, four bytes per value.
    Bytes& Int32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The default version is the one a saved program chunk carries. Version 0 appears in a case
    // that must still load.
    Bytes& Header(uint32_t version = 0x00010000) { return Int32(0x70666674).Int32(version); }
    // Writes each double's 64-bit pattern as two Int32 halves, low half first, so the whole
    // pattern is little-endian.
    Bytes& Doubles(int count, double value)
    {
        for (int i = 0; i < count; ++i)
        {
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            Int32(static_cast<uint32_t>(bits)).Int32(static_cast<uint32_t>(bits >> 32));
        }
        return *this;
    }
    // Raw bytes with no terminator or length prefix.
    Bytes& Text(const std::string& text)
    {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }

    std::vector<uint8_t> data;
};

class Chunks : public testing::Test
{
protected:
    // The returned buffer belongs to the effect, so it is copied at once. A size of zero or less,
    // or a null pointer, gives an empty vector.
    std::vector<uint8_t> GetChunk(VstInt32 index)
    {
        void* data = nullptr;
        const VstIntPtr size = plugin.Dispatch(effGetChunk, index, 0, &data);
        if (size <= 0 || !data)
            return {};
        return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }
    VstIntPtr SetChunk(VstInt32 index, std::vector<uint8_t> bytes)
    {
        // The size travels in `value`. The vector is held by value, so its bytes live through the
        // call.
        return plugin.Dispatch(effSetChunk, index, static_cast<VstIntPtr>(bytes.size()), bytes.data());
    }
    void SetParam(VstInt32 index, float value) { plugin.Effect()->setParameter(plugin.Effect(), index, value); }
    float GetParam(VstInt32 index) { return plugin.Effect()->getParameter(plugin.Effect(), index); }
    std::string ProgramName(VstInt32 index)
    {
        char name[64] = {};
        // Reads a program's name by index without changing the current program.
        plugin.Dispatch(effGetProgramNameIndexed, index, 0, name);
        return name;
    }

    FakeHost host;
    HostedPlugin plugin{HostedPlugin::CreateProduct(&FakeHost::Callback)};
};

TEST_F(Chunks, ProgramChunkRestoresTheParameters)
{
    SetParam(2, 0.3f);
    const auto chunk = GetChunk(kProgram);
    // 8 header bytes plus 85 doubles of 8 bytes each gives 688.
    ASSERT_EQ(chunk.size(), 8u + kParams * 8u);
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 8), Bytes().Header().data);

    // Moving the value away first makes the reload visible as a return to 0.3.
    SetParam(2, 0.9f);
    EXPECT_EQ(SetChunk(kProgram, chunk), 1);
    EXPECT_FLOAT_EQ(GetParam(2), 0.3f);
    EXPECT_EQ(GetChunk(kProgram), chunk);
}

TEST_F(Chunks, BankChunkRestoresNamesStatesAndTheCurrentProgram)
{
    // Program 4 is chosen, renamed and edited before the bank is saved. The later edits must be
    // undone by the load, while program 5 keeps its untouched name: index 5 reads "Program 006".
    plugin.Dispatch(effSetProgram, 0, 4);
    plugin.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Custom"));
    SetParam(7, 0.2f);
    const auto bank = GetChunk(kBank);

    plugin.Dispatch(effSetProgramName, 0, 0, const_cast<char*>("Other"));
    SetParam(7, 0.8f);
    EXPECT_EQ(SetChunk(kBank, bank), 1);
    EXPECT_EQ(ProgramName(4), "Custom");
    EXPECT_EQ(ProgramName(5), "Program 006");
    EXPECT_EQ(plugin.Dispatch(effGetProgram), 4);
    EXPECT_FLOAT_EQ(GetParam(7), 0.2f);
    EXPECT_EQ(GetChunk(kBank), bank);
}

TEST_F(Chunks, HostMayHandBackTheAddressItWasGiven)
{
    for (VstInt32 index : {kProgram, kBank})
    {
        void* data = nullptr;
        const VstIntPtr size = plugin.Dispatch(effGetChunk, index, 0, &data);
        ASSERT_GT(size, 0);
        // The pointer passed back is the effect's own chunk buffer, so loading must work when
        // source and destination storage are the same.
        EXPECT_EQ(plugin.Dispatch(effSetChunk, index, size, data), 1) << index;
    }
}

TEST_F(Chunks, DamagedOrHostileChunksAreRefused)
{
    struct Case
    {
        const char* name;
        VstInt32 index;
        std::vector<uint8_t> bytes;
        VstIntPtr claimedSize; // -1: the true size
        bool nullPointer;
        bool stateKept; // nothing was loaded at all
    };
    constexpr VstIntPtr kTrueSize = -1;
    // A well-formed program chunk. The size cases reuse it so that only the claimed size is wrong.
    const std::vector<uint8_t> full = Bytes().Header().Doubles(kParams, 0.1).data;
    const Case cases[] = {
        {"null data", kProgram, full, kTrueSize, true, true},
        {"negative size", kProgram, full, -8, false, true},
        {"zero size", kProgram, full, 0, false, true},
        {"size beyond 32 bits", kProgram, full, VstIntPtr{1} << 40, false, true},
        {"size just past 32 bits", kProgram, full, VstIntPtr{1} << 31, false, true},
        {"magic alone", kProgram, Bytes().Int32(0x70666674).data, kTrueSize, false, true},
        {"magic and half a version", kProgram, Bytes().Int32(0x70666674).Text("ab").data, kTrueSize, false, true},
        {"bank: magic alone", kBank, Bytes().Int32(0x70666674).data, kTrueSize, false, true},
        {"three values of 85", kProgram, Bytes().Header().Doubles(3, 0.1).data, kTrueSize, false, true},
        {"no header, two values", kProgram, Bytes().Doubles(2, 0.1).data, kTrueSize, false, true},
        {"bank: name longer than the chunk", kBank, Bytes().Header().Int32(0x7FFFFFFF).data, kTrueSize, false, true},
        {"bank: name length -100", kBank, Bytes().Header().Int32(static_cast<uint32_t>(-100)).data, kTrueSize, false,
         true},
        {"bank: state cut short", kBank, Bytes().Header().Int32(1).Text("a").Int32(1).Doubles(10, 0.1).data, kTrueSize,
         false, true},
        {"bank: whole first record, then cut short", kBank,
         Bytes().Header().Int32(1).Text("a\x01").Doubles(kParams, 0.1).Int32(1).Text("b\x01").data, kTrueSize, false,
         true},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a known value and bank. A refused load must leave both exactly as
        // they were.
        SetParam(0, 0.3f);
        const auto bankBefore = GetChunk(kBank);
        std::vector<uint8_t> bytes = c.bytes;
        // The true size unless the case claims another, such as negative, zero or beyond 32 bits.
        const VstIntPtr size = c.claimedSize == kTrueSize ? static_cast<VstIntPtr>(bytes.size()) : c.claimedSize;
        EXPECT_EQ(plugin.Dispatch(effSetChunk, c.index, size, c.nullPointer ? nullptr : bytes.data()), 0) << c.name;
        if (c.stateKept)
        {
            EXPECT_FLOAT_EQ(GetParam(0), 0.3f) << c.name;
            EXPECT_EQ(GetChunk(kBank), bankBefore) << c.name;
        }
    }
}

TEST_F(Chunks, ChunksWithoutHeaderOrWithAnotherVersionLoadOneState)
{
    struct Case
    {
        const char* name;
        VstInt32 index;
        std::vector<uint8_t> bytes;
    };
    // A program chunk of 85 bare doubles (680 bytes) loads as a state. So does a header with
    // another version, even at the bank index.
    const Case cases[] = {
        {"program without header", kProgram, Bytes().Doubles(kParams, 0.125).data},
        {"program with the bank version", kProgram, Bytes().Header().Doubles(kParams, 0.125).data},
        {"bank index with version 0", kBank, Bytes().Header(0).Doubles(kParams, 0.125).data},
    };
    for (const Case& c : cases)
    {
        // 0.9 first, so the load's 0.125 is visible.
        SetParam(0, 0.9f);
        EXPECT_EQ(SetChunk(c.index, c.bytes), 1) << c.name;
        EXPECT_FLOAT_EQ(GetParam(0), 0.125f) << c.name;
    }
}
}
