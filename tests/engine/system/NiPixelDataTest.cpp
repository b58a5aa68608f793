/*
 * Tests pixel images and their palettes in memory and through object streams. The first tests fix
 * how mipmap levels and faces are laid out in one block of bytes, and which sizes yield no pixels
 * at all; the next cover revision numbers, copies and failed allocations. The stream tests save an
 * object to bytes, load it back and compare, then patch single fields of a good record and expect
 * the load to fail. Those patches find their place by searching for known byte patterns, so they
 * depend on the order of fields in the record. The allocation failure switch is global and has to
 * be set back to -1 after use.
 */
#include "engine/system/NiPixelData.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSourceTexture.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace nipixeldata_test {

using PL = NiPixelLayout;

TEST(NiPixelDataTest, LevelsFacesAndOffsets)
{
    // The asked and the resulting level counts are separate fields because Create may make fewer
    // levels than it is asked for: the 4x2 image asked for 9 gets 4x2, 2x1 and 1x1.
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        const PL* m_pkLayout;
        unsigned int m_uiAskedLevels;
        unsigned int m_uiFaces;
        unsigned int m_uiLevels;
        unsigned int m_uiFaceBytes;
        unsigned int m_uiLastWidth;
        unsigned int m_uiLastHeight;
    };
    // Face bytes are the sum over the levels of one face. Block formats round each side up to
    // whole 4x4 blocks, so 6x5 in DXT5 takes 2 by 2 blocks of 16 bytes, 64 in all. The cube map
    // has 42 bytes a face and 252 in total.
    const Case akCases[] = {
        // 64 + 16 + 4 + 1 pixels of 4 bytes.
        {"square chain", 8, 8, &PL::A8R8G8B8, 4, 1, 4, 4 * 85, 1, 1},
        // Sides halve separately and stop at 1: 5x3, 2x1, 1x1.
        {"odd sizes", 5, 3, &PL::R8G8B8, 3, 1, 3, 3 * (15 + 2 + 1), 1, 1},
        // More levels than the chain has are not made.
        {"clamped", 4, 2, &PL::L8, 9, 1, 3, 8 + 2 + 1, 1, 1},
        // Blocks of 4x4: 8x8 is 4 blocks, 4x4 and 2x2 and 1x1 are one each, 8 bytes a block.
        {"DXT1 chain", 8, 8, &PL::DXT1, 4, 1, 4, 8 * (4 + 1 + 1 + 1), 1, 1},
        {"DXT5 odd", 6, 5, &PL::DXT5, 1, 1, 1, 16 * 4, 6, 5},
        {"cube map", 4, 4, &PL::R5G6B5, 3, 6, 3, 2 * (16 + 4 + 1), 1, 1},
    };
    for (const Case& kCase : akCases) {
        NiPixelDataPtr spData = NiPixelData::Create(kCase.m_uiWidth, kCase.m_uiHeight, *kCase.m_pkLayout,
                                                    kCase.m_uiAskedLevels, kCase.m_uiFaces);
        // Stops the test here on null, since the checks below go through the pointer.
        ASSERT_TRUE(spData) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetNumMipmapLevels(), kCase.m_uiLevels) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetNumFaces(), kCase.m_uiFaces) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetFaceSizeInBytes(), kCase.m_uiFaceBytes) << kCase.m_pcWhat;
        // The level count itself is a valid argument for the offset and gives the end of the face,
        // one past the last level.
        EXPECT_EQ(spData->GetOffsetInBytes(kCase.m_uiLevels), kCase.m_uiFaceBytes) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetTotalSizeInBytes(), kCase.m_uiFaceBytes * kCase.m_uiFaces) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetWidth(kCase.m_uiLevels - 1), kCase.m_uiLastWidth) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetHeight(kCase.m_uiLevels - 1), kCase.m_uiLastHeight) << kCase.m_pcWhat;
        // One level past the end reads as width 0, not as a side clamped to 1.
        EXPECT_EQ(spData->GetWidth(kCase.m_uiLevels), 0u) << kCase.m_pcWhat;
        // Levels follow each other inside a face, faces follow each other.
        unsigned int uiSum = 0;
        for (unsigned int l = 0; l < spData->GetNumMipmapLevels(); ++l) {
            EXPECT_EQ(spData->GetOffsetInBytes(l), uiSum) << kCase.m_pcWhat;
            uiSum += spData->GetSizeInBytes(l);
            for (unsigned int f = 0; f < spData->GetNumFaces(); ++f)
                EXPECT_EQ(spData->GetPixels(l, f),
                          spData->GetPixels() + f * spData->GetFaceSizeInBytes() + spData->GetOffsetInBytes(l));
        }
        // A level or face past the end gives null instead of an address in the next face or beyond
        // the block.
        EXPECT_EQ(spData->GetPixels(spData->GetNumMipmapLevels(), 0), nullptr) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetPixels(0, spData->GetNumFaces()), nullptr) << kCase.m_pcWhat;
        // New pixels are zero.
        for (unsigned int i = 0; i < spData->GetTotalSizeInBytes(); ++i)
            ASSERT_EQ(spData->GetPixels()[i], 0) << kCase.m_pcWhat;
    }
}

TEST(NiPixelDataTest, ImpossibleImagesHaveNoPixels)
{
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        const PL* m_pkLayout;
        unsigned int m_uiLevels;
        unsigned int m_uiFaces;
    };
    // The wrapping rows check that the size limit is tested without a plain 64-bit product. A side
    // of 0xFFFFFFFF rounds up to 2^30 blocks, so 2^60 blocks of 16 bytes make 2^64, which wraps to
    // 0 and would look like an image that fits. The 32-bit row reaches the same total as 2^62
    // pixels of 4 bytes, the 128-bit row as 2^60 pixels of 16 bytes.
    const Case akCases[] = {
        {"zero width", 0, 4, &PL::A8R8G8B8, 1, 1},
        {"zero height", 4, 0, &PL::A8R8G8B8, 1, 1},
        {"zero levels", 4, 4, &PL::A8R8G8B8, 0, 1},
        {"zero faces", 4, 4, &PL::A8R8G8B8, 1, 0},
        // A layout without bits has no storage size.
        {"unknown layout", 4, 4, &PL::UNKNOWN, 1, 1},
        // 65536 x 65536 x 4 bytes passes 4 GiB.
        {"too large", 65536, 65536, &PL::A8R8G8B8, 1, 1},
        {"too large faces", 32768, 32768, &PL::A8R8G8B8, 1, 6},
        // Byte counts of exactly 2^64, which a 64-bit product wraps to 0.
        {"wrapping blocks", 0xFFFFFFFF, 0xFFFFFFFF, &PL::DXT5, 1, 1},
        {"wrapping block faces", 0xFFFFFFFF, 0xFFFFFFFF, &PL::DXT3, 1, 6},
        {"wrapping 32-bit", 0x80000000, 0x80000000, &PL::A8R8G8B8, 1, 1},
        {"wrapping 128-bit", 0x40000000, 0x40000000, &PL::A32B32G32R32F, 1, 1},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(NiPixelData::Create(kCase.m_uiWidth, kCase.m_uiHeight, *kCase.m_pkLayout, kCase.m_uiLevels,
                                      kCase.m_uiFaces),
                  nullptr)
            << kCase.m_pcWhat;
        // The constructor cannot return null as Create does, so the same sizes give an object that
        // holds no pixels and reports zero bytes and zero levels.
        NiPixelDataPtr spData =
            new NiPixelData(kCase.m_uiWidth, kCase.m_uiHeight, *kCase.m_pkLayout, kCase.m_uiLevels, kCase.m_uiFaces);
        EXPECT_FALSE(spData->HasPixels()) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetPixels(), nullptr) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetTotalSizeInBytes(), 0u) << kCase.m_pcWhat;
        EXPECT_EQ(spData->GetNumMipmapLevels(), 0u) << kCase.m_pcWhat;
    }
}

TEST(NiPixelDataTest, FailedPixelAllocationLeavesNothing)
{
    int64_t llStart = NiMemoryLiveBlocks();
    // The count is the number of allocations let through before one fails.
    NiMemorySetFailAfter(1); // the object succeeds, its pixels do not
    NiPixelData* pkData = NiPixelData::Create(16, 16, PL::A8R8G8B8, 1, 1);
    // Switched off before the checks, so that nothing after this point fails by accident.
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(pkData, nullptr);
    // The object had already been allocated when its pixels failed, so an equal count shows that
    // Create released it again.
    EXPECT_EQ(NiMemoryLiveBlocks(), llStart);
}

TEST(NiPixelDataTest, RevisionPaletteAndCopy)
{
    NiPixelDataPtr spData = NiPixelData::Create(4, 2, PL::P8, 1, 1);
    ASSERT_TRUE(spData);
    unsigned int uiRevision = spData->GetRevisionID();
    spData->MarkAsChanged();
    EXPECT_NE(spData->GetRevisionID(), uiRevision);

    NiPalette::Entry akEntries[2] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    NiPalettePtr spPalette = new NiPalette(true, 2, akEntries);
    spData->SetPalette(spPalette);
    EXPECT_EQ(spData->GetPalette(), spPalette.Get());
    for (unsigned int i = 0; i < 8; ++i)
        spData->GetPixels()[i] = static_cast<unsigned char>(i % 2);

    NiObjectPtr spCopy = spData->Copy();
    NiPixelData* pkCopy = NiDynamicCast<NiPixelData>(spCopy.Get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_NE(pkCopy, spData.Get());
    // Separate storage matters here: with a shared block, the write to the copy below would change
    // the source too and the two would still compare equal.
    EXPECT_NE(pkCopy->GetPixels(), spData->GetPixels());
    EXPECT_TRUE(pkCopy->IsEqual(spData));
    // Pixel 3 held 1, from 3 % 2, so 7 is a real change.
    pkCopy->GetPixels()[3] = 7;
    EXPECT_FALSE(pkCopy->IsEqual(spData));

    // A copy whose pixels cannot be had fails as an object allocation does.
    int64_t llStart = NiMemoryLiveBlocks();
    bool bRaised = false;
    // Each round lets one more allocation through and the loop ends at the first that throws. A
    // copy that comes back null without a throw moves on to the next round, while a copy that
    // succeeds leaves the loop with bRaised still false and fails the last check.
    for (long n = 0; n < 8 && !bRaised; ++n) {
        NiMemorySetFailAfter(n);
        try {
            NiObjectPtr spAgain = spData->Copy();
            NiMemorySetFailAfter(-1);
            if (spAgain)
                break;
        } catch (const std::bad_alloc&) {
            bRaised = true;
        }
        // Needed after a throw and after a null copy alike, because the switch would otherwise
        // stay armed for the code that follows.
        NiMemorySetFailAfter(-1);
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart);
    }
    EXPECT_TRUE(bRaised);
}

TEST(NiPixelDataTest, PaletteEntriesAndRevision)
{
    NiPalettePtr spPalette = new NiPalette();
    EXPECT_EQ(spPalette->GetNumEntries(), NiPalette::MAX_ENTRIES);
    EXPECT_FALSE(spPalette->HasAlpha());
    // The inner parentheses keep the commas of the braced entry from being read as separate macro
    // arguments.
    EXPECT_TRUE((spPalette->GetEntry(5) == NiPalette::Entry{0, 0, 0, 255}));

    unsigned int uiRevision = spPalette->GetRevisionID();
    NiPalette::Entry akEntries[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    // Entries 254 and 255 are stored and the rest is dropped, yet the call reports success because
    // part of the range fitted.
    EXPECT_TRUE(spPalette->SetEntries(254, 3, akEntries)); // the third does not fit
    EXPECT_NE(spPalette->GetRevisionID(), uiRevision);
    EXPECT_TRUE((spPalette->GetEntry(255) == akEntries[1]));
    // Starting at 256 leaves no entry to store, which counts as failure.
    EXPECT_FALSE(spPalette->SetEntries(256, 1, akEntries));

    NiPalettePtr spSmall = new NiPalette(true, 2, akEntries);
    EXPECT_EQ(spSmall->GetNumEntries(), 2u);
    // Past the last entry reads opaque black.
    EXPECT_TRUE((spSmall->GetEntry(2) == NiPalette::Entry{0, 0, 0, 255}));
    uiRevision = spSmall->GetRevisionID();
    spSmall->SetAlpha(true); // no change, no new revision
    EXPECT_EQ(spSmall->GetRevisionID(), uiRevision);
    spSmall->SetAlpha(false);
    EXPECT_NE(spSmall->GetRevisionID(), uiRevision);
}

// Builds a 4x2 image with three levels and a palette of three entries whose alphas differ. The
// bytes cycle through 0, 1 and 2, so each stays below the entry count. The stream tests share it
// where a palette has to travel with the pixels.
NiPixelDataPtr PixelTestPalettised()
{
    NiPalette::Entry akEntries[3] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}};
    NiPixelDataPtr spData = new NiPixelData(4, 2, PL::PA8, 3);
    spData->SetPalette(new NiPalette(true, 3, akEntries));
    unsigned char* pucPixels = spData->GetPixels();
    for (unsigned int i = 0; i < spData->GetTotalSizeInBytes(); ++i)
        pucPixels[i] = static_cast<unsigned char>(i % 3);
    return spData;
}

TEST(NiPixelDataTest, StreamRecordsRoundTripWithLevelsFacesAndPalette)
{
    NiTestEngine kEngine;
    NiPixelDataPtr spCube = new NiPixelData(4, 4, PL::DXT5, 3, 6);
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so a level or face of
    // 16 or 48 bytes stored in the wrong place shows up in the comparison.
    for (unsigned int i = 0; i < spCube->GetTotalSizeInBytes(); ++i)
        spCube->GetPixels()[i] = static_cast<unsigned char>(i * 7);
    // The renderer's hint is kept although comparison lets a hint of -1 match any.
    NiPixelLayout kNoted = PL::A8R8G8B8;
    kNoted.SetRendererHint(7);
    NiPixelDataPtr spLayoutNote = new NiPixelData(3, 3, kNoted);
    NiPixelDataPtr spPalettised = PixelTestPalettised();
    // An image without pixels keeps its layout.
    NiPixelDataPtr spEmpty = new NiPixelData(0, 0, PL::A8R8G8B8);
    // The list holds plain pointers; the smart pointers above keep the images alive during the
    // loop.
    for (NiPixelData* pkData : {spPalettised.Get(), spCube.Get(), spLayoutNote.Get(), spEmpty.Get()}) {
        SCOPED_TRACE(pkData->GetTotalSizeInBytes());
        std::string kBytes = NiTestSaveToBytes(pkData);
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        // pkLoaded takes no reference of its own, so the stream stays in scope until the checks
        // are done.
        NiPixelData* pkLoaded = NiDynamicCast<NiPixelData>(kIn.GetObjectAt(0));
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_TRUE(pkLoaded->IsEqual(pkData));
        EXPECT_EQ(pkLoaded->GetPixelLayout().GetRendererHint(), pkData->GetPixelLayout().GetRendererHint());
        // Level 2 exists only in the images with three levels; for the others this compares what
        // both sides answer past the end. In the cube map it is 32, after two levels of one
        // 16-byte block.
        EXPECT_EQ(pkLoaded->GetOffsetInBytes(2), pkData->GetOffsetInBytes(2));
        EXPECT_EQ(pkLoaded->GetPixelStride(), pkData->GetPixelStride());
    }
}

TEST(NiPixelDataTest, TextureFromPixelDataLoadsBackWithItsPixels)
{
    NiTestEngine kEngine;
    const bool bPreload = NiSourceTexture::GetUsePreloading();
    // The switch is static and so shared with other tests; the value read above is written back at
    // the end.
    NiSourceTexture::SetUsePreloading(false);
    NiPixelDataPtr spData = PixelTestPalettised();
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spData, NiTexture::FormatPrefs());
    ASSERT_NE(spTexture, nullptr);
    std::string kBytes = NiTestSaveToBytes(spTexture);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiSourceTexture* pkLoaded = NiDynamicCast<NiSourceTexture>(kIn.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_TRUE(pkLoaded->IsEqual(spTexture));
    ASSERT_NE(pkLoaded->GetSourcePixelData(), nullptr);
    // Entry 1 is the only one with alpha 128, so this shows that the palette came back along with
    // the pixels and in the right order.
    EXPECT_EQ(pkLoaded->GetSourcePixelData()->GetPalette()->GetEntry(1).m_ucAlpha, 128);
    EXPECT_EQ(pkLoaded->GetWidth(), 4u);
    NiSourceTexture::SetUsePreloading(bPreload);
}

TEST(NiPixelDataTest, InconsistentRecordsFailTheLoad)
{
    NiTestEngine kEngine;
    NiPixelDataPtr spData = new NiPixelData(4, 2, PL::R8G8B8, 2);
    const std::string kGood = NiTestSaveToBytes(spData);
    // Width, height, levels, faces and byte count follow each other in the record.
    const uint32_t auiSizes[5] = {4, 2, 2, 1, spData->GetTotalSizeInBytes()};
    // The raw bytes of the array match the record only while both use the same byte order and the
    // five fields stay next to each other.
    const std::string kSizes(reinterpret_cast<const char*>(auiSizes), sizeof(auiSizes));
    const size_t stAt = kGood.find(kSizes);
    ASSERT_NE(stAt, std::string::npos);

    // One patch to the good record. m_uiField counts 32-bit words from the width: 0 width, 1
    // height, 2 levels, 3 faces, 4 byte count.
    struct Case
    {
        const char* m_pcWhat;
        unsigned int m_uiField;
        uint32_t m_uiValue;
        // A second field to change, when m_uiValue2 is not 0.
        unsigned int m_uiField2 = 0;
        // Since 0 means no second change, a second field cannot be set to 0 through this table.
        uint32_t m_uiValue2 = 0;
    };
    // Each row breaks one rule and leaves the other fields as saved. Width 8 would need 20 pixels
    // or 60 bytes against the 30 recorded. The huge row comes to 4026384384 bytes over its two
    // levels, which still fits 32 bits, so it is the mismatch with the recorded count that has to
    // refuse it.
    const Case akCases[] = {
        // More levels than a 4x2 chain has.
        {"levels past the chain", 2, 4},
        // Not a cube map's six faces or fewer.
        {"seven faces", 3, 7},
        // The sizes give 30 bytes; a count that differs is refused even when it fits.
        {"byte count short of the sizes", 4, 24},
        // A count past the record is refused before anything is allocated.
        {"byte count past the record", 4, 0x7FFFFFFF},
        // Sizes whose pixels would not fit the bytes given.
        {"wider than the bytes", 0, 8},
        // A zero height with pixels.
        {"zero height", 1, 0},
        // Sizes of 4 GiB of pixels with the few bytes the record has: refused before allocating.
        {"huge sizes, small count", 0, 32768, 1, 32767},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcWhat);
        // A fresh copy for each row, so that the changes do not add up.
        std::string kBad = kGood;
        std::memcpy(&kBad[stAt + 4 * kCase.m_uiField], &kCase.m_uiValue, 4);
        if (kCase.m_uiValue2 != 0)
            std::memcpy(&kBad[stAt + 4 * kCase.m_uiField2], &kCase.m_uiValue2, 4);
        NiObjectStream kIn;
        EXPECT_FALSE(kIn.LoadFromMemory(kBad.data(), kBad.size()));
    }

    // An unknown format code in the layout, the first word after the flag and bit bytes.
    NiPixelLayout kOdd = PL::R8G8B8;
    // The two odd values serve as a marker: the flag byte and then the bit byte are saved side by
    // side, which makes the pair easy to find in the record.
    kOdd.SetBitsPerPixel(0xAB);
    kOdd.SetFlags(0xCD);
    NiPixelDataPtr spOdd = new NiPixelData(1, 1, kOdd);
    std::string kBad = NiTestSaveToBytes(spOdd);
    const size_t stLayout = kBad.find("\xCD\xAB");
    ASSERT_NE(stLayout, std::string::npos);
    // Two bytes past the marker is the first byte of the format word.
    kBad[stLayout + 2] = 16;
    NiObjectStream kIn;
    EXPECT_FALSE(kIn.LoadFromMemory(kBad.data(), kBad.size()));
}

TEST(NiPixelDataTest, PaletteRecordsKeepTheirEntriesAndRefuseTooMany)
{
    NiTestEngine kEngine;
    NiPalette::Entry akEntries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    NiPalettePtr spPalette = new NiPalette(true, 2, akEntries);
    std::string kBytes = NiTestSaveToBytes(spPalette);
    {
        NiObjectStream kIn;
        ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
        NiPalette* pkLoaded = NiDynamicCast<NiPalette>(kIn.GetObjectAt(0));
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_TRUE(pkLoaded->IsEqual(spPalette));
        EXPECT_TRUE(pkLoaded->HasAlpha());
    }
    // The count of 2 follows the alpha byte; 257 entries cannot be.
    const char acCount[] = {1, 2, 0, 0, 0, 1, 2, 3, 4};
    // The length is passed explicitly because the key contains zero bytes, where a plain C string
    // would end.
    size_t stAt = kBytes.find(std::string(acCount, sizeof(acCount)));
    ASSERT_NE(stAt, std::string::npos);
    const uint32_t uiTooMany = 257;
    // The offset of 1 skips the alpha byte. 257 is one more than a palette can hold, so the load
    // has to refuse the count itself.
    std::memcpy(&kBytes[stAt + 1], &uiTooMany, 4);
    NiObjectStream kIn;
    EXPECT_FALSE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
}

} // namespace nipixeldata_test
