/*
 * Checks the image that GetErrorImage gives for a failure code: its layout, size, faces and
 * pixels, the replaceable hook that makes it, and its behaviour when memory runs out. Codes below
 * zero are failures; zero and above give no image. The tests change two process-wide settings, the
 * default pixel layout and NiErrorImageHook, so the fixture puts both back after each test.
 */
#include "engine/system/NiErrorImage.h"

#include "engine/system/NiImageReaders.h"

#include <gtest/gtest.h>

namespace nierrorimage_test {

using PL = NiPixelLayout;

class NiErrorImageTest : public testing::Test
{
protected:
    void SetUp() override { m_kDefault = PL::GetDefault(); }
    void TearDown() override
    {
        PL::SetDefault(m_kDefault);
        NiErrorImageHook = &NiDefaultErrorImage;
    }

    PL m_kDefault;
};

TEST_F(NiErrorImageTest, EveryNegativeCodeGivesAnImageInTheDefaultLayout)
{
    struct Case
    {
        int m_iCode;
        unsigned int m_uiFaces;
    };
    const Case akCases[] = {
        {NI_ERROR_IMAGE_NO_USABLE_FORMAT, 1},
        {NI_ERROR_IMAGE_FILE_NOT_FOUND, 1},
        {NI_ERROR_IMAGE_NON_POWER_OF_TWO, 1},
        // The cube-map codes give an image for every face.
        {NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE, 6},
        {NI_ERROR_IMAGE_CUBE_WITHOUT_SOURCE, 6},
        {NI_ERROR_IMAGE_CUBE_FACE_NOT_SQUARE, 6},
        // Any other failure code still gets an image.
        {-1, 1},
    };
    for (const PL* pkDefault : {&PL::A8R8G8B8, &PL::R5G6B5, &PL::X1R5G5B5}) {
        // The hint and slot are set on a copy, which leaves the shared layout constants as they
        // are for the other tests.
        PL kDefault = *pkDefault;
        kDefault.SetRendererHint(21);
        kDefault.SetRendererSlot(5);
        PL::SetDefault(kDefault);
        for (const Case& kCase : akCases) {
            NiPixelDataPtr spImage = GetErrorImage(nullptr, kCase.m_iCode);
            ASSERT_TRUE(spImage) << kCase.m_iCode;
            EXPECT_TRUE(spImage->GetPixelLayout() == kDefault) << kCase.m_iCode;
            // Checked on its own, so the test holds whether or not the layout's == compares the
            // slot.
            EXPECT_EQ(spImage->GetPixelLayout().GetRendererSlot(), 5u) << kCase.m_iCode;
            EXPECT_EQ(spImage->GetWidth(), 8u);
            EXPECT_EQ(spImage->GetHeight(), 8u);
            EXPECT_EQ(spImage->GetNumMipmapLevels(), 1u);
            EXPECT_EQ(spImage->GetNumFaces(), kCase.m_uiFaces) << kCase.m_iCode;
        }
    }
    // Non-negative codes are not failures.
    EXPECT_FALSE(GetErrorImage(nullptr, 0));
    EXPECT_FALSE(GetErrorImage(nullptr, 1));
}

TEST_F(NiErrorImageTest, TheDefaultImageIsACheckerboardThatTellsCodesApart)
{
    PL::SetDefault(PL::RGBA32);
    NiPixelDataPtr spMissing = GetErrorImage(nullptr, NI_ERROR_IMAGE_FILE_NOT_FOUND);
    NiPixelDataPtr spFormat = GetErrorImage(nullptr, NI_ERROR_IMAGE_NO_USABLE_FORMAT);
    ASSERT_TRUE(spMissing);
    ASSERT_TRUE(spFormat);
    const unsigned char* pucMissing = spMissing->GetPixels();
    const unsigned char* pucFormat = spFormat->GetPixels();
    for (unsigned int y = 0; y < 8; ++y) {
        for (unsigned int x = 0; x < 8; ++x) {
            // Four bytes per pixel, rows of 8: pixel (3, 1) is number 11 and starts at byte 44.
            // Its square is (1, 0), an odd sum, so it must not be magenta.
            const unsigned char* puc = pucMissing + (y * 8 + x) * 4;
            bool bMagenta = puc[0] == 255 && puc[1] == 0 && puc[2] == 255;
            // Squares of 2x2 alternate.
            EXPECT_EQ(bMagenta, ((x / 2) + (y / 2)) % 2 == 0) << x << "," << y;
            EXPECT_EQ(puc[3], 255);
        }
    }
    // 8 x 8 pixels of 4 bytes make the 256 bytes compared.
    EXPECT_NE(std::vector<unsigned char>(pucMissing, pucMissing + 256),
              std::vector<unsigned char>(pucFormat, pucFormat + 256));

    // A default that nothing converts into falls back to the engine's RGBA layout.
    PL::SetDefault(PL::DXT1);
    NiPixelDataPtr spFallback = GetErrorImage(nullptr, NI_ERROR_IMAGE_FILE_NOT_FOUND);
    ASSERT_TRUE(spFallback);
    EXPECT_TRUE(spFallback->GetPixelLayout() == PL::RGBA32);
}

// The width depends on the code, so a width of 2 shows both that this hook ran and that the code
// reached it.
NiPixelDataPtr OwnErrorImage(NiTexture*, int iCode)
{
    return NiPixelData::Create(iCode == NI_ERROR_IMAGE_FILE_NOT_FOUND ? 2 : 4, 1, PL::L8, 1, 1);
}

TEST_F(NiErrorImageTest, TheHookIsReplaceable)
{
    NiErrorImageHook = &OwnErrorImage;
    NiPixelDataPtr spImage = GetErrorImage(nullptr, NI_ERROR_IMAGE_FILE_NOT_FOUND);
    ASSERT_TRUE(spImage);
    EXPECT_EQ(spImage->GetWidth(), 2u);
    EXPECT_FALSE(GetErrorImage(nullptr, 5)); // still no image for a success code
    // A null hook means no image, even for a failure code.
    NiErrorImageHook = nullptr;
    EXPECT_FALSE(GetErrorImage(nullptr, NI_ERROR_IMAGE_FILE_NOT_FOUND));
}

TEST_F(NiErrorImageTest, AllocationFailuresGiveNullWithoutLeaks)
{
    PL::SetDefault(PL::R5G6B5);
    int64_t llStart = NiMemoryLiveBlocks();
    // Each round lets the failure come one allocation later, until n is large enough for the image
    // to be made. The limit of 50 ends the test if that never happens.
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 50);
        NiPixelDataPtr spImage;
        NiMemorySetFailAfter(n);
        // Running out of memory may show as an exception or as a null image; both are accepted, as
        // long as no block stays behind.
        try {
            spImage = GetErrorImage(nullptr, NI_ERROR_IMAGE_CUBE_NOT_CONVERTIBLE);
        } catch (const std::bad_alloc&) {
        }
        NiMemorySetFailAfter(-1);
        // Success is noted before the image is released, and the release must come before the
        // count, or the image's own blocks would look like a leak.
        bool bDone = spImage != nullptr;
        spImage = nullptr;
        EXPECT_EQ(NiMemoryLiveBlocks(), llStart) << n;
        if (bDone)
            break;
    }
}

} // namespace nierrorimage_test
