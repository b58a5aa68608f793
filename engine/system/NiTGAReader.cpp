/*
 * Decodes a Targa image held in memory into pixel data with one of the engine's layouts. ReadImage
 * reads the header in file order through one cursor, then the colour map, then the pixels, so
 * every part has to be consumed even when its content is not wanted. The pixels are unpacked
 * straight into the new image by TgaReadPixels and only then flipped in place, since the file may
 * start from another corner than the top left. Input that is refused at some step answers null.
 */
#include "engine/system/NiTGAReader.h"

#include <windows.h>

#include <cstring>

NI_REGISTER_IMAGE_READER(NiTGAReader)

namespace {

constexpr unsigned char TGA_RIGHT_TO_LEFT = 0x10;
constexpr unsigned char TGA_TOP_DOWN = 0x20;

// Reads the file's pixels, in file order, into the image's level.
bool TgaReadPixels(NiImageCursor& kIn, bool bRle, unsigned int uiPixelBytes, size_t stPixels, unsigned char* pucOut)
{
    // Raw pixels are one block: either all of it is there or the read fails before anything is
    // copied.
    if (!bRle) {
        const unsigned char* pucRaw = kIn.Take(stPixels * uiPixelBytes);
        if (!pucRaw)
            return false;
        std::memcpy(pucOut, pucRaw, stPixels * uiPixelBytes);
        return true;
    }
    size_t stDone = 0;
    while (stDone < stPixels) {
        unsigned char ucHeader = kIn.ReadU8();
        // The low seven bits hold the count less one, so a packet covers 1 to 128 pixels: 0x83
        // gives 3 + 1 = 4.
        size_t stCount = (ucHeader & 0x7F) + 1u;
        // The count is checked against the pixels still wanted before anything is written, so a
        // packet cannot run past the image. Packets may cross from one row to the next.
        if (!kIn.IsGood() || stCount > stPixels - stDone)
            return false;
        unsigned char* pucAt = pucOut + stDone * uiPixelBytes;
        // With the high bit set one pixel follows, repeated for the whole packet; otherwise
        // stCount separate pixels follow.
        if (ucHeader & 0x80) {
            const unsigned char* pucPixel = kIn.Take(uiPixelBytes);
            if (!pucPixel)
                return false;
            for (size_t i = 0; i < stCount; ++i)
                std::memcpy(pucAt + i * uiPixelBytes, pucPixel, uiPixelBytes);
        } else {
            const unsigned char* pucRaw = kIn.Take(stCount * uiPixelBytes);
            if (!pucRaw)
                return false;
            std::memcpy(pucAt, pucRaw, stCount * uiPixelBytes);
        }
        stDone += stCount;
    }
    return true;
}

// The two ranges must not overlap; the callers stop at half the height or width, which keeps them
// apart.
void TgaSwapBytes(unsigned char* pucA, unsigned char* pucB, size_t stBytes)
{
    for (size_t i = 0; i < stBytes; ++i) {
        unsigned char ucSwap = pucA[i];
        pucA[i] = pucB[i];
        pucB[i] = ucSwap;
    }
}

} // namespace

bool NiTGAReader::CanReadExtension(const char* pcExtension) const
{
    // The extension is expected with its dot, in either case; null is answered with false.
    return pcExtension && _stricmp(pcExtension, ".tga") == 0;
}

NiPixelDataPtr NiTGAReader::ReadImage(const unsigned char* pucData, size_t stSize) const
{
    NiImageCursor kIn(pucData, stSize);
    unsigned char ucIdLength = kIn.ReadU8();
    unsigned char ucMapType = kIn.ReadU8();
    unsigned char ucImageType = kIn.ReadU8();
    unsigned int uiMapFirst = kIn.ReadU16LE();
    unsigned int uiMapLength = kIn.ReadU16LE();
    unsigned char ucMapBits = kIn.ReadU8();
    kIn.Skip(4); // origin
    unsigned int uiWidth = kIn.ReadU16LE();
    unsigned int uiHeight = kIn.ReadU16LE();
    unsigned char ucBits = kIn.ReadU8();
    unsigned char ucDescriptor = kIn.ReadU8();
    // The identification text lies between the header and the colour map; its length may be zero.
    kIn.Skip(ucIdLength);
    if (!kIn.IsGood() || uiWidth == 0 || uiHeight == 0 || ucMapType > 1)
        return nullptr;
    // Types 9 to 11 are the run-length encoded forms of 1 to 3, so 10 becomes 10 - 8 = 2. Type 0
    // and types 4 to 8 fail the range test below.
    bool bRle = ucImageType >= 9;
    unsigned int uiBase = bRle ? ucImageType - 8u : ucImageType;
    if (uiBase < 1 || uiBase > 3 || ucImageType > 11)
        return nullptr;

    // The colour map, kept only for colour-mapped images.
    NiPalette::Entry akEntries[NiPalette::MAX_ENTRIES];
    // Entries the file's map does not fill stay opaque black.
    for (NiPalette::Entry& kEntry : akEntries)
        kEntry = {0, 0, 0, 255};
    bool bMapAlpha = ucMapBits == 32;
    if (ucMapType == 1) {
        if (ucMapBits != 15 && ucMapBits != 16 && ucMapBits != 24 && ucMapBits != 32)
            return nullptr;
        // Rounded up to whole bytes: 15 and 16 bits take 2, 24 bits 3 and 32 bits 4.
        unsigned int uiEntryBytes = (ucMapBits + 7u) / 8u;
        // Taken for true-colour and greyscale images too, since the pixels start behind the map.
        const unsigned char* pucMap = kIn.Take(static_cast<size_t>(uiMapLength) * uiEntryBytes);
        if (!pucMap)
            return nullptr;
        // The map goes in from uiMapFirst on; entries that would fall behind the palette's end are
        // dropped.
        for (unsigned int i = 0; i < uiMapLength && uiMapFirst + i < NiPalette::MAX_ENTRIES; ++i) {
            const unsigned char* pucEntry = pucMap + i * uiEntryBytes;
            NiPalette::Entry& kEntry = akEntries[uiMapFirst + i];
            if (uiEntryBytes == 2) {
                unsigned int uiValue = pucEntry[0] | pucEntry[1] << 8;
                unsigned int uiR = (uiValue >> 10) & 0x1F;
                unsigned int uiG = (uiValue >> 5) & 0x1F;
                unsigned int uiB = uiValue & 0x1F;
                // The top bits are repeated below so that five bits span the full range: 31
                // becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
                kEntry = {static_cast<unsigned char>(uiR << 3 | uiR >> 2),
                          static_cast<unsigned char>(uiG << 3 | uiG >> 2),
                          static_cast<unsigned char>(uiB << 3 | uiB >> 2), 255};
            } else {
                // The file stores blue first, the palette entry red first.
                kEntry = {pucEntry[2], pucEntry[1], pucEntry[0],
                          static_cast<unsigned char>(uiEntryBytes == 4 ? pucEntry[3] : 255)};
            }
        }
    }

    NiPixelLayout kLayout;
    switch (uiBase) {
    case 1:
        if (ucMapType != 1 || ucBits != 8 || uiMapLength == 0 || uiMapFirst >= NiPalette::MAX_ENTRIES)
            return nullptr;
        kLayout = bMapAlpha ? NiPixelLayout::PA8 : NiPixelLayout::P8;
        break;
    case 2:
        // The descriptor's low four bits count the alpha bits; a 16-bit pixel with none of them
        // has an unused top bit.
        if (ucBits == 15 || (ucBits == 16 && (ucDescriptor & 0x0F) == 0))
            kLayout = NiPixelLayout::X1R5G5B5;
        else if (ucBits == 16)
            kLayout = NiPixelLayout::A1R5G5B5;
        else if (ucBits == 24)
            kLayout = NiPixelLayout::R8G8B8;
        else if (ucBits == 32)
            kLayout = NiPixelLayout::A8R8G8B8;
        else
            return nullptr;
        break;
    default:
        if (ucBits == 8)
            kLayout = NiPixelLayout::L8;
        else if (ucBits == 16)
            kLayout = NiPixelLayout::A8L8;
        else
            return nullptr;
        break;
    }

    unsigned int uiPixelBytes = (ucBits + 7u) / 8u;
    size_t stPixels = static_cast<size_t>(uiWidth) * uiHeight;
    // Even fully run-length encoded, the pixels need a packet per 128 of them.
    size_t stLeast = bRle ? (stPixels + 127) / 128 * (1 + uiPixelBytes) : stPixels * uiPixelBytes;
    // Checked before the image is made, so a short file with a large size in its header costs no
    // allocation. For 1000 x 1000 pixels of 24 bits, raw data needs 3000000 bytes, encoded data at
    // least 7813 * 4 = 31252.
    if (stLeast > kIn.GetRemaining())
        return nullptr;

    NiPixelDataPtr spData = NiPixelData::Create(uiWidth, uiHeight, kLayout, 1, 1);
    if (!spData)
        return nullptr;
    unsigned char* pucPixels = spData->GetPixels();
    if (!TgaReadPixels(kIn, bRle, uiPixelBytes, stPixels, pucPixels))
        return nullptr;
    if (uiBase == 1) {
        for (size_t i = 0; i < stPixels; ++i) {
            // With a first index of 16 and 32 entries, indices 16 to 47 pass.
            if (pucPixels[i] < uiMapFirst || pucPixels[i] >= uiMapFirst + uiMapLength)
                return nullptr;
        }
        spData->SetPalette(new NiPalette(bMapAlpha, NiPalette::MAX_ENTRIES, akEntries));
    }

    size_t stRow = static_cast<size_t>(uiWidth) * uiPixelBytes;
    // Rows are swapped from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and
    // row 2 stays.
    if (!(ucDescriptor & TGA_TOP_DOWN)) {
        for (unsigned int y = 0; y < uiHeight / 2; ++y)
            TgaSwapBytes(pucPixels + y * stRow, pucPixels + (uiHeight - 1 - y) * stRow, stRow);
    }
    // Whole pixels are swapped, so the bytes within each keep their order.
    if (ucDescriptor & TGA_RIGHT_TO_LEFT) {
        for (unsigned int y = 0; y < uiHeight; ++y) {
            unsigned char* pucRow = pucPixels + y * stRow;
            for (unsigned int x = 0; x < uiWidth / 2; ++x)
                TgaSwapBytes(pucRow + x * uiPixelBytes, pucRow + (uiWidth - 1 - x) * uiPixelBytes, uiPixelBytes);
        }
    }
    return spData;
}
