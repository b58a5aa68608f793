#include "engine/shaders/NSBStateGroup.h"

#include <gtest/gtest.h>

// Render-state names and value names turn into the library's numbers and then into Direct3D's.
TEST(NSBStateGroup, RenderStateConversions)
{
    struct Case
    {
        const char* m_pcWhat;
        const char* m_pcState;
        const char* m_pcValue;
        uint32_t m_uiD3DState;
        uint32_t m_uiD3DValue;
    };
    const Case akCases[] = {
        {"blend factors are Direct3D's plus one", "SRCBLEND", "INVSRCALPHA", 19, 6},
        {"names ignore case", "srcblend", "invsrcalpha", 19, 6},
        {"the alpha blend factors use the same table", "SRCBLENDALPHA", "INVSRCALPHA", 207, 6},
        {"the second stencil function", "CCW_STENCILFUNC", "ALWAYS", 189, 8},
        {"UV wrapping is the two bits", "WRAP0", "UV", 128, 3},
        {"W wrapping is bit 2", "WRAP0", "W", 128, 4},
        {"fog modes pass unchanged", "FOGTABLEMODE", "LINEAR", 35, 3},
        {"tweening vertex blend", "VERTEXBLEND", "TWEENING", 151, 255},
    };
    for (const Case& kCase : akCases) {
        const uint32_t uiState = NSBRenderStateNumber(kCase.m_pcState);
        uint32_t uiValue = 0, uiD3DState = 0, uiD3DValue = 0;
        ASSERT_TRUE(NSBRenderStateValue(uiState, kCase.m_pcValue, uiValue)) << kCase.m_pcWhat;
        ASSERT_TRUE(NSBConvertRenderState(uiState, uiValue, uiD3DState, uiD3DValue)) << kCase.m_pcWhat;
        EXPECT_EQ(uiD3DState, kCase.m_uiD3DState) << kCase.m_pcWhat;
        EXPECT_EQ(uiD3DValue, kCase.m_uiD3DValue) << kCase.m_pcWhat;
    }
    EXPECT_EQ(NSBRenderStateNumber("ENABLEADAPTIVETESSELATION"), 79u);
    EXPECT_EQ(NSBRenderStateNumber("EnableAdaptiveTessellation"), 79u);
    EXPECT_EQ(NSBRenderStateNumber("PSCONSTANT1_7"), NSBStateGroup::STATE_OTHER_PLATFORM);
    EXPECT_EQ(NSBRenderStateNumber("PSCONSTANT1_8"), NSBStateGroup::STATE_UNKNOWN);
    EXPECT_EQ(NSBRenderStateNumber(""), NSBStateGroup::STATE_UNKNOWN);
    uint32_t uiValue = 7;
    // A value name must belong to its state, and the out value starts at 0.
    EXPECT_FALSE(NSBRenderStateValue(NSBRenderStateNumber("ZFUNC"), "INVSRCALPHA", uiValue));
    EXPECT_EQ(uiValue, 0u);
    uint32_t uiD3DState = 0, uiD3DValue = 0;
    // Numbers from 103 on, and blend values without a Direct3D factor, are never applied.
    EXPECT_FALSE(NSBConvertRenderState(NSBRenderStateNumber("VIEWPORTENABLE"), 1, uiD3DState, uiD3DValue));
    EXPECT_FALSE(NSBConvertRenderState(NSBRenderStateNumber("SRCBLEND"), 15, uiD3DState, uiD3DValue));
}

// Texture-stage and sampler values.
TEST(NSBStateGroup, StageAndSamplerConversions)
{
    uint32_t uiState = 0, uiValue = 0;
    // TEXTURE with the complement and alpha-replicate bits.
    ASSERT_TRUE(NSBConvertStageState(2, 0xC0000005, uiState, uiValue));
    EXPECT_EQ(uiState, 2u);
    EXPECT_EQ(uiValue, 0x32u);
    // Argument sources above 6 have no counterpart and are dropped.
    EXPECT_FALSE(NSBConvertStageState(2, 7, uiState, uiValue));
    ASSERT_TRUE(NSBConvertStageState(15, 0x30000002, uiState, uiValue));
    EXPECT_EQ(uiValue, 0x30002u);
    ASSERT_TRUE(NSBConvertStageState(16, 0x103, uiState, uiValue));
    EXPECT_EQ(uiValue, 0x103u);
    EXPECT_FALSE(NSBConvertStageState(16, 5, uiState, uiValue));
    ASSERT_TRUE(NSBConvertSamplerValue(4, 5, uiValue));
    EXPECT_EQ(uiValue, 7u);
    ASSERT_TRUE(NSBConvertSamplerValue(0, 2, uiValue));
    EXPECT_EQ(uiValue, 3u);
    EXPECT_FALSE(NSBConvertSamplerValue(0, 5, uiValue));
    EXPECT_FALSE(NSBConvertSamplerValue(13, 0, uiValue));
}

// Setting a state twice keeps one entry in the first place with the second value.
TEST(NSBStateGroup, OverwriteKeepsPlace)
{
    NSBStateGroup kGroup;
    kGroup.SetState(6, 5, false, false);
    kGroup.SetState(8, 1, false, false);
    kGroup.SetState(6, 2, true, false);
    ASSERT_EQ(kGroup.GetStateCount(), 2u);
    EXPECT_EQ(kGroup.GetEntry(0)->m_uiState, 6u);
    EXPECT_EQ(kGroup.GetEntry(0)->m_uiValue, 2u);
    EXPECT_TRUE(kGroup.GetEntry(0)->IsSaved());
}
