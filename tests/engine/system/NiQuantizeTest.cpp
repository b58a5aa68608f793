#include "engine/system/NiQuantize.h"

#include "engine/system/NiMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(NiQuantizeTest, QuantizeToShortsOverTheValuesRange)
{
    struct Case
    {
        const char* pcName;
        std::vector<float> kValues;
        float fOffset;
        float fHalfRange;
        std::vector<int16_t> kShorts;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    // Two denormal values: 1 / half-range overflows to infinity, so only the clamp keeps
    // the ends at +-32767.
    const float fTiny = 2.0f * std::numeric_limits<float>::denorm_min();
    const Case akCases[] = {
        // A symmetric range: the ends map to +-32767, the middle to 0.
        {"symmetric", {-1.0f, 0.0f, 1.0f}, 0.0f, 1.0f, {-32767, 0, 32767}},
        // An offset range.
        {"offset", {10.0f, 0.0f, 5.0f, 7.5f}, 5.0f, 5.0f, {32767, -32767, 0, 16383}},
        // 0.5 x 32767 = 16383.5 in both directions truncates toward zero, not down.
        {"truncation", {0.0f, 2.0f, 1.5f, 0.5f}, 1.0f, 1.0f, {-32767, 32767, 16383, -16383}},
        // All values equal: half-range 0 and every result 0.
        {"all equal", {3.25f, 3.25f, 3.25f}, 3.25f, 0.0f, {0, 0, 0}},
        // A single value is the all-equal case.
        {"single", {-8.0f}, -8.0f, 0.0f, {0}},
        // The clamp.
        {"clamped", {0.0f, fTiny}, fTiny * 0.5f, fTiny * 0.5f, {-32767, 32767}},
        // A NaN takes no part in the range and becomes 0.
        {"nan", {2.0f, fNaN, -2.0f}, 0.0f, 2.0f, {32767, 0, -32767}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcName);
        int64_t iLive = NiMemoryLiveBlocks();
        NiQuantizedShorts kResult =
            QuantizeToShorts(kCase.kValues.data(), static_cast<unsigned int>(kCase.kValues.size()));
        ASSERT_NE(kResult.m_psValues, nullptr);
        EXPECT_EQ(NiMemoryLiveBlocks(), iLive + 1);
        EXPECT_EQ(kResult.m_uiCount, kCase.kValues.size());
        EXPECT_EQ(kResult.m_fOffset, kCase.fOffset);
        EXPECT_EQ(kResult.m_fHalfRange, kCase.fHalfRange);
        for (size_t i = 0; i < kCase.kShorts.size(); ++i)
            EXPECT_EQ(kResult.m_psValues[i], kCase.kShorts[i]) << "value " << i;
        NiFreeBytes(kResult.m_psValues);
    }
}

TEST(NiQuantizeTest, QuantizeWithoutValuesOrMemory)
{
    const float afValues[] = {1.0f, 2.0f};
    // No values: no block.
    NiQuantizedShorts kEmpty = QuantizeToShorts(afValues, 0);
    EXPECT_EQ(kEmpty.m_psValues, nullptr);
    EXPECT_EQ(kEmpty.m_uiCount, 0u);
    EXPECT_EQ(QuantizeToShorts(nullptr, 2).m_psValues, nullptr);

    // The block cannot be had: a null array and count 0, nothing leaked.
    int64_t iLive = NiMemoryLiveBlocks();
    NiMemorySetFailAfter(0);
    NiQuantizedShorts kFailed = QuantizeToShorts(afValues, 2);
    NiMemorySetFailAfter(-1);
    EXPECT_EQ(kFailed.m_psValues, nullptr);
    EXPECT_EQ(kFailed.m_uiCount, 0u);
    EXPECT_EQ(NiMemoryLiveBlocks(), iLive);
}

TEST(NiQuantizeTest, DequantizeShortsScalesByTheNearestFloatToOneOver32767)
{
    struct Case
    {
        int16_t sValue;
        float fOffset;
        float fHalfRange;
        double fExpected;
    };
    const Case akCases[] = {
        // The ends of the range.
        {32767, 1.0f, 2.0f, 3.0},
        {-32767, 1.0f, 2.0f, -1.0},
        // The middle.
        {0, 1.0f, 2.0f, 1.0},
        // An inner value: 1 + 2 x 16384 / 32767.
        {16384, 1.0f, 2.0f, 1.0 + 2.0 * 16384.0 / 32767.0},
        // -32768 lies just past the range.
        {-32768, 0.0f, 1.0f, -32768.0 / 32767.0},
    };
    for (const Case& kCase : akCases) {
        float fOut = 99.0f;
        DequantizeShorts(&kCase.sValue, kCase.fOffset, kCase.fHalfRange, &fOut, 1);
        EXPECT_NEAR(fOut, kCase.fExpected, 3e-7) << kCase.sValue;
    }

    // A round trip comes back within one step (half-range / 32767) of every value.
    const float afValues[] = {-3.0f, 0.1f, 2.718f, 7.0f, 6.999f, -2.5f, 1.0f};
    const unsigned int uiCount = sizeof(afValues) / sizeof(afValues[0]);
    NiQuantizedShorts kPacked = QuantizeToShorts(afValues, uiCount);
    ASSERT_NE(kPacked.m_psValues, nullptr);
    float afBack[uiCount];
    DequantizeShorts(kPacked.m_psValues, kPacked.m_fOffset, kPacked.m_fHalfRange, afBack, uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
        EXPECT_NEAR(afBack[i], afValues[i], kPacked.m_fHalfRange / 32767.0f * 1.001f) << i;
    NiFreeBytes(kPacked.m_psValues);
}

} // namespace
