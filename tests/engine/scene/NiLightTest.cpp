/*
 * Checks the revision counter, the defaults and the world directions of the light classes. The
 * revision test applies one setter at a time to a new spot light, which also has the point light's
 * setters because it derives from that class. The second test reads fresh lights, then hangs two
 * of them under a turned node and updates the tree, since world directions follow the parent only
 * after Update.
 */
#include "engine/scene/NiLight.h"

#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiSpotLight.h"

#include <gtest/gtest.h>

#include <functional>

TEST(NiLightTest, EveryChangeRaisesTheRevision)
{
    struct Case
    {
        const char* pcWhat;
        std::function<void(NiSpotLight&)> fnChange;
    };
    const Case akCases[] = {
        {"dimmer", [](NiSpotLight& k) { k.SetDimmer(0.5f); }},
        {"ambient", [](NiSpotLight& k) { k.SetAmbientColor(NiColor(0.1f, 0.1f, 0.1f)); }},
        {"diffuse", [](NiSpotLight& k) { k.SetDiffuseColor(NiColor(1, 0, 0)); }},
        {"specular", [](NiSpotLight& k) { k.SetSpecularColor(NiColor(0, 1, 0)); }},
        {"constant", [](NiSpotLight& k) { k.SetConstantAttenuation(2.0f); }},
        {"linear", [](NiSpotLight& k) { k.SetLinearAttenuation(0.1f); }},
        {"quadratic", [](NiSpotLight& k) { k.SetQuadraticAttenuation(0.01f); }},
        {"angle", [](NiSpotLight& k) { k.SetSpotAngle(30.0f); }},
        {"exponent", [](NiSpotLight& k) { k.SetSpotExponent(2.0f); }},
    };
    for (const Case& kCase : akCases) {
        NiSpotLightPtr spLight = new NiSpotLight;
        uint32_t uiBefore = spLight->GetRevisionID();
        kCase.fnChange(*spLight);
        // Exactly one step is expected, so a setter that counted twice would fail as surely as one
        // that did not count.
        EXPECT_EQ(spLight->GetRevisionID(), uiBefore + 1) << kCase.pcWhat;
    }
}

TEST(NiLightTest, KindsDefaultsAndDirections)
{
    NiAmbientLightPtr spAmbient = new NiAmbientLight;
    NiDirectionalLightPtr spDirectional = new NiDirectionalLight;
    NiPointLightPtr spPoint = new NiPointLight;
    NiSpotLightPtr spSpot = new NiSpotLight;
    EXPECT_EQ(spAmbient->GetEffectType(), NiDynamicEffect::AMBIENT_LIGHT);
    EXPECT_EQ(spDirectional->GetEffectType(), NiDynamicEffect::DIR_LIGHT);
    EXPECT_EQ(spPoint->GetEffectType(), NiDynamicEffect::POINT_LIGHT);
    EXPECT_EQ(spSpot->GetEffectType(), NiDynamicEffect::SPOT_LIGHT);
    EXPECT_TRUE(NiIsDerivedFrom(spSpot->GetClassInfo(), &NiPointLight::ms_kClassInfo));
    EXPECT_TRUE(spPoint->GetSwitch());
    EXPECT_EQ(spPoint->GetDimmer(), 1.0f);
    EXPECT_EQ(spPoint->GetConstantAttenuation(), 1.0f);
    // This is read before any Update, so the constructor must already leave a usable world
    // direction.
    EXPECT_EQ(spDirectional->GetWorldDirection(), NiPoint3(1, 0, 0));

    // The model direction +x turned by the parent's quarter turn (rows (c, s, 0), (-s, c, 0)).
    NiNodePtr spRoot = new NiNode;
    spRoot->AttachChild(spDirectional);
    spRoot->AttachChild(spSpot);
    NiMatrix3 kTurn;
    kTurn.MakeZRotation(1.5707963f);
    spRoot->SetRotate(kTurn);
    spRoot->Update(0.0f);
    // With c = 0 and s = 1 the rows are (0, 1, 0) and (-1, 0, 0), which take (1, 0, 0) to (0, -1,
    // 0). The angle is a rounded float, hence the tolerance.
    EXPECT_NEAR(spDirectional->GetWorldDirection().y, -1.0f, 1e-5f);
    EXPECT_NEAR(spSpot->GetWorldDirection().y, -1.0f, 1e-5f);
    EXPECT_NEAR(spSpot->GetWorldDirection().x, 0.0f, 1e-5f);
}
