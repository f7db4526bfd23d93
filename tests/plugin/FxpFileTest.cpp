/*
 * Tests saving and loading the plug-in's program files, whose fields are big-endian. The layout is
 * a 60-byte header (magic, byte count, format tag, version, plug-in tag, a value, parameter count,
 * 28-byte name, chunk size), then an 8-byte block header, then the state bytes. The SavedProgram
 * fixture gives each test a saved image and the state it came from. Tests patch copies of that
 * image, write them back to the same temp file and load them into other instances. Accepted files
 * must reproduce the saved state and name; refused ones must return false and change nothing.
 */
#include "plugin/Zarvotone.h"
#include "tests/dsp_units_files/TempFile.h"
#include "tests/plugin/StateBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace
{
// The chunk form's size is 22332 bytes. The byte count at offset 4 leaves out the first 8 bytes
// (22324), and the chunk size at 56 includes the 8-byte block header (22272).
constexpr size_t kFileSize = 60 + 8 + 22264;
// A file of 4 MiB plus one byte must be refused.
constexpr size_t kFileLimit = 4 * 1024 * 1024;

Bytes FileBytes(const TempFile& file)
{
    const std::string text = file.Read();
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const TempFile& file, const Bytes& bytes)
{
    file.Write(std::string(bytes.begin(), bytes.end()));
}

// Reads four bytes most significant first: 00 00 57 34 gives 22324. at() throws if the field runs
// past the end.
uint32_t GetBigEndian(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | bytes.at(offset + i);
    return value;
}

// Inverse of GetBigEndian: byte i takes the bits from 8*(3-i) up, so 22324 is written as 00 00 57
// 34.
void PutBigEndian(Bytes& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * (3 - i)));
}

// Reads the four characters as a big-endian number, so comparing it with GetBigEndian matches the
// bytes in file order; the terminating null is not read.
uint32_t Tag(const char (&text)[5])
{
    return GetBigEndian(Bytes(text, text + 4), 0);
}

// Sets the plain value first, then reports the change for that index through ParamChanged.
void SetParam(Zarvotone& plugin, int index, double value)
{
    plugin.GetParam(index)->SetPlain(value);
    plugin.ParamChanged(index);
}

// The parameter form: the chunk form's header with one big-endian float per parameter after
// the name.
Bytes ParameterForm(const Bytes& chunkFile, const std::function<float(int)>& value)
{
    // Keeps bytes 0 to 55, the header through the name, and leaves out the chunk size at 56; the
    // parameter count at 24 stays 85.
    Bytes bytes(chunkFile.begin(), chunkFile.begin() + 56);
    PutBigEndian(bytes, 8, Tag("FxCk"));
    // 56 + 4 * 85 = 396 bytes, so the byte count written at offset 4 is 388.
    bytes.resize(56 + 4 * 85);
    PutBigEndian(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    for (int i = 0; i < 85; ++i)
        PutBigEndian(bytes, 56 + 4 * static_cast<size_t>(i), std::bit_cast<uint32_t>(value(i)));
    return bytes;
}

// An instance whose state differs from a new one's, and the file it saves.
class SavedProgram : public testing::Test
{
protected:
    // Two parameters, the name and the last program file differ from a new instance's, so a load
    // that reset the state would show. The save's result is kept in saved for each test to assert.
    SavedProgram()
    {
        SetParam(source, kParamDistortionAmount, 0.6);
        SetParam(source, kParamDistortionType, 0.5);
        source.ModifyCurrentPreset("Saved Program");
        source.Config().SetLastSelectedProgramFile("earlier.wz");
        sourceState = StateBytes(source);
        saved = source.SaveFxpFile(file.Path());
        image = FileBytes(file);
    }

    Zarvotone source{nullptr};
    TempFile file{".fxp"};
    Bytes sourceState;
    bool saved = false;
    Bytes image;
};

TEST_F(SavedProgram, FileHasTheChunkFormLayout)
{
    ASSERT_TRUE(saved);
    ASSERT_EQ(image.size(), kFileSize);
    // Expected header fields: magic, byte count, format tag, version 1, plug-in tag, the value
    // 10100 at 20, 85 parameters, and the chunk size 22272 = 8 + 22264.
    const struct
    {
        size_t offset;
        uint32_t value;
    } fields[] = {{0, Tag("CcnK")},  {4, 22324},  {8, Tag("FPCh")}, {12, 1},
                  {16, Tag("zv10")}, {20, 10100}, {24, 85},         {56, 22272}};
    for (const auto& f : fields)
        EXPECT_EQ(GetBigEndian(image, f.offset), f.value) << f.offset;
    // The name starts at 28: 13 characters, then a null at 41.
    EXPECT_EQ(std::string(image.begin() + 28, image.begin() + 41), "Saved Program");
    EXPECT_EQ(image[41], 0);
    // The block tag sits at 60 and bytes 64 to 67 go unchecked; the state from 68 on must equal
    // the captured state.
    EXPECT_EQ(std::string(image.begin() + 60, image.begin() + 64), "tffp");
    EXPECT_EQ(Difference(Bytes(image.begin() + 68, image.end()), sourceState), "");
    EXPECT_EQ(std::string(source.Config().LastSelectedProgramFile), file.Path());
}

TEST_F(SavedProgram, LongNameIsCutTo27Characters)
{
    // 30 characters; the name field spans bytes 28 to 55, so 27 are kept and byte 55 holds the
    // null.
    source.ModifyCurrentPreset("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    ASSERT_TRUE(source.SaveFxpFile(file.Path()));
    const Bytes bytes = FileBytes(file);
    EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 55), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
    EXPECT_EQ(bytes[55], 0);
}

TEST_F(SavedProgram, AcceptedVariantsLoadTheSavedState)
{
    ASSERT_TRUE(saved);
    // The byte count at 4 may be 0 or the whole size, and trailing bytes are ignored. The state
    // may also follow the chunk size directly, without the block header, when that size is 22264.
    const struct
    {
        const char* name;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"as saved", [](Bytes&) {}},
        {"byte size 0", [](Bytes& b) { PutBigEndian(b, 4, 0); }},
        {"byte size of the whole file", [](Bytes& b) { PutBigEndian(b, 4, static_cast<uint32_t>(b.size())); }},
        {"bytes after the chunk", [](Bytes& b) { b.resize(b.size() + 100, 0xEE); }},
        {"chunk without its header",
         [](Bytes& b) {
             // Removes bytes 60 to 67, so the state starts right after the chunk size.
             b.erase(b.begin() + 60, b.begin() + 68);
             PutBigEndian(b, 56, 22264);
         }},
    };
    for (const auto& c : cases)
    {
        // Each case starts from the unchanged image and loads into a new instance, so cases cannot
        // affect each other.
        Bytes bytes = image;
        c.change(bytes);
        WriteBytes(file, bytes);
        Zarvotone target(nullptr);
        ASSERT_TRUE(target.LoadFxpFile(file.Path())) << c.name;
        EXPECT_EQ(Difference(StateBytes(target), sourceState), "") << c.name;
        EXPECT_STREQ(target.GetPreset(target.GetCurrentPreset())->name, "Saved Program") << c.name;
    }
}

TEST_F(SavedProgram, RefusedFilesChangeNothing)
{
    ASSERT_TRUE(saved);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Each change must be refused. 22273 is one past the 22272 bytes from offset 60 on, and 22271
    // is one short of the block. A changed first state byte must fail, and so must parameter forms
    // that are a byte short or carry NaN or infinity.
    const struct
    {
        const char* name;
        std::function<void(Bytes&)> change;
    } cases[] = {
        {"55 bytes", [](Bytes& b) { b.resize(55); }},
        {"another file magic", [](Bytes& b) { PutBigEndian(b, 0, Tag("CcnQ")); }},
        {"another plug-in", [](Bytes& b) { PutBigEndian(b, 16, Tag("zv11")); }},
        {"84 parameters", [](Bytes& b) { PutBigEndian(b, 24, 84); }},
        {"format version 2", [](Bytes& b) { PutBigEndian(b, 12, 2); }},
        {"another format", [](Bytes& b) { PutBigEndian(b, 8, Tag("FBCh")); }},
        {"byte size beyond the file", [](Bytes& b) { PutBigEndian(b, 4, static_cast<uint32_t>(b.size()) + 1); }},
        {"negative byte size", [](Bytes& b) { PutBigEndian(b, 4, 0xFFFFFFFF); }},
        {"chunk size beyond the file", [](Bytes& b) { PutBigEndian(b, 56, 22273); }},
        {"chunk size near the int limit", [](Bytes& b) { PutBigEndian(b, 56, 0x7FFFFFF0); }},
        {"chunk size 0", [](Bytes& b) { PutBigEndian(b, 56, 0); }},
        {"chunk one byte shorter than its block", [](Bytes& b) { PutBigEndian(b, 56, 22271); }},
        {"damaged block", [](Bytes& b) { b[68] = 0x47; }},
        {"larger than the limit", [](Bytes& b) { b.resize(kFileLimit + 1, 0); }},
        {"parameter form one byte short",
         [](Bytes& b) {
             b = ParameterForm(b, [](int) { return 0.5f; });
             b.pop_back();
         }},
        {"parameter form with NaN",
         [nan](Bytes& b) { b = ParameterForm(b, [nan](int i) { return i == 9 ? nan : 0.5f; }); }},
        {"parameter form with infinity",
         [infinity](Bytes& b) { b = ParameterForm(b, [infinity](int i) { return i == 84 ? -infinity : 0.5f; }); }},
    };
    // One changed instance takes every refused case in turn, and each must leave its state and
    // name as they were before any case.
    Zarvotone target(nullptr);
    SetParam(target, kParamGateLevel, 0.25);
    target.ModifyCurrentPreset("Target");
    target.Config().SetLastSelectedProgramFile("target.wz");
    const Bytes before = StateBytes(target);
    for (const auto& c : cases)
    {
        Bytes bytes = image;
        c.change(bytes);
        WriteBytes(file, bytes);
        EXPECT_FALSE(target.LoadFxpFile(file.Path())) << c.name;
        EXPECT_EQ(Difference(StateBytes(target), before), "") << c.name;
        EXPECT_STREQ(target.GetPreset(target.GetCurrentPreset())->name, "Target") << c.name;
    }
}

TEST_F(SavedProgram, ParameterFormSetsEveryValue)
{
    // Out-of-range values are limited; the band link stays off so both cutoffs keep their own values.
    const auto value = [](int i) {
        // Besides indices 3 and 4, (i % 10) / 8 also overshoots: index 9 gives 1.125, which is
        // clamped to 1.
        return i == 3 ? 1.5f : i == 4 ? -0.5f : i == kParamBandLink ? 0.0f : static_cast<float>(i % 10) / 8.0f;
    };
    WriteBytes(file, ParameterForm(image, value));
    Zarvotone target(nullptr);
    ASSERT_TRUE(target.LoadFxpFile(file.Path()));
    for (int i = 0; i < 85; ++i)
    {
        const IParameter* param = target.GetParam(i);
        // The expected plain value comes from the clamped normalized value; index 4's -0.5 becomes
        // 0.0 before mapping.
        const double expected = param->FromNormalized(std::clamp(static_cast<double>(value(i)), 0.0, 1.0));
        EXPECT_EQ(param->Value(), expected) << i;
        // Only the first kWorkingParamCount indices are also checked in CurrentValues.
        if (i < kWorkingParamCount)
        {
            EXPECT_EQ(target.CurrentValues().Get(i), expected) << i;
        }
    }
    // The name comes from the copied header bytes, and the load records the loaded path as the
    // last program file.
    EXPECT_STREQ(target.GetPreset(target.GetCurrentPreset())->name, "Saved Program");
    EXPECT_EQ(std::string(target.Config().LastSelectedProgramFile), file.Path());
}

TEST(FxpFile, FailedOperationsReportFailure)
{
    TempFile file(".fxp");
    Zarvotone plugin(nullptr);
    plugin.Config().SetLastSelectedProgramFile("kept.wz");
    // A path inside a folder that does not exist; saving there must fail without creating the
    // folder.
    const std::string noFolder = file.Path() + ".missing/program.fxp";
    EXPECT_FALSE(plugin.SaveFxpFile(""));
    EXPECT_FALSE(plugin.SaveFxpFile(noFolder));
    EXPECT_FALSE(std::filesystem::exists(file.Path() + ".missing"));
    EXPECT_FALSE(plugin.LoadFxpFile(""));
    EXPECT_FALSE(plugin.LoadFxpFile(file.Path()));
    // None of the failed calls may change the last selected program file.
    EXPECT_STREQ(plugin.Config().LastSelectedProgramFile, "kept.wz");
}
}
