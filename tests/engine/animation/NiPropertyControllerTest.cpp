// Interpolator controllers on a scene graph built in code: material, alpha and light
// controllers driven by the scene graph's update, saved and loaded back, manager control,
// pose and blend interpolators, and older records that link key data instead.

#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiLightColorController.h"
#include "engine/animation/NiLightDimmerController.h"
#include "engine/animation/NiMaterialColorController.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPointLight.h"
#include "engine/scene/NiTexturingProperty.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Key abbreviates NiAnimationKey for the constants used in the two ramps.
typedef NiAnimationKey Key;

// Two linear colour keys, kFrom at time 0 and kTo at time 1, held as x, y, z for red, green, blue.
// Linear position keys are plain NiPosKey elements, so ordinary indexing reaches the second one.
NiPosDataPtr ColorRamp(const NiPoint3& kFrom, const NiPoint3& kTo)
{
    NiPosDataPtr spData = new NiPosData;
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_POSITION, Key::KEY_LINEAR)(2);
    NiPosKey* pkPos = static_cast<NiPosKey*>(pkKeys);
    pkPos[0].m_kPos = kFrom;
    pkPos[1].m_fTime = 1.0f;
    pkPos[1].m_kPos = kTo;
    spData->ReplaceKeys(pkKeys, 2, Key::KEY_LINEAR);
    return spData;
}

// The float counterpart of ColorRamp: fFrom at time 0, fTo at time 1, linear in between.
NiFloatDataPtr FloatRamp(float fFrom, float fTo)
{
    NiFloatDataPtr spData = new NiFloatData;
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_FLOAT, Key::KEY_LINEAR)(2);
    NiFloatKey* pkFloat = static_cast<NiFloatKey*>(pkKeys);
    pkFloat[0].m_fValue = fFrom;
    pkFloat[1].m_fTime = 1.0f;
    pkFloat[1].m_fValue = fTo;
    spData->ReplaceKeys(pkKeys, 2, Key::KEY_LINEAR);
    return spData;
}

// Connects a controller in the order the tests need. The key time range is refreshed last because
// it is read from the interpolator, which has to be in place by then.
template <class T> void Attach(T* pkController, NiObjectNET* pkTarget, NiInterpolator* pkInterpolator)
{
    pkController->SetInterpolator(pkInterpolator);
    pkController->SetTarget(pkTarget);
    pkController->RefreshKeyTimeRange();
}

// Writes the record of files before 10.1.0.104: no interpolator link, the old key data link
// after the colour flags.
class OldMaterialColorWriter : public NiMaterialColorController
{
public:
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        // Goes straight to the time controller's version, so an interpolator is not registered for
        // a record that has no link to one.
        if (!NiTimeController::RegisterForSave(kStream))
            return false;
        m_spOldData->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        kStream.Write(GetColorFlags());
        kStream.WriteLinkId(m_spOldData);
    }
    // To be set before saving, since registration dereferences it.
    NiPosDataPtr m_spOldData;
};

} // namespace

TEST(NiPropertyControllerTest, ControllersDriveTheirTargetsThroughTheUpdate)
{
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spRoot->AddProperty(spMaterial);
    NiPointLightPtr spLight = new NiPointLight;
    spRoot->AttachChild(spLight);

    NiMaterialColorController* pkEmissive = new NiMaterialColorController;
    pkEmissive->SetColorFlags(NiMaterialColorController::SELF_ILLUM);
    // Past 1 and below 0: clamped when written.
    Attach(pkEmissive, spMaterial, new NiPoint3Interpolator(ColorRamp(NiPoint3(0, 0, 0), NiPoint3(3, -0.4f, 1))));
    NiAlphaController* pkAlpha = new NiAlphaController;
    Attach(pkAlpha, spMaterial, new NiFloatInterpolator(FloatRamp(1.0f, 0.0f)));
    NiLightColorController* pkLightColor = new NiLightColorController;
    // This interpolator and the dimmer's hold a constant value instead of keys, so the light gets
    // the same values at whatever time is asked for.
    Attach(pkLightColor, spLight, new NiPoint3Interpolator(NiPoint3(0.2f, 0.4f, 0.6f)));
    NiLightDimmerController* pkDimmer = new NiLightDimmerController;
    Attach(pkDimmer, spLight, new NiFloatInterpolator(2.0f));
    EXPECT_STREQ(pkEmissive->ControllerName(), "SELF_ILLUM");
    EXPECT_STREQ(pkLightColor->ControllerName(), "Diffuse");
    // The end of the ramp, picked up by the refresh in Attach.
    EXPECT_FLOAT_EQ(pkEmissive->GetHiKeyTime(), 1.0f);

    // Saved and loaded back, then driven by the scene graph's update.
    std::string kBytes = NiTestSaveToBytes(spRoot);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    EXPECT_TRUE(pkRoot->IsEqual(spRoot));
    // The loaded objects are found by position: the material is the only property of the root and
    // the light its only child.
    NiMaterialProperty* pkMaterial = NiDynamicCast<NiMaterialProperty>(pkRoot->GetPropertyList().GetHead().Get());
    NiPointLight* pkLight = NiDynamicCast<NiPointLight>(pkRoot->GetAt(0));
    ASSERT_NE(pkMaterial, nullptr);
    ASSERT_NE(pkLight, nullptr);
    // Taken after loading and before the update, so the differences below count only what the
    // controllers write.
    uint32_t uiMaterialRevision = pkMaterial->GetRevisionID();
    uint32_t uiLightRevision = pkLight->GetRevisionID();
    pkRoot->Update(0.5f);
    EXPECT_EQ(pkMaterial->GetEmittance(), NiColor(1.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(pkMaterial->GetAlpha(), 0.5f);
    // One step for the emittance and one for the alpha.
    EXPECT_EQ(pkMaterial->GetRevisionID(), uiMaterialRevision + 2);
    // Diffuse mode: specular follows, ambient black; the dimmer unclamped.
    EXPECT_EQ(pkLight->GetDiffuseColor(), NiColor(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(pkLight->GetSpecularColor(), NiColor(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(pkLight->GetAmbientColor(), NiColor(0, 0, 0));
    EXPECT_FLOAT_EQ(pkLight->GetDimmer(), 2.0f);
    // Four steps, matching the diffuse, specular, ambient and dimmer values checked above.
    EXPECT_EQ(pkLight->GetRevisionID(), uiLightRevision + 4);
    // The same time again changes nothing.
    pkRoot->Update(0.5f);
    EXPECT_EQ(pkMaterial->GetRevisionID(), uiMaterialRevision + 2);
}

TEST(NiPropertyControllerTest, SelectionsTargetsAndManagerControl)
{
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spMaterial->SetAmbientColor(NiColor(0.1f, 0.2f, 0.3f));
    // Selection 5 writes nothing and has no id text.
    NiRefHandle<NiMaterialColorController> spNone = new NiMaterialColorController;
    spNone->SetColorFlags(5);
    Attach(spNone.Get(), spMaterial, new NiPoint3Interpolator(NiPoint3(1, 1, 1)));
    // Read after attaching, so only a write by the update itself could change it.
    uint32_t uiRevision = spMaterial->GetRevisionID();
    spNone->Update(1.0f);
    EXPECT_EQ(spMaterial->GetRevisionID(), uiRevision);
    EXPECT_EQ(spNone->ControllerName(), nullptr);

    // Targets: a material, not a texturing property.
    NiRefHandle<NiAlphaController> spAlpha = new NiAlphaController;
    NiTexturingPropertyPtr spTexturing = new NiTexturingProperty;
    EXPECT_FALSE(spAlpha->AcceptsTarget(spTexturing));
    // A null target is turned down like one of the wrong class.
    EXPECT_FALSE(spAlpha->AcceptsTarget(nullptr));
    EXPECT_TRUE(spAlpha->AcceptsTarget(spMaterial));

    // Without an interpolator: key times 0, nothing written.
    spAlpha->SetTarget(spMaterial);
    // There is no interpolator to read a range from, so both ends become 0.
    spAlpha->RefreshKeyTimeRange();
    EXPECT_EQ(spAlpha->GetLoKeyTime(), 0.0f);
    EXPECT_EQ(spAlpha->GetHiKeyTime(), 0.0f);
    spAlpha->Update(1.0f);

    // Manager controlled: the key times stay, the update evaluates at -FLT_MAX.
    NiRefHandle<NiMaterialColorController> spAmbient = new NiMaterialColorController;
    Attach(spAmbient.Get(), spMaterial, new NiPoint3Interpolator(ColorRamp(NiPoint3(0, 0, 0), NiPoint3(1, 1, 1))));
    spAmbient->SetManagerControlled(true);
    // A start that differs from the ramp's own 0, so that a refresh taking the range from the keys
    // would be noticed. The refresh still reports success.
    spAmbient->SetLoKeyTime(3.0f);
    EXPECT_TRUE(spAmbient->RefreshKeyTimeRange());
    EXPECT_EQ(spAmbient->GetLoKeyTime(), 3.0f);
    spAmbient->Update(0.5f);
    // The time 0.5 passed to the update does not reach the controller's scaled time while a
    // manager is in control.
    EXPECT_EQ(spAmbient->GetLastScaledTime(), -FLT_MAX);

    // Pose interpolators hold the target's value; blends are of the value kind.
    NiRefHandle<NiMaterialColorController> spPose = new NiMaterialColorController;
    spPose->SetTarget(spMaterial);
    // No colour flags are set on this controller, and the pose read back is the ambient colour
    // from the top of the test. It also shows that the manager-controlled update above left that
    // colour unchanged.
    NiInterpolatorPtr spPoseInterp = spPose->MakePoseInterpolator(0);
    NiPoint3 kPose;
    ASSERT_TRUE(spPoseInterp->UpdatePoint3(0.0f, nullptr, kPose));
    EXPECT_EQ(kPose, NiPoint3(0.1f, 0.2f, 0.3f));
    NiPoint3InterpolatorPtr spKeyed = new NiPoint3Interpolator(ColorRamp(NiPoint3(0, 0, 0), NiPoint3(1, 1, 1)));
    // Turns an existing interpolator into a pose: its keys are dropped and the target's present
    // value takes their place.
    spPose->MatchPoseInterpolator(spKeyed, 0);
    EXPECT_EQ(spKeyed->GetData(), nullptr);
    EXPECT_EQ(spKeyed->GetPoseValue(), NiPoint3(0.1f, 0.2f, 0.3f));
    // The second argument comes back as the manager-controlled state of the blend interpolator.
    NiBlendInterpolatorPtr spBlend = spPose->MakeBlendInterpolator(0, true, 0.0f, 2);
    EXPECT_NE(NiDynamicCast<NiBlendPoint3Interpolator>(spBlend.Get()), nullptr);
    EXPECT_TRUE(spBlend->GetManagerControlled());
    NiFloatInterpolatorPtr spFloat = new NiFloatInterpolator(1.0f);
    // A colour controller works with three-component values, so a float interpolator is refused
    // while the point interpolator is taken, even with its keys gone.
    EXPECT_FALSE(spPose->AcceptsInterpolator(spFloat, 0));
    EXPECT_TRUE(spPose->AcceptsInterpolator(spKeyed, 0));
}

TEST(NiPropertyControllerTest, OlderRecordsLinkKeyData)
{
    NiTestEngine kEngine;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    NiRefHandle<OldMaterialColorWriter> spOld = new OldMaterialColorWriter;
    spOld->SetColorFlags(NiMaterialColorController::DIFF);
    spOld->SetTarget(spMaterial);
    // Constant keys: the rebuilt interpolator collapses to a pose.
    spOld->m_spOldData = ColorRamp(NiPoint3(0.5f, 0.5f, 0.5f), NiPoint3(0.5f, 0.5f, 0.5f));
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A010067);
    // Only the material is inserted; the controller gets into the stream through its target.
    kOut.InsertObject(spMaterial);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiObjectStream kIn;
    // The result is kept so that the buffer can be freed before the check. A failing ASSERT leaves
    // the function at once and would skip the release.
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    ASSERT_TRUE(bLoaded);
    NiMaterialProperty* pkMaterial = NiDynamicCast<NiMaterialProperty>(kIn.GetObjectAt(0));
    ASSERT_NE(pkMaterial, nullptr);
    // The writer class adds no class info of its own, so the record goes out under
    // NiMaterialColorController and loads as one.
    NiMaterialColorController* pkController = NiDynamicCast<NiMaterialColorController>(pkMaterial->GetControllers());
    ASSERT_NE(pkController, nullptr);
    EXPECT_EQ(pkController->GetField(), unsigned(NiMaterialColorController::DIFF));
    NiPoint3Interpolator* pkInterp = NiDynamicCast<NiPoint3Interpolator>(pkController->GetInterpolator());
    ASSERT_NE(pkInterp, nullptr);
    // Both keys hold the same colour, so no key data is kept and the colour itself becomes the
    // pose value.
    EXPECT_EQ(pkInterp->GetData(), nullptr);
    EXPECT_EQ(pkInterp->GetPoseValue(), NiPoint3(0.5f, 0.5f, 0.5f));
}

namespace {

// Files of 10.1.0.104 to 10.1.0.108 carry a manager-controlled byte after the time
// controller's record.
class ManagedByteWriter : public NiAlphaController
{
public:
    // Only the writing is replaced. Registration stays that of NiAlphaController, which also
    // covers the interpolator linked after the byte.
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        kStream.Write(uint8_t(1));
        kStream.WriteLinkId(GetInterpolator());
    }
};

} // namespace

TEST(NiPropertyControllerTest, ManagerControlledByteOfOlderFiles)
{
    NiTestEngine kEngine;
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    NiRefHandle<ManagedByteWriter> spWriter = new ManagedByteWriter;
    spWriter->SetInterpolator(new NiFloatInterpolator(0.5f));
    spWriter->SetTarget(spMaterial);
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A01006A);
    kOut.InsertObject(spMaterial);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiObjectStream kIn;
    bool bLoaded = kIn.LoadFromMemory(pcBuffer, uiSize);
    // Freed ahead of the ASSERT, which would return early on failure.
    NiFreeBytes(pcBuffer);
    ASSERT_TRUE(bLoaded);
    NiMaterialProperty* pkMaterial = NiDynamicCast<NiMaterialProperty>(kIn.GetObjectAt(0));
    ASSERT_NE(pkMaterial, nullptr);
    NiAlphaController* pkAlpha = NiDynamicCast<NiAlphaController>(pkMaterial->GetControllers());
    ASSERT_NE(pkAlpha, nullptr);
    EXPECT_TRUE(pkAlpha->GetManagerControlled());
    // The link follows the byte directly, so finding the interpolator shows that exactly one byte
    // was read in between.
    EXPECT_NE(pkAlpha->GetInterpolator(), nullptr);
    // Saving writes no such byte: the current form loads back without it.
    std::string kBytes = NiTestSaveToBytes(pkMaterial);
    NiObjectStream kAgain;
    ASSERT_TRUE(kAgain.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiMaterialProperty* pkAgain = NiDynamicCast<NiMaterialProperty>(kAgain.GetObjectAt(0));
    ASSERT_NE(pkAgain, nullptr);
    NiAlphaController* pkAgainAlpha = NiDynamicCast<NiAlphaController>(pkAgain->GetControllers());
    ASSERT_NE(pkAgainAlpha, nullptr);
    // The loaded controller is a plain NiAlphaController and saved itself without the extra byte,
    // so the state must have come through the rest of the record.
    EXPECT_TRUE(pkAgainAlpha->GetManagerControlled());
}
