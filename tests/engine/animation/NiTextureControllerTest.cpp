// Flip and texture-transform controllers on a texturing property, saved and loaded back and
// driven by the scene graph's update; the flip controller's older record with its frame
// timing.

#include "engine/animation/NiFlipController.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiTextureTransformController.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/system/NiSourceTexture.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The helpers here name source textures by number and turn a texture back into its file name, so
// frames can be compared after a reload, when the pointers are different ones. Each test builds a
// texturing property with controllers, saves it to memory, loads it into a second stream and then
// drives the loaded copy, not the objects it built. A controller must have its target before the
// save, since the loaded one is found through the property's controller list. The engine object is
// declared first in each test and so is destroyed after the handles and streams that follow it.
NiSourceTexturePtr Frame(unsigned int ui)
{
    return NiSourceTexture::CreateFromFile(NiSharedString(("frame" + std::to_string(ui) + ".dds").c_str()));
}

// Gives an empty string when the cast yields null, so a missing frame shows up as a failed
// comparison instead of a null dereference.
const char* FrameName(NiTexture* pkTexture)
{
    NiSourceTexture* pkSource = NiDynamicCast<NiSourceTexture>(pkTexture);
    return pkSource ? pkSource->GetFileName().c_str() : "";
}

// The flip record of files before 10.1.0.104: start time and seconds per frame before the
// textures, no interpolator.
class OldFlipWriter : public NiFlipController
{
public:
    void SaveBinary(NiObjectStream& kStream) override
    {
        // Calls the NiTimeController version directly, which passes over NiFlipController's own
        // SaveBinary and so keeps the newer fields out of the record. The writes that follow must
        // stay in this order, because the record is read back by position.
        NiTimeController::SaveBinary(kStream);
        kStream.Write(uint32_t(GetAffectedMapIndex()));
        kStream.Write(1.0f);
        // With the start at 1.0 and four textures, 0.25 per frame ends the range at 1.0 + 4 * 0.25
        // = 2.0, the high key time checked after loading.
        kStream.Write(0.25f);
        kStream.Write(uint32_t(GetTextureCount()));
        for (unsigned int ui = 0; ui < GetTextureCount(); ++ui)
            kStream.WriteLinkId(GetTexture(ui));
    }
};

} // namespace

TEST(NiTextureControllerTest, FlipControllerPicksTextures)
{
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    spTexturing->SetBaseMap(new NiTexturingProperty::Map);
    spTexturing->SetShaderMap(0, new NiTexturingProperty::ShaderMap);
    spTexturing->SetShaderMap(1, new NiTexturingProperty::ShaderMap);
    spRoot->AddProperty(spTexturing);
    NiFlipController* pkFlip = new NiFlipController;
    for (unsigned int ui = 0; ui < 5; ++ui)
        pkFlip->SetTexture(Frame(ui), ui);
    // Just below 3 on purpose: plain truncation would pick texture 2, so seeing frame 3 proves
    // that the small offset is added first.
    NiFloatInterpolator* pkValue = new NiFloatInterpolator(2.995f);
    pkFlip->SetInterpolator(pkValue);
    pkFlip->SetTarget(spTexturing);
    pkFlip->RefreshKeyTimeRange();
    EXPECT_TRUE(pkFlip->SetAffectedMap(spTexturing->GetShaderMap(1)));
    EXPECT_EQ(pkFlip->GetAffectedMapIndex(), 1025u);
    EXPECT_STREQ(pkFlip->ControllerName(), "1025");
    // Back to the base map before the save, so the first update of the loaded copy writes there;
    // the index 1025 is set again later for shader map 1.
    pkFlip->SetAffectedMapIndex(0);
    EXPECT_STREQ(pkFlip->ControllerName(), "0");

    std::string kBytes = NiTestSaveToBytes(spRoot);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    NiTexturingProperty* pkTexturing = NiDynamicCast<NiTexturingProperty>(pkRoot->GetPropertyList().GetHead().Get());
    ASSERT_NE(pkTexturing, nullptr);
    NiFlipController* pkLoaded = NiDynamicCast<NiFlipController>(pkTexturing->GetControllers());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetTextureCount(), 5u);
    // 2.995 + 0.01 truncates to 3.
    pkRoot->Update(1.0f);
    EXPECT_STREQ(FrameName(pkTexturing->GetBaseMap()->GetTexture()), "frame3.dds");
    // 7.6 with five textures shows the last; on the second shader map.
    pkLoaded->SetInterpolator(new NiFloatInterpolator(7.6f));
    pkLoaded->SetAffectedMapIndex(1025);
    // The posed range clamps every time to 0: only a forced update evaluates again.
    pkLoaded->SetForceUpdate(true);
    pkRoot->Update(2.0f);
    EXPECT_STREQ(FrameName(pkTexturing->GetShaderMap(1)->GetTexture()), "frame4.dds");
    EXPECT_EQ(pkLoaded->GetIndex(), 4u);
    // Values past what an index holds clamp too, without leaving the float range.
    const struct
    {
        float fValue;
        unsigned int uiIndex;
    } akValues[] = {{4.7e30f, 4u}, {-4.7e30f, 0u}, {INFINITY, 4u}, {-INFINITY, 0u}, {NAN, 0u}, {4.98f, 4u}, {0.5f, 0u}};
    float fTime = 3.0f;
    // 4.98 becomes 4.99 and truncates to 4, and 0.5 becomes 0.51 and truncates to 0. The huge and
    // infinite values end at the first or last of the five textures. NaN fails every ordered
    // comparison, so its result of 0 is pinned separately.
    for (const auto& kValue : akValues) {
        pkLoaded->SetInterpolator(new NiFloatInterpolator(kValue.fValue));
        pkLoaded->SetForceUpdate(true);
        // The time moves on with each value, from 4.0 to 10.0, so no two updates share a time.
        pkRoot->Update(fTime += 1.0f);
        EXPECT_EQ(pkLoaded->GetIndex(), kValue.uiIndex) << kValue.fValue;
    }
    NiBlendInterpolatorPtr spBlend = pkLoaded->MakeBlendInterpolator(0, true, 0.0f, 2);
    // Texture indices cannot be averaged: an even mix of 0 and 4 would show texture 2, which
    // neither input asked for.
    EXPECT_TRUE(spBlend->GetOnlyUseHighestWeight());
}

TEST(NiTextureControllerTest, OlderFlipRecordsBecomeStepKeys)
{
    NiTestEngine kEngine;
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    spTexturing->SetBaseMap(new NiTexturingProperty::Map);
    NiRefHandle<OldFlipWriter> spOld = new OldFlipWriter;
    for (unsigned int ui = 0; ui < 4; ++ui)
        spOld->SetTexture(Frame(ui), ui);
    spOld->SetTarget(spTexturing);
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A010067);
    kOut.InsertObject(spTexturing);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    // Freed before the assertion, because a failing ASSERT_TRUE returns from the test at once and
    // would leak the buffer. The loaded objects are used after this point, so they must not depend
    // on these bytes.
    NiFreeBytes(pcBuffer);
    ASSERT_TRUE(bLoaded);
    NiTexturingProperty* pkTexturing = NiDynamicCast<NiTexturingProperty>(kIn.GetObjectAt(0));
    ASSERT_NE(pkTexturing, nullptr);
    NiFlipController* pkFlip = NiDynamicCast<NiFlipController>(pkTexturing->GetControllers());
    ASSERT_NE(pkFlip, nullptr);
    EXPECT_FLOAT_EQ(pkFlip->GetLoKeyTime(), 1.0f);
    EXPECT_FLOAT_EQ(pkFlip->GetHiKeyTime(), 2.0f);
    struct Step
    {
        float fTime;
        const char* pcFrame;
    };
    // Texture 0 from 1.0, 1 from 1.25, 2 from 1.5, 3 from 1.75 and kept from 2.0 on.
    const Step akSteps[] = {
        {1.1f, "frame0.dds"}, {1.3f, "frame1.dds"}, {1.6f, "frame2.dds"}, {1.8f, "frame3.dds"}, {2.0f, "frame3.dds"}};
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.fTime);
        // The controller is updated directly, as there is no node above the property here. The
        // times rise within the 1.0 to 2.0 range, so each step is a new time and needs no forced
        // update.
        pkFlip->Update(kStep.fTime);
        EXPECT_STREQ(FrameName(pkTexturing->GetBaseMap()->GetTexture()), kStep.pcFrame);
    }
}

TEST(NiTextureControllerTest, TextureTransformControllerDrivesOneComponent)
{
    NiTestEngine kEngine;
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    spTexturing->SetBaseMap(new NiTexturingProperty::Map);
    spTexturing->SetShaderMap(2, new NiTexturingProperty::ShaderMap);
    // Held by a handle because it is never given a target; it serves only the name check and is
    // not part of the saved property.
    NiRefHandle<NiTextureTransformController> spScale = new NiTextureTransformController;
    spScale->SetMap(true, 2);
    spScale->SetAffectedMember(NiTextureTransformController::TT_SCALE_V);
    // The name joins the shader flag, the map index and the member, so controllers for different
    // maps or components of one property can be told apart.
    EXPECT_STREQ(spScale->ControllerName(), "1-2-TT_SCALE_V");
    NiTextureTransformController* pkRotate = new NiTextureTransformController;
    pkRotate->SetAffectedMember(NiTextureTransformController::TT_ROTATE);
    EXPECT_STREQ(pkRotate->ControllerName(), "0-0-TT_ROTATE");
    pkRotate->SetInterpolator(new NiFloatInterpolator(0.5f));
    pkRotate->SetTarget(spTexturing);
    pkRotate->RefreshKeyTimeRange();

    NiObjectStream kIn;
    std::string kBytes = NiTestSaveToBytes(spTexturing);
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiTexturingProperty* pkTexturing = NiDynamicCast<NiTexturingProperty>(kIn.GetObjectAt(0));
    ASSERT_NE(pkTexturing, nullptr);
    NiTextureTransformController* pkLoaded = NiDynamicCast<NiTextureTransformController>(pkTexturing->GetControllers());
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_EQ(pkLoaded->GetAffectedMember(), NiTextureTransformController::TT_ROTATE);
    // No transform yet: a default one is made, then the rotation set.
    EXPECT_EQ(pkTexturing->GetBaseMap()->GetTextureTransform(), nullptr);
    pkLoaded->Update(1.0f);
    NiTextureTransform* pkTransform = pkTexturing->GetBaseMap()->GetTextureTransform();
    ASSERT_NE(pkTransform, nullptr);
    // Exact comparison works because 0.5 has an exact float form and the constant reaches the
    // transform unblended.
    EXPECT_EQ(pkTransform->GetRotate(), 0.5f);
    // Scale and centre still hold their defaults, which shows that the update wrote the rotation
    // alone.
    EXPECT_EQ(pkTransform->GetScale(), NiPoint2(1, 1));
    EXPECT_EQ(pkTransform->GetCenter(), NiPoint2(0.5f, 0.5f));
    // Starts at a value other than the expected one, so 0.5 can only have come from the call.
    float fValue = 0;
    pkLoaded->ReadTargetValue(fValue);
    EXPECT_EQ(fValue, 0.5f);
    // Retargeted: the map is looked up in the new property.
    NiTexturingPropertyPtr spOther = new NiTexturingProperty;
    spOther->SetBaseMap(new NiTexturingProperty::Map);
    pkLoaded->SetTarget(spOther);
    // Compares pointers, since a map kept from the earlier property would look alike but leave the
    // new target undriven.
    EXPECT_EQ(pkLoaded->GetMap(), spOther->GetBaseMap());
}
