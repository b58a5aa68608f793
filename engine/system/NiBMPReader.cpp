/*
 * Decodes a bitmap file held in memory into pixel data with tightly packed rows, top row first.
 * ReadImage checks the header, picks a pixel layout from the bit depth and masks, reads the
 * palette for 8-bit images, then copies the rows. The steps share one cursor, so the order of
 * reads matters. Unsupported or inconsistent input gives null.
 */
#include "engine/system/NiBMPReader.h"

#include <windows.h>

#include <climits>
#include <cstring>

NI_REGISTER_IMAGE_READER(NiBMPReader)

namespace {

constexpr unsigned int BMP_FILE_HEADER = 14;
constexpr unsigned int BMP_INFO_HEADER = 40;
constexpr unsigned int BMP_RGB = 0;
constexpr unsigned int BMP_BITFIELDS = 3;

} // namespace

bool NiBMPReader::CanReadExtension(const char* pcExtension) const
{
    return pcExtension && _stricmp(pcExtension, ".bmp") == 0;
}

NiPixelDataPtr NiBMPReader::ReadImage(const unsigned char* pucData, size_t stSize) const
{
    NiImageCursor kIn(pucData, stSize);
    if (kIn.ReadU8() != 'B' || kIn.ReadU8() != 'M')
        return nullptr;
    kIn.Skip(8); // file size, reserved
    unsigned int uiDataOffset = kIn.ReadU32LE();
    unsigned int uiHeaderSize = kIn.ReadU32LE();
    int iWidth = static_cast<int>(kIn.ReadU32LE());
    int iHeight = static_cast<int>(kIn.ReadU32LE());
    unsigned int uiPlanes = kIn.ReadU16LE();
    unsigned int uiBits = kIn.ReadU16LE();
    unsigned int uiCompression = kIn.ReadU32LE();
    kIn.Skip(12); // image size, resolution
    unsigned int uiColorsUsed = kIn.ReadU32LE();
    kIn.Skip(4);
    // A negative height marks a top-down image. INT_MIN is refused because negating it below would
    // overflow an int.
    if (!kIn.IsGood() || uiHeaderSize < BMP_INFO_HEADER || uiPlanes != 1 || iWidth <= 0 || iHeight == 0 ||
        iHeight == INT_MIN)
        return nullptr;
    // The header must fit in the file, and the pixels must start after it (and after the masks
    // that follow the short header).
    const size_t stHeaderEnd = BMP_FILE_HEADER + static_cast<size_t>(uiHeaderSize) +
                               (uiCompression == BMP_BITFIELDS && uiHeaderSize == BMP_INFO_HEADER ? 12 : 0);
    if (stHeaderEnd > stSize || uiDataOffset < stHeaderEnd)
        return nullptr;
    unsigned int uiWidth = static_cast<unsigned int>(iWidth);
    bool bTopDown = iHeight < 0;
    unsigned int uiHeight = static_cast<unsigned int>(bTopDown ? -iHeight : iHeight);

    // Masks sit in the longer headers, or right after the short one.
    unsigned int auiMasks[4] = {0, 0, 0, 0};
    // The cursor now stands at byte 54 (14 + 40), which is where the masks begin in both header
    // forms. The alpha mask is read only if the header is long enough to hold it; otherwise it
    // stays 0 and the layout has no alpha.
    if (uiCompression == BMP_BITFIELDS) {
        for (unsigned int i = 0; i < 3; ++i)
            auiMasks[i] = kIn.ReadU32LE();
        if (uiHeaderSize >= 56)
            auiMasks[3] = kIn.ReadU32LE();
        if (!kIn.IsGood())
            return nullptr;
    }

    NiPixelLayout kLayout;
    if (uiBits == 8 && uiCompression == BMP_RGB) {
        kLayout = NiPixelLayout::P8;
    } else if (uiBits == 24 && uiCompression == BMP_RGB) {
        kLayout = NiPixelLayout::R8G8B8;
    } else if (uiBits == 32 && uiCompression == BMP_RGB) {
        kLayout = NiPixelLayout::X8R8G8B8;
    } else if (uiBits == 16 && uiCompression == BMP_RGB) {
        kLayout = NiPixelLayout::X1R5G5B5;
    } else if ((uiBits == 16 || uiBits == 32) && uiCompression == BMP_BITFIELDS) {
        static const NiPixelLayout::ComponentType s_aeTypes[4] = {NiPixelLayout::COMP_RED, NiPixelLayout::COMP_GREEN,
                                                                  NiPixelLayout::COMP_BLUE, NiPixelLayout::COMP_ALPHA};
        NiPixelLayout::Format eFormat = auiMasks[3] ? NiPixelLayout::FORMAT_RGBA : NiPixelLayout::FORMAT_RGB;
        if (!NiPixelLayout::MakeFromMasks(eFormat, uiBits, s_aeTypes, auiMasks, 4, false, kLayout))
            return nullptr;
    } else {
        return nullptr;
    }

    NiPalette::Entry akEntries[NiPalette::MAX_ENTRIES];
    unsigned int uiEntries = 0;
    if (uiBits == 8) {
        // A count of 0 means the full palette.
        uiEntries = uiColorsUsed ? uiColorsUsed : NiPalette::MAX_ENTRIES;
        // The seek is needed because a header longer than 40 bytes leaves the cursor short of the
        // colour map.
        if (uiEntries > NiPalette::MAX_ENTRIES || !kIn.Seek(BMP_FILE_HEADER + static_cast<size_t>(uiHeaderSize)))
            return nullptr;
        const unsigned char* pucMap = kIn.Take(uiEntries * 4);
        if (!pucMap)
            return nullptr;
        // File entries are blue, green, red and an unused byte, so red comes from offset 2 and
        // alpha is set to 255.
        for (unsigned int i = 0; i < uiEntries; ++i)
            akEntries[i] = {pucMap[4 * i + 2], pucMap[4 * i + 1], pucMap[4 * i], 255};
    }

    unsigned int uiPixelBytes = uiBits / 8;
    unsigned long long ullRowBytes = static_cast<unsigned long long>(uiWidth) * uiPixelBytes;
    // File rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, and (9 + 3)
    // / 4 * 4 gives a stride of 12.
    unsigned long long ullStride = (ullRowBytes + 3) / 4 * 4;
    // Checked before the image is allocated, so a short file claiming a huge size is turned away.
    // The 64-bit product cannot wrap: the stride is below 2^33 and the height below 2^31.
    if (!kIn.Seek(uiDataOffset) || ullStride * uiHeight > kIn.GetRemaining())
        return nullptr;
    const unsigned char* pucRows = kIn.Take(static_cast<size_t>(ullStride * uiHeight));

    NiPixelDataPtr spData = NiPixelData::Create(uiWidth, uiHeight, kLayout, 1, 1);
    if (!spData)
        return nullptr;
    unsigned char* pucPixels = spData->GetPixels();
    size_t stRowBytes = static_cast<size_t>(ullRowBytes);
    for (unsigned int y = 0; y < uiHeight; ++y) {
        // Bottom-up files store the last row first: with a height of 4, file row 0 goes to row 3
        // and file row 3 to row 0.
        unsigned int uiRow = bTopDown ? y : uiHeight - 1 - y;
        std::memcpy(pucPixels + uiRow * stRowBytes, pucRows + y * static_cast<size_t>(ullStride), stRowBytes);
    }
    if (uiBits == 8) {
        size_t stPixels = static_cast<size_t>(uiWidth) * uiHeight;
        for (size_t i = 0; i < stPixels; ++i) {
            // Every index must name a palette entry that was read; with 16 entries, a pixel of 16
            // rejects the image.
            if (pucPixels[i] >= uiEntries)
                return nullptr;
        }
        spData->SetPalette(new NiPalette(false, uiEntries, akEntries));
    }
    return spData;
}
