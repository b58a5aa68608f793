/*
 * Checks that a texture effect's projection and clipping plane, given in model space, still
 * describe the same points once the effect is moved and scaled. The root supplies the translation
 * and the effect its own scale. After one Update, each sample point is projected and measured in
 * both spaces and the results are compared.
 */
#include "engine/scene/NiTextureEffect.h"

#include "engine/scene/NiNode.h"

#include <gtest/gtest.h>

TEST(NiTextureEffectTest, ProjectionAndClippingFollowTheEffect)
{
    NiNodePtr spRoot = new NiNode;
    NiTextureEffectPtr spEffect = new NiTextureEffect;
    spRoot->AttachChild(spEffect);
    NiMatrix3 kProjection(0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 1);
    spEffect->SetModelProjectionMatrix(kProjection);
    spEffect->SetModelProjectionTranslation(NiPoint3(0.5f, 0.5f, 0));
    spEffect->SetModelClippingPlane(NiPlane(NiPoint3(0, 0, 1), 1.0f));
    spRoot->SetTranslate(10.0f, 0.0f, 0.0f);
    spEffect->SetScale(2.0f);
    // The world projection and plane are read only after this update, with all the model values
    // and transforms already set.
    spRoot->Update(0.0f);

    struct Case
    {
        const char* pcWhat;
        NiPoint3 kModel;
    };
    const Case akCases[] = {
        // The effect's own origin.
        {"origin", NiPoint3(0, 0, 0)},
        // Points off the origin in each direction.
        {"x", NiPoint3(1, 0, 0)},
        {"yz", NiPoint3(0, -2, 3)},
    };
    for (const Case& kCase : akCases) {
        // A world point projects as its model-space point does.
        NiPoint3 kWorld = spEffect->GetWorldTransform() * kCase.kModel;
        NiPoint3 kExpected = kProjection * kCase.kModel + NiPoint3(0.5f, 0.5f, 0);
        // For "x", model (1, 0, 0) becomes world (12, 0, 0), and both routes must give x = 1: 0.5
        // * 1 + 0.5 in model space, 0.25 * 12 - 2 in world space.
        NiPoint3 kActual = spEffect->GetWorldProjectionMatrix() * kWorld + spEffect->GetWorldProjectionTranslation();
        EXPECT_NEAR(kActual.x, kExpected.x, 1e-5f) << kCase.pcWhat;
        EXPECT_NEAR(kActual.y, kExpected.y, 1e-5f) << kCase.pcWhat;
        EXPECT_NEAR(kActual.z, kExpected.z, 1e-5f) << kCase.pcWhat;
        // The plane's side is kept too: model z = 1 lies on it, in world space as well.
        float fModelSide = spEffect->GetModelClippingPlane().Distance(kCase.kModel);
        float fWorldSide = spEffect->GetWorldClippingPlane().Distance(kWorld);
        // Distances grow with the effect's scale of 2. For "yz" the model distance is 3 - 1 = 2
        // and the world distance 4.
        EXPECT_NEAR(fWorldSide, fModelSide * 2.0f, 1e-5f) << kCase.pcWhat;
    }
    EXPECT_EQ(spEffect->GetEffectType(), NiDynamicEffect::TEXTURE_EFFECT);
    EXPECT_EQ(spEffect->GetTextureFilter(), NiTexturingProperty::FILTER_BILERP);
    EXPECT_EQ(spEffect->GetTextureClamp(), NiTexturingProperty::WRAP_S_WRAP_T);
}
