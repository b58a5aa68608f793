/*
 * Turns a DDS file held in memory into an NiPixelData. ReadImage walks the 128-byte header with an
 * NiImageCursor, has DdsLayout translate the pixel format into an NiPixelLayout, and copies the
 * pixels in one block. Volume textures and incomplete cube maps are refused. The sizes that follow
 * from the header are compared with the bytes left before pixel storage is requested. No state is
 * kept between calls.
 */
#include "engine/system/NiDDSReader.h"

#include <windows.h>

#include <cstring>

NI_REGISTER_IMAGE_READER(NiDDSReader)

namespace {

constexpr unsigned int DDS_MAGIC = 0x20534444; // "DDS "
constexpr unsigned int DDS_HEADER_SIZE = 124;
constexpr unsigned int DDS_PIXELFORMAT_SIZE = 32;
constexpr unsigned int DDSD_MIPMAPCOUNT = 0x20000;
constexpr unsigned int DDPF_ALPHAPIXELS = 0x1;
constexpr unsigned int DDPF_ALPHA = 0x2;
constexpr unsigned int DDPF_FOURCC = 0x4;
constexpr unsigned int DDPF_RGB = 0x40;
constexpr unsigned int DDPF_LUMINANCE = 0x20000;
constexpr unsigned int DDPF_BUMPLUMINANCE = 0x40000;
constexpr unsigned int DDPF_BUMPDUDV = 0x80000;
constexpr unsigned int DDSCAPS2_CUBEMAP = 0x200;
// The six face bits, 10 to 15; ReadImage wants them set together.
constexpr unsigned int DDSCAPS2_ALL_FACES = 0xFC00;
constexpr unsigned int DDSCAPS2_VOLUME = 0x200000;

// Packs four characters with the first in the lowest byte, as a little-endian read yields them:
// 'DXT1' becomes 0x31545844. The casts to unsigned char keep a negative char from spreading its
// sign bits, and the last byte becomes unsigned int before it is shifted into the top bits.
constexpr unsigned int DdsFourCC(char a, char b, char c, char d)
{
    return static_cast<unsigned char>(a) | static_cast<unsigned char>(b) << 8 | static_cast<unsigned char>(c) << 16 |
           static_cast<unsigned int>(static_cast<unsigned char>(d)) << 24;
}

// The header's pixel format block after its size field, in file order. The masks are red, green,
// blue and alpha; luminance uses the red slot, bump U and V the red and green ones.
struct DdsPixelFormat
{
    unsigned int m_uiFlags;
    unsigned int m_uiFourCC;
    unsigned int m_uiBits;
    unsigned int m_auiMasks[4];
};

// Chooses the layout by the flags: the four-character code first, then RGB, luminance, alpha and
// bump, so the first matching kind wins when several flags are set.
bool DdsLayout(const DdsPixelFormat& kFormat, NiPixelLayout& kLayout)
{
    // With a code present the bit count and the masks are not looked at. An unlisted code such as
    // DXT2 is refused.
    if (kFormat.m_uiFlags & DDPF_FOURCC) {
        switch (kFormat.m_uiFourCC) {
        case DdsFourCC('D', 'X', 'T', '1'):
            kLayout = NiPixelLayout::DXT1;
            return true;
        case DdsFourCC('D', 'X', 'T', '3'):
            kLayout = NiPixelLayout::DXT3;
            return true;
        case DdsFourCC('D', 'X', 'T', '5'):
            kLayout = NiPixelLayout::DXT5;
            return true;
        // Float formats are stored under their Direct3D format number.
        case 111:
            kLayout = NiPixelLayout::R16F;
            return true;
        case 112:
            kLayout = NiPixelLayout::G16R16F;
            return true;
        case 113:
            kLayout = NiPixelLayout::A16B16G16R16F;
            return true;
        case 114:
            kLayout = NiPixelLayout::R32F;
            return true;
        case 115:
            kLayout = NiPixelLayout::G32R32F;
            return true;
        case 116:
            kLayout = NiPixelLayout::A32B32G32R32F;
            return true;
        default:
            return false;
        }
    }

    unsigned int uiBits = kFormat.m_uiBits;
    if (uiBits != 8 && uiBits != 16 && uiBits != 24 && uiBits != 32)
        return false;
    const unsigned int* puiMasks = kFormat.m_auiMasks;
    // Alpha needs both the flag and a mask. A 32-bit format with mask 0xFF000000 but no
    // DDPF_ALPHAPIXELS becomes FORMAT_RGB, and its alpha mask is passed on as 0.
    bool bAlpha = (kFormat.m_uiFlags & DDPF_ALPHAPIXELS) && puiMasks[3] != 0;
    unsigned int auiMasks[4] = {puiMasks[0], puiMasks[1], puiMasks[2], bAlpha ? puiMasks[3] : 0};
    if (kFormat.m_uiFlags & DDPF_RGB) {
        static const NiPixelLayout::ComponentType s_aeTypes[4] = {NiPixelLayout::COMP_RED, NiPixelLayout::COMP_GREEN,
                                                                  NiPixelLayout::COMP_BLUE, NiPixelLayout::COMP_ALPHA};
        return NiPixelLayout::MakeFromMasks(bAlpha ? NiPixelLayout::FORMAT_RGBA : NiPixelLayout::FORMAT_RGB, uiBits,
                                            s_aeTypes, auiMasks, 4, false, kLayout);
    }
    if (kFormat.m_uiFlags & DDPF_LUMINANCE) {
        static const NiPixelLayout::ComponentType s_aeTypes[2] = {NiPixelLayout::COMP_LUMA, NiPixelLayout::COMP_ALPHA};
        unsigned int auiLumaMasks[2] = {auiMasks[0], auiMasks[3]};
        return NiPixelLayout::MakeFromMasks(bAlpha ? NiPixelLayout::FORMAT_TWO_CHANNEL
                                                   : NiPixelLayout::FORMAT_ONE_CHANNEL,
                                            uiBits, s_aeTypes, auiLumaMasks, 2, false, kLayout);
    }
    if (kFormat.m_uiFlags & DDPF_ALPHA) {
        static const NiPixelLayout::ComponentType s_eType = NiPixelLayout::COMP_ALPHA;
        // The mask comes from the file's own array, since auiMasks[3] is 0 when DDPF_ALPHAPIXELS
        // is not set.
        return NiPixelLayout::MakeFromMasks(NiPixelLayout::FORMAT_ONE_CHANNEL, uiBits, &s_eType, &puiMasks[3], 1, false,
                                            kLayout);
    }
    if (kFormat.m_uiFlags & DDPF_BUMPDUDV) {
        static const NiPixelLayout::ComponentType s_aeTypes[3] = {
            NiPixelLayout::COMP_OFFSET_U, NiPixelLayout::COMP_OFFSET_V, NiPixelLayout::COMP_LUMA};
        bool bLuma = (kFormat.m_uiFlags & DDPF_BUMPLUMINANCE) != 0;
        unsigned int auiBumpMasks[3] = {auiMasks[0], auiMasks[1], bLuma ? auiMasks[2] : 0};
        return NiPixelLayout::MakeFromMasks(bLuma ? NiPixelLayout::FORMAT_BUMPLUMA : NiPixelLayout::FORMAT_BUMP, uiBits,
                                            s_aeTypes, auiBumpMasks, 3, true, kLayout);
    }
    return false;
}

} // namespace

bool NiDDSReader::CanReadExtension(const char* pcExtension) const
{
    // The dot belongs to the extension and case does not matter: .DDS matches, dds does not.
    return pcExtension && _stricmp(pcExtension, ".dds") == 0;
}

NiPixelDataPtr NiDDSReader::ReadImage(const unsigned char* pucData, size_t stSize) const
{
    NiImageCursor kIn(pucData, stSize);
    if (kIn.ReadU32LE() != DDS_MAGIC || kIn.ReadU32LE() != DDS_HEADER_SIZE)
        return nullptr;
    unsigned int uiFlags = kIn.ReadU32LE();
    unsigned int uiHeight = kIn.ReadU32LE();
    unsigned int uiWidth = kIn.ReadU32LE();
    kIn.Skip(8); // pitch or linear size, depth
    unsigned int uiMipCount = kIn.ReadU32LE();
    kIn.Skip(44);
    if (kIn.ReadU32LE() != DDS_PIXELFORMAT_SIZE)
        return nullptr;
    DdsPixelFormat kFormat;
    kFormat.m_uiFlags = kIn.ReadU32LE();
    kFormat.m_uiFourCC = kIn.ReadU32LE();
    kFormat.m_uiBits = kIn.ReadU32LE();
    for (unsigned int& uiMask : kFormat.m_auiMasks)
        uiMask = kIn.ReadU32LE();
    kIn.Skip(4); // caps
    unsigned int uiCaps2 = kIn.ReadU32LE();
    kIn.Skip(12);
    // The reads above are not checked one by one; IsGood answers for the whole header here, before
    // the sizes are used.
    if (!kIn.IsGood() || uiWidth == 0 || uiHeight == 0 || (uiCaps2 & DDSCAPS2_VOLUME))
        return nullptr;

    unsigned int uiFaces = 1;
    if (uiCaps2 & DDSCAPS2_CUBEMAP) {
        if ((uiCaps2 & DDSCAPS2_ALL_FACES) != DDSCAPS2_ALL_FACES)
            return nullptr;
        uiFaces = 6;
    }
    unsigned int uiLevels = (uiFlags & DDSD_MIPMAPCOUNT) && uiMipCount > 0 ? uiMipCount : 1;
    // The count comes from the file, so this limit also bounds the loop below.
    if (uiLevels > NiPixelData::ComputeMipmapLevels(uiWidth, uiHeight))
        return nullptr;
    NiPixelLayout kLayout;
    if (!DdsLayout(kFormat, kLayout))
        return nullptr;

    // The whole chain of every face must be in the file before anything is allocated.
    unsigned long long ullFace = 0;
    unsigned int uiW = uiWidth;
    unsigned int uiH = uiHeight;
    for (unsigned int i = 0; i < uiLevels; ++i) {
        unsigned long long ullLevel = 0;
        if (!NiPixelData::ComputeLevelSize(kLayout, uiW, uiH, ullLevel))
            return nullptr;
        ullFace += ullLevel;
        // A side stops at 1 while the other goes on shrinking: 8x2, 4x1, 2x1, 1x1.
        uiW = uiW > 1 ? uiW / 2 : 1;
        uiH = uiH > 1 ? uiH / 2 : 1;
    }
    // A 64x64 DXT1 face with one level is 16 x 16 blocks of 8 bytes, 2048 in all, so a cube map
    // needs 12288 bytes here. Bytes beyond that are ignored.
    if (ullFace * uiFaces > kIn.GetRemaining())
        return nullptr;

    NiPixelDataPtr spData = NiPixelData::Create(uiWidth, uiHeight, kLayout, uiLevels, uiFaces);
    if (!spData)
        return nullptr;
    // The copy below takes its length from spData, which must therefore equal the length checked
    // against the file.
    if (spData->GetTotalSizeInBytes() != ullFace * uiFaces)
        return nullptr;
    // One copy is enough because the pixel data is expected in the file's order, face by face and
    // largest level first.
    std::memcpy(spData->GetPixels(), kIn.Take(spData->GetTotalSizeInBytes()), spData->GetTotalSizeInBytes());
    return spData;
}
