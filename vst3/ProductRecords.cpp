/*
 * Builds, once each, the factory record and the single class record that the module reports to a
 * host, copying fixed text into the records' fixed-width fields. The class id is put together from
 * an eight-byte prefix and two 32-bit codes.
 */
#include "vst3/ProductRecords.h"

#include "framework/BoundedCopy.h"
#include "vst3/abi/Vst3Constants.h"

#include <cstring>

namespace
{
constexpr char kVendor[] = "Wezmark";
constexpr char kVendorUrl[] = "https://www.wezmark.com";
constexpr char kVendorEmail[] = "support@wezmark.com";

// The class id: eight fixed bytes, then the manufacturer and plug-in codes that the VST2
// build reports as its ids, each written first character first.
constexpr unsigned char kClassIdPrefix[] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F};
constexpr uint32_t kManufacturerCode = 0x577A4D6B; // 'WzMk'
constexpr uint32_t kPluginCode = 0x7A763130;       // 'zv10'

constexpr char kClassName[] = "Zarvotone 1.1";
// The component offers the simple mode.
constexpr uint32_t kSimpleModeSupported = 2;
constexpr char kSubCategories[] = "Fx|Distortion|Filter|EQ|Dynamics";
constexpr char kClassVersion[] = "1.1";
constexpr char kSdkVersion[] = "VST 3.6.9";

// Writes the code's most significant byte first, so 0x11223344 becomes bytes 11 22 33 44, the
// order in which its characters are written.
void PutCode(char* bytes, uint32_t code)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((code >> (8 * (3 - i))) & 0xFFu);
}

Vst3::PFactoryInfo BuildFactoryInfo()
{
    Vst3::PFactoryInfo info{};
    // Each text is limited to its field's size.
    BoundedCopy(info.vendor, kVendor, sizeof info.vendor);
    BoundedCopy(info.url, kVendorUrl, sizeof info.url);
    BoundedCopy(info.email, kVendorEmail, sizeof info.email);
    info.flags = Vst3::kFactoryUnicode;
    return info;
}

Vst3::PClassInfo2 BuildClassInfo()
{
    Vst3::PClassInfo2 info{};
    // Bytes 0 to 7 take the prefix, 8 to 11 the manufacturer code and 12 to 15 the plug-in code,
    // filling the 16-byte id.
    std::memcpy(info.cid, kClassIdPrefix, sizeof kClassIdPrefix);
    PutCode(info.cid + 8, kManufacturerCode);
    PutCode(info.cid + 12, kPluginCode);
    // Hosts may create any number of instances from this class.
    info.cardinality = Vst3::kManyInstances;
    BoundedCopy(info.category, Vst3::kAudioEffectClass, sizeof info.category);
    BoundedCopy(info.name, kClassName, sizeof info.name);
    info.classFlags = kSimpleModeSupported;
    BoundedCopy(info.subCategories, kSubCategories, sizeof info.subCategories);
    BoundedCopy(info.version, kClassVersion, sizeof info.version);
    BoundedCopy(info.sdkVersion, kSdkVersion, sizeof info.sdkVersion);
    return info;
}
}

const Vst3::PFactoryInfo& ProductFactoryInfo()
{
    // Built on the first call and kept; later calls return the same record, and C++ runs this
    // initialisation once even when several threads make the first call.
    static const Vst3::PFactoryInfo info = BuildFactoryInfo();
    return info;
}

const Vst3::PClassInfo2& ProductClassInfo()
{
    static const Vst3::PClassInfo2 info = BuildClassInfo();
    return info;
}
