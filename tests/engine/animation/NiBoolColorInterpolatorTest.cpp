// Colour and bool interpolators with their key data, the bool timeline's pulses, and the
// visibility controller on a scene graph (old records with visibility data included).

#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/animation/NiVisController.h"
#include "engine/scene/NiNode.h"
#include "tests/engine/system/NiStreamTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef NiAnimationKey Key;

NiBoolDataPtr BoolKeys(std::initializer_list<std::pair<float, bool>> kKeys)
{
    NiBoolDataPtr spData = new NiBoolData;
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_BOOL, Key::KEY_STEP)(unsigned(kKeys.size()));
    unsigned int ui = 0;
    for (const auto& kKey : kKeys) {
        static_cast<NiBoolKey*>(pkKeys)[ui].m_fTime = kKey.first;
        static_cast<NiBoolKey*>(pkKeys)[ui].SetBool(kKey.second);
        ++ui;
    }
    spData->ReplaceKeys(pkKeys, unsigned(kKeys.size()), Key::KEY_STEP);
    return spData;
}

// The record of files before 10.1.0.104: no interpolator link, the visibility data link.
class OldVisWriter : public NiVisController
{
public:
    bool RegisterForSave(NiObjectStream& kStream) override
    {
        if (!NiTimeController::RegisterForSave(kStream))
            return false;
        m_spOldData->RegisterForSave(kStream);
        return true;
    }
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiTimeController::SaveBinary(kStream);
        kStream.WriteLinkId(m_spOldData);
    }
    NiBoolDataPtr m_spOldData;
};

// The bool data record of files before 10.1.0.104: no key type word.
class OldBoolDataWriter : public NiBoolData
{
public:
    void SaveBinary(NiObjectStream& kStream) override
    {
        NiObject::SaveBinary(kStream);
        kStream.Write(uint32_t(GetNumKeys()));
        Key::GetSaveKeys(Key::CONTENT_BOOL, Key::KEY_STEP)(kStream, GetKeyArray(), GetNumKeys());
    }
};

} // namespace

TEST(NiBoolColorInterpolatorTest, ColorKeysPosesAndCollapse)
{
    NiColorDataPtr spData = new NiColorData;
    NiAnimationKey* pkKeys = Key::GetCreateArray(Key::CONTENT_COLOR, Key::KEY_LINEAR)(2);
    static_cast<NiColorKey*>(pkKeys)[1].m_fTime = 2.0f;
    static_cast<NiColorKey*>(pkKeys)[1].m_kColor = NiColorA(1, 1, 1, 1);
    spData->ReplaceKeys(pkKeys, 2, Key::KEY_LINEAR);
    NiColorInterpolatorPtr spInterp = new NiColorInterpolator(spData);
    NiColorA kColor;
    EXPECT_TRUE(spInterp->UpdateColor(1.0f, nullptr, kColor));
    EXPECT_EQ(kColor, NiColorA(0.5f, 0.5f, 0.5f, 0.5f));
    // The same time answers the stored value even after the keys changed.
    spData->ReplaceKeys(nullptr, 0, Key::KEY_LINEAR);
    EXPECT_TRUE(spInterp->UpdateColor(1.0f, nullptr, kColor));
    EXPECT_EQ(kColor, NiColorA(0.5f, 0.5f, 0.5f, 0.5f));
    // Zero keys and a valid pose: the pose.
    EXPECT_TRUE(spInterp->UpdateColor(3.0f, nullptr, kColor));
    EXPECT_EQ(kColor, NiColorA(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(spInterp->GetKeyContent(0), Key::CONTENT_COLOR);
    spInterp->Collapse();
    EXPECT_EQ(spInterp->GetData(), nullptr);
    EXPECT_FALSE(spInterp->UpdateColor(4.0f, nullptr, kColor));

    // Bool interpolators: posed, keyed, collapsed, and an invalid pose gives false.
    NiBoolInterpolatorPtr spBool = new NiBoolInterpolator(BoolKeys({{0, true}, {1, false}}));
    bool bValue = false;
    EXPECT_TRUE(spBool->UpdateBool(0.5f, nullptr, bValue));
    EXPECT_TRUE(bValue);
    EXPECT_TRUE(spBool->UpdateBool(1.0f, nullptr, bValue));
    EXPECT_FALSE(bValue);
    NiBoolInterpolatorPtr spSame = new NiBoolInterpolator(BoolKeys({{0, true}, {1, true}}));
    spSame->Collapse();
    EXPECT_EQ(spSame->GetData(), nullptr);
    EXPECT_EQ(spSame->GetPoseValue(), 1);
    NiBoolInterpolatorPtr spNone = new NiBoolInterpolator;
    bValue = true;
    EXPECT_FALSE(spNone->UpdateBool(0.0f, nullptr, bValue));
    EXPECT_FALSE(bValue);
}

TEST(NiBoolColorInterpolatorTest, TimelineShowsPulsesAndWraps)
{
    // Off, a short pulse on at 0.4 (off again at 0.45), off until 1.
    struct Step
    {
        const char* pcWhat;
        float fTime;
        bool bExpected;
    };
    const Step akSteps[] = {
        {"before", 0.1f, false},
        // The pulse fell between two updates: it shows once.
        {"pulse passed", 0.6f, true},
        {"after", 0.7f, false},
        // Back in time (a loop wrapped): the pulse lies on the way round.
        {"wrapped", 0.2f, false},
        {"again", 0.9f, true},
    };
    NiBoolTimelineInterpolatorPtr spTimeline =
        new NiBoolTimelineInterpolator(BoolKeys({{0.0f, false}, {0.4f, true}, {0.45f, false}, {1.0f, false}}));
    for (const Step& kStep : akSteps) {
        SCOPED_TRACE(kStep.pcWhat);
        bool bValue = !kStep.bExpected;
        EXPECT_TRUE(spTimeline->UpdateBool(kStep.fTime, nullptr, bValue));
        EXPECT_EQ(bValue, kStep.bExpected);
    }
    // A plain bool interpolator misses the pulse.
    NiBoolInterpolatorPtr spPlain =
        new NiBoolInterpolator(BoolKeys({{0.0f, false}, {0.4f, true}, {0.45f, false}, {1.0f, false}}));
    bool bValue = true;
    spPlain->UpdateBool(0.1f, nullptr, bValue);
    spPlain->UpdateBool(0.6f, nullptr, bValue);
    EXPECT_FALSE(bValue);
}

TEST(NiBoolColorInterpolatorTest, VisibilityControllerOnASceneGraph)
{
    NiTestEngine kEngine;
    NiNodePtr spRoot = new NiNode;
    NiNodePtr spChild = new NiNode;
    spRoot->AttachChild(spChild);
    NiVisController* pkVis = new NiVisController;
    pkVis->SetInterpolator(new NiBoolInterpolator(BoolKeys({{0, true}, {1, false}})));
    pkVis->SetTarget(spChild);
    pkVis->RefreshKeyTimeRange();
    std::string kBytes = NiTestSaveToBytes(spRoot);
    NiObjectStream kIn;
    ASSERT_TRUE(kIn.LoadFromMemory(kBytes.data(), kBytes.size()));
    NiNode* pkRoot = NiDynamicCast<NiNode>(kIn.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    NiAVObject* pkChild = pkRoot->GetAt(0);
    pkRoot->Update(0.5f);
    EXPECT_FALSE(pkChild->GetAppCulled());
    pkRoot->Update(1.5f);
    EXPECT_TRUE(pkChild->GetAppCulled());

    // Without an interpolator nothing changes.
    NiRefHandle<NiVisController> spEmpty = new NiVisController;
    spEmpty->SetTarget(spChild);
    spChild->SetAppCulled(true);
    spEmpty->Update(3.0f);
    EXPECT_TRUE(spChild->GetAppCulled());

    // A 10.1.0.103 file: old visibility data becomes a bool interpolator over it; the data
    // record of that time has no key type.
    NiNodePtr spOldRoot = new NiNode;
    NiRefHandle<OldVisWriter> spOld = new OldVisWriter;
    NiRefHandle<OldBoolDataWriter> spOldData = new OldBoolDataWriter;
    NiBoolDataPtr spKeys = BoolKeys({{0, true}, {1, false}});
    unsigned int uiCount = 0;
    NiAnimationKey::KeyType eType;
    uint8_t ucSize = 0;
    NiAnimationKey* pkKeys = spKeys->GetKeys(uiCount, eType, ucSize);
    spOldData->ReplaceKeys(Key::CopyKeys(pkKeys, uiCount, Key::CONTENT_BOOL, eType), uiCount, eType);
    spOld->m_spOldData = spOldData.Get();
    spOld->SetTarget(spOldRoot);
    spOld->SetLoKeyTime(0.0f);
    spOld->SetHiKeyTime(2.0f);
    NiObjectStream kOut;
    kOut.SetSaveVersion(0x0A010067);
    kOut.InsertObject(spOldRoot);
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    ASSERT_TRUE(kOut.SaveToMemory(pcBuffer, uiSize));
    NiObjectStream kOldIn;
    bool bLoaded = kOldIn.LoadFromMemory(pcBuffer, uiSize);
    NiFreeBytes(pcBuffer);
    ASSERT_TRUE(bLoaded);
    NiNode* pkOldRoot = NiDynamicCast<NiNode>(kOldIn.GetObjectAt(0));
    ASSERT_NE(pkOldRoot, nullptr);
    NiVisController* pkLoaded = NiDynamicCast<NiVisController>(pkOldRoot->GetControllers());
    ASSERT_NE(pkLoaded, nullptr);
    NiBoolInterpolator* pkInterp = NiDynamicCast<NiBoolInterpolator>(pkLoaded->GetInterpolator());
    ASSERT_NE(pkInterp, nullptr);
    ASSERT_NE(pkInterp->GetData(), nullptr);
    EXPECT_EQ(pkInterp->GetData()->GetKeyType(), Key::KEY_STEP);
    pkOldRoot->Update(0.5f);
    EXPECT_FALSE(pkOldRoot->GetAppCulled());
    pkOldRoot->Update(1.5f);
    EXPECT_TRUE(pkOldRoot->GetAppCulled());
}
