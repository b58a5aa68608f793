#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBShader.h"

#include <gtest/gtest.h>

namespace {

NSBRendererLimits Tier(uint32_t uiPS, uint32_t uiVS, bool bSoftwareVP)
{
    NSBRendererLimits kLimits;
    kLimits.m_uiMaxPS = kLimits.m_uiPS = uiPS;
    kLimits.m_uiMinPS = 0xFFFF0000;
    kLimits.m_uiMaxVS = kLimits.m_uiVS = uiVS;
    kLimits.m_uiMinVS = 0xFFFE0000;
    kLimits.m_uiMaxUser = kLimits.m_uiMinUser = kLimits.m_uiUser = 0xFFFE0000;
    kLimits.m_uiPlatform = 2;
    kLimits.m_bSoftwareVP = bSoftwareVP;
    return kLimits;
}

} // namespace

// Each tier of hardware takes the first implementation in index order that it can run.
TEST(NSBImplementationChoice, ByTier)
{
    NSBShaderPtr spShader = new NSBShader;
    spShader->SetName("Tiers");
    NSBRequirements* pkSM3 = spShader->GetImplementation("SM3", true, 0)->GetRequirements();
    pkSM3->SetPSVersion(0xFFFF0300);
    pkSM3->SetVSVersion(0xFFFE0300);
    NSBRequirements* pkSM2 = spShader->GetImplementation("SM2", true, 1)->GetRequirements();
    pkSM2->SetPSVersion(0xFFFF0200);
    pkSM2->SetVSVersion(0xFFFE0200);
    pkSM2->SetSoftwareVPAcceptable(true);
    NSBRequirements* pkSM1 = spShader->GetImplementation("SM1", true, 2)->GetRequirements();
    pkSM1->SetPSVersion(0xFFFF0101);
    pkSM1->SetVSVersion(0xFFFE0101);
    spShader->GetImplementation("Fixed", true, 3);

    struct Case
    {
        const char* m_pcWhat;
        NSBRendererLimits m_kLimits;
        const char* m_pcChosen;
    };
    const Case akCases[] = {
        {"shader model 3", Tier(0xFFFF0300, 0xFFFE0300, false), "SM3"},
        {"shader model 2", Tier(0xFFFF0200, 0xFFFE0200, false), "SM2"},
        {"shader model 1", Tier(0xFFFF0104, 0xFFFE0101, false), "SM1"},
        {"pixel model 2 with software vertex processing", Tier(0xFFFF0200, 0xFFFE0101, true), "SM2"},
        {"pixel model 2 without it", Tier(0xFFFF0200, 0xFFFE0101, false), "SM1"},
        {"no shaders at all", Tier(0xFFFF0000, 0xFFFE0000, false), "Fixed"},
    };
    for (const Case& kCase : akCases) {
        NSBImplementation* pkChosen = spShader->GetBestImplementation(kCase.m_kLimits);
        ASSERT_NE(pkChosen, nullptr) << kCase.m_pcWhat;
        EXPECT_STREQ(pkChosen->GetName(), kCase.m_pcChosen) << kCase.m_pcWhat;
    }
    // The software fallback marks the implementation.
    EXPECT_TRUE(spShader->GetImplementationByName("SM2")->GetSoftwareVP());
    // Ratings: 2 only for an exact match; a platform the renderer lacks rates 0.
    EXPECT_EQ(NSBShader::RateImplementation(spShader->GetImplementationAt(0), Tier(0xFFFF0300, 0xFFFE0300, false)), 2u);
    EXPECT_EQ(NSBShader::RateImplementation(spShader->GetImplementationAt(2), Tier(0xFFFF0300, 0xFFFE0300, false)), 1u);
    spShader->GetImplementationAt(3)->GetRequirements()->SetPlatformFlags(8);
    EXPECT_EQ(NSBShader::RateImplementation(spShader->GetImplementationAt(3), Tier(0xFFFF0300, 0xFFFE0300, false)), 0u);
    EXPECT_EQ(spShader->GetBestImplementation(Tier(0xFFFF0000, 0xFFFE0000, false)), nullptr);
}
