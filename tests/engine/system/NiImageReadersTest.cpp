/*
 * Builds small DDS, TGA, BMP and SGI files byte by byte in memory, feeds them to the image readers
 * and compares the decoded pixels with values worked out by hand. Each format has a Make function
 * that writes whatever it is told, consistent or not, so a valid file can be broken in one place
 * and must then give null. The later tests reuse one set of valid files for truncation, failing
 * allocations and reading from disk, and then check conversions between pixel layouts, with and
 * without mipmap chains. The count of live memory blocks, the allocation failure switch, the file
 * hook and the fast conversion switch are shared by the whole process, so a test that changes one
 * must put it back before it ends.
 */
#include "engine/system/NiImageReaders.h"

#include "engine/system/NiBMPReader.h"
#include "engine/system/NiDDSReader.h"
#include "engine/system/NiDiskFileAccess.h"
#include "engine/system/NiSGIReader.h"
#include "engine/system/NiTGAReader.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace niimagereaders_test {

using PL = NiPixelLayout;
using Bytes = std::vector<unsigned char>;
using talveri::test::ScratchFolder;

// Writes the low byte first. The casts drop everything above 16 bits, so a caller may pass a wider
// value and only its low half reaches the file.
void Put16LE(Bytes& k, unsigned int v)
{
    k.push_back(static_cast<unsigned char>(v));
    k.push_back(static_cast<unsigned char>(v >> 8));
}
// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void Put32LE(Bytes& k, unsigned int v)
{
    Put16LE(k, v & 0xFFFF);
    Put16LE(k, v >> 16);
}
// The SGI header is the only user of the big-endian pair: 474, which is 0x01DA, becomes 01 DA.
void Put16BE(Bytes& k, unsigned int v)
{
    k.push_back(static_cast<unsigned char>(v >> 8));
    k.push_back(static_cast<unsigned char>(v));
}
void Put32BE(Bytes& k, unsigned int v)
{
    Put16BE(k, v >> 16);
    Put16BE(k, v & 0xFFFF);
}
void Append(Bytes& k, const Bytes& kMore)
{
    k.insert(k.end(), kMore.begin(), kMore.end());
}
// Overwrites four bytes of a finished file in place, without changing its length. The index is not
// checked, so stAt + 4 must not exceed the size of k. The order is little-endian even when the
// file is an SGI one, which changes the value such a file is read as.
void Set32LE(Bytes& k, size_t stAt, unsigned int v)
{
    for (unsigned int i = 0; i < 4; ++i)
        k[stAt + i] = static_cast<unsigned char>(v >> (8 * i));
}

// The name is not opened; its extension picks the reader. The size passed is the exact length of
// the vector, so a reader has nothing but that number to tell it where the file ends.
NiPixelDataPtr Read(const char* pcName, const Bytes& kBytes)
{
    return NiImageReaders::GetInstance()->ReadImageMemory(pcName, kBytes.data(), kBytes.size());
}

// Copies one whole level of one face, so that two images can be compared with a plain vector
// comparison. GetSizeInBytes counts a single face of the level. The pointer must not be null,
// which is why callers assert on the image first.
Bytes PixelBytes(const NiPixelData* pkData, unsigned int uiLevel = 0, unsigned int uiFace = 0)
{
    const unsigned char* puc = pkData->GetPixels(uiLevel, uiFace);
    return Bytes(puc, puc + pkData->GetSizeInBytes(uiLevel));
}

// The image as R, G, B, A bytes, through the converter.
Bytes AsRGBA(NiPixelData* pkData)
{
    // The last argument asks for no mipmap chain, so the result has just the top level. A refused
    // conversion gives an empty vector, which makes the caller's comparison fail instead of
    // dereferencing null.
    NiPixelDataPtr spRGBA = NiImageReaders::GetInstance()->ConvertPixelData(pkData, PL::RGBA32, false);
    return spRGBA ? PixelBytes(spRGBA) : Bytes();
}

// Reads (or converts) again and again, the nth allocation failing, until it succeeds; every
// failed attempt must give null or raise std::bad_alloc and leave no block behind.
void ExpectCleanUnderAllocationFailures(const std::function<NiPixelDataPtr()>& kRun, const char* pcWhat)
{
    // The baseline is taken here and not at the start of the test, so images that the caller still
    // holds are already counted in it.
    int64_t llStart = NiMemoryLiveBlocks();
    for (long n = 0;; ++n) {
        // Stops the loop if kRun never succeeds, since a result that is null for another reason
        // would otherwise be retried for ever. An ASSERT leaves only this function, and that is
        // possible because it returns void.
        ASSERT_LT(n, 200) << pcWhat;
        NiPixelDataPtr spResult;
        // With a larger n on each round, the failure moves one allocation further into the run
        // until it lies beyond the last one and the run completes.
        NiMemorySetFailAfter(n);
        try {
            spResult = kRun();
        } catch (const std::bad_alloc&) {
        }
        // Reached after a normal return and after a caught exception alike, so the failure is
        // disarmed before anything else runs.
        NiMemorySetFailAfter(-1);
        // Success is noted before the result is dropped. The order matters, because an image still
        // held here would show up as extra live blocks in the check below.
        bool bDone = spResult != nullptr;
        spResult = nullptr;
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << pcWhat << " failing allocation " << n;
        if (bDone)
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// DDS

constexpr unsigned int DDPF_ALPHAPIXELS = 0x1;
constexpr unsigned int DDPF_ALPHA = 0x2;
constexpr unsigned int DDPF_FOURCC = 0x4;
constexpr unsigned int DDPF_RGB = 0x40;
constexpr unsigned int DDPF_LUMINANCE = 0x20000;
constexpr unsigned int DDPF_BUMPLUMINANCE = 0x40000;
constexpr unsigned int DDPF_BUMPDUDV = 0x80000;
// The cube map flag 0x200 together with the six face bits 0x400 to 0x8000, whose sum is 0xFC00. A
// file with only some of the face bits is one of the inconsistent cases.
constexpr unsigned int CUBE_ALL = 0x200 | 0xFC00;

// Packs the first character into the lowest byte, so that Put32LE writes the four characters in
// reading order: "DXT1" is 0x31545844 and comes out as 44 58 54 31. The last character is made
// unsigned before the shift by 24, because a large value would not fit in a signed int.
constexpr unsigned int FourCC(const char* pc)
{
    return static_cast<unsigned char>(pc[0]) | static_cast<unsigned char>(pc[1]) << 8 |
           static_cast<unsigned char>(pc[2]) << 16 | static_cast<unsigned int>(static_cast<unsigned char>(pc[3])) << 24;
}

// The part of a DDS header that says how pixels are stored. MakeDds writes these fields one after
// another from offset 80, in the order they are declared here.
struct DdsFormat
{
    unsigned int m_uiFlags;
    unsigned int m_uiFourCC;
    unsigned int m_uiBits;
    // Red, green, blue and alpha. Luminance formats put their luminance in the first mask, and
    // bump formats use the first three for U, V and luminance.
    unsigned int m_auiMasks[4];
};

// Offsets of fields inside a written file, for the inconsistent cases.
constexpr size_t DDS_AT_HEADER_SIZE = 4;
// Offsets count from the start of the file, so they include the four bytes of the magic: 4 for the
// magic, 4 for the header size and 4 for the flags put the height at 12.
constexpr size_t DDS_AT_HEIGHT = 12;
constexpr size_t DDS_AT_WIDTH = 16;
constexpr size_t DDS_AT_MIPS = 28;
// The pixel format follows the eleven reserved words: 32 + 11 * 4 = 76.
constexpr size_t DDS_AT_PF_SIZE = 76;
constexpr size_t DDS_AT_PF_FLAGS = 80;
constexpr size_t DDS_AT_FOURCC = 84;
constexpr size_t DDS_AT_BITS = 88;
// The other masks are reached from this one: red is 4 bytes before it, blue 4 bytes after and
// alpha 8 bytes after.
constexpr size_t DDS_AT_GREEN_MASK = 96;
constexpr size_t DDS_AT_CAPS2 = 112;

// Writes the magic, a header of 124 bytes and then the payload, which therefore starts at offset
// 128. Nothing compares the payload with the sizes or the mip count, so the caller has to supply
// all faces and levels in file order.
Bytes MakeDds(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiMips, unsigned int uiCaps2,
              const DdsFormat& kFormat, const Bytes& kPayload)
{
    Bytes k;
    Put32LE(k, FourCC("DDS "));
    Put32LE(k, 124);
    // The four fixed bits mark caps, height, width and pixel format as present. 0x20000 marks the
    // mip count as present and is set only when there is more than one level, so a case that
    // raises the count later has to set this bit as well.
    Put32LE(k, 0x1 | 0x2 | 0x4 | 0x1000 | (uiMips > 1 ? 0x20000 : 0));
    Put32LE(k, uiHeight);
    Put32LE(k, uiWidth);
    Put32LE(k, 0);
    Put32LE(k, 0);
    Put32LE(k, uiMips);
    for (int i = 0; i < 11; ++i)
        Put32LE(k, 0);
    // The pixel format states its own size: eight words of four bytes, counting this one.
    Put32LE(k, 32);
    Put32LE(k, kFormat.m_uiFlags);
    Put32LE(k, kFormat.m_uiFourCC);
    Put32LE(k, kFormat.m_uiBits);
    for (unsigned int uiMask : kFormat.m_auiMasks)
        Put32LE(k, uiMask);
    // 0x1000 marks a texture. Mipmaps add 0x400008, and a cube map adds the bit 0x8, which stands
    // for a surface made of several parts.
    Put32LE(k, 0x1000 | (uiMips > 1 ? 0x400008 : 0) | (uiCaps2 ? 0x8 : 0));
    Put32LE(k, uiCaps2);
    Put32LE(k, 0);
    Put32LE(k, 0);
    Put32LE(k, 0);
    Append(k, kPayload);
    return k;
}

// For formats named by four characters the bit count and the masks stay 0; the block layout
// follows from the name.
const DdsFormat g_kDxt1 = {DDPF_FOURCC, FourCC("DXT1"), 0, {0, 0, 0, 0}};
const DdsFormat g_kDxt3 = {DDPF_FOURCC, FourCC("DXT3"), 0, {0, 0, 0, 0}};
const DdsFormat g_kDxt5 = {DDPF_FOURCC, FourCC("DXT5"), 0, {0, 0, 0, 0}};
// With blue in the lowest mask and little-endian storage, each pixel lies in the file as the bytes
// B, G, R, A.
const DdsFormat g_kArgb = {DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}};

// Two DXT1 blocks side by side: the left in four-colour mode (red over blue), the right in
// three-colour mode (blue under red) whose fourth index is transparent black. Every row of
// both uses the indices 0, 1, 2, 3 from left to right.
Bytes Dxt1Blocks()
{
    Bytes k;
    // The first colour, red in 5-6-5 bits, is numerically larger than the second, blue. That order
    // is what selects four-colour mode in DXT1.
    Put16LE(k, 0xF800);
    Put16LE(k, 0x001F);
    // One byte holds a row of four pixels, two bits each, the leftmost in the lowest bits. 0xE4 is
    // 11 10 01 00 in binary, which reads as 0, 1, 2, 3 from left to right.
    Put32LE(k, 0xE4E4E4E4);
    // The same two colours swapped: 0x001F is below 0xF800, so this block decodes in three-colour
    // mode and index 3 becomes transparent black.
    Put16LE(k, 0x001F);
    Put16LE(k, 0xF800);
    Put32LE(k, 0xE4E4E4E4);
    return k;
}

struct Rgba
{
    unsigned char r, g, b, a;
};

// What the two blocks above show, pixel by pixel.
Bytes Dxt1Expected()
{
    // Indices 2 and 3 lie at one and two thirds of the way from the first colour to the second: (2
    // * 255 + 0) / 3 = 170 and (255 + 2 * 0) / 3 = 85.
    const Rgba akLeft[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    // Index 2 is the halfway colour, 255 / 2 rounded down to 127. Index 3 has alpha 0, which no
    // other pixel of the two blocks has.
    const Rgba akRight[4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
    Bytes k;
    for (unsigned int y = 0; y < 4; ++y) {
        for (unsigned int x = 0; x < 8; ++x) {
            // The first four columns belong to the left block and the rest to the right one. Rows
            // are all alike because each index byte is the same.
            Rgba c = x < 4 ? akLeft[x] : akRight[x - 4];
            k.insert(k.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return k;
}

// Covers the three block formats in turn. Reading must leave the blocks as they are in the file,
// and only the conversion to RGBA decodes them, so the DXT1 part checks the two steps separately.
TEST(NiDDSReaderTest, DxtBlocksStayCompressedAndDecodeToTheirColours)
{
    Bytes kFile = MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks());
    NiPixelDataPtr spData = Read("blocks.dds", kFile);
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::DXT1);
    EXPECT_EQ(spData->GetWidth(), 8u);
    EXPECT_EQ(spData->GetHeight(), 4u);
    // 8x4 pixels are two blocks of 8 bytes, and these 16 bytes must be the payload unchanged.
    EXPECT_EQ(PixelBytes(spData), Dxt1Blocks());
    EXPECT_EQ(AsRGBA(spData), Dxt1Expected());

    // DXT3: explicit 4-bit alpha (pixel i has alpha i * 17); its colours always use four-colour
    // mode, even with the first colour below the second: indices i % 4 over black and white.
    Bytes kDxt3;
    // Each byte holds two pixels, the earlier one in the low half: i = 0 gives 0x10 and i = 7
    // gives 0xFE. A 4-bit value v spreads to 8 bits as v * 17, so 15 becomes 255.
    for (unsigned int i = 0; i < 8; ++i)
        kDxt3.push_back(static_cast<unsigned char>((2 * i) | (2 * i + 1) << 4));
    // Black is below white here, an order that would mean three-colour mode in a DXT1 block. A
    // decoder that applied that rule would give 127 for index 2 and black for index 3.
    Put16LE(kDxt3, 0x0000);
    Put16LE(kDxt3, 0xFFFF);
    Put32LE(kDxt3, 0xE4E4E4E4);
    spData = Read("alpha.dds", MakeDds(4, 4, 1, 0, g_kDxt3, kDxt3));
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::DXT3);
    Bytes kRGBA = AsRGBA(spData);
    ASSERT_EQ(kRGBA.size(), 64u);
    // Black and white for indices 0 and 1, then a third and two thirds of 255.
    const unsigned char aucGrey[4] = {0, 255, 85, 170};
    for (unsigned int i = 0; i < 16; ++i) {
        EXPECT_EQ(kRGBA[4 * i], aucGrey[i % 4]) << i;
        EXPECT_EQ(kRGBA[4 * i + 3], i * 17) << i;
    }

    // DXT5: interpolated alpha, eight steps when the first end is larger, else six plus 0 and
    // 255. Pixel i uses alpha index i % 8; colours are white.
    Bytes kDxt5;
    // The first block has its ends as 255, 0 and the second as 0, 255, so that one file exercises
    // both alpha modes side by side.
    for (unsigned int uiBlock = 0; uiBlock < 2; ++uiBlock) {
        kDxt5.push_back(uiBlock == 0 ? 255 : 0);
        kDxt5.push_back(uiBlock == 0 ? 0 : 255);
        // Sixteen indices of three bits make 48 bits, more than a 32-bit integer holds. They are
        // gathered from the lowest bit up and then written as six bytes, low byte first.
        uint64_t ullIndices = 0;
        for (unsigned int i = 0; i < 16; ++i)
            ullIndices |= static_cast<uint64_t>(i % 8) << (3 * i);
        for (unsigned int i = 0; i < 6; ++i)
            kDxt5.push_back(static_cast<unsigned char>(ullIndices >> (8 * i)));
        // Both ends are white, so whatever the colour indices say, red must read 255.
        Put16LE(kDxt5, 0xFFFF);
        Put16LE(kDxt5, 0xFFFF);
        Put32LE(kDxt5, 0);
    }
    spData = Read("alpha5.dds", MakeDds(8, 4, 1, 0, g_kDxt5, kDxt5));
    ASSERT_TRUE(spData);
    kRGBA = AsRGBA(spData);
    ASSERT_EQ(kRGBA.size(), 128u);
    // Index i from 2 to 7 is ((8 - i) * 255) / 7 rounded down: 6 * 255 / 7 = 218.57 gives 218, and
    // 255 / 7 = 36.4 gives 36.
    const unsigned char aucEight[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    // Indices 2 to 5 step by 255 / 5 = 51, while 6 and 7 are the fixed values 0 and 255.
    const unsigned char aucSix[8] = {0, 255, 51, 102, 153, 204, 0, 255};
    for (unsigned int y = 0; y < 4; ++y) {
        for (unsigned int x = 0; x < 8; ++x) {
            // The position inside the pixel's own block, reduced to its alpha index. For x = 5, y
            // = 1 it is (4 + 1) % 8 = 5, which in the second block means 204.
            unsigned int i = (y * 4 + x % 4) % 8;
            EXPECT_EQ(kRGBA[(y * 8 + x) * 4 + 3], x < 4 ? aucEight[i] : aucSix[i]) << x << "," << y;
            EXPECT_EQ(kRGBA[(y * 8 + x) * 4], 255);
        }
    }
}

// Face f, level l, byte i of a cube map fixture.
unsigned char CubeByte(unsigned int f, unsigned int l, unsigned int i)
{
    // The factors give neighbouring faces and levels different values at the same byte, so data
    // taken from the wrong place shows. Values may wrap: face 5, level 0, byte 63 is 263 and is
    // stored as 7. Writer and check both call this function, so they agree on that.
    return static_cast<unsigned char>(f * 40 + l * 13 + i);
}

Bytes CubeMapFile()
{
    // DDS keeps a cube map face by face, each face with its whole chain from the largest level
    // down. Here a face takes 64 + 16 + 4 = 84 bytes and the payload 504.
    Bytes kPayload;
    for (unsigned int f = 0; f < 6; ++f) {
        for (unsigned int l = 0, uiSide = 4; l < 3; ++l, uiSide /= 2) {
            for (unsigned int i = 0; i < uiSide * uiSide * 4; ++i)
                kPayload.push_back(CubeByte(f, l, i));
        }
    }
    return MakeDds(4, 4, 3, CUBE_ALL, g_kArgb, kPayload);
}

// Checks that every byte of every face and level ends up where GetPixels looks for it, which
// depends on the reader walking the file in the order CubeMapFile wrote it.
TEST(NiDDSReaderTest, CubeMapWithMipmaps)
{
    NiPixelDataPtr spData = Read("sky.dds", CubeMapFile());
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::A8R8G8B8);
    EXPECT_EQ(spData->GetNumFaces(), 6u);
    ASSERT_EQ(spData->GetNumMipmapLevels(), 3u);
    for (unsigned int f = 0; f < 6; ++f) {
        for (unsigned int l = 0; l < 3; ++l) {
            Bytes kLevel = PixelBytes(spData, l, f);
            // A 4x4 level has 16 pixels and each further level a quarter of that: 16, 4 and 1, at
            // four bytes a pixel.
            ASSERT_EQ(kLevel.size(), (16u >> (2 * l)) * 4) << f << "/" << l;
            for (unsigned int i = 0; i < kLevel.size(); ++i)
                ASSERT_EQ(kLevel[i], CubeByte(f, l, i)) << f << "/" << l << "/" << i;
        }
    }
}

// The masks, flags and bit count of the header must lead to the matching layout, and the pixels
// must pass through untouched.
TEST(NiDDSReaderTest, UncompressedFormatsByTheirMasks)
{
    struct Case
    {
        const char* m_pcWhat;
        DdsFormat m_kFormat;
        const PL* m_pkLayout;
    };
    // The last two rows carry no characters in the four-character field but a plain number, 113 or
    // 114, which stands for the float format that the row names. Bits and masks are 0 there, so
    // the number alone must decide.
    const Case akCases[] = {
        {"X8R8G8B8", {DDPF_RGB, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0}}, &PL::X8R8G8B8},
        {"A8R8G8B8", {DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}, &PL::A8R8G8B8},
        {"A8B8G8R8", {DDPF_RGB | DDPF_ALPHAPIXELS, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}}, &PL::A8B8G8R8},
        {"R8G8B8", {DDPF_RGB, 0, 24, {0xFF0000, 0xFF00, 0xFF, 0}}, &PL::R8G8B8},
        {"R5G6B5", {DDPF_RGB, 0, 16, {0xF800, 0x7E0, 0x1F, 0}}, &PL::R5G6B5},
        {"X1R5G5B5", {DDPF_RGB, 0, 16, {0x7C00, 0x3E0, 0x1F, 0}}, &PL::X1R5G5B5},
        {"A1R5G5B5", {DDPF_RGB | DDPF_ALPHAPIXELS, 0, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}}, &PL::A1R5G5B5},
        {"A4R4G4B4", {DDPF_RGB | DDPF_ALPHAPIXELS, 0, 16, {0xF00, 0xF0, 0xF, 0xF000}}, &PL::A4R4G4B4},
        {"L8", {DDPF_LUMINANCE, 0, 8, {0xFF, 0, 0, 0}}, &PL::L8},
        {"A8L8", {DDPF_LUMINANCE | DDPF_ALPHAPIXELS, 0, 16, {0xFF, 0, 0, 0xFF00}}, &PL::A8L8},
        {"A8", {DDPF_ALPHA, 0, 8, {0, 0, 0, 0xFF}}, &PL::A8},
        {"V8U8", {DDPF_BUMPDUDV, 0, 16, {0xFF, 0xFF00, 0, 0}}, &PL::V8U8},
        {"L6V5U5", {DDPF_BUMPDUDV | DDPF_BUMPLUMINANCE, 0, 16, {0x1F, 0x3E0, 0xFC00, 0}}, &PL::L6V5U5},
        {"X8L8V8U8", {DDPF_BUMPDUDV | DDPF_BUMPLUMINANCE, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0}}, &PL::X8L8V8U8},
        {"A16B16G16R16F", {DDPF_FOURCC, 113, 0, {0, 0, 0, 0}}, &PL::A16B16G16R16F},
        {"R32F", {DDPF_FOURCC, 114, 0, {0, 0, 0, 0}}, &PL::R32F},
    };
    for (const Case& kCase : akCases) {
        // The payload size comes from the expected layout, so a 2x2 image takes 4 bytes for L8 and
        // 32 for A16B16G16R16F. The file holds exactly that many, and a reader that assumed a
        // wider pixel would run out of data.
        unsigned int uiBytes = 2 * 2 * kCase.m_pkLayout->GetBytesPerPixel();
        Bytes kPayload;
        for (unsigned int i = 0; i < uiBytes; ++i)
            kPayload.push_back(static_cast<unsigned char>(i * 7 + 1));
        NiPixelDataPtr spData = Read("f.dds", MakeDds(2, 2, 1, 0, kCase.m_kFormat, kPayload));
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_TRUE(spData->GetPixelLayout() == *kCase.m_pkLayout) << kCase.m_pcWhat;
        EXPECT_EQ(PixelBytes(spData), kPayload) << kCase.m_pcWhat;
    }
}

TEST(NiDDSReaderTest, InconsistentFilesGiveNull)
{
    const Bytes kGood = MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks());
    // Shows that the starting file is accepted. Without this, the cases below could pass because
    // of something wrong in the file they all begin with.
    ASSERT_TRUE(Read("good.dds", kGood));
    struct Case
    {
        const char* m_pcWhat;
        // Edits the bytes of a finished file, so lengths and other fields do not adapt to the
        // change.
        std::function<void(Bytes&)> m_kBreak;
    };
    const Case akCases[] = {
        {"magic", [](Bytes& k) { k[0] = 'X'; }},
        {"header size", [](Bytes& k) { Set32LE(k, DDS_AT_HEADER_SIZE, 123); }},
        {"pixel format size", [](Bytes& k) { Set32LE(k, DDS_AT_PF_SIZE, 0); }},
        {"zero width", [](Bytes& k) { Set32LE(k, DDS_AT_WIDTH, 0); }},
        {"zero height", [](Bytes& k) { Set32LE(k, DDS_AT_HEIGHT, 0); }},
        // 8x4 has a chain of 4 levels; 5 cannot be.
        {"mip count past the chain",
         [](Bytes& k) {
             Set32LE(k, DDS_AT_MIPS, 5);
             // The flags at offset 8 get the values MakeDds would have written for several levels,
             // so the count of 5 is announced properly and is itself the reason to refuse.
             Set32LE(k, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000);
         }},
        // Mip levels that the file does not hold.
        {"mip chain past the end",
         [](Bytes& k) {
             // In DXT1 the levels 8x4, 4x2 and 2x1 take 16, 8 and 8 bytes, because a level never
             // takes less than one block. The file holds 16 of those 32 bytes.
             Set32LE(k, DDS_AT_MIPS, 3);
             Set32LE(k, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000);
         }},
        {"volume", [](Bytes& k) { Set32LE(k, DDS_AT_CAPS2, 0x200000); }},
        {"partial cube map", [](Bytes& k) { Set32LE(k, DDS_AT_CAPS2, 0x200 | 0x400 | 0x800); }},
        // A whole cube map needs six faces of data.
        {"cube map without faces", [](Bytes& k) { Set32LE(k, DDS_AT_CAPS2, CUBE_ALL); }},
        {"premultiplied DXT2", [](Bytes& k) { Set32LE(k, DDS_AT_FOURCC, FourCC("DXT2")); }},
        {"extended header", [](Bytes& k) { Set32LE(k, DDS_AT_FOURCC, FourCC("DX10")); }},
        {"12-bit RGB",
         [](Bytes& k) {
             // The flags must change along with the bit count, because while the four-character
             // flag is set the format is still DXT1.
             Set32LE(k, DDS_AT_PF_FLAGS, DDPF_RGB);
             Set32LE(k, DDS_AT_BITS, 12);
         }},
        {"overlapping masks",
         [](Bytes& k) {
             Set32LE(k, DDS_AT_PF_FLAGS, DDPF_RGB);
             Set32LE(k, DDS_AT_BITS, 16);
             // Red becomes 0xF800 and green 0xFFE0, which share the five bits 11 to 15, so a pixel
             // has no single reading.
             Set32LE(k, DDS_AT_GREEN_MASK - 4, 0xF800);
             Set32LE(k, DDS_AT_GREEN_MASK, 0xFFE0);
         }},
        {"no pixel format", [](Bytes& k) { Set32LE(k, DDS_AT_PF_FLAGS, 0); }},
        // Sizes whose data would need gigabytes, in a file of a few bytes.
        {"huge",
         [](Bytes& k) {
             // 16384 by 16384 blocks of 8 bytes are 2^31 bytes. The reader has to compare that
             // with the bytes it was given and refuse.
             Set32LE(k, DDS_AT_WIDTH, 65536);
             Set32LE(k, DDS_AT_HEIGHT, 65536);
         }},
        {"overflowing",
         [](Bytes& k) {
             // Rounding up to whole blocks as (width + 3) / 4 would wrap in 32 bits: 0xFFFFFFFF +
             // 3 is 2, and the image would seem to have no blocks at all.
             Set32LE(k, DDS_AT_WIDTH, 0xFFFFFFFF);
             Set32LE(k, DDS_AT_HEIGHT, 0xFFFFFFFF);
         }},
        // Sizes whose byte count is 2^64 exactly, which wraps to 0 in 64-bit arithmetic.
        {"wrapping DXT3",
         [](Bytes& k) {
             // Rounded up, each side has 2^30 blocks, and 2^30 * 2^30 * 16 bytes is 2^64. A size
             // that wrapped to 0 would appear to fit in any file.
             Set32LE(k, DDS_AT_FOURCC, FourCC("DXT3"));
             Set32LE(k, DDS_AT_WIDTH, 0xFFFFFFFF);
             Set32LE(k, DDS_AT_HEIGHT, 0xFFFFFFFF);
         }},
        {"wrapping DXT5 cube map",
         [](Bytes& k) {
             // The same size for each of six faces. Six times 2^64 also wraps to 0, so adding up
             // the faces does not bring the size back into view.
             Set32LE(k, DDS_AT_FOURCC, FourCC("DXT5"));
             Set32LE(k, DDS_AT_WIDTH, 0xFFFFFFFF);
             Set32LE(k, DDS_AT_HEIGHT, 0xFFFFFFFF);
             Set32LE(k, DDS_AT_CAPS2, CUBE_ALL);
         }},
        {"wrapping 32-bit",
         [](Bytes& k) {
             // Rewrites the whole pixel format to that of g_kArgb, since the starting file is
             // DXT1. The size is then 2^31 * 2^31 * 4 = 2^64 bytes.
             Set32LE(k, DDS_AT_PF_FLAGS, DDPF_RGB | DDPF_ALPHAPIXELS);
             Set32LE(k, DDS_AT_BITS, 32);
             Set32LE(k, DDS_AT_GREEN_MASK - 4, 0xFF0000);
             Set32LE(k, DDS_AT_GREEN_MASK, 0xFF00);
             Set32LE(k, DDS_AT_GREEN_MASK + 4, 0xFF);
             Set32LE(k, DDS_AT_GREEN_MASK + 8, 0xFF000000);
             Set32LE(k, DDS_AT_WIDTH, 0x80000000);
             Set32LE(k, DDS_AT_HEIGHT, 0x80000000);
         }},
        {"wrapping 128-bit float",
         [](Bytes& k) {
             // Sixteen bytes a pixel, so 2^30 * 2^30 * 16 is again 2^64. The format is given as a
             // number in the four-character field, with the DXT1 flags still in force.
             Set32LE(k, DDS_AT_FOURCC, 116);
             Set32LE(k, DDS_AT_WIDTH, 0x40000000);
             Set32LE(k, DDS_AT_HEIGHT, 0x40000000);
         }},
    };
    int64_t llStart = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        // Each case starts from a fresh copy, so no change carries over into the next one.
        Bytes kBad = kGood;
        kCase.m_kBreak(kBad);
        EXPECT_FALSE(Read("bad.dds", kBad)) << kCase.m_pcWhat;
        // Refusing a file must also release whatever was allocated before the inconsistency was
        // noticed.
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << kCase.m_pcWhat;
    }
}

// ---------------------------------------------------------------------------------------------
// TGA

Bytes MakeTga(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBits,
              unsigned int uiDescriptor, const Bytes& kPixels, unsigned int uiMapFirst = 0,
              unsigned int uiMapLength = 0, unsigned int uiMapBits = 0, const Bytes& kMap = Bytes(),
              const Bytes& kId = Bytes())
{
    // The fixed header takes 18 bytes. After it come the id field, the colour map and the pixels
    // in that order, and the two optional parts may be empty.
    Bytes k;
    k.push_back(static_cast<unsigned char>(kId.size()));
    // The flag for a colour map follows from the map length, so leaving the map arguments out
    // gives a file that declares none, whatever its image type says.
    k.push_back(uiMapLength ? 1 : 0);
    k.push_back(static_cast<unsigned char>(uiType));
    Put16LE(k, uiMapFirst);
    Put16LE(k, uiMapLength);
    k.push_back(static_cast<unsigned char>(uiMapBits));
    Put16LE(k, 0);
    Put16LE(k, 0);
    Put16LE(k, uiWidth);
    Put16LE(k, uiHeight);
    k.push_back(static_cast<unsigned char>(uiBits));
    // Bit 0x20 puts the first stored row at the top and 0x10 makes rows run from right to left;
    // the low four bits count the alpha bits of a pixel.
    k.push_back(static_cast<unsigned char>(uiDescriptor));
    Append(k, kId);
    Append(k, kMap);
    Append(k, kPixels);
    return k;
}

// The twelve pixels of a 4x3 image in the order a file stores them, as B, G, R.
const unsigned char g_aaucTgaSequence[12][3] = {
    {1, 2, 3},    {4, 5, 6},    {7, 8, 9},    {10, 11, 12}, {10, 11, 12}, {10, 11, 12},
    {20, 21, 22}, {30, 31, 32}, {30, 31, 32}, {30, 31, 32}, {30, 31, 32}, {40, 41, 42},
};

Bytes TgaRaw24()
{
    Bytes k;
    for (const auto& aucPixel : g_aaucTgaSequence)
        k.insert(k.end(), aucPixel, aucPixel + 3);
    return k;
}

// Packets over the sequence: raw 3, a run of 3 that crosses from the first stored row into
// the second, raw 1, a run of 4 that crosses into the third row, raw 1.
Bytes TgaRle24()
{
    Bytes k;
    // A raw packet: the count less one with the top bit clear, followed by every pixel. Three
    // pixels have the header 0x02 and nine bytes after it.
    auto kRaw = [&](unsigned int uiFirst, unsigned int uiCount) {
        k.push_back(static_cast<unsigned char>(uiCount - 1));
        for (unsigned int i = uiFirst; i < uiFirst + uiCount; ++i)
            k.insert(k.end(), g_aaucTgaSequence[i], g_aaucTgaSequence[i] + 3);
    };
    // A run: the count less one with the top bit set, followed by a single pixel. uiAt must point
    // to the first of uiCount equal entries of the sequence, or the decoded image would differ
    // from the raw one.
    auto kRun = [&](unsigned int uiAt, unsigned int uiCount) {
        k.push_back(static_cast<unsigned char>(0x80 | (uiCount - 1)));
        k.insert(k.end(), g_aaucTgaSequence[uiAt], g_aaucTgaSequence[uiAt] + 3);
    };
    // The counts add up to 3 + 3 + 1 + 4 + 1 = 12, the whole image. Pixels 3 to 5 and 7 to 10 are
    // the runs that cross a row end, so a decoder has to carry a run over into the next row.
    kRaw(0, 3);
    kRun(3, 3);
    kRaw(6, 1);
    kRun(7, 4);
    kRaw(11, 1);
    return k;
}

// The image's B, G, R bytes, rows from the top, for a file stored from the given origin.
Bytes TgaExpected(bool bTopDown, bool bRightToLeft)
{
    Bytes k;
    for (unsigned int y = 0; y < 3; ++y) {
        for (unsigned int x = 0; x < 4; ++x) {
            // Maps a place in the finished image back to its place in the file. Stored from the
            // bottom right, the top left pixel comes from row 2, column 3, which is entry 11: 40,
            // 41, 42.
            unsigned int uiRow = bTopDown ? y : 2 - y;
            unsigned int uiColumn = bRightToLeft ? 3 - x : x;
            const unsigned char* puc = g_aaucTgaSequence[uiRow * 4 + uiColumn];
            k.insert(k.end(), puc, puc + 3);
        }
    }
    return k;
}

// The raw and the run-length files hold the same stored pixels, so for one origin both must give
// the same image, with its rows from the top and its columns from the left.
TEST(NiTGAReaderTest, TrueColourRawAndRunLengthFromEitherOrigin)
{
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiType;
        unsigned int m_uiDescriptor;
        Bytes m_kPixels;
    };
    const Case akCases[] = {
        {"raw, bottom-left", 2, 0x00, TgaRaw24()},  {"raw, top-left", 2, 0x20, TgaRaw24()},
        {"raw, bottom-right", 2, 0x10, TgaRaw24()}, {"RLE, bottom-left", 10, 0x00, TgaRle24()},
        {"RLE, top-left", 10, 0x20, TgaRle24()},    {"RLE, top-right", 10, 0x30, TgaRle24()},
    };
    for (const Case& kCase : akCases) {
        NiPixelDataPtr spData =
            Read("image.tga", MakeTga(kCase.m_uiType, 4, 3, 24, kCase.m_uiDescriptor, kCase.m_kPixels));
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_TRUE(spData->GetPixelLayout() == PL::R8G8B8) << kCase.m_pcWhat;
        // The expected order is worked out from the same descriptor bits that were written into
        // the file, so the table needs no expected pixels of its own.
        EXPECT_EQ(PixelBytes(spData),
                  TgaExpected((kCase.m_uiDescriptor & 0x20) != 0, (kCase.m_uiDescriptor & 0x10) != 0))
            << kCase.m_pcWhat;
    }
}

// All rows use bit 0x20, a top left origin, so the stored bytes must come back unchanged and only
// the choice of layout varies. The low bits of the descriptor decide whether a 16-bit pixel has
// alpha.
TEST(NiTGAReaderTest, OtherDepthsAndGreyscale)
{
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiType;
        unsigned int m_uiBits;
        unsigned int m_uiDescriptor;
        const PL* m_pkLayout;
    };
    const Case akCases[] = {
        {"32 bits", 2, 32, 0x28, &PL::A8R8G8B8},
        {"16 bits with an alpha bit", 2, 16, 0x21, &PL::A1R5G5B5},
        {"16 bits without", 2, 16, 0x20, &PL::X1R5G5B5},
        {"15 bits", 2, 15, 0x20, &PL::X1R5G5B5},
        {"grey", 3, 8, 0x20, &PL::L8},
        {"grey and alpha", 3, 16, 0x28, &PL::A8L8},
    };
    for (const Case& kCase : akCases) {
        // Rounds up to whole bytes, so a 15-bit pixel is stored in two: (15 + 7) / 8 = 2.
        unsigned int uiBytes = (kCase.m_uiBits + 7) / 8;
        Bytes kPixels;
        for (unsigned int i = 0; i < 6 * uiBytes; ++i)
            kPixels.push_back(static_cast<unsigned char>(i * 11 + 3));
        // The image is 3x2, six pixels, for which kPixels holds exactly enough bytes at this
        // depth.
        NiPixelDataPtr spData =
            Read("d.tga", MakeTga(kCase.m_uiType, 3, 2, kCase.m_uiBits, kCase.m_uiDescriptor, kPixels));
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_TRUE(spData->GetPixelLayout() == *kCase.m_pkLayout) << kCase.m_pcWhat;
        EXPECT_EQ(PixelBytes(spData), kPixels) << kCase.m_pcWhat;
    }

    // Run-length greyscale.
    Bytes kRle = {0x82, 0x50, 0x00, 0x60, 0x81, 0x70};
    NiPixelDataPtr spData = Read("g.tga", MakeTga(11, 3, 2, 8, 0x20, kRle));
    ASSERT_TRUE(spData);
    EXPECT_EQ(PixelBytes(spData), (Bytes{0x50, 0x50, 0x50, 0x60, 0x70, 0x70}));
}

// A colour map of three entries at indices 2 to 4.
Bytes TgaMap24()
{
    // Entries are stored as B, G, R, so index 2 is red 30, green 20, blue 10.
    return {10, 20, 30, 40, 50, 60, 70, 80, 90};
}

TEST(NiTGAReaderTest, ColourMappedImagesKeepTheirPalette)
{
    // The smallest index is 2 because the map is declared to start there. The reader leaves the
    // indices as they are and places the map at entries 2 to 4 of the palette instead.
    Bytes kIndices = {2, 3, 4, 4, 3, 2};
    NiPixelDataPtr spData = Read("map.tga", MakeTga(1, 3, 2, 8, 0x20, kIndices, 2, 3, 24, TgaMap24()));
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::P8);
    EXPECT_EQ(PixelBytes(spData), kIndices);
    NiPalette* pkPalette = spData->GetPalette();
    ASSERT_NE(pkPalette, nullptr);
    // A 24-bit map has no alpha to offer, so the layout is the palettised one without alpha and
    // the entries read as 255.
    EXPECT_FALSE(pkPalette->HasAlpha());
    EXPECT_TRUE((pkPalette->GetEntry(2) == NiPalette::Entry{30, 20, 10, 255}));
    EXPECT_TRUE((pkPalette->GetEntry(4) == NiPalette::Entry{90, 80, 70, 255}));
    EXPECT_EQ(AsRGBA(spData), (Bytes{30, 20, 10, 255, 60, 50, 40, 255, 90, 80, 70, 255,
                                     90, 80, 70, 255, 60, 50, 40, 255, 30, 20, 10, 255}));

    // A 32-bit map carries alpha; run-length encoded indices, stored from the bottom.
    Bytes kMap32 = {1, 2, 3, 100, 4, 5, 6, 200};
    // 0x81, 0 is a run of two pixels of index 0, and 0x01, 1, 0 is a raw packet of two pixels, 1
    // and 0.
    Bytes kRle = {0x81, 0, 0x01, 1, 0};
    spData = Read("map32.tga", MakeTga(9, 2, 2, 8, 0x00, kRle, 0, 2, 32, kMap32));
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::PA8);
    EXPECT_TRUE(spData->GetPalette()->HasAlpha());
    // Stored rows: (0, 0) then (1, 0); the top row of the image is the second stored one.
    EXPECT_EQ(PixelBytes(spData), (Bytes{1, 0, 0, 0}));
    // Index 1 is stored as 4, 5, 6, 200 and reads as red 6, green 5, blue 4 with alpha 200. It
    // appears once, at the top left, after the rows are turned over.
    EXPECT_EQ(AsRGBA(spData), (Bytes{6, 5, 4, 200, 3, 2, 1, 100, 3, 2, 1, 100, 3, 2, 1, 100}));
}

TEST(NiTGAReaderTest, InconsistentFilesGiveNull)
{
    struct Case
    {
        const char* m_pcWhat;
        Bytes m_kFile;
    };
    const Bytes kIndices = {2, 3, 4, 4, 3, 2};
    // With a map that starts at 2 and has 3 entries, the valid indices are 2 to 4, so 1 and 5 lie
    // just outside on either side. The raw packet case supplies all nine bytes its header
    // promises, but the image has room for only two pixels. The last case declares 200 entries,
    // 600 bytes, and holds 9.
    const Case akCases[] = {
        {"no image", MakeTga(0, 4, 3, 24, 0, TgaRaw24())},
        {"unknown type", MakeTga(4, 4, 3, 24, 0, TgaRaw24())},
        {"unknown RLE type", MakeTga(12, 4, 3, 24, 0, TgaRaw24())},
        {"zero width", MakeTga(2, 0, 3, 24, 0, TgaRaw24())},
        {"zero height", MakeTga(2, 4, 0, 24, 0, TgaRaw24())},
        {"12 bits", MakeTga(2, 4, 3, 12, 0, TgaRaw24())},
        {"24-bit grey", MakeTga(3, 4, 3, 24, 0, TgaRaw24())},
        {"colour-mapped without a map", MakeTga(1, 3, 2, 8, 0x20, kIndices)},
        {"map of 8-bit entries", MakeTga(1, 3, 2, 8, 0x20, kIndices, 2, 3, 8, Bytes{1, 2, 3})},
        {"16-bit indices", MakeTga(1, 3, 1, 16, 0x20, kIndices, 2, 3, 24, TgaMap24())},
        {"index below the map", MakeTga(1, 3, 2, 8, 0x20, Bytes{2, 3, 4, 1, 3, 2}, 2, 3, 24, TgaMap24())},
        {"index past the map", MakeTga(1, 3, 2, 8, 0x20, Bytes{2, 3, 5, 4, 3, 2}, 2, 3, 24, TgaMap24())},
        {"map starting past 255", MakeTga(1, 3, 2, 8, 0x20, kIndices, 256, 3, 24, TgaMap24())},
        // A run of 128 pixels in an image of 12.
        {"run past the end", MakeTga(10, 4, 3, 24, 0, Bytes{0xFF, 1, 2, 3, 0xFF, 1, 2, 3})},
        {"raw packet past the end", MakeTga(10, 2, 1, 24, 0, Bytes{0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"huge", MakeTga(2, 65535, 65535, 32, 0, TgaRaw24())},
        {"huge RLE", MakeTga(10, 65535, 65535, 32, 0, TgaRle24())},
        // An id field longer than the file.
        {"id past the end", [] {
             // MakeTga takes the id length from the id it is given, so a length of 200 without an
             // id has to be patched into the finished file. The lambda is called on the spot to
             // give the row its bytes.
             Bytes k = MakeTga(2, 1, 1, 24, 0, Bytes{1, 2, 3});
             k[0] = 200;
             return k;
         }()},
        {"map past the end", MakeTga(1, 3, 2, 8, 0x20, Bytes(), 0, 200, 24, TgaMap24())},
    };
    // Taken after the table is built. Comparing after each case shows which file left a block
    // behind.
    int64_t llStart = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        EXPECT_FALSE(Read("bad.tga", kCase.m_kFile)) << kCase.m_pcWhat;
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << kCase.m_pcWhat;
    }
}

// ---------------------------------------------------------------------------------------------
// BMP

struct BmpSpec
{
    // The defaults describe a valid uncompressed 24-bit image of 3x2, so a test sets only the
    // fields it is about.
    unsigned int m_uiBits = 24;
    int m_iWidth = 3;
    // Negative means that the first row in the file is the top one; positive means that it is the
    // bottom one.
    int m_iHeight = 2;
    unsigned int m_uiCompression = 0;
    unsigned int m_uiHeaderSize = 40;
    // Written as it is and not derived from m_kPalette, so that a header can claim more colours
    // than the file has.
    unsigned int m_uiColorsUsed = 0;
    unsigned int m_uiPlanes = 1;
    // Written straight after the first 40 bytes of the header, whatever header size is declared.
    std::vector<unsigned int> m_kMasks;
    Bytes m_kPalette; // B, G, R, 0 per entry
    Bytes m_kRows;    // unpadded rows in file order
    // Added to the pixel offset in the file header while the pixels themselves stay in place,
    // which lets a case point the reader to the wrong spot.
    int m_iOffsetAdjust = 0;
};

Bytes MakeBmp(const BmpSpec& kSpec)
{
    // A negative width counts as 0, so such a file has no pixel bytes but still carries the
    // negative number in its header. Three pixels of 24 bits make 9 bytes.
    unsigned int uiRowBytes = static_cast<unsigned int>(kSpec.m_iWidth > 0 ? kSpec.m_iWidth : 0) * kSpec.m_uiBits / 8;
    // Rows are padded to a multiple of four bytes, so 9 becomes 12 and 3 becomes 4.
    unsigned int uiStride = (uiRowBytes + 3) / 4 * 4;
    // The smallest int has no positive counterpart to negate to, so that height never passes
    // through here; its case patches the finished bytes instead.
    unsigned int uiRows = static_cast<unsigned int>(kSpec.m_iHeight < 0 ? -kSpec.m_iHeight : kSpec.m_iHeight);
    Bytes kInfo;
    Put32LE(kInfo, kSpec.m_uiHeaderSize);
    Put32LE(kInfo, static_cast<unsigned int>(kSpec.m_iWidth));
    Put32LE(kInfo, static_cast<unsigned int>(kSpec.m_iHeight));
    Put16LE(kInfo, kSpec.m_uiPlanes);
    Put16LE(kInfo, kSpec.m_uiBits);
    Put32LE(kInfo, kSpec.m_uiCompression);
    // The image size and the two resolutions stay 0. With the two colour counts that follow, the
    // header reaches its 40 bytes.
    for (int i = 0; i < 3; ++i)
        Put32LE(kInfo, 0);
    Put32LE(kInfo, kSpec.m_uiColorsUsed);
    Put32LE(kInfo, 0);
    for (unsigned int uiMask : kSpec.m_kMasks)
        Put32LE(kInfo, uiMask);
    // Fills up a longer header, so 108 bytes hold 40 of fields, 16 of masks and 52 zeros. With a
    // header size of 40 the masks already exceed it and nothing is added: they then lie between
    // the header and the palette.
    while (kInfo.size() < kSpec.m_uiHeaderSize)
        kInfo.push_back(0);
    Bytes kPixels;
    for (unsigned int y = 0; y < uiRows; ++y) {
        // Rows shorter than the image needs are completed with zeros, so the pixel data always has
        // its full length and a case may change the bit depth without supplying new rows.
        size_t stAt = static_cast<size_t>(y) * uiRowBytes;
        for (unsigned int i = 0; i < uiRowBytes; ++i)
            kPixels.push_back(stAt + i < kSpec.m_kRows.size() ? kSpec.m_kRows[stAt + i] : 0);
        // The padding is not zero, so a reader that took it for pixels would give a wrong image
        // rather than one that happens to match.
        for (unsigned int i = uiRowBytes; i < uiStride; ++i)
            kPixels.push_back(0xEE);
    }
    // The file header takes 14 bytes. For Bmp8 the pixels start at 14 + 40 + 16 = 70.
    unsigned int uiOffset =
        static_cast<unsigned int>(14 + kInfo.size() + kSpec.m_kPalette.size() + kSpec.m_iOffsetAdjust);
    Bytes k = {'B', 'M'};
    Put32LE(k, static_cast<unsigned int>(14 + kInfo.size() + kSpec.m_kPalette.size() + kPixels.size()));
    Put32LE(k, 0);
    Put32LE(k, uiOffset);
    Append(k, kInfo);
    Append(k, kSpec.m_kPalette);
    Append(k, kPixels);
    return k;
}

BmpSpec Bmp8()
{
    BmpSpec k;
    k.m_uiBits = 8;
    k.m_uiColorsUsed = 4;
    // Entries are stored blue first: entry 3 is 70, 80, 90 and converts to red 90, green 80, blue
    // 70. The fourth byte is unused and must not make the colour transparent.
    k.m_kPalette = {0, 0, 0, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    k.m_kRows = {0, 1, 2, 3, 2, 1}; // bottom row first
    return k;
}

TEST(NiBMPReaderTest, BitDepthsAndBothRowOrders)
{
    // 8-bit, bottom-up: the file's first row is the image's last.
    NiPixelDataPtr spData = Read("p.bmp", MakeBmp(Bmp8()));
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout() == PL::P8);
    // The file holds 0, 1, 2 and then 3, 2, 1, and the image has the two rows exchanged.
    EXPECT_EQ(PixelBytes(spData), (Bytes{3, 2, 1, 0, 1, 2}));
    ASSERT_NE(spData->GetPalette(), nullptr);
    EXPECT_EQ(spData->GetPalette()->GetNumEntries(), 4u);
    EXPECT_EQ(AsRGBA(spData), (Bytes{90, 80, 70, 255, 60, 50, 40, 255, 30, 20, 10, 255,
                                     0,  0,  0,  255, 30, 20, 10, 255, 60, 50, 40, 255}));

    // Top-down (negative height) keeps the file's order.
    BmpSpec kTopDown = Bmp8();
    kTopDown.m_iHeight = -2;
    spData = Read("p.bmp", MakeBmp(kTopDown));
    ASSERT_TRUE(spData);
    EXPECT_EQ(PixelBytes(spData), (Bytes{0, 1, 2, 3, 2, 1}));

    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiBits;
        unsigned int m_uiCompression;
        unsigned int m_uiHeaderSize;
        std::vector<unsigned int> m_kMasks;
        const PL* m_pkLayout;
    };
    // Without masks 16 bits mean 5-5-5 and 32 bits have an unused byte. Compression 3 says that
    // masks decide, which is how 5-6-5 and a real alpha channel become possible.
    const Case akCases[] = {
        // Rows of 9 bytes padded to 12.
        {"24 bits", 24, 0, 40, {}, &PL::R8G8B8},
        {"32 bits", 32, 0, 40, {}, &PL::X8R8G8B8},
        {"16 bits", 16, 0, 40, {}, &PL::X1R5G5B5},
        // Masks right after the short header.
        {"16-bit masks", 16, 3, 40, {0xF800, 0x7E0, 0x1F}, &PL::R5G6B5},
        // Masks inside a longer header, alpha included.
        {"32-bit masks with alpha", 32, 3, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, &PL::A8R8G8B8},
    };
    for (const Case& kCase : akCases) {
        BmpSpec kSpec;
        kSpec.m_uiBits = kCase.m_uiBits;
        kSpec.m_uiCompression = kCase.m_uiCompression;
        kSpec.m_uiHeaderSize = kCase.m_uiHeaderSize;
        // After the short header, or inside a longer one right after its first 40 bytes.
        kSpec.m_kMasks = kCase.m_kMasks;
        // The length of one row without padding, because m_kRows holds unpadded rows: 9 bytes at
        // 24 bits, 6 at 16 and 12 at 32.
        unsigned int uiRow = 3 * kCase.m_uiBits / 8;
        for (unsigned int i = 0; i < 2 * uiRow; ++i)
            kSpec.m_kRows.push_back(static_cast<unsigned char>(i * 9 + 5));
        spData = Read("c.bmp", MakeBmp(kSpec));
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_TRUE(spData->GetPixelLayout() == *kCase.m_pkLayout) << kCase.m_pcWhat;
        // These files are stored bottom up, so the expected image is the second file row followed
        // by the first, with the padding bytes gone.
        Bytes kExpected(kSpec.m_kRows.begin() + uiRow, kSpec.m_kRows.end());
        kExpected.insert(kExpected.end(), kSpec.m_kRows.begin(), kSpec.m_kRows.begin() + uiRow);
        EXPECT_EQ(PixelBytes(spData), kExpected) << kCase.m_pcWhat;
    }
}

// A case may change the description before the file is written, or the bytes afterwards when
// MakeBmp could not produce them; the unused step is a null function. The patched offsets are 10
// for the start of the pixels, 14 for the header size, 18 for the width and 22 for the height.
TEST(NiBMPReaderTest, InconsistentFilesGiveNull)
{
    struct Case
    {
        const char* m_pcWhat;
        std::function<void(BmpSpec&)> m_kBreak;
        std::function<void(Bytes&)> m_kBreakBytes;
    };
    const Case akCases[] = {
        {"magic", nullptr, [](Bytes& k) { k[1] = 'A'; }},
        {"core header", [](BmpSpec& k) { k.m_uiHeaderSize = 12; }, nullptr},
        {"two planes", [](BmpSpec& k) { k.m_uiPlanes = 2; }, nullptr},
        {"4 bits", [](BmpSpec& k) { k.m_uiBits = 4; }, nullptr},
        {"RLE8", [](BmpSpec& k) { k.m_uiCompression = 1; }, nullptr},
        {"zero width", [](BmpSpec& k) { k.m_iWidth = 0; }, nullptr},
        {"negative width", [](BmpSpec& k) { k.m_iWidth = -3; }, nullptr},
        {"zero height", [](BmpSpec& k) { k.m_iHeight = 0; }, nullptr},
        {"height INT_MIN", nullptr, [](Bytes& k) { Set32LE(k, 22, 0x80000000u); }},
        {"pixels past the end", [](BmpSpec& k) { k.m_iOffsetAdjust = 4; }, nullptr},
        {"offset far past the end", [](BmpSpec& k) { k.m_iOffsetAdjust = 0x7FFFFF; }, nullptr},
        {"index past the palette", [](BmpSpec& k) { k.m_kRows[4] = 4; }, nullptr},
        {"257 colours", [](BmpSpec& k) { k.m_uiColorsUsed = 257; }, nullptr},
        // A palette that runs into the pixels and past the end of the file.
        {"palette past the end", [](BmpSpec& k) { k.m_uiColorsUsed = 200; }, nullptr},
        {"overlapping masks",
         [](BmpSpec& k) {
             // Switching to masks also means removing the palette that Bmp8 brings, so that the
             // overlap of red 0xF800 and green 0xFFE0 is the only thing wrong.
             k.m_uiBits = 16;
             k.m_uiCompression = 3;
             k.m_kPalette.clear();
             k.m_uiColorsUsed = 0;
             k.m_kMasks = {0xF800, 0xFFE0, 0x1F};
         },
         nullptr},
        {"masks on 24 bits",
         [](BmpSpec& k) {
             // These masks describe ordinary 24-bit pixels, so it is the combination of mask
             // compression with this depth that has to be refused.
             k.m_uiBits = 24;
             k.m_uiCompression = 3;
             k.m_kPalette.clear();
             k.m_uiColorsUsed = 0;
             k.m_kMasks = {0xFF0000, 0xFF00, 0xFF};
         },
         nullptr},
        {"huge", nullptr, [](Bytes& k) { Set32LE(k, 18, 0x7FFFFFFF); }},
        // Pixels said to start at 0, inside the file header, of a 24-bit image that has no palette.
        {"pixels inside the header",
         [](BmpSpec& k) {
             // Bmp8 has only six bytes of rows, while a 24-bit image of 3x2 needs 18; MakeBmp
             // supplies the rest as zeros, so the file is long enough and only the offset is
             // wrong.
             k.m_uiBits = 24;
             k.m_kPalette.clear();
             k.m_uiColorsUsed = 0;
         },
         [](Bytes& k) { Set32LE(k, 10, 0); }},
        {"header larger than the file",
         [](BmpSpec& k) {
             // Adding a declared size of 0xFFFFFFFF to the 14 bytes before it wraps in 32 bits to
             // 13, which would look like a position inside the file.
             k.m_uiBits = 24;
             k.m_kPalette.clear();
             k.m_uiColorsUsed = 0;
         },
         [](Bytes& k) { Set32LE(k, 14, 0xFFFFFFFF); }},
    };
    int64_t llStart = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        // Built anew for every case from the 8-bit file, which BitDepthsAndBothRowOrders shows to
        // be readable.
        BmpSpec kSpec = Bmp8();
        if (kCase.m_kBreak)
            kCase.m_kBreak(kSpec);
        Bytes kFile = MakeBmp(kSpec);
        if (kCase.m_kBreakBytes)
            kCase.m_kBreakBytes(kFile);
        EXPECT_FALSE(Read("bad.bmp", kFile)) << kCase.m_pcWhat;
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << kCase.m_pcWhat;
    }
}

// ---------------------------------------------------------------------------------------------
// SGI

struct SgiSpec
{
    // 0 stores the channels verbatim and 1 run-length encodes them. MakeSgi treats any other value
    // as run-length too, while the header carries the number given.
    unsigned int m_uiStorage = 0;
    unsigned int m_uiBytesPerChannel = 1;
    // Three dimensions use all channels, two only the first, and one just a single row of a single
    // channel.
    unsigned int m_uiDimension = 3;
    unsigned int m_uiWidth = 4;
    unsigned int m_uiHeight = 2;
    unsigned int m_uiChannels = 3;
    unsigned int m_uiColorMap = 0;
    unsigned int m_uiMagic = 474;
};

// Channel c of row y (counted from the bottom) at column x of the fixtures: runs of equal
// values so that run-length encoding has something to do.
unsigned char SgiValue(unsigned int c, unsigned int y, unsigned int x)
{
    // Columns 0 and 1 are equal and the later ones differ, so row 0 of channel 0 is 0, 0, 2, 3: a
    // run followed by literals. The largest value the readable files use is 150 + 20 + 3 = 173, so
    // nothing wraps and each channel and row keeps its own values.
    return static_cast<unsigned char>(c * 50 + y * 20 + (x < 2 ? 0 : x));
}

// One row run-length encoded: repeats for runs of two or more, literals otherwise, a zero end.
Bytes SgiEncodeRow(const Bytes& kRow)
{
    // For the row 0, 0, 2, 3 the result is 02 00 82 02 03 00: repeat 0 twice, two literals 2 and
    // 3, end.
    Bytes k;
    size_t i = 0;
    while (i < kRow.size()) {
        // A count has seven bits and 0 is taken by the end mark, so a packet covers at most 127
        // values and a longer run is split.
        size_t stRun = 1;
        while (i + stRun < kRow.size() && kRow[i + stRun] == kRow[i] && stRun < 127)
            ++stRun;
        if (stRun >= 2) {
            k.push_back(static_cast<unsigned char>(stRun));
            k.push_back(kRow[i]);
            i += stRun;
            continue;
        }
        size_t stLiteral = 1;
        // Literals go on until the next value starts a pair of equal ones, which the outer loop
        // can then write as a repeat. The last value of a row has no neighbour and is always taken
        // in.
        while (i + stLiteral < kRow.size() && stLiteral < 127 &&
               !(i + stLiteral + 1 < kRow.size() && kRow[i + stLiteral] == kRow[i + stLiteral + 1]))
            ++stLiteral;
        // Here the top bit marks literals and the count is stored as it is. TGA packets are the
        // other way round on both points.
        k.push_back(static_cast<unsigned char>(0x80 | stLiteral));
        k.insert(k.end(), kRow.begin() + static_cast<long>(i), kRow.begin() + static_cast<long>(i + stLiteral));
        i += stLiteral;
    }
    k.push_back(0);
    return k;
}

// Writes the 512-byte header and then either the plain channels or two tables and the encoded
// rows. All numbers are big-endian, and rows are counted from the bottom of the image.
Bytes MakeSgi(const SgiSpec& kSpec)
{
    Bytes k;
    Put16BE(k, kSpec.m_uiMagic);
    k.push_back(static_cast<unsigned char>(kSpec.m_uiStorage));
    k.push_back(static_cast<unsigned char>(kSpec.m_uiBytesPerChannel));
    Put16BE(k, kSpec.m_uiDimension);
    Put16BE(k, kSpec.m_uiWidth);
    Put16BE(k, kSpec.m_uiHeight);
    Put16BE(k, kSpec.m_uiChannels);
    Put32BE(k, 0);
    // The smallest and largest pixel value, 0 and 255, surround nothing else; the word after them
    // is unused and the 80 bytes that follow are the image name, left empty.
    Put32BE(k, 255);
    Put32BE(k, 0);
    for (int i = 0; i < 80; ++i)
        k.push_back(0);
    Put32BE(k, kSpec.m_uiColorMap);
    while (k.size() < 512)
        k.push_back(0);
    // The header keeps the channel count and height it was given, even when the dimension makes
    // them meaningless. The data follows the dimension, so a two-dimensional file with 4 channels
    // holds only one.
    unsigned int uiChannels = kSpec.m_uiDimension == 3 ? kSpec.m_uiChannels : 1;
    unsigned int uiHeight = kSpec.m_uiDimension == 1 ? 1 : kSpec.m_uiHeight;
    // Channels are stored one after another, each as a complete image, and not interleaved pixel
    // by pixel.
    if (kSpec.m_uiStorage == 0) {
        for (unsigned int c = 0; c < uiChannels; ++c)
            for (unsigned int y = 0; y < uiHeight; ++y)
                for (unsigned int x = 0; x < kSpec.m_uiWidth; ++x)
                    k.push_back(SgiValue(c, y, x));
        return k;
    }
    // Each row of each channel is encoded on its own and has one entry in both tables.
    unsigned int uiRows = uiChannels * uiHeight;
    Bytes kData;
    std::vector<unsigned int> kStarts;
    std::vector<unsigned int> kLengths;
    for (unsigned int c = 0; c < uiChannels; ++c) {
        for (unsigned int y = 0; y < uiHeight; ++y) {
            Bytes kRow;
            for (unsigned int x = 0; x < kSpec.m_uiWidth; ++x)
                kRow.push_back(SgiValue(c, y, x));
            Bytes kEncoded = SgiEncodeRow(kRow);
            // Starts are positions from the beginning of the file. Two tables of four bytes a row
            // follow the header, so with 3 channels of 2 rows the first row lies at 512 + 8 * 6 =
            // 560.
            kStarts.push_back(static_cast<unsigned int>(512 + 8 * uiRows + kData.size()));
            kLengths.push_back(static_cast<unsigned int>(kEncoded.size()));
            Append(kData, kEncoded);
        }
    }
    // All the starts come first and then all the lengths, both in the order channel by channel,
    // row by row.
    for (unsigned int uiStart : kStarts)
        Put32BE(k, uiStart);
    for (unsigned int uiLength : kLengths)
        Put32BE(k, uiLength);
    Append(k, kData);
    return k;
}

// The file keeps channels apart and rows from the bottom, while the image interleaves them and
// starts at the top, so both changes are checked together. The row with two dimensions declares 4
// channels and must still give plain luminance.
TEST(NiSGIReaderTest, ChannelsVerbatimAndRunLength)
{
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiStorage;
        unsigned int m_uiDimension;
        unsigned int m_uiChannels;
        const PL* m_pkLayout;
    };
    const Case akCases[] = {
        {"RGB, RLE", 1, 3, 3, &PL::R8G8B8},    {"RGB", 0, 3, 3, &PL::R8G8B8},
        {"RGBA, RLE", 1, 3, 4, &PL::A8R8G8B8}, {"luminance and alpha", 0, 3, 2, &PL::A8L8},
        {"luminance", 0, 3, 1, &PL::L8},       {"two dimensions", 1, 2, 4, &PL::L8},
    };
    for (const Case& kCase : akCases) {
        SgiSpec kSpec;
        kSpec.m_uiStorage = kCase.m_uiStorage;
        kSpec.m_uiDimension = kCase.m_uiDimension;
        kSpec.m_uiChannels = kCase.m_uiChannels;
        NiPixelDataPtr spData = Read("i.sgi", MakeSgi(kSpec));
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_TRUE(spData->GetPixelLayout() == *kCase.m_pkLayout) << kCase.m_pcWhat;
        unsigned int uiChannels = kCase.m_uiDimension == 3 ? kCase.m_uiChannels : 1;
        // Where each channel lands in a pixel of the layout (colour as B, G, R).
        const unsigned int aauiByte[4][4] = {{0}, {0, 1}, {2, 1, 0}, {2, 1, 0, 3}};
        // Filled by position rather than appended, because red comes first in the file but third
        // in a pixel. File row 1 - y supplies image row y.
        Bytes kExpected(4 * 2 * uiChannels);
        for (unsigned int y = 0; y < 2; ++y)
            for (unsigned int x = 0; x < 4; ++x)
                for (unsigned int c = 0; c < uiChannels; ++c)
                    kExpected[(y * 4 + x) * uiChannels + aauiByte[uiChannels - 1][c]] = SgiValue(c, 1 - y, x);
        EXPECT_EQ(PixelBytes(spData), kExpected) << kCase.m_pcWhat;
    }
}

TEST(NiSGIReaderTest, InconsistentFilesGiveNull)
{
    SgiSpec kRle;
    kRle.m_uiStorage = 1;
    const Bytes kGood = MakeSgi(kRle);
    // The cases start from this run-length file, so it has to be readable before its variants mean
    // anything.
    ASSERT_TRUE(Read("good.sgi", kGood));
    // The first entry of the table of starts. Set32LE writes little-endian while the file is
    // big-endian, so the values in the table below arrive reversed: 0x00010000 is read as 256,
    // inside the header, and 0x00FFFFFF as 0xFFFFFF00, far past the end.
    const size_t stTables = 512;
    // The first encoded row, behind two tables of six entries each. It begins with 02 00, a repeat
    // of two zeros, and the cases that patch this byte turn it into a count of 5 or an end mark
    // for a row of 4.
    const size_t stFirstRow = 512 + 8 * 6;
    struct Case
    {
        const char* m_pcWhat;
        std::function<void(SgiSpec&)> m_kBreak;
        std::function<void(Bytes&)> m_kBreakBytes;
    };
    const Case akCases[] = {
        {"magic", [](SgiSpec& k) { k.m_uiMagic = 475; }, nullptr},
        {"storage 2", [](SgiSpec& k) { k.m_uiStorage = 2; }, nullptr},
        {"16 bits a channel", [](SgiSpec& k) { k.m_uiBytesPerChannel = 2; }, nullptr},
        {"dimension 0", [](SgiSpec& k) { k.m_uiDimension = 0; }, nullptr},
        {"dimension 4", [](SgiSpec& k) { k.m_uiDimension = 4; }, nullptr},
        {"five channels", [](SgiSpec& k) { k.m_uiChannels = 5; }, nullptr},
        {"no channels", [](SgiSpec& k) { k.m_uiChannels = 0; }, nullptr},
        {"colour map", [](SgiSpec& k) { k.m_uiColorMap = 1; }, nullptr},
        {"zero width", [](SgiSpec& k) { k.m_uiWidth = 0; }, nullptr},
        {"huge", nullptr, [](Bytes& k) { k[6] = k[7] = k[8] = k[9] = 0xFF; }},
        {"row start past the end", nullptr, [&](Bytes& k) { Set32LE(k, stTables, 0x00FFFFFF); }},
        // The first row of 4 starts with a repeat of 5.
        {"run past the row", nullptr, [&](Bytes& k) { k[stFirstRow] = 5; }},
        {"literal past the row", nullptr, [&](Bytes& k) { k[stFirstRow] = 0x85; }},
        // A zero packet ends the row before it is full.
        {"row ends early", nullptr, [&](Bytes& k) { k[stFirstRow] = 0; }},
        // A row start inside the header.
        {"row start in the header", nullptr, [&](Bytes& k) { Set32LE(k, stTables, 0x00010000); }},
    };
    int64_t llStart = NiMemoryLiveBlocks();
    for (const Case& kCase : akCases) {
        SgiSpec kSpec = kRle;
        if (kCase.m_kBreak)
            kCase.m_kBreak(kSpec);
        // Encoded after the description was changed, so tables and data fit the new sizes, and the
        // bytes are patched only then.
        Bytes kFile = MakeSgi(kSpec);
        if (kCase.m_kBreakBytes)
            kCase.m_kBreakBytes(kFile);
        EXPECT_FALSE(Read("bad.sgi", kFile)) << kCase.m_pcWhat;
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << kCase.m_pcWhat;
    }
}

// ---------------------------------------------------------------------------------------------
// Every reader

struct Fixture
{
    // The extension selects the reader, and the whole name also serves as the file name in the
    // scratch folder.
    const char* m_pcName;
    Bytes m_kFile;
};

// One valid file for each main path: compressed and cube DDS, run-length, raw and colour-mapped
// TGA, palettised and plain BMP, and both kinds of SGI. Every one must be readable and must end
// with a byte the reader insists on, because the truncation test expects null after even one byte
// is cut.
std::vector<Fixture> Fixtures()
{
    BmpSpec kBmp24;
    // Parentheses, not braces, so this is 18 bytes of value 0x42, the two rows of nine that a 3x2
    // image needs.
    kBmp24.m_kRows = Bytes(18, 0x42);
    SgiSpec kSgiRle;
    kSgiRle.m_uiStorage = 1;
    SgiSpec kSgiRaw;
    kSgiRaw.m_uiChannels = 2;
    return {
        {"dxt.dds", MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks())},
        {"cube.dds", CubeMapFile()},
        {"rle.tga", MakeTga(10, 4, 3, 24, 0x00, TgaRle24())},
        {"raw.tga", MakeTga(2, 4, 3, 24, 0x20, TgaRaw24())},
        {"map.tga", MakeTga(1, 3, 2, 8, 0x20, Bytes{2, 3, 4, 4, 3, 2}, 2, 3, 24, TgaMap24())},
        {"map.bmp", MakeBmp(Bmp8())},
        {"rgb.bmp", MakeBmp(kBmp24)},
        {"rle.sgi", MakeSgi(kSgiRle)},
        {"raw.sgi", MakeSgi(kSgiRaw)},
    };
}

TEST(NiImageReadersTest, EveryTruncationGivesNullWithoutLeaks)
{
    int64_t llStart = NiMemoryLiveBlocks();
    for (const Fixture& kFixture : Fixtures()) {
        // The whole file must be accepted first, so that each null below is due to the cut.
        ASSERT_TRUE(Read(kFixture.m_pcName, kFixture.m_kFile)) << kFixture.m_pcName;
        // Starts with the empty file, whose data pointer may be null. The last step removes a
        // single byte, which in the BMP files is row padding and in the run-length SGI file the
        // zero that ends a row, so readers must require those bytes too.
        for (size_t n = 0; n < kFixture.m_kFile.size(); ++n) {
            // A copy of exactly n bytes, so that a read past them is seen by the sanitizer.
            Bytes kShort(kFixture.m_kFile.begin(), kFixture.m_kFile.begin() + static_cast<long>(n));
            ASSERT_FALSE(Read(kFixture.m_pcName, kShort)) << kFixture.m_pcName << " cut at " << n;
        }
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << kFixture.m_pcName;
    }
}

TEST(NiImageReadersTest, AllocationFailuresGiveNullWithoutLeaks)
{
    for (const Fixture& kFixture : Fixtures()) {
        // Shows that the file is readable without failures. It stays alive during the sweep, which
        // is fine because the baseline is taken afterwards.
        NiPixelDataPtr spExpected = Read(kFixture.m_pcName, kFixture.m_kFile);
        ASSERT_TRUE(spExpected);
        ExpectCleanUnderAllocationFailures([&] { return Read(kFixture.m_pcName, kFixture.m_kFile); },
                                           kFixture.m_pcName);
    }
}

// The table only tells whether some reader is found, and the casts after it tell which one. Upper
// and lower case are equal, both kinds of slash separate folders, and a dot in a folder name is no
// extension.
TEST(NiImageReadersTest, ReadersAreChosenByExtension)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    struct Case
    {
        const char* m_pcName;
        bool m_bFound;
    };
    const Case akCases[] = {
        {"a.dds", true},  {"A.DDS", true},        {"dir\\b.tga", true},  {"dir/c.Bmp", true},
        {"d.sgi", true},  {"e.rgb", true},        {"f.rgba", true},      {"g.bw", true},
        {"h.png", false}, {"noextension", false}, {"dir.tga\\x", false}, {"", false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(pkReaders->FindReader(kCase.m_pcName) != nullptr, kCase.m_bFound) << kCase.m_pcName;
    // A null name must be answered with null, like a name without an extension.
    EXPECT_EQ(pkReaders->FindReader(nullptr), nullptr);
    EXPECT_NE(dynamic_cast<const NiDDSReader*>(pkReaders->FindReader("x.dds")), nullptr);
    EXPECT_NE(dynamic_cast<const NiTGAReader*>(pkReaders->FindReader("x.tga")), nullptr);
    EXPECT_NE(dynamic_cast<const NiBMPReader*>(pkReaders->FindReader("x.bmp")), nullptr);
    EXPECT_NE(dynamic_cast<const NiSGIReader*>(pkReaders->FindReader("x.sgi")), nullptr);
    // A file of one format under another's extension is refused by that reader.
    EXPECT_FALSE(Read("wrong.bmp", MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks())));
}

// Reading from disk has to give the same image as reading the same bytes from memory, so the
// memory route already covered above serves as the reference.
TEST(NiImageReadersTest, ReadsFilesThroughTheFileHooks)
{
    ScratchFolder kFolder;
    // The bytes travel as a string built from a range, so zero bytes inside them do not cut the
    // content short.
    for (const Fixture& kFixture : Fixtures())
        kFolder.Write(kFixture.m_pcName, std::string(kFixture.m_kFile.begin(), kFixture.m_kFile.end()));
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    for (const Fixture& kFixture : Fixtures()) {
        std::string kPath = kFolder / kFixture.m_pcName;
        NiPixelDataPtr spFromFile = pkReaders->ReadImageFile(kPath.c_str());
        ASSERT_TRUE(spFromFile) << kPath;
        EXPECT_TRUE(spFromFile->IsEqual(Read(kFixture.m_pcName, kFixture.m_kFile))) << kPath;
    }
    std::string kMissing = kFolder / "missing.tga";
    EXPECT_FALSE(pkReaders->ReadImageFile(kMissing.c_str()));
    EXPECT_FALSE(pkReaders->ReadImageFile(nullptr));

    std::string kPath = kFolder / "rle.tga";
    // The sweep now also covers the allocations made for opening the file and loading its
    // contents.
    ExpectCleanUnderAllocationFailures([&] { return pkReaders->ReadImageFile(kPath.c_str()); }, "file");

    // Without a way to open files nothing is read.
    NiFileCreateFunction pfnOld = NiFileCreateHook;
    // The hook belongs to the whole process, so the old one is put back below. The check in
    // between is an EXPECT, which carries on after a failure; an ASSERT would return and leave
    // later tests unable to open files.
    NiFileCreateHook = nullptr;
    EXPECT_FALSE(pkReaders->ReadImageFile(kPath.c_str()));
    NiFileCreateHook = pfnOld;
}

// ---------------------------------------------------------------------------------------------
// Conversions

NiPixelDataPtr OnePixel(const PL& kLayout, const Bytes& kPixel)
{
    // One level and one face of a single pixel. kPixel must not be longer than a pixel of the
    // layout, since all of it is copied. A palettised image comes back without a palette, and the
    // caller has to set one.
    NiPixelDataPtr spData = NiPixelData::Create(1, 1, kLayout, 1, 1);
    std::memcpy(spData->GetPixels(), kPixel.data(), kPixel.size());
    return spData;
}

Bytes FloatBytes(float fValue)
{
    // Copies the float as it lies in memory, so the expected bytes have the byte order of the
    // machine the test runs on.
    Bytes k(4);
    std::memcpy(k.data(), &fValue, 4);
    return k;
}

TEST(NiImageConversionTest, CanConvertBetweenLayouts)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // The same bits as R5G6B5, but marked with a renderer hint and slot. The marks must not stand
    // in the way of a conversion.
    PL kHinted = PL::R5G6B5;
    kHinted.SetRendererHint(23);
    kHinted.SetRendererSlot(1);
    struct Case
    {
        const char* m_pcWhat;
        const PL* m_pkFrom;
        const PL* m_pkTo;
        bool m_bCan;
    };
    // The expected rules are one-sided in several places: DXT can be decompressed but not
    // produced, palettes can be read but not built, and colour can become bump offsets but not the
    // reverse. Depth converts only to itself.
    const Case akCases[] = {
        {"colour to colour", &PL::A8R8G8B8, &PL::R5G6B5, true},
        {"to the renderer's copy", &PL::A8R8G8B8, &kHinted, true},
        {"decompression", &PL::DXT1, &PL::A8R8G8B8, true},
        {"DXT5 to 16 bits", &PL::DXT5, &PL::A4R4G4B4, true},
        {"compression", &PL::A8R8G8B8, &PL::DXT1, false},
        {"itself, compressed", &PL::DXT5, &PL::DXT5, true},
        {"one DXT to another", &PL::DXT1, &PL::DXT5, false},
        {"palette to colour", &PL::P8, &PL::A8R8G8B8, true},
        {"colour to palette", &PL::A8R8G8B8, &PL::P8, false},
        {"bump to colour", &PL::V8U8, &PL::A8R8G8B8, false},
        {"height map to bump", &PL::A8R8G8B8, &PL::V8U8, true},
        {"bump to bump", &PL::L6V5U5, &PL::X8L8V8U8, true},
        {"depth to colour", &PL::D24S8, &PL::A8R8G8B8, false},
        {"colour to depth", &PL::A8R8G8B8, &PL::D16, false},
        {"depth to itself", &PL::D16, &PL::D16, true},
        {"unknown", &PL::UNKNOWN, &PL::A8R8G8B8, false},
        {"to float", &PL::A8R8G8B8, &PL::A32B32G32R32F, true},
        {"from half", &PL::R16F, &PL::A8R8G8B8, true},
        {"luminance to colour", &PL::L8, &PL::X8R8G8B8, true},
        {"colour to alpha", &PL::A8R8G8B8, &PL::A8, true},
        // Ten bits a pixel are not whole bytes.
        {"odd bit count", &PL::R3G3B2, &PL::A8R8G8B8, false},
    };
    for (int iPass = 0; iPass < 2; ++iPass) { // the second pass answers from the cache
        for (const Case& kCase : akCases)
            EXPECT_EQ(pkReaders->CanConvertPixelData(*kCase.m_pkFrom, *kCase.m_pkTo), kCase.m_bCan)
                << kCase.m_pcWhat << " pass " << iPass;
    }
}

TEST(NiImageConversionTest, PixelByPixel)
{
    // In the order red, green, blue, alpha. The pixels use index 1, whose four values differ from
    // each other and from entry 0, so a wrong index or a wrong order shows.
    NiPalette::Entry akEntries[2] = {{0, 0, 0, 0}, {10, 20, 30, 40}};
    struct Case
    {
        const char* m_pcWhat;
        const PL* m_pkFrom;
        Bytes m_kFrom;
        const PL* m_pkTo;
        Bytes m_kTo;
        // When false, the alpha of 40 stored in the entry must be ignored and the pixel comes out
        // opaque.
        bool m_bPaletteAlpha = false;
    };
    // Bytes are in memory order, lowest first. For the 565 row, 31, 32 and 2 pack to 0xF800 +
    // 0x0400 + 0x0002 = 0xFC02, stored as 02 FC. Values are rounded to the nearest step in both
    // directions: 128 * 63 / 255 = 31.6 becomes 32, and 32 * 255 / 63 = 129.5 becomes 130.
    const Case akCases[] = {
        {"byte order", &PL::A8R8G8B8, {0x10, 0x80, 0xFF, 0x40}, &PL::RGBA32, {0xFF, 0x80, 0x10, 0x40}},
        // 255, 128, 16 to 5, 6, 5 bits: 31, 32, 2.
        {"to 565", &PL::A8R8G8B8, {16, 128, 255, 255}, &PL::R5G6B5, {0x02, 0xFC}},
        // And back: 31, 32, 2 are 255, 130, 16.
        {"from 565", &PL::R5G6B5, {0x02, 0xFC}, &PL::RGBA32, {255, 130, 16, 255}},
        {"luminance spreads", &PL::L8, {0x64}, &PL::RGBA32, {0x64, 0x64, 0x64, 0xFF}},
        // 0.299 of red.
        {"luminance of red", &PL::RGBA32, {255, 0, 0, 0x80}, &PL::L8, {76}},
        {"alpha only", &PL::A8, {0x33}, &PL::RGBA32, {0, 0, 0, 0x33}},
        {"grey and alpha", &PL::A8L8, {0x20, 0x90}, &PL::A8R8G8B8, {0x20, 0x20, 0x20, 0x90}},
        // Unused bits are not alpha: the result is opaque.
        {"unused to alpha", &PL::X8R8G8B8, {1, 2, 3, 0xAB}, &PL::A8R8G8B8, {1, 2, 3, 0xFF}},
        {"one alpha bit", &PL::A1R5G5B5, {0x00, 0x80}, &PL::RGBA32, {0, 0, 0, 255}},
        {"palette without alpha", &PL::P8, {1}, &PL::RGBA32, {10, 20, 30, 255}},
        {"palette with alpha", &PL::PA8, {1}, &PL::RGBA32, {10, 20, 30, 40}, true},
        // 1.0 is 0x3C00 as a half float.
        {"to half", &PL::RGBA32, {255, 255, 255, 0}, &PL::A16B16G16R16F, {0, 0x3C, 0, 0x3C, 0, 0x3C, 0, 0}},
        // 0.5 rounds to 128.
        {"from half", &PL::A16B16G16R16F, {0, 0x38, 0, 0, 0, 0x3C, 0, 0x3C}, &PL::RGBA32, {128, 0, 255, 255}},
        {"to float", &PL::RGBA32, {51, 0, 0, 0}, &PL::R32F, FloatBytes(static_cast<float>(51.0 / 255.0))},
        // Offsets keep their sign; the luminance the source lacks is full.
        {"bump to bump", &PL::V8U8, {0x7F, 0x81}, &PL::X8L8V8U8, {0x7F, 0x81, 0xFF, 0x00}},
        // A single pixel is flat: no offsets, full luminance (6 bits of ones).
        {"flat height map", &PL::RGBA32, {9, 9, 9, 255}, &PL::L6V5U5, {0x00, 0xFC}},
    };
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    for (const Case& kCase : akCases) {
        NiPixelDataPtr spFrom = OnePixel(*kCase.m_pkFrom, kCase.m_kFrom);
        // Has to happen before the conversion, which cannot turn an index into a colour without
        // the palette.
        if (kCase.m_pkFrom->IsPalettized())
            spFrom->SetPalette(new NiPalette(kCase.m_bPaletteAlpha, 2, akEntries));
        NiPixelDataPtr spTo = pkReaders->ConvertPixelData(spFrom, *kCase.m_pkTo, false);
        ASSERT_TRUE(spTo) << kCase.m_pcWhat;
        EXPECT_TRUE(spTo->GetPixelLayout() == *kCase.m_pkTo) << kCase.m_pcWhat;
        EXPECT_EQ(PixelBytes(spTo), kCase.m_kTo) << kCase.m_pcWhat;
    }

    // A height map's steps: black then white gives +1 to the right of the first pixel and -1
    // (wrapping) to the right of the second; rows do not change, so no vertical step.
    NiPixelDataPtr spRamp = NiPixelData::Create(2, 1, PL::L8, 1, 1);
    spRamp->GetPixels()[0] = 0;
    spRamp->GetPixels()[1] = 255;
    // U is the low byte of a V8U8 pixel. A full step up is 127, 0x7F, and a full step down is
    // -127, 0x81. The second pixel has no right neighbour and is compared with the first one
    // instead.
    NiPixelDataPtr spBump = pkReaders->ConvertPixelData(spRamp, PL::V8U8, false);
    ASSERT_TRUE(spBump);
    EXPECT_EQ(PixelBytes(spBump), (Bytes{0x7F, 0x00, 0x81, 0x00}));

    // Palettised pixels without their palette cannot be read.
    EXPECT_FALSE(pkReaders->ConvertPixelData(OnePixel(PL::P8, {1}), PL::RGBA32, false));
    // What CanConvertPixelData denies must give null here as well, and so must a missing source.
    EXPECT_FALSE(pkReaders->ConvertPixelData(OnePixel(PL::RGBA32, {1, 2, 3, 4}), PL::DXT1, false));
    EXPECT_FALSE(pkReaders->ConvertPixelData(nullptr, PL::RGBA32, false));
}

TEST(NiImageConversionTest, MipmapChainIsBoxFiltered)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // Red values of a 4x2 image; the others stay 0, alpha 255.
    const unsigned char aucRed[8] = {0, 40, 80, 120, 200, 240, 16, 32};
    // Only red and alpha are written below, so the expected zeros in green and blue rely on Create
    // handing out zeroed pixels.
    NiPixelDataPtr spSource = NiPixelData::Create(4, 2, PL::RGBA32, 1, 1);
    for (unsigned int i = 0; i < 8; ++i) {
        spSource->GetPixels()[4 * i] = aucRed[i];
        spSource->GetPixels()[4 * i + 3] = 255;
    }

    // Already what is asked: the source itself.
    EXPECT_EQ(pkReaders->ConvertPixelData(spSource, PL::RGBA32, false).Get(), spSource.Get());

    // 4x2, 2x1 and 1x1 are the three levels. The source has one, so a new image is needed although
    // the layout stays the same.
    NiPixelDataPtr spChain = pkReaders->ConvertPixelData(spSource, PL::RGBA32, true);
    ASSERT_TRUE(spChain);
    ASSERT_EQ(spChain->GetNumMipmapLevels(), 3u);
    EXPECT_EQ(PixelBytes(spChain, 0), PixelBytes(spSource, 0));
    // 4x2, then 2x1 (means of the 2x2 squares), then 1x1.
    EXPECT_EQ(PixelBytes(spChain, 1), (Bytes{120, 0, 0, 255, 62, 0, 0, 255}));
    // Level 1 is (0 + 40 + 200 + 240) / 4 = 120 and (80 + 120 + 16 + 32) / 4 = 62, and this level
    // is their mean, 91.
    EXPECT_EQ(PixelBytes(spChain, 2), (Bytes{91, 0, 0, 255}));
    // A full chain asked again is the same object.
    EXPECT_EQ(pkReaders->ConvertPixelData(spChain, PL::RGBA32, true).Get(), spChain.Get());
    // Without mipmaps only the top level is kept.
    NiPixelDataPtr spTop = pkReaders->ConvertPixelData(spChain, PL::RGBA32, false);
    ASSERT_TRUE(spTop);
    EXPECT_EQ(spTop->GetNumMipmapLevels(), 1u);
    EXPECT_EQ(PixelBytes(spTop), PixelBytes(spSource));

    // Into another layout, the chain is made in that layout.
    NiPixelDataPtr spLuma = pkReaders->ConvertPixelData(spSource, PL::X8R8G8B8, true);
    ASSERT_TRUE(spLuma);
    EXPECT_EQ(spLuma->GetNumMipmapLevels(), 3u);
    // The same means of 120 and 62, now in the third byte of each pixel, because this layout
    // stores B, G, R. The unused fourth byte is written as 0.
    EXPECT_EQ(PixelBytes(spLuma, 1), (Bytes{0, 0, 120, 0, 0, 0, 62, 0}));

    // Odd sizes: 5x3 gives 2x1 and 1x1; the last column and row have no square of their own.
    NiPixelDataPtr spOdd = NiPixelData::Create(5, 3, PL::L8, 1, 1);
    // Row 0 is 0, 4, 8, 12, 16, row 1 is 120, 124, 128, 132, 136, and row 2 is 250 throughout. The
    // fifth column and the third row would raise the means noticeably if they were counted.
    for (unsigned int i = 0; i < 15; ++i)
        spOdd->GetPixels()[i] = static_cast<unsigned char>(i < 5 ? 4 * i : (i < 10 ? 4 * i + 100 : 250));
    NiPixelDataPtr spOddChain = pkReaders->ConvertPixelData(spOdd, PL::L8, true);
    ASSERT_TRUE(spOddChain);
    ASSERT_EQ(spOddChain->GetNumMipmapLevels(), 3u);
    EXPECT_EQ(spOddChain->GetWidth(1), 2u);
    EXPECT_EQ(spOddChain->GetHeight(1), 1u);
    // (0 + 4 + 120 + 124) / 4 = 62; (8 + 12 + 128 + 132) / 4 = 70; their mean 66.
    EXPECT_EQ(PixelBytes(spOddChain, 1), (Bytes{62, 70}));
    EXPECT_EQ(PixelBytes(spOddChain, 2), (Bytes{66}));
}

TEST(NiImageConversionTest, LevelsTheSourceHasAreKept)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // Level 1 is not the mean of level 0: a converted chain takes it as it is, and the next
    // level is made from it.
    NiPixelDataPtr spSource = NiPixelData::Create(4, 4, PL::L8, 2, 1);
    // Level 0 is left black and level 1 is filled with 0xAA, two values that cannot come from each
    // other by averaging.
    std::memset(spSource->GetPixels(1), 0xAA, spSource->GetSizeInBytes(1));
    NiPixelDataPtr spChain = pkReaders->ConvertPixelData(spSource, PL::A8R8G8B8, true);
    ASSERT_TRUE(spChain);
    ASSERT_EQ(spChain->GetNumMipmapLevels(), 3u);
    Bytes kBlack;
    for (unsigned int i = 0; i < 16; ++i)
        kBlack.insert(kBlack.end(), {0, 0, 0, 255});
    EXPECT_EQ(PixelBytes(spChain, 0), kBlack);
    EXPECT_EQ(PixelBytes(spChain, 1),
              (Bytes{0xAA, 0xAA, 0xAA, 255, 0xAA, 0xAA, 0xAA, 255, 0xAA, 0xAA, 0xAA, 255, 0xAA, 0xAA, 0xAA, 255}));
    // Made from level 1. Averaging down from level 0 would have given black.
    EXPECT_EQ(PixelBytes(spChain, 2), (Bytes{0xAA, 0xAA, 0xAA, 255}));

    // The same layout: the source's levels are copied and only the missing one is made.
    NiPixelDataPtr spSame = pkReaders->ConvertPixelData(spSource, PL::L8, true);
    ASSERT_TRUE(spSame);
    // A level is missing, so the source itself cannot be the answer even though the layout already
    // fits.
    EXPECT_NE(spSame.Get(), spSource.Get());
    EXPECT_EQ(PixelBytes(spSame, 1), PixelBytes(spSource, 1));
    EXPECT_EQ(PixelBytes(spSame, 2), (Bytes{0xAA}));
}

TEST(NiImageConversionTest, CubeFacesAndCompressedSources)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // Each face of a 2x2 cube map one grey; every face of every level keeps its own.
    NiPixelDataPtr spCube = NiPixelData::Create(2, 2, PL::L8, 1, 6);
    // Greys from 0 to 200 in steps of 40. The 4 is the byte count of one 2x2 face in L8.
    for (unsigned int f = 0; f < 6; ++f)
        std::memset(spCube->GetPixels(0, f), static_cast<int>(f * 40), 4);
    NiPixelDataPtr spFaces = pkReaders->ConvertPixelData(spCube, PL::X8R8G8B8, true);
    ASSERT_TRUE(spFaces);
    EXPECT_EQ(spFaces->GetNumFaces(), 6u);
    ASSERT_EQ(spFaces->GetNumMipmapLevels(), 2u);
    for (unsigned int f = 0; f < 6; ++f) {
        unsigned char ucGrey = static_cast<unsigned char>(f * 40);
        EXPECT_EQ(PixelBytes(spFaces, 1, f), (Bytes{ucGrey, ucGrey, ucGrey, 0})) << f;
        // Byte 12 is the first byte of the fourth and last pixel, so the check reaches the end of
        // the face.
        EXPECT_EQ(PixelBytes(spFaces, 0, f)[12], ucGrey) << f;
    }

    // DXT is decompressed, and its chain made from the decompressed pixels.
    NiPixelDataPtr spDxt = Read("b.dds", MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks()));
    ASSERT_TRUE(spDxt);
    NiPixelDataPtr spOpen = pkReaders->ConvertPixelData(spDxt, PL::RGBA32, true);
    ASSERT_TRUE(spOpen);
    // 8x4, 4x2, 2x1 and 1x1.
    ASSERT_EQ(spOpen->GetNumMipmapLevels(), 4u);
    EXPECT_EQ(PixelBytes(spOpen, 0), Dxt1Expected());
    // Level 1, pixel (0, 0): red and blue of the first two columns, (255 + 0) / 2 each.
    EXPECT_EQ(PixelBytes(spOpen, 1)[0], 128);
    // Byte 2 is blue and byte 0 red. Both means are 127.5 and round up to 128.
    EXPECT_EQ(PixelBytes(spOpen, 1)[2], 128);
    // Asked for a chain in its own layout, a compressed image is answered as it is.
    EXPECT_EQ(pkReaders->ConvertPixelData(spDxt, PL::DXT1, true).Get(), spDxt.Get());
    // Without a chain, a compressed chain is cut to its top level.
    NiPixelDataPtr spDxtChain = NiPixelData::Create(8, 8, PL::DXT5, 4, 1);
    NiPixelDataPtr spDxtTop = pkReaders->ConvertPixelData(spDxtChain, PL::DXT5, false);
    ASSERT_TRUE(spDxtTop);
    EXPECT_EQ(spDxtTop->GetNumMipmapLevels(), 1u);
    // An 8x8 image has four blocks, each of 16 bytes in DXT5. The lower levels no longer count.
    EXPECT_EQ(spDxtTop->GetSizeInBytes(), 64u);

    // A colour-mapped cube keeps its palette in its own layout.
    NiPixelDataPtr spPal = NiPixelData::Create(2, 2, PL::P8, 1, 1);
    NiPalettePtr spPalette = new NiPalette();
    spPal->SetPalette(spPalette);
    // A chain is asked for but cannot be made, because the mean of two indices is not the index of
    // the mean colour. The request still succeeds instead of giving null.
    NiPixelDataPtr spPalChain = pkReaders->ConvertPixelData(spPal, PL::P8, true);
    ASSERT_TRUE(spPalChain);
    // Palettised levels cannot be averaged: the source is answered as it is.
    EXPECT_EQ(spPalChain.Get(), spPal.Get());
}

TEST(NiImageConversionTest, AllocationFailuresGiveNullWithoutLeaks)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // Both sources are read before any failure is set up, so the sweeps hit only the allocations
    // of the conversion itself.
    NiPixelDataPtr spCube = Read("c.dds", CubeMapFile());
    NiPixelDataPtr spDxt = Read("b.dds", MakeDds(8, 4, 1, 0, g_kDxt1, Dxt1Blocks()));
    ASSERT_TRUE(spCube);
    ASSERT_TRUE(spDxt);
    // Six faces with a complete chain in another colour layout.
    ExpectCleanUnderAllocationFailures([&] { return pkReaders->ConvertPixelData(spCube, PL::R5G6B5, true); },
                                       "cube to 565");
    ExpectCleanUnderAllocationFailures([&] { return pkReaders->ConvertPixelData(spDxt, PL::A8R8G8B8, true); },
                                       "DXT1 to 32 bits");
    // The longest route: the blocks are decompressed, and the colours are then taken as heights
    // for the bump offsets.
    ExpectCleanUnderAllocationFailures([&] { return pkReaders->ConvertPixelData(spDxt, PL::V8U8, true); },
                                       "height map");
}

// A 32-bit layout of byte-sized parts named by letters from the lowest byte up: R, G, B, A
// for colour, x for an unused byte, and the layouts written out from them.
struct ByteLayout
{
    // Exactly four letters, since the layout functions read positions 0 to 3. The pointer is kept
    // and not the text, so it has to outlive the struct; string literals do.
    const char* m_pcBytes;
    PL m_kLayout;
};

// Any letter other than R, G, B and A becomes unused padding, so a mistyped letter gives no error
// but a byte that is ignored.
PL::Component ByteComponent(char c)
{
    switch (c) {
    case 'R':
        return PL::MakeComponent(PL::COMP_RED, 8);
    case 'G':
        return PL::MakeComponent(PL::COMP_GREEN, 8);
    case 'B':
        return PL::MakeComponent(PL::COMP_BLUE, 8);
    case 'A':
        return PL::MakeComponent(PL::COMP_ALPHA, 8);
    default:
        return PL::MakeComponent(PL::COMP_PADDING, 8, PL::REP_UNKNOWN);
    }
}

ByteLayout MakeByteLayout(const char* pcBytes)
{
    // One A anywhere is enough to make the format one with alpha, which decides whether the
    // missing alpha of a pixel has to be filled in.
    bool bAlpha = std::strchr(pcBytes, 'A') != nullptr;
    return {pcBytes, PL(bAlpha ? PL::FORMAT_RGBA : PL::FORMAT_RGB, 32, ByteComponent(pcBytes[0]),
                        ByteComponent(pcBytes[1]), ByteComponent(pcBytes[2]), ByteComponent(pcBytes[3]))};
}

// What converting bytes from one such layout into another gives: each colour byte moves to
// where the destination keeps that colour; a colour the source lacks is 0 and a missing alpha
// opaque; unused bytes of the destination are 0.
Bytes ExpectedByteConversion(const char* pcFrom, const char* pcTo, const Bytes& kFrom)
{
    // Works out the result from the letters alone and shares no code with the converter. From
    // "BGRA" to "ARGB", byte 1 wants R, finds it at source position 2 and copies that byte.
    Bytes kTo(kFrom.size());
    for (size_t p = 0; p < kFrom.size() / 4; ++p) {
        for (unsigned int b = 0; b < 4; ++b) {
            char c = pcTo[b];
            unsigned char ucValue = c == 'A' ? 255 : 0;
            // The last match counts, so from "AxxA" alpha is taken from byte 3. In the other
            // direction every A of the destination is filled. The letter x is not looked up,
            // because unused source bytes must not reach the destination.
            const char* pcAt = c == 'x' ? nullptr : std::strrchr(pcFrom, c);
            if (pcAt)
                ucValue = kFrom[4 * p + static_cast<size_t>(pcAt - pcFrom)];
            kTo[4 * p + b] = ucValue;
        }
    }
    return kTo;
}

// Runs each conversion with fast conversions off and on. For the byte layouts the top level is
// checked against ExpectedByteConversion as well, so both ways cannot be wrong together there.
TEST(NiImageConversionTest, ByteShufflesMatchTheGeneralPath)
{
    NiImageReaders* pkReaders = NiImageReaders::GetInstance();
    // The last three layouts are unusual on purpose: alpha in the lowest byte, a layout without
    // blue, and one with two alpha bytes and no colour at all.
    const ByteLayout akLayouts[] = {
        {"BGRA", PL::A8R8G8B8}, {"BGRx", PL::X8R8G8B8}, {"RGBA", PL::A8B8G8R8}, {"RGBx", PL::X8B8G8R8},
        {"RGBA", PL::RGBA32},   MakeByteLayout("ARGB"), MakeByteLayout("xxGR"), MakeByteLayout("AxxA"),
    };
    struct Size
    {
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
    };
    // These have 1, 15, 17 and 54 pixels. None is a multiple of four, so a route that handles
    // several pixels at a time always has some left over.
    const Size akSizes[] = {{1, 1}, {3, 5}, {17, 1}, {6, 9}};
    // A fixed seed gives the same bytes on every run, so a mismatch can be reproduced. The
    // generator relies on unsigned arithmetic wrapping, and it hands out bits 16 to 23 because the
    // lowest bits of such a sequence repeat after a few steps.
    unsigned int uiSeed = 12345;
    auto Next = [&uiSeed] {
        uiSeed = uiSeed * 1103515245u + 12345u;
        return static_cast<unsigned char>(uiSeed >> 16);
    };
    for (const ByteLayout& kFrom : akLayouts) {
        for (const ByteLayout& kTo : akLayouts) {
            for (const Size& kSize : akSizes) {
                std::string strWhat = std::string(kFrom.m_pcBytes) + " to " + kTo.m_pcBytes + " " +
                                      std::to_string(kSize.m_uiWidth) + "x" + std::to_string(kSize.m_uiHeight);
                NiPixelDataPtr spFrom = NiPixelData::Create(kSize.m_uiWidth, kSize.m_uiHeight, kFrom.m_kLayout, 1, 1);
                for (size_t i = 0; i < spFrom->GetSizeInBytes(); ++i)
                    spFrom->GetPixels()[i] = Next();
                // A layout into itself keeps the source's bytes, unused ones included.
                Bytes kExpected = kFrom.m_kLayout == kTo.m_kLayout
                                      ? PixelBytes(spFrom)
                                      : ExpectedByteConversion(kFrom.m_pcBytes, kTo.m_pcBytes, PixelBytes(spFrom));
                // Each way once flat and once with a mipmap chain, whose made levels both ways
                // must agree on too.
                for (bool bMipmap : {false, true}) {
                    // The switch applies to the whole process. It is turned on again before the
                    // first ASSERT, so leaving the test early does not keep later conversions on
                    // the general path.
                    NiImageReaders::SetFastConversions(false);
                    NiPixelDataPtr spGeneral = pkReaders->ConvertPixelData(spFrom, kTo.m_kLayout, bMipmap);
                    NiImageReaders::SetFastConversions(true);
                    NiPixelDataPtr spFast = pkReaders->ConvertPixelData(spFrom, kTo.m_kLayout, bMipmap);
                    ASSERT_TRUE(spGeneral && spFast) << strWhat;
                    EXPECT_EQ(PixelBytes(spFast), kExpected) << strWhat << " mipmap " << bMipmap;
                    EXPECT_EQ(PixelBytes(spGeneral), kExpected) << strWhat << " mipmap " << bMipmap;
                    ASSERT_EQ(spFast->GetNumMipmapLevels(), spGeneral->GetNumMipmapLevels()) << strWhat;
                    // Levels below the top have no expected bytes of their own; here the two ways
                    // are only compared with each other.
                    for (unsigned int l = 1; l < spFast->GetNumMipmapLevels(); ++l)
                        EXPECT_EQ(PixelBytes(spFast, l), PixelBytes(spGeneral, l)) << strWhat << " level " << l;
                }
            }
        }
    }

    // Byte colour sources into other layouts, and the chains made from them, read by table
    // and written by the general encoder: the same bytes both ways.
    const PL* apkOthers[] = {&PL::R5G6B5, &PL::L8, &PL::A8L8, &PL::V8U8, &PL::A16B16G16R16F, &PL::R8G8B8};
    for (const ByteLayout& kFrom : akLayouts) {
        // 7x5 halves to 3x2 and then to 1x1, so the chain has three levels and both steps have to
        // deal with an odd size.
        NiPixelDataPtr spFrom = NiPixelData::Create(7, 5, kFrom.m_kLayout, 1, 1);
        for (size_t i = 0; i < spFrom->GetSizeInBytes(); ++i)
            spFrom->GetPixels()[i] = Next();
        for (const PL* pkTo : apkOthers) {
            // The same order as above, off and then on, which also leaves fast conversions enabled
            // when the test ends.
            NiImageReaders::SetFastConversions(false);
            NiPixelDataPtr spGeneral = pkReaders->ConvertPixelData(spFrom, *pkTo, true);
            NiImageReaders::SetFastConversions(true);
            NiPixelDataPtr spFast = pkReaders->ConvertPixelData(spFrom, *pkTo, true);
            ASSERT_TRUE(spGeneral && spFast) << kFrom.m_pcBytes;
            ASSERT_EQ(spFast->GetNumMipmapLevels(), 3u);
            for (unsigned int l = 0; l < 3; ++l)
                EXPECT_EQ(PixelBytes(spFast, l), PixelBytes(spGeneral, l)) << kFrom.m_pcBytes << " level " << l;
        }
    }
}

} // namespace niimagereaders_test
