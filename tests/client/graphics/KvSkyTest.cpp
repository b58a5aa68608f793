// The sky: its clock and moon tables, and the nine layers of sky models loaded through the
// resource cache from files the test wrote: fades, queued requests, the light blend and the
// sun position.

#include "client/graphics/KvSkyLayerSet.h"
#include "client/graphics/KvWorldClock.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiDirectionalLight.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/client/graphics/WorldTestSupport.h"

namespace talveri::test {
namespace {

class KvSkyTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        m_spCamera = new NiCamera;
        m_spCamera->SetTranslate(NiPoint3(100.0f, 200.0f, 300.0f));
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        m_spCamera = nullptr;
        GraphicsTest::TearDown();
    }

    // A sky model file: optional lights with a diffuse red of the value given, and an optional
    // "sun_position" node at the place given.
    std::string WriteSky(const std::string& kName, float fRed, bool bDirectional, bool bAmbient,
                         const NiPoint3* pkSun = nullptr)
    {
        NiNodePtr spRoot = new NiNode;
        if (bDirectional) {
            auto* pkLight = new NiDirectionalLight;
            pkLight->SetDiffuseColor(NiColor(fRed, 0.0f, 0.0f));
            pkLight->SetAmbientColor(NiColor(fRed, fRed, fRed));
            spRoot->AttachChild(pkLight);
        }
        if (bAmbient) {
            auto* pkLight = new NiAmbientLight;
            pkLight->SetAmbientColor(NiColor(fRed, 0.0f, 0.0f));
            spRoot->AttachChild(pkLight);
        }
        if (pkSun) {
            NiNodePtr spGroup = new NiNode;
            auto* pkSunNode = new NiNode;
            pkSunNode->SetName("sun_position");
            pkSunNode->SetTranslate(*pkSun);
            spGroup->AttachChild(pkSunNode);
            spRoot->AttachChild(spGroup);
        }
        EXPECT_TRUE(SaveNif(kName + ".nif", {spRoot}));
        return Path(kName + ".nif");
    }

    NiRefHandle<NiCamera> m_spCamera;
};

TEST_F(KvSkyTest, SkyClockAndMoonPictures)
{
    struct TimeCase
    {
        float fMinutes;
        float fSkyTime;
    };
    const TimeCase akTimes[] = {{0.0f, 24.0f}, {719.0f, 47.9667f}, {720.0f, 0.0f}, {1439.0f, 23.9667f}};
    for (const TimeCase& kCase : akTimes)
        EXPECT_NEAR(KvSkyLayerSet::SkyTimeOf(kCase.fMinutes), kCase.fSkyTime, 1e-3f) << kCase.fMinutes;
    struct MoonCase
    {
        int iPhase;
        const char* pcName;
    };
    const MoonCase akMoons[] = {{0, "new_moon"},   {15, "new_moon"}, {1, "2_moon"},   {2, "2_moon"},
                                {3, "4_moon"},     {6, "6_moon"},    {7, "full_moon"}, {8, "full_moon"},
                                {10, "10_moon"},   {11, "12_moon"},  {14, "14_moon"}};
    for (const MoonCase& kCase : akMoons)
        EXPECT_STREQ(KvSkyLayerSet::MoonPictureName(KvSkyLayerSet::MoonPictureOf(kCase.iPhase)), kCase.pcName)
            << kCase.iPhase;
}

TEST_F(KvSkyTest, MoonLayerFollowsThePhaseFromTheFirstUpdateOn)
{
    KvSkyLayerSet kSet;
    const char* apcMoons[] = {"new_moon", "full_moon", "2_moon"};
    for (const char* pcName : apcMoons)
        ASSERT_TRUE(kSet.LoadLayerModel(WriteSky(pcName, 0.0f, false, false).c_str(), 3, false));
    // The first update switches the moon layer even to "new_moon" (last picture 999).
    EXPECT_EQ(kSet.GetLastMoonPicture(), KvSkyLayerSet::NO_MOON);
    kSet.Update(m_spCamera, 1.0f);
    EXPECT_EQ(kSet.GetLastMoonPicture(), 0);
    EXPECT_TRUE(kSet.GetLayer(3).m_bFading);
    EXPECT_EQ(kSet.GetLayer(3).m_pkNext, kSet.GetLayer(3).FindModel("new_moon"));
    // Phase 7 to 8: both full moon; the second change queues nothing new.
    SetMoonPhase(7);
    kSet.Update(m_spCamera, 2.0f);
    EXPECT_EQ(kSet.GetLayer(3).m_pkPending, kSet.GetLayer(3).FindModel("full_moon"));
    SetMoonPhase(8);
    kSet.Update(m_spCamera, 3.0f);
    EXPECT_EQ(kSet.GetLastMoonPicture(), 4);
    // After Clear the next update chooses again.
    kSet.ClearLayers();
    EXPECT_EQ(kSet.GetLastMoonPicture(), KvSkyLayerSet::NO_MOON);
    EXPECT_EQ(kSet.GetLayer(3).GetFirstModel(), nullptr);
}

TEST_F(KvSkyTest, LayerFadesQueuesAndRefusals)
{
    KvSkyLayerSet kSet;
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("a", 0.0f, false, false).c_str(), 5, false));
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("b", 0.0f, false, false).c_str(), 5, false));
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("c", 0.0f, false, false).c_str(), 5, false));
    // A file name already in the layer loads nothing and answers true.
    EXPECT_TRUE(kSet.LoadLayerModel(Path("a.nif").c_str(), 5, false));
    EXPECT_EQ(kSet.GetLayer(5).m_kModels.size(), 3u);
    // Layer 9 or more, and an unknown name, are refused.
    EXPECT_FALSE(kSet.LoadLayerModel(Path("a.nif").c_str(), 9, false));
    EXPECT_FALSE(kSet.SetLayerModel("a", 9, 0.0f));
    EXPECT_FALSE(kSet.ClearLayerModel(9, 0.0f));
    EXPECT_FALSE(kSet.SetLayerModel("zzz", 5, 0.0f));

    KvSkyLayer& kLayer = kSet.GetLayer(5);
    KvSky* pkA = kLayer.FindModel("a");
    KvSky* pkB = kLayer.FindModel("b");
    KvSky* pkC = kLayer.FindModel("c");
    EXPECT_TRUE(kSet.SetLayerModel("a", 5, 0.0f));
    EXPECT_EQ(kLayer.m_pkCurrent, pkA);
    EXPECT_TRUE(kSet.SetLayerModel("b", 5, 5.0f));
    // The current model asked for during a fade away from it: no change.
    EXPECT_TRUE(kSet.SetLayerModel("a", 5, 1.0f));
    EXPECT_FALSE(kLayer.m_bPending);
    // Queued requests: the second replaces the first.
    EXPECT_TRUE(kSet.SetLayerModel("c", 5, 2.0f));
    EXPECT_TRUE(kSet.ClearLayerModel(5, 0.0f));
    EXPECT_TRUE(kLayer.m_bPending);
    EXPECT_EQ(kLayer.m_pkPending, nullptr);
    EXPECT_TRUE(kSet.SetLayerModel("c", 5, -3.0f));
    EXPECT_EQ(kLayer.m_pkPending, pkC);
    EXPECT_EQ(kLayer.m_fPendingDuration, 0.0f);

    // Updates one second apart: the first advances nothing, then 0.2 ... 1.0.
    const float afAlphas[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        kSet.Update(m_spCamera, 1.0f + static_cast<float>(i));
        if (i < 5) {
            EXPECT_NEAR(pkB->GetColor().a, afAlphas[i], 1e-5f) << i;
        }
    }
    // The fade ended in the sixth update: b is current, a ended at 0, and the queued fade to c
    // (0 seconds) started in the same update.
    EXPECT_EQ(kLayer.m_pkCurrent, pkB);
    EXPECT_NEAR(pkA->GetColor().a, 0.0f, 1e-5f);
    EXPECT_NEAR(pkB->GetColor().a, 1.0f, 1e-5f);
    EXPECT_EQ(kLayer.m_pkNext, pkC);
    kSet.Update(m_spCamera, 7.0f);
    EXPECT_EQ(kLayer.m_pkCurrent, pkC);
    EXPECT_FALSE(kLayer.m_bFading);
    // A model sits at the camera.
    EXPECT_EQ(pkC->GetRootNode()->GetWorldTranslate(), NiPoint3(100.0f, 200.0f, 300.0f));
    // An idle layer shown nothing at once.
    EXPECT_TRUE(kSet.ClearLayerModel(5, 0.0f));
    EXPECT_EQ(kLayer.m_pkCurrent, nullptr);
    EXPECT_FALSE(kSet.HasModel(5));
}

TEST_F(KvSkyTest, LightLayerBlendsModelLightsOrTheFieldsAndTheSunLayerPlacesTheSun)
{
    KvSkyLayerSet kSet;
    // No light model: the global lights are the field's.
    kSet.Update(m_spCamera, 1.0f);
    EXPECT_EQ(kSet.GetDirectionalLight()->GetDiffuseColor(), NiColor(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(kSet.GetAmbientLight()->GetAmbientColor(), NiColor(0.7f, 0.7f, 0.7f));

    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("noon", 0.2f, true, true).c_str(), 8, false));
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("dusk", 0.6f, true, false).c_str(), 8, false));
    ASSERT_TRUE(kSet.SetLayerModel("noon", 8, 0.0f));
    kSet.Update(m_spCamera, 2.0f);
    EXPECT_NEAR(kSet.GetDirectionalLight()->GetDiffuseColor().r, 0.2f, 1e-6f);
    EXPECT_NEAR(kSet.GetAmbientLight()->GetAmbientColor().r, 0.2f, 1e-6f);
    // Half way through a fade to a model without an ambient light: the means, with the field's
    // ambient light standing in.
    ASSERT_TRUE(kSet.SetLayerModel("dusk", 8, 2.0f));
    kSet.Update(m_spCamera, 3.0f);
    EXPECT_NEAR(kSet.GetDirectionalLight()->GetDiffuseColor().r, 0.4f, 1e-5f);
    EXPECT_NEAR(kSet.GetAmbientLight()->GetAmbientColor().r, (0.2f + 0.7f) * 0.5f, 1e-5f);
    EXPECT_NEAR(kSet.GetAmbientLight()->GetAmbientColor().g, 0.35f, 1e-5f);

    // The sun: (0, 0, 10000) until a sun model shows; a model without the node keeps it.
    EXPECT_EQ(kSet.GetSunPosition(), NiPoint3(0.0f, 0.0f, 10000.0f));
    const NiPoint3 kSun(10.0f, 20.0f, 30.0f);
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("sun", 0.0f, false, false, &kSun).c_str(), 2, false));
    ASSERT_TRUE(kSet.LoadLayerModel(WriteSky("nosun", 0.0f, false, false).c_str(), 2, false));
    ASSERT_TRUE(kSet.SetLayerModel("nosun", 2, 0.0f));
    kSet.Update(m_spCamera, 4.0f);
    EXPECT_EQ(kSet.GetSunPosition(), NiPoint3(0.0f, 0.0f, 10000.0f));
    ASSERT_TRUE(kSet.SetLayerModel("sun", 2, 0.0f));
    kSet.Update(m_spCamera, 5.0f);
    EXPECT_EQ(kSet.GetSunPosition(), NiPoint3(110.0f, 220.0f, 330.0f));
}

TEST_F(KvSkyTest, BackgroundModelsHoldTheFadeUntilLoaded)
{
    KvSkyLayerSet kSet;
    std::string kPath = WriteSky("late", 0.0f, false, false);
    ASSERT_TRUE(kSet.LoadLayerModel(kPath.c_str(), 4, true));
    KvSky* pkLate = kSet.GetLayer(4).FindModel("late");
    ASSERT_NE(pkLate, nullptr);
    ASSERT_TRUE(kSet.SetLayerModel("late", 4, 1.0f));
    EXPECT_TRUE(StepUntil([&] {
        kSet.Update(m_spCamera, m_fClock);
        return pkLate->IsReady();
    }));
    EXPECT_NE(pkLate->GetScene(), nullptr);
    EXPECT_STREQ(pkLate->GetName().c_str(), "late");
}

} // namespace
} // namespace talveri::test
