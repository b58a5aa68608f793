// Effect files written here, played against values computed here with the platform's rand
// seeded: path resolution, the file checks, tracks and jitter kinds, rotation orders, element
// cycles, expand effects with delays, durations and fades, lists, and '&' helper nodes.

#include "client/graphics/KvEffect.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiTriShape.h"
#include "engine/system/NiExtraData.h"
#include "client/app/TestDataPath.h"
#include "tests/client/graphics/GraphicsTestSupport.h"

#include <cmath>
#include <cstring>
#include <string>

using talveri::test::EffectElementBytes;
using talveri::test::EffectFileBytes;
using talveri::test::GraphicsTest;
using talveri::test::ReferenceRand;

namespace {

class KvEffectTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        NiNodePtr spModel = new NiNode;
        spModel->SetName("fx");
        NiTriShape* pkShape = new NiTriShape;
        pkShape->SetName("fxshape");
        spModel->AttachChild(pkShape);
        ASSERT_TRUE(SaveNif("effect/model/m.nif", {spModel}));
        m_kFolder.Write("effect/tex/fire.dds", talveri::test::SmallDds());
    }
    // An effect file of the folder, read at once.
    KvExpandEffectPtr LoadEffect(const std::string& kName, const std::string& kBytes)
    {
        m_kFolder.Write("effect/eff/" + kName, kBytes);
        KvExpandEffectPtr spEffect = new KvExpandEffect;
        if (!spEffect->Load(Path("effect/eff/" + kName).c_str(), 2, 1, false))
            return nullptr;
        return spEffect;
    }
    static bool Shown(KvEffectElement* pkElement)
    {
        NiNode* pkNode = pkElement->GetEffectNode().GetNode();
        return pkNode && !pkNode->GetAppCulled();
    }
};

TEST_F(KvEffectTest, ElementPathsResolveInsideTheEffectFolder)
{
    std::string kLongName(40, 'n');
    std::string kLongFolder = std::string(220, 'f') + "/";
    struct Case
    {
        std::string kPath;
        const char* pcFolder;
        int iResult;
        std::string kResolved;
        char cKind;
    } const akCases[] = {
        // The file name moves into the effect's folder, "/eff/" becomes "/tex/".
        {"sub/dir/fire.dds", "effect/eff/", 1, "effect/tex/fire.dds", 't'},
        // ".x" becomes ".nif", "/eff/" becomes "/model/".
        {"effect/eff/m.x", nullptr, 1, "effect/model/m.nif", 'm'},
        {"a\\b\\p.par", "fx/eff/", 1, "fx/par/p.par", 'p'},
        {"f.P2A", "fx/eff/", 1, "fx/tex/f.P2A", 'a'},
        // No recognised extension: no request.
        {"fx/eff/readme.txt", nullptr, 0, "fx/eff/readme.txt", 0},
        // A name of more than 61 characters keeps the path as written.
        {"x/" + std::string(62, 'q') + ".dds", "fx/eff/", 1, "x/" + std::string(62, 'q') + ".dds", 't'},
        // Results of 256 characters or more are refused instead of overrunning.
        {std::string(200, 'd') + "/eff/" + std::string(46, 'e') + ".nif", nullptr, -1, "", 'm'},
        {std::string(254, 'z') + ".x", nullptr, -1, "", 0},
        {"a/" + kLongName + ".dds", kLongFolder.c_str(), -1, "", 0},
    };
    for (const Case& kCase : akCases) {
        char acOut[256];
        char cKind = 0;
        int iResult = KvEffectElement::ResolvePath(kCase.kPath.c_str(), kCase.pcFolder, acOut, cKind);
        EXPECT_EQ(iResult, kCase.iResult) << kCase.kPath;
        if (iResult >= 0) {
            EXPECT_EQ(std::string(acOut), kCase.kResolved) << kCase.kPath;
            EXPECT_EQ(cKind, kCase.cKind) << kCase.kPath;
        }
    }
}

TEST_F(KvEffectTest, UnsafeFilesAndElementsAreRefused)
{
    KvExpandEffect kProbe;
    std::string kOne = EffectFileBytes(30, 0, {EffectElementBytes(1, "effect/eff/fire.dds")});
    struct FileCase
    {
        std::string kBytes;
        bool bParsed;
    } const akFiles[] = {
        // A whole file.
        {kOne, true},
        // One byte short of its counted element.
        {kOne.substr(0, kOne.size() - 1), false},
        // A huge count in a short file allocates nothing.
        {EffectFileBytes(30, 0, {}, 0x7fffffff), false},
        // A bad tag.
        {std::string(1, '\x12') + kOne.substr(1), false},
        // Shorter than the header.
        {kOne.substr(0, 19), false},
    };
    for (const FileCase& kCase : akFiles)
        EXPECT_EQ(kProbe.ParseEffectFile(reinterpret_cast<const uint8_t*>(kCase.kBytes.data()), kCase.kBytes.size()),
                  kCase.bParsed)
            << kCase.kBytes.size();

    EffectElementBytes kNoNul(1, std::string(256, 'k'));
    struct ElementCase
    {
        EffectElementBytes kElement;
        bool bActive;
    } const akElements[] = {
        // A billboard of a texture, a model of a model file.
        {EffectElementBytes(1, "effect/eff/fire.dds"), true},
        {EffectElementBytes(0, "effect/eff/m.x"), true},
        // The path bytes without a NUL.
        {kNoNul, false},
        // A kind that does not match its file.
        {EffectElementBytes(0, "effect/eff/fire.dds"), false},
        {EffectElementBytes(1, "effect/eff/m.nif"), false},
        {EffectElementBytes(2, "effect/eff/fire.dds"), false},
        // A missing file.
        {EffectElementBytes(1, "effect/eff/gone.dds"), false},
    };
    int iCase = 0;
    for (const ElementCase& kCase : akElements) {
        // Each case its own file: the cache shares files by key.
        KvExpandEffectPtr spEffect =
            LoadEffect("e" + std::to_string(iCase++) + ".eff", EffectFileBytes(30, 0, {kCase.kElement}));
        ASSERT_NE(spEffect, nullptr);
        spEffect->Update(0.0f, nullptr, true);
        ASSERT_EQ(spEffect->GetElementCount(), 1u);
        EXPECT_EQ(spEffect->GetElement(0)->IsActive(), kCase.bActive) << std::string(
            reinterpret_cast<const char*>(kCase.kElement.Bytes().data()) + 2, 20);
        EXPECT_TRUE(spEffect->IsReady());
    }
    // Effect paths longer than the effect's fields fail the load.
    KvExpandEffect kLong;
    EXPECT_FALSE(kLong.KvEffectBase::Load("x.eff", false, 2, (std::string(192, 'f')).c_str()));
    EXPECT_FALSE(kLong.KvEffectBase::Load((std::string(64, 'n') + ".eff").c_str(), false, 2, "fx/"));
    EXPECT_FALSE(kLong.KvEffectBase::Load((std::string(256, 'p') + ".eff").c_str(), false, 2, nullptr));
}

TEST_F(KvEffectTest, TracksAndJitterKinds)
{
    EffectElementBytes kBytes(1, "effect/eff/fire.dds");
    // Keys at 0, 10, 10, 20, 30.
    kBytes.SetTrack(4, {{0, 0, 1}, {10, 10, 2}, {10, 20, 3}, {20, 30, 4}, {30, 40, 5}});
    kBytes.SetTrack(5, {{0, 7, 0}, {0, 8, 0}, {0, 9, 0}, {0, 10, 0}, {0, 11, 0}});
    KvEffectElement kElement;
    kElement.Setup(reinterpret_cast<const uint8_t*>(kBytes.Bytes().data()), nullptr, nullptr, false, 2, nullptr);
    struct SampleCase
    {
        int iTrack, iFrame;
        float fValue, fRange;
    } const akSamples[] = {
        // At frame 10 the last key at or before it is key 2.
        {4, 10, 20, 3},
        // Between keys 2 and 3, linearly.
        {4, 15, 25, 3.5f},
        // Before key 0 and after key 4.
        {4, -5, 0, 1},
        {4, 99, 40, 5},
        // Every key at frame 0: key 4 everywhere.
        {5, 0, 11, 0},
        {5, 50, 11, 0},
    };
    for (const SampleCase& kCase : akSamples) {
        float fValue, fRange;
        kElement.SampleTrack(kCase.iTrack, kCase.iFrame, fValue, fRange);
        EXPECT_FLOAT_EQ(fValue, kCase.fValue) << kCase.iTrack << "@" << kCase.iFrame;
        EXPECT_FLOAT_EQ(fRange, kCase.fRange) << kCase.iTrack << "@" << kCase.iFrame;
    }
    // Jitter kinds on frames 0 and 5 (value 0 + range 1 at frame 0; 5 + 1.5 at frame 5).
    ReferenceRand kRand;
    float fLast = 0.0f;
    struct JitterCase
    {
        int iKind, iFrame;
        enum Use { NONE, NEW, LAST } eUse;
    } const akJitter[] = {
        {1, 0, JitterCase::NEW}, {1, 5, JitterCase::NONE}, {2, 0, JitterCase::NEW},  {2, 5, JitterCase::NEW},
        {3, 0, JitterCase::LAST}, {3, 5, JitterCase::LAST}, {4, 0, JitterCase::NEW}, {4, 5, JitterCase::NONE},
        {5, 0, JitterCase::LAST}, {5, 5, JitterCase::NONE},
    };
    for (const JitterCase& kCase : akJitter) {
        float fValue = kCase.iFrame == 0 ? 0.0f : 5.0f;
        float fRange = kCase.iFrame == 0 ? 1.0f : 1.5f;
        float fExpected = fValue;
        if (kCase.eUse == JitterCase::NEW)
            fLast = kRand.Next();
        if (kCase.eUse != JitterCase::NONE)
            fExpected += fRange * fLast;
        EXPECT_FLOAT_EQ(kElement.EvalTrackTyped(4, kCase.iFrame, kCase.iKind), fExpected)
            << "kind " << kCase.iKind << " frame " << kCase.iFrame;
    }
    // Without a jitter kind a fresh random every call.
    EXPECT_FLOAT_EQ(kElement.EvalTrack(4, 15), 25.0f + 3.5f * kRand.Next());
}

TEST_F(KvEffectTest, RotationOrdersSwapTheFileAxes)
{
    auto Rx = [](float t) { return NiMatrix3(1, 0, 0, 0, cosf(t), sinf(t), 0, -sinf(t), cosf(t)); };
    auto Ry = [](float t) { return NiMatrix3(cosf(t), 0, -sinf(t), 0, 1, 0, sinf(t), 0, cosf(t)); };
    auto Rz = [](float t) { return NiMatrix3(cosf(t), sinf(t), 0, -sinf(t), cosf(t), 0, 0, 0, 1); };
    float fX = 0.3f, fY = -0.7f, fZ = 1.1f;
    NiMatrix3 akExpected[6] = {
        Ry(fY) * Rz(fZ) * Rx(fX), Rz(fZ) * Ry(fY) * Rx(fX), Ry(fY) * Rx(fX) * Rz(fZ),
        Rx(fX) * Ry(fY) * Rz(fZ), Rz(fZ) * Rx(fX) * Ry(fY), Rx(fX) * Rz(fZ) * Ry(fY),
    };
    for (uint8_t uc = 0; uc < 6; ++uc) {
        NiMatrix3 kGot = KvEffectElement::RotationForOrder(uc, fX, fY, fZ);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(kGot.GetEntry(r, c), akExpected[uc].GetEntry(r, c), 1e-5f) << int(uc);
    }
    NiMatrix3 kOther = KvEffectElement::RotationForOrder(9, fX, fY, fZ);
    EXPECT_EQ(kOther.GetEntry(0, 1), 0.0f);
    EXPECT_EQ(kOther.GetEntry(0, 0), 1.0f);

    // A played element: rotation x 0.3, file y (engine z) 0.5, file z (engine y) -0.2 in order 3;
    // position (1, 2, 3) in file axes lands at (1, 3, 2); scale (2, 3, 4) becomes diag(2, 4, 3).
    EffectElementBytes kBytes(0, "effect/eff/m.nif");
    kBytes.SetU8(262, 3).SetU32(272, 100).SetU8(261, 1);
    kBytes.SetConstTrack(4, 1).SetConstTrack(5, 2).SetConstTrack(6, 3);
    kBytes.SetConstTrack(7, 2).SetConstTrack(8, 3).SetConstTrack(9, 4);
    kBytes.SetConstTrack(10, 0.3f).SetConstTrack(11, 0.5f).SetConstTrack(12, -0.2f);
    KvExpandEffectPtr spEffect = LoadEffect("rot.eff", EffectFileBytes(200, 2, {kBytes}));
    ASSERT_NE(spEffect, nullptr);
    spEffect->SetPlayMode(0);
    spEffect->Update(0.0f, nullptr, true);
    spEffect->Update(0.1f, nullptr, true);
    NiNode* pkNode = spEffect->GetElement(0)->GetEffectNode().GetNode();
    ASSERT_NE(pkNode, nullptr);
    EXPECT_EQ(pkNode->GetTranslate(), NiPoint3(1, 3, 2));
    NiMatrix3 kExpected = Rx(0.3f) * Ry(-0.2f) * Rz(0.5f) * NiMatrix3(2, 0, 0, 0, 4, 0, 0, 0, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pkNode->GetRotate().GetEntry(r, c), kExpected.GetEntry(r, c), 1e-5f);
}

TEST_F(KvEffectTest, EndModesAndCycles)
{
    EffectElementBytes kRepeat(1, "effect/eff/fire.dds");
    kRepeat.SetU32(268, 10).SetU32(272, 20).SetU8(259, 0);
    EffectElementBytes kOnce(1, "effect/eff/fire.dds");
    kOnce.SetU32(268, 0).SetU32(272, 5).SetU8(259, 1);
    KvExpandEffectPtr spEffect = LoadEffect("cycle.eff", EffectFileBytes(100, 0, {kRepeat, kOnce}));
    ASSERT_NE(spEffect, nullptr);
    int iCallbacks = 0;
    spEffect->SetPlayModeWithCallback(0, [](void* pv) { ++*static_cast<int*>(pv); }, &iCallbacks);
    std::vector<unsigned int> kStarts;
    bool bWasShown = false;
    for (unsigned int uiFrame = 0; uiFrame <= 101; ++uiFrame) {
        spEffect->Update(static_cast<float>(uiFrame) / 30.0f + 0.001f, nullptr, true);
        bool bShown = Shown(spEffect->GetElement(0)) && spEffect->GetElement(0)->GetLocalFrame() <= 1 &&
                      (spEffect->GetElement(0)->GetState() & KvEffectElement::STATE_RUNNING);
        if (bShown && !bWasShown)
            kStarts.push_back(uiFrame);
        bWasShown = bShown;
        if (uiFrame == 6) {
            EXPECT_FALSE(Shown(spEffect->GetElement(1)));
        }
    }
    // Shown at frame 10, again at 32, then every 21 frames.
    std::vector<unsigned int> kExpected{10, 32, 53, 74, 95};
    EXPECT_EQ(kStarts, kExpected);
    // The effect's own end (frame 101) stops it and calls back once.
    EXPECT_EQ(iCallbacks, 1);
    EXPECT_EQ(spEffect->GetState(), KvEffect::STATE_STOPPED);
}

TEST_F(KvEffectTest, ExpandEffectsRunForTheirDurationAndFade)
{
    KvWorldRenderer kScene;
    m_kFolder.Write("effect/eff/loop.eff", EffectFileBytes(30, 1, {EffectElementBytes(1, "effect/eff/fire.dds")}));
    m_kFolder.Write("effect/eff/short.eff", EffectFileBytes(3, 0, {EffectElementBytes(1, "effect/eff/fire.dds")}));
    NiNodePtr spAnchor = new NiNode;
    spAnchor->SetTranslate(5, 6, 7);
    spAnchor->Update(0.0f);
    // Looping, delay 2, duration 5: starts at 2, fades from 6 to 7, gone at 7.
    ASSERT_TRUE(kScene.PlayEffectOnNode(7, Path("effect/eff/loop.eff").c_str(), spAnchor, 2, 1, 2.0f, 5.0f, 0.0f));
    ASSERT_TRUE(kScene.PlayEffect(8, Path("effect/eff/short.eff").c_str(), nullptr, nullptr, 1.0f, 2, 1, 0.0f, 0));
    EXPECT_FALSE(kScene.PlayEffect(9, Path("effect/eff/none.eff").c_str(), nullptr, nullptr, 1.0f, 2, 1, 0.0f, 0));
    KvEffectList& kList = kScene.GetRenderContext().GetEffectList();
    ASSERT_EQ(kList.GetCount(), 2u);
    KvExpandEffect* pkLoop = kList.GetAt(0);
    struct Step
    {
        float fTime;
        bool bStarted;
        float fAlpha;
    } const akSteps[] = {
        {0.5f, false, 1.0f}, {1.9f, false, 1.0f}, {2.0f, true, 1.0f}, {5.9f, true, 1.0f}, {6.5f, true, 0.5f},
    };
    for (const Step& kStep : akSteps) {
        ASSERT_TRUE(StepUntil([] { return KvLoadItemManager::GetInstance()->m_kQueue.empty(); }));
        kScene.Update(SceneCamera(), kStep.fTime);
        EXPECT_EQ(pkLoop->TestEffectFlags(KvExpandEffect::EFLAG_STARTED), kStep.bStarted) << kStep.fTime;
        EXPECT_NEAR(pkLoop->GetColor().a, kStep.fAlpha, 1e-4f) << kStep.fTime;
    }
    EXPECT_EQ(pkLoop->GetInnerNode()->GetTranslate(), NiPoint3(5, 6, 7));
    // The short one ended by itself and was removed; the looping one dies at 7.
    EXPECT_EQ(kList.GetCount(), 1u);
    kScene.Update(SceneCamera(), 7.0f);
    kScene.Update(SceneCamera(), 7.1f);
    EXPECT_EQ(kList.GetCount(), 0u);
    EXPECT_TRUE(kScene.GetModels().empty());
}

TEST_F(KvEffectTest, ListsStopByIdAndHide)
{
    m_kFolder.Write("effect/eff/loop.eff", EffectFileBytes(30, 1, {EffectElementBytes(1, "effect/eff/fire.dds")}));
    KvEffectList kList;
    kList.SetVisible(false);
    KvExpandEffectPtr spA = new KvExpandEffect, spB = new KvExpandEffect;
    ASSERT_TRUE(spA->Load(Path("effect/eff/loop.eff").c_str(), 2, 1, false));
    ASSERT_TRUE(spB->Load(Path("effect/eff/loop.eff").c_str(), 2, 1, false));
    spA->SetId(1);
    spB->SetId(1);
    kList.Add(spA);
    kList.Add(spB);
    // A hidden list hides what joins it.
    EXPECT_FALSE(spA->IsVisible());
    kList.SetVisible(true);
    EXPECT_TRUE(spA->IsVisible());
    kList.Update(10.0f);
    spB->SetEndTime(11.0f);
    // Fade 3: ends at 13, unless it already ends earlier.
    kList.StopById(1, 3.0f);
    EXPECT_FLOAT_EQ(spA->GetEndTime(), 13.0f);
    EXPECT_FLOAT_EQ(spB->GetEndTime(), 11.0f);
    kList.StopById(1, 0.0f);
    EXPECT_TRUE(spA->TestEffectFlags(KvExpandEffect::EFLAG_DEAD));
    kList.Update(10.1f);
    EXPECT_EQ(kList.GetCount(), 0u);
}

TEST_F(KvEffectTest, HelperNodesNameTheirEffect)
{
    m_kFolder.Write("effect/eff/glow.eff", EffectFileBytes(30, 1, {EffectElementBytes(1, "effect/eff/fire.dds")}));
    setenv("ZEV_TALVERI_TEST_DATA_PATH", m_kFolder.Path().c_str(), 1);
    ForgetEnvPaths();
    NiNodePtr spParent = new NiNode;
    NiTriShape* pkHelper = new NiTriShape;
    pkHelper->SetName("&helper");
    spParent->AttachChild(pkHelper);
    spParent->AddExtraData("UserPropBuffer", new NiStringExtraData("night,no_rot\tglow.nif"));
    spParent->SetTranslate(1, 2, 3);
    spParent->Update(0.0f);
    KvExpandEffectPtr spEffect = new KvExpandEffect;
    SetTimeOfDay(720.0f);
    // A geometry takes its parent's words: "glow" after the switches.
    ASSERT_TRUE(spEffect->LoadHelperEffect(pkHelper, 2, 1, false));
    EXPECT_STREQ(spEffect->GetFileName(), "glow.eff");
    EXPECT_EQ(spEffect->GetVisibleTimeStart(), 360.0f);
    EXPECT_TRUE(spEffect->TestFlags(KvCharacterBase::FLAG_TIME_WRAPS | KvCharacterBase::FLAG_TIME_HIDDEN));
    EXPECT_EQ(spEffect->GetEffectFlags() & 0x7u, 0x5u);
    EXPECT_EQ(spEffect->GetInnerNode()->GetTranslate(), NiPoint3(1, 2, 3));
    // A node without words names nothing.
    KvExpandEffectPtr spNone = new KvExpandEffect;
    NiNodePtr spBare = new NiNode;
    EXPECT_FALSE(spNone->LoadHelperEffect(spBare, 2, 1, false));
    unsetenv("ZEV_TALVERI_TEST_DATA_PATH");
    ForgetEnvPaths();
}

} // namespace
