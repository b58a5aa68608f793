// The glow blur kernels: the weights of the kernel types, the kept taps and their offsets.

#include "client/graphics/KvGlowKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Independent evaluation of one kernel's weight at a tap.
float Expected(const std::vector<KvGlowKernelTerm>& kTerms, int iTap, int iTaps, float fScale)
{
    float fCentre = (iTaps - 1) * 0.5f;
    float fSum = 0.0f;
    for (const KvGlowKernelTerm& kTerm : kTerms) {
        float fX = (iTap - fCentre + kTerm.m_fShift) / fCentre;
        fSum += kTerm.m_fAmplitude * std::exp(-kTerm.m_fFalloff * fX * fX);
    }
    return fSum * fScale;
}

TEST(KvGlowKernelTest, KernelTypesGiveTheirTapCountsShapesAndPeaks)
{
    struct Case
    {
        unsigned int uiType;
        int iTaps;
        int iPeak;
        float fPeak;
    };
    const Case akCases[] = {
        // Type 1: 17 taps symmetric about tap 8, the largest 1.6 x (0.06 + 0.15).
        {1, 17, 8, 0.336f},
        // Type 7: two peaks at m - 6.5 and m + 6.5, taps 5 and 18 of 24.
        {7, 24, 5, 0.0f},
    };
    for (const Case& kCase : akCases) {
        KvGlowKernel kKernel;
        std::vector<float> kWeights;
        kKernel.BuildTerms(kCase.uiType, kWeights);
        ASSERT_EQ(static_cast<int>(kWeights.size()), kCase.iTaps);
        for (int i = 0; i < kCase.iTaps; ++i) {
            EXPECT_NEAR(kWeights[i], kWeights[kCase.iTaps - 1 - i], 1e-6f) << kCase.uiType << " tap " << i;
            EXPECT_NEAR(kWeights[i], Expected(kKernel.m_kTerms, i, kKernel.m_iTaps, kKernel.m_fScale), 1e-6f);
            EXPECT_LE(kWeights[i], kWeights[kCase.iPeak] + 1e-6f);
        }
        if (kCase.fPeak > 0.0f) {
            EXPECT_NEAR(kWeights[kCase.iPeak], kCase.fPeak, 1e-5f);
        }
    }
    KvGlowKernel kSeven;
    std::vector<float> kWeights;
    kSeven.BuildTerms(7, kWeights);
    EXPECT_NEAR(kWeights[5], kWeights[18], 1e-6f);
    EXPECT_GT(kWeights[5], kWeights[11]);
}

TEST(KvGlowKernelTest, TypeTwoSwitchesThreeTapsOnAndThreeOff)
{
    KvGlowKernel kKernel;
    std::vector<float> kWeights;
    kKernel.BuildTerms(2, kWeights);
    ASSERT_EQ(kWeights.size(), 84u);
    for (int i = 0; i < 84; ++i) {
        if (i % 6 > 2)
            EXPECT_EQ(kWeights[i], 0.0f) << i;
        else
            EXPECT_GT(kWeights[i], 0.0f) << i;
    }
}

TEST(KvGlowKernelTest, SamplesKeepTapsAboveTheMinimumWithTheirOffsets)
{
    KvGlowKernel kKernel;
    kKernel.m_iTaps = 16;
    kKernel.m_fScale = 0.5f;
    kKernel.m_fOriginU = 1.0f / 1024.0f;
    kKernel.m_fOriginV = 1.0f / 768.0f;
    kKernel.m_fSizeU = kKernel.m_fSizeV = 512.0f;
    const std::vector<KvGlowKernelTerm> kTerms = {{0.18f, 0.0f, 0.06f}, {4.5f, 0.0f, 0.11f}};
    std::vector<KvGlowRecord> kWeights, kOffsets;
    // Horizontal, then vertical: every kept tap's weight in four floats, its position from -8.
    for (int iDirection : {0, 1}) {
        kKernel.BuildSamples(0, kWeights, kOffsets, iDirection);
        std::vector<int> kKept;
        for (int i = 0; i < 16; ++i)
            if (Expected(kTerms, i, 16, 0.5f) > 0.01f)
                kKept.push_back(i);
        ASSERT_EQ(kWeights.size(), kKept.size());
        ASSERT_EQ(kOffsets.size(), kKept.size());
        for (size_t k = 0; k < kKept.size(); ++k) {
            float fWeight = Expected(kTerms, kKept[k], 16, 0.5f);
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(kWeights[k].m_afValue[c], fWeight, 1e-6f);
            float fOrigin = iDirection == 0 ? 1.0f / 1024.0f : 1.0f / 768.0f;
            EXPECT_NEAR(kOffsets[k].m_afValue[iDirection], fOrigin + (kKept[k] - 8) / 512.0f, 1e-6f);
            EXPECT_EQ(kOffsets[k].m_afValue[1 - iDirection], 0.0f);
        }
    }
    // Both directions: a record per row and kept column.
    kKernel.BuildSamples(0, kWeights, kOffsets, 2);
    EXPECT_EQ(kWeights.size() % 16, 0u);
    // A minimum above every weight keeps nothing.
    kKernel.m_fMinWeight = 10.0f;
    kKernel.BuildSamples(0, kWeights, kOffsets, 0);
    EXPECT_TRUE(kWeights.empty());
    EXPECT_TRUE(kOffsets.empty());
}

} // namespace
