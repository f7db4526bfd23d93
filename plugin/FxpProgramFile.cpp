/*
 * Builds and reads program files made of a big-endian header followed by either an opaque state
 * chunk or a list of float parameter values. ReadFile loads a whole file within size limits, and
 * Parse then checks it. Parse compares the header against the plugin's Identity, copies the name
 * and hands off by format to ParseChunkForm or ParseParameterForm, which fill Content. Compose
 * writes only the chunk form. The offsets below are shared by writing and reading, so moving one
 * changes both.
 */
#include "plugin/FxpProgramFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

namespace
{
constexpr int32_t kFileMagic = 0x43636E4B;    // "CcnK"
constexpr int32_t kChunkFormat = 0x46504368;  // "FPCh"
constexpr int32_t kParamsFormat = 0x4678436B; // "FxCk"
// Written by Compose and required to match exactly by Parse.
constexpr int32_t kFormatVersion = 1;

constexpr int64_t kMagicOffset = 0;
constexpr int64_t kByteSizeOffset = 4;
constexpr int64_t kFormatOffset = 8;
constexpr int64_t kFormatVersionOffset = 12;
constexpr int64_t kPluginIdOffset = 16;
constexpr int64_t kPluginVersionOffset = 20;
constexpr int64_t kParamCountOffset = 24;
constexpr int64_t kNameOffset = 28;
// The chunk form's chunk size, or the parameter form's first value.
constexpr int64_t kBodyOffset = 56;
// The byte size counts everything after its own field.
constexpr int64_t kCountedFrom = kByteSizeOffset + 4;
// Every header field and every stored parameter value takes four bytes.
constexpr int64_t kFieldSize = 4;

// Together these fix the layout: the name runs from 28 to 56, so kNameSize is 28, and the header
// ends after the chunk-size field, so kHeaderSize is 60.
static_assert(kNameOffset + FxpProgramFile::kNameSize == kBodyOffset);
static_assert(kBodyOffset + kFieldSize == FxpProgramFile::kHeaderSize);
static_assert(sizeof(float) == kFieldSize);

// The bytes "tffp" at the start of the binding's program chunk.
constexpr uint8_t kChunkHeaderMagic[] = {'t', 'f', 'f', 'p'};
// When the chunk opens with the magic, the state starts 8 bytes in: the four magic bytes and four
// more.
constexpr int32_t kChunkHeaderSize = 8;

constexpr int32_t kVersionDigits = 100;
constexpr int kVersionByteBits = 8;
constexpr int32_t kVersionByteMask = 0xFF;

// Writes the most significant byte first, so 0x01020304 at offset 4 becomes bytes 01 02 03 04 at 4
// to 7; offset plus 4 must lie within bytes.
void PutBigEndian(std::vector<uint8_t>& bytes, int64_t offset, uint32_t value)
{
    for (int64_t i = 0; i < kFieldSize; ++i)
        bytes[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(value >> (8 * (kFieldSize - 1 - i)));
}

// The inverse of PutBigEndian: it shifts each byte in from the left.
uint32_t GetBigEndian(const std::vector<uint8_t>& bytes, int64_t offset)
{
    uint32_t value = 0;
    for (int64_t i = 0; i < kFieldSize; ++i)
        value = (value << 8) | bytes[static_cast<size_t>(offset + i)];
    return value;
}

// Read as signed, a declared size of 0x80000000 or more comes out negative, and the callers refuse
// it.
int32_t GetField(const std::vector<uint8_t>& bytes, int64_t offset)
{
    return static_cast<int32_t>(GetBigEndian(bytes, offset));
}

// 0x10100 (1.1.0) gives 10100.
int32_t DecimalVersion(int32_t word)
{
    // Major keeps every bit above the lower two bytes; 0x020305 gives (2*100+3)*100+5 = 20305.
    const int32_t major = word >> (2 * kVersionByteBits);
    const int32_t minor = (word >> kVersionByteBits) & kVersionByteMask;
    const int32_t patch = word & kVersionByteMask;
    return (major * kVersionDigits + minor) * kVersionDigits + patch;
}

// Needs the full 60-byte header so that the chunk size at offset 56 can be read.
bool ParseChunkForm(const std::vector<uint8_t>& image, FxpProgramFile::Content& content)
{
    const auto fileSize = static_cast<int64_t>(image.size());
    if (fileSize < FxpProgramFile::kHeaderSize)
        return false;
    const int64_t chunkSize = GetField(image, kBodyOffset);
    // The chunk must be non-empty and lie wholly inside the file; a 100-byte file allows at most
    // 40 bytes of chunk.
    if (chunkSize <= 0 || FxpProgramFile::kHeaderSize + chunkSize > fileSize)
        return false;
    // The state reader sees the declared chunk and nothing after it, so a block that runs past
    // the chunk is refused before anything is applied.
    const uint8_t* chunk = image.data() + FxpProgramFile::kHeaderSize;
    // A false from AppendBytes refuses the file; content.chunk has already been cleared by then.
    content.chunk.Clear();
    if (!content.chunk.AppendBytes(chunk, chunkSize))
        return false;
    // A chunk shorter than the four magic bytes is taken as having no header.
    const bool hasChunkHeader = chunkSize >= static_cast<int64_t>(sizeof kChunkHeaderMagic) &&
                                std::memcmp(chunk, kChunkHeaderMagic, sizeof kChunkHeaderMagic) == 0;
    // Content is already changed when this returns false: a 6-byte chunk that starts with the
    // magic gets stateStart 8 > 6 and is refused.
    content.stateStart = hasChunkHeader ? kChunkHeaderSize : 0;
    content.form = FxpProgramFile::Form::kChunk;
    return content.stateStart <= chunkSize;
}

// Needs paramCount four-byte values from offset 56; 10 parameters need 96 bytes.
bool ParseParameterForm(const std::vector<uint8_t>& image, int32_t paramCount, FxpProgramFile::Content& content)
{
    if (static_cast<int64_t>(image.size()) < kBodyOffset + kFieldSize * paramCount)
        return false;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(paramCount));
    for (int32_t i = 0; i < paramCount; ++i)
    {
        // Each stored word is reinterpreted bit for bit as a float.
        const auto value = std::bit_cast<float>(GetBigEndian(image, kBodyOffset + kFieldSize * i));
        // One NaN or infinity refuses the whole file.
        if (!std::isfinite(value))
            return false;
        values.push_back(std::clamp(static_cast<double>(value), 0.0, 1.0));
    }
    // Values are only replaced once all of them have been read, so a refused file leaves
    // content.values as it was.
    content.values = std::move(values);
    content.form = FxpProgramFile::Form::kParameters;
    return true;
}
}

// The image is zero-filled, so unused name bytes stay zero.
std::vector<uint8_t> FxpProgramFile::Compose(const Identity& identity, const char* name, const StateChunk& chunk)
{
    const int64_t chunkSize = chunk.Size();
    std::vector<uint8_t> image(static_cast<size_t>(kHeaderSize + chunkSize), 0);
    PutBigEndian(image, kMagicOffset, kFileMagic);
    // The size counts from offset 8, giving 52 plus the chunk; a 100-byte chunk gives 152.
    PutBigEndian(image, kByteSizeOffset, static_cast<uint32_t>(kHeaderSize - kCountedFrom + chunkSize));
    PutBigEndian(image, kFormatOffset, kChunkFormat);
    PutBigEndian(image, kFormatVersionOffset, kFormatVersion);
    PutBigEndian(image, kPluginIdOffset, static_cast<uint32_t>(identity.pluginId));
    // The version word is stored in decimal form, as DecimalVersion gives it.
    PutBigEndian(image, kPluginVersionOffset, static_cast<uint32_t>(DecimalVersion(identity.versionWord)));
    PutBigEndian(image, kParamCountOffset, static_cast<uint32_t>(identity.paramCount));
    // At most 27 characters, so the zero-filled field always ends in a terminator.
    if (name)
        std::copy(name, std::find(name, name + kNameSize - 1, '\0'), image.begin() + kNameOffset);
    PutBigEndian(image, kBodyOffset, static_cast<uint32_t>(chunkSize));
    // An empty chunk writes only the header, with a chunk size of 0.
    if (chunkSize > 0)
        std::copy(chunk.Data(), chunk.Data() + chunkSize, image.begin() + kHeaderSize);
    return image;
}

// Measures the file by seeking to its end, refuses sizes outside [kSmallestFile, kLargestFile],
// then reads the whole file; it is true only when every byte arrived, and a short read leaves
// image partly filled.
bool FxpProgramFile::ReadFile(const std::string& path, std::vector<uint8_t>& image)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open() || !in.seekg(0, std::ios::end))
        return false;
    const std::streamoff size = in.tellg();
    if (size < kSmallestFile || size > kLargestFile || !in.seekg(0, std::ios::beg))
        return false;
    image.assign(static_cast<size_t>(size), 0);
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(size));
    return in.gcount() == size;
}

bool FxpProgramFile::Parse(const std::vector<uint8_t>& image, const Identity& identity, Content& content)
{
    const auto fileSize = static_cast<int64_t>(image.size());
    if (fileSize < kSmallestFile)
        return false;
    // The declared byte size is checked only for being non-negative and no larger than the file.
    // Neither the plugin version nor the format is compared here.
    const int64_t byteSize = GetField(image, kByteSizeOffset);
    if (GetField(image, kMagicOffset) != kFileMagic || byteSize < 0 || byteSize > fileSize ||
        GetField(image, kFormatVersionOffset) != kFormatVersion ||
        GetField(image, kPluginIdOffset) != identity.pluginId ||
        GetField(image, kParamCountOffset) != identity.paramCount)
        return false;
    // All 28 name bytes are copied and a terminator is added after them, so content.name needs
    // kNameSize + 1 chars and a name without a zero byte still ends.
    std::copy(image.begin() + kNameOffset, image.begin() + kBodyOffset, content.name);
    content.name[kNameSize] = '\0';
    // An unknown format is refused.
    switch (GetField(image, kFormatOffset))
    {
    case kChunkFormat:
        return ParseChunkForm(image, content);
    case kParamsFormat:
        return ParseParameterForm(image, identity.paramCount, content);
    default:
        return false;
    }
}
