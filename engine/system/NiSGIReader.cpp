/*
 * Turns the bytes of an SGI file into pixel data with the channels interleaved and the top row
 * first. The header is read and checked, then the size the data must at least have is compared
 * with what remains, and only then is the image made. The file keeps each channel as a plane of
 * its own, so the loops go plane by plane and write every uiPixelBytes-th byte of a row. A failure
 * at any point gives null, never a partly filled image.
 */
#include "engine/system/NiSGIReader.h"

#include <windows.h>

NI_REGISTER_IMAGE_READER(NiSGIReader)

namespace {

constexpr unsigned int SGI_MAGIC = 474;
constexpr unsigned int SGI_HEADER_SIZE = 512;

// Where channel c of an image with z channels goes inside a pixel of the chosen layout.
unsigned int SgiChannelByte(unsigned int uiChannels, unsigned int uiChannel)
{
    // Red goes to byte 2 and blue to byte 0, so three and four channels lie in memory as B, G, R(,
    // A). The rows must agree with the layouts that ReadImage picks by the same channel count.
    static const unsigned char s_aaucBytes[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {2, 1, 0, 0}, {2, 1, 0, 3}};
    return s_aaucBytes[uiChannels - 1][uiChannel];
}

// One run-length encoded row of one channel; false when a packet would run past the row, the
// row does not end where it is full, or the file ends first.
bool SgiDecodeRow(NiImageCursor& kIn, unsigned int uiWidth, unsigned int uiPixelBytes, unsigned char* pucOut)
{
    // The low seven bits of a packet are a count, the high bit marks literal bytes. With width 5,
    // 83 a b c 02 v 00 (hex packets) gives a b c v v. The count is checked against the room left
    // before anything is written, so a bad packet cannot reach the next row.
    unsigned int uiDone = 0;
    while (uiDone < uiWidth) {
        unsigned char ucPacket = kIn.ReadU8();
        unsigned int uiCount = ucPacket & 0x7F;
        if (!kIn.IsGood() || uiCount == 0 || uiCount > uiWidth - uiDone)
            return false;
        if (ucPacket & 0x80) {
            const unsigned char* pucLiteral = kIn.Take(uiCount);
            if (!pucLiteral)
                return false;
            for (unsigned int i = 0; i < uiCount; ++i)
                pucOut[(uiDone + i) * uiPixelBytes] = pucLiteral[i];
        } else {
            unsigned char ucValue = kIn.ReadU8();
            if (!kIn.IsGood())
                return false;
            for (unsigned int i = 0; i < uiCount; ++i)
                pucOut[(uiDone + i) * uiPixelBytes] = ucValue;
        }
        uiDone += uiCount;
    }
    // Every row ends with an empty packet.
    return kIn.ReadU8() == 0 && kIn.IsGood();
}

} // namespace

bool NiSGIReader::CanReadExtension(const char* pcExtension) const
{
    return pcExtension && (_stricmp(pcExtension, ".sgi") == 0 || _stricmp(pcExtension, ".rgb") == 0 ||
                           _stricmp(pcExtension, ".rgba") == 0 || _stricmp(pcExtension, ".bw") == 0);
}

NiPixelDataPtr NiSGIReader::ReadImage(const unsigned char* pucData, size_t stSize) const
{
    // The reads are not checked singly; the one IsGood test below covers them all.
    NiImageCursor kIn(pucData, stSize);
    unsigned int uiMagic = kIn.ReadU16BE();
    unsigned int uiStorage = kIn.ReadU8();
    unsigned int uiBytesPerChannel = kIn.ReadU8();
    unsigned int uiDimension = kIn.ReadU16BE();
    unsigned int uiWidth = kIn.ReadU16BE();
    unsigned int uiHeight = kIn.ReadU16BE();
    unsigned int uiChannels = kIn.ReadU16BE();
    // 12 bytes are read so far, so this leads to the colour map field at offset 104.
    kIn.Skip(92); // pixel range, dummy, name
    unsigned int uiColorMap = kIn.ReadU32BE();
    if (!kIn.IsGood() || uiMagic != SGI_MAGIC || uiStorage > 1 || uiBytesPerChannel != 1 || uiColorMap != 0 ||
        uiDimension < 1 || uiDimension > 3 || !kIn.Seek(SGI_HEADER_SIZE))
        return nullptr;
    // Fields that the dimension makes meaningless are replaced before the zero test, so a 0 stored
    // in them does no harm.
    if (uiDimension == 1)
        uiHeight = 1;
    if (uiDimension < 3)
        uiChannels = 1;
    if (uiWidth == 0 || uiHeight == 0 || uiChannels == 0 || uiChannels > 4)
        return nullptr;

    static const NiPixelLayout* const s_apkLayouts[4] = {&NiPixelLayout::L8, &NiPixelLayout::A8L8,
                                                         &NiPixelLayout::R8G8B8, &NiPixelLayout::A8R8G8B8};
    unsigned int uiRows = uiHeight * uiChannels;
    // Verbatim: every byte of every plane; run-length encoded: the two offset tables.
    size_t stLeast = uiStorage ? static_cast<size_t>(uiRows) * 8 : static_cast<size_t>(uiWidth) * uiRows;
    if (stLeast > kIn.GetRemaining())
        return nullptr;

    NiPixelDataPtr spData = NiPixelData::Create(uiWidth, uiHeight, *s_apkLayouts[uiChannels - 1], 1, 1);
    if (!spData)
        return nullptr;
    unsigned char* pucPixels = spData->GetPixels();
    unsigned int uiPixelBytes = uiChannels;
    size_t stRowBytes = static_cast<size_t>(uiWidth) * uiPixelBytes;
    // Not tested for null: the size check above asked for 8 bytes per row, and this takes 4. The
    // second table is not read.
    const unsigned char* pucStarts = uiStorage ? kIn.Take(static_cast<size_t>(uiRows) * 4) : nullptr;
    for (unsigned int c = 0; c < uiChannels; ++c) {
        unsigned int uiByte = SgiChannelByte(uiChannels, c);
        for (unsigned int y = 0; y < uiHeight; ++y) {
            // Rows are stored from the bottom up.
            unsigned char* pucOut = pucPixels + (uiHeight - 1 - y) * stRowBytes + uiByte;
            if (uiStorage) {
                // The table runs through all rows of channel 0, then channel 1, and so on: with
                // height 4, c = 1 and y = 2 use entry 6, at byte 24, and fill image row 1.
                const unsigned char* pucStart = pucStarts + (static_cast<size_t>(c) * uiHeight + y) * 4;
                unsigned int uiStart =
                    static_cast<unsigned int>(pucStart[0]) << 24 | pucStart[1] << 16 | pucStart[2] << 8 | pucStart[3];
                if (!kIn.Seek(uiStart) || !SgiDecodeRow(kIn, uiWidth, uiPixelBytes, pucOut))
                    return nullptr;
            } else {
                // Verbatim planes follow each other without gaps, so the cursor simply moves on.
                const unsigned char* pucRow = kIn.Take(uiWidth);
                if (!pucRow)
                    return nullptr;
                for (unsigned int x = 0; x < uiWidth; ++x)
                    pucOut[x * uiPixelBytes] = pucRow[x];
            }
        }
    }
    return spData;
}
