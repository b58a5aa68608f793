// Characters loaded at once and in the background from model, KFM and KF files written by the
// project's writers: staged loading (also without a ".kfm" and with a KFM naming a missing KF),
// motion slots, text keys and text-key effects, the NPC gimmick on "end", weapon trails at
// "start" and the magic ball.

#include "client/graphics/KvCharacter.h"

#include "client/graphics/KvBlur.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvMagicball.h"
#include "client/graphics/KvNPC.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/animation/NiKfmFile.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "tests/client/graphics/GraphicsTestSupport.h"
#include "tests/engine/animation/NiAnimationTestCharacter.h"

#include <string>
#include <vector>

using talveri::test::EffectElementBytes;
using talveri::test::EffectFileBytes;
using talveri::test::GraphicsTest;
using talveri::test::MakeCharacter;
using talveri::test::MakeSequence;

namespace {

class KvCharacterTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        NiNodePtr spModel = MakeCharacter();
        for (const char* pcName : {"h_e_blur_s01", "h_e_blur_e01", "h_e_blur_s03", "h_e_blur_e03", "weapon"}) {
            NiNode* pkNode = new NiNode;
            pkNode->SetName(pcName);
            spModel->AttachChild(pkNode);
        }
        spModel->GetObjectByName("h_e_blur_e01")->SetTranslate(0, 0, 50);
        ASSERT_TRUE(SaveNif("chr/c.nif", {spModel}));
        ASSERT_TRUE(SaveNif("chr/plain.nif", {MakeCharacter()}));
        // Motions 0 to 3: 0 and 2 plain, 1 and 3 with "end"; 5 with "hit" at 0.5.
        for (int i : {0, 1, 2, 3, 5}) {
            std::vector<NiTextKey> kKeys;
            if (i == 1 || i == 3)
                kKeys = {NiTextKey(0.9f, "end")};
            if (i == 5)
                kKeys = {NiTextKey(0.5f, "hit")};
            std::string kName = "m" + std::to_string(i);
            ASSERT_TRUE(SaveNif("chr/" + kName + ".kf", {MakeSequence(kName.c_str(), NiPoint3(0, 0, 0), 1, kKeys)}));
        }
        WriteKfm("chr/c.kfm", {0, 1, 2, 3, 5});
        ASSERT_TRUE(SaveNif("chr/gone.nif", {MakeCharacter()}));
        WriteKfm("chr/gone.kfm", {0, 9});
        m_kFolder.Write("chr/fx.eff", EffectFileBytes(30, 1, {}));
    }
    void WriteKfm(const std::string& kName, std::initializer_list<int> kIds)
    {
        NiKfmFilePtr spKfm = new NiKfmFile;
        spKfm->SetNifPath("c.nif");
        spKfm->SetRootName(NiSharedString("Char"));
        for (int i : kIds)
            spKfm->PutSequence(static_cast<uint32_t>(i), ("m" + std::to_string(i) + ".kf").c_str(), 0);
        m_kFolder.Write(kName, "");
        ASSERT_EQ(spKfm->WriteFile(Path(kName).c_str(), true), 0);
    }
    // Adds the character to the scene and updates it once.
    void Place(KvCharacter* pkCharacter, const char* pcName, bool bAsync)
    {
        std::string kPath = pcName ? Path(pcName) : "";
        ASSERT_TRUE(m_kScene.AddModel(pkCharacter, pcName ? kPath.c_str() : nullptr, bAsync, 2));
    }
    void Frame(float fTime)
    {
        UpdateLoadItemCache(fTime);
        m_kScene.Update(SceneCamera(), fTime);
    }

    KvWorldRenderer m_kScene;
};

TEST_F(KvCharacterTest, LoadsAtOnceAndIsReadyAfterItsFirstUpdate)
{
    KvCharacterPtr spCharacter = new KvCharacter;
    Place(spCharacter, "chr/c", false);
    EXPECT_FALSE(spCharacter->IsReady());
    EXPECT_GT(spCharacter->GetManagerId(), 0);
    EXPECT_EQ(KvCharacterManager::GetInstance()->FindCharacter(spCharacter->GetManagerId()), spCharacter);
    EXPECT_EQ(spCharacter->GetCurrentMotion(), KvCharacter::NO_SEQUENCE);
    Frame(1.0f);
    ASSERT_TRUE(spCharacter->IsReady());
    EXPECT_EQ(spCharacter->GetMotionCount(), 5);
    EXPECT_TRUE(spCharacter->HasMotionId(5));
    EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(5), 1.0f);
    EXPECT_FLOAT_EQ(spCharacter->GetMotionLength(7), -1.0f);
    ASSERT_NE(spCharacter->GetModelRoot(), nullptr);
    EXPECT_EQ(spCharacter->GetModelRoot()->GetParent(), spCharacter->GetRootNode());
    NiPoint3 kPosition;
    EXPECT_FALSE(spCharacter->GetNodeWorldPosition("nothing", kPosition));
    EXPECT_EQ(kPosition, NiPoint3(0, 130, 0));
    spCharacter->SetPosition(NiPoint3(10, 0, 0));
    EXPECT_EQ(spCharacter->GetRootNode()->GetWorldTranslate(), NiPoint3(10, 0, 0));
    Frame(1.1f);
    EXPECT_TRUE(spCharacter->GetNodeWorldPosition("h_e_blur_e01", kPosition));
    EXPECT_EQ(kPosition, NiPoint3(10, 0, 50));
    // Removal from the scene unregisters it.
    int iId = spCharacter->GetManagerId();
    EXPECT_TRUE(m_kScene.RemoveModel(spCharacter));
    EXPECT_EQ(KvCharacterManager::GetInstance()->FindCharacter(iId), nullptr);
    EXPECT_EQ(spCharacter->GetManager(), nullptr);
}

TEST_F(KvCharacterTest, LoadsWithoutMotionsWhereTheFilesSaySo)
{
    struct Case
    {
        const char* pcPath;
        bool bAsync;
        int iMotions;
    } const akCases[] = {
        // No ".kfm" beside the model: ready without motions.
        {"chr/plain", false, 0},
        // A KFM naming a missing KF: its request is refused, the model stays without motions.
        {"chr/gone", false, 0},
        // In the background, with every file.
        {"chr/c", true, 5},
        {"chr/plain", true, 0},
        // No path at all.
        {nullptr, false, 0},
    };
    for (const Case& kCase : akCases) {
        KvCharacterPtr spCharacter = new KvCharacter;
        Place(spCharacter, kCase.pcPath, kCase.bAsync);
        ASSERT_TRUE(StepUntil([&] {
            m_kScene.Update(SceneCamera(), m_fClock);
            return spCharacter->IsReady();
        })) << (kCase.pcPath ? kCase.pcPath : "null");
        EXPECT_EQ(spCharacter->GetMotionCount(), kCase.iMotions) << (kCase.pcPath ? kCase.pcPath : "null");
        // A motion request is always taken, played or not.
        EXPECT_TRUE(spCharacter->PlayMotion(0, 1, 0, 1.0f, 0.0f, 1));
        if (kCase.pcPath && kCase.iMotions == 0) {
            EXPECT_EQ(spCharacter->GetModelRoot()->GetParent(), spCharacter->GetRootNode());
        }
        m_kScene.RemoveModel(spCharacter);
    }
    // A model that does not exist is refused.
    KvCharacterPtr spMissing = new KvCharacter;
    EXPECT_FALSE(m_kScene.AddModel(spMissing, Path("chr/none").c_str(), false, 2));
    m_kScene.RemoveModel(spMissing);
}

TEST_F(KvCharacterTest, MotionSlotsAndTextKeys)
{
    KvCharacterPtr spCharacter = new KvCharacter;
    Place(spCharacter, "chr/c", false);
    // Requests made before the character is ready wait in their slots.
    EXPECT_TRUE(spCharacter->PlayMotion(5, 1, 1, 0.0f, 0.0f, 1));
    EXPECT_FLOAT_EQ(spCharacter->GetMotionSlot(0).m_fSpeed, 1e-6f);
    EXPECT_TRUE(spCharacter->PlayMotion(5, 1, 1, 1.0f, 0.0f, 1));
    EXPECT_FALSE(spCharacter->PlayMotion(5, 1, 1, 1.0f, -1.0f, 1));
    EXPECT_FALSE(spCharacter->PlayLayerMotion(0, 2, 1, 1));
    EXPECT_FALSE(spCharacter->PlayLayerMotion(5, 2, 1, 1));
    Frame(1.0f);
    EXPECT_EQ(spCharacter->GetCurrentMotion(), 5);
    EXPECT_EQ(spCharacter->GetTargetMotion(), 5);
    // "start" holds from the update in which the base motion started until the next one.
    EXPECT_TRUE(spCharacter->HasTextKey("start"));
    Frame(1.2f);
    EXPECT_FALSE(spCharacter->HasTextKey("start"));
    EXPECT_FALSE(spCharacter->HasTextKey("hit"));
    Frame(1.6f);
    EXPECT_TRUE(spCharacter->HasTextKey("hit"));
    EXPECT_FALSE(spCharacter->HasTextKey(nullptr));
    // The running motion, same loop, no restart: nothing changes.
    EXPECT_TRUE(spCharacter->PlayMotion(5, 1, 0, 1.0f, 0.0f, 1));
    EXPECT_EQ(spCharacter->GetMotionSlot(0).m_ucPending, 0);
    // A layer may not take the base motion; two requests before an update: the second wins,
    // and a pending request for the same id elsewhere is withdrawn.
    EXPECT_TRUE(spCharacter->PlayLayerMotion(1, 5, 1, 1));
    EXPECT_TRUE(spCharacter->PlayLayerMotion(2, 2, 1, 1));
    EXPECT_TRUE(spCharacter->PlayLayerMotion(2, 3, 1, 1));
    EXPECT_TRUE(spCharacter->PlayLayerMotion(3, 3, 1, 1));
    EXPECT_EQ(spCharacter->GetMotionSlot(2).m_ucPending, 0);
    Frame(1.7f);
    EXPECT_EQ(spCharacter->GetMotionSlot(1).m_iCurrent, -1);
    EXPECT_EQ(spCharacter->GetMotionSlot(3).m_iCurrent, 3);
    // Half-way through motion 0: the animation clock moves on by half its length.
    spCharacter->PlayMotion(0, 1, 1, 1.0f, 0.5f, 1);
    Frame(1.8f);
    EXPECT_EQ(spCharacter->GetCurrentMotion(), 0);
    Frame(1.9f);
    EXPECT_FLOAT_EQ(spCharacter->GetTimeOffset(), 0.5f);
    // Keys of a motion once played on a layer are never recorded: 3 passes "end" unseen.
    spCharacter->PlayMotion(3, 0, 1, 1.0f, 0.0f, 1);
    bool bSawEnd = false;
    for (float fTime = 2.0f; fTime < 3.5f; fTime += 0.1f) {
        Frame(fTime);
        bSawEnd = bSawEnd || spCharacter->HasTextKey("end");
    }
    EXPECT_FALSE(bSawEnd);
}

TEST_F(KvCharacterTest, TextKeyEffectsAndNodeEffects)
{
    KvCharacterPtr spCharacter = new KvCharacter;
    Place(spCharacter, "chr/c", false);
    EXPECT_FALSE(spCharacter->AddTextKeyEffectMotion("hit", 5));
    EXPECT_TRUE(spCharacter->AddTextKeyEffect("hit", Path("chr/fx.eff").c_str(), "weapon"));
    EXPECT_TRUE(spCharacter->AddTextKeyEffectMotion("hit", 5));
    // The muzzle motion finds its attachment by the attachment's name as well as by its node.
    EXPECT_FALSE(spCharacter->AddMuzzleMotion("muzzle", 6));
    EXPECT_TRUE(spCharacter->AttachNamedEffect("muzzle", Path("chr/fx.eff").c_str(), "h_e_muzzle"));
    EXPECT_TRUE(spCharacter->AddMuzzleMotion("muzzle", 6));
    EXPECT_TRUE(spCharacter->AddMuzzleMotion("h_e_muzzle", 6));
    spCharacter->RemoveNamedEffect("muzzle");
    EXPECT_FALSE(spCharacter->AddMuzzleMotion("muzzle", 6));
    spCharacter->PlayMotion(5, 1, 1, 1.0f, 0.0f, 1);
    Frame(1.0f);
    Frame(1.2f);
    EXPECT_EQ(spCharacter->GetEffectList().GetCount(), 0u);
    Frame(1.6f);
    ASSERT_EQ(spCharacter->GetEffectList().GetCount(), 1u);
    KvExpandEffect* pkEffect = spCharacter->GetEffectList().GetAt(0);
    EXPECT_EQ(pkEffect->GetId(), -9999);
    EXPECT_EQ(pkEffect->GetUserValue(), 3);
    EXPECT_EQ(pkEffect->GetOwner(), &m_kScene);
    // Attached to a named node: placed far away until its first placement, then on the node.
    EXPECT_TRUE(spCharacter->AttachEffect(4, Path("chr/fx.eff").c_str(), "h_e_blur_e01", -2.0f, 0.0f, 0, false));
    KvExpandEffect* pkNamed = spCharacter->GetEffectList().GetAt(1);
    EXPECT_EQ(pkNamed->GetInnerNode()->GetTranslate(), NiPoint3(1000000, 1000000, 1000000));
    EXPECT_FLOAT_EQ(pkNamed->GetInnerNode()->GetScale(), 2.0f);
    spCharacter->SetPosition(NiPoint3(0, 10, 0));
    Frame(1.7f);
    EXPECT_EQ(pkNamed->GetInnerNode()->GetTranslate(), NiPoint3(0, 10, 50));
    EXPECT_FALSE(spCharacter->AttachEffect(4, Path("chr/none.eff").c_str(), "weapon", 1.0f, 0.0f, 0, false));
    spCharacter->StopEffect(4, 0.0f);
    Frame(1.8f);
    EXPECT_EQ(spCharacter->GetEffectList().GetCount(), 1u);
}

TEST_F(KvCharacterTest, GimmickOpensOnItsEndKey)
{
    KvNPCPtr spNpc = new KvNPC;
    EXPECT_EQ(spNpc->GetLoadPriority(), 0);
    Place(spNpc, "chr/c", false);
    Frame(1.0f);
    ASSERT_TRUE(spNpc->IsReady());
    spNpc->OpenGimmick(true);
    EXPECT_EQ(spNpc->m_iGimmickState, KvNPC::GIMMICK_OPENING);
    // Opening again does nothing.
    spNpc->OpenGimmick(true);
    float fTime = 1.1f;
    for (; fTime < 3.0f && spNpc->m_iGimmickState == KvNPC::GIMMICK_OPENING; fTime += 0.1f)
        Frame(fTime);
    EXPECT_EQ(spNpc->m_iGimmickState, KvNPC::GIMMICK_OPEN);
    Frame(fTime + 0.1f);
    EXPECT_EQ(spNpc->GetCurrentMotion(), 2);
    // Closing during an opening changes the state at once; the old "end" then does nothing.
    spNpc->CloseGimmick(false);
    EXPECT_EQ(spNpc->m_iGimmickState, KvNPC::GIMMICK_CLOSED);
    spNpc->OpenGimmick(true);
    spNpc->CloseGimmick(true);
    EXPECT_EQ(spNpc->m_iGimmickState, KvNPC::GIMMICK_CLOSING);
    // A model without motion 1 opens straight away.
    KvNPCPtr spPlain = new KvNPC;
    Place(spPlain, "chr/plain", false);
    Frame(fTime + 0.2f);
    spPlain->OpenGimmick(true);
    EXPECT_EQ(spPlain->m_iGimmickState, KvNPC::GIMMICK_OPEN);
}

TEST_F(KvCharacterTest, WeaponTrailsStartAtTheStartKey)
{
    KvCharacterPtr spCharacter = new KvCharacter;
    Place(spCharacter, "chr/c", false);
    KvCharacterManager::GetInstance()->SetBlurEnabled(false);
    spCharacter->SetTrail(5, 0.2f, 0.5f);
    KvCharacterManager::GetInstance()->SetBlurEnabled(true);
    spCharacter->SetTrail(0, 0.2f, 0.5f);
    spCharacter->PlayMotion(5, 1, 1, 1.0f, 0.0f, 1);
    Frame(1.0f);
    Frame(1.05f);
    // Motion 5 has no entry (the switch was off when it was set).
    EXPECT_EQ(spCharacter->GetTrailCount(), 0u);
    spCharacter->PlayMotion(0, 1, 1, 1.0f, 0.0f, 1);
    Frame(1.1f);
    Frame(1.15f);
    // One ribbon per existing start node of the six pairs (01 and 03 here).
    ASSERT_EQ(spCharacter->GetTrailCount(), 2u);
    const KvBlurLink* pkLink = spCharacter->GetTrail(0);
    EXPECT_EQ(pkLink->m_kStartNode, "h_e_blur_s01");
    EXPECT_FLOAT_EQ(pkLink->m_fStartTime, 1.15f + 0.2f);
    EXPECT_FLOAT_EQ(pkLink->m_fDetachTime, 1.15f + 0.5f);
    EXPECT_FLOAT_EQ(pkLink->m_fEndTime, 1.15f + 0.9f);
    EXPECT_EQ(m_kScene.GetModels().count(pkLink->m_pkRibbon), 1u);
    // Sampling from 0.15 s before the start on; ended by any motion activation.
    Frame(1.25f);
    EXPECT_EQ(pkLink->m_pkRibbon->GetHistory().size(), 1u);
    spCharacter->PlayMotion(5, 1, 1, 1.0f, 0.0f, 1);
    Frame(1.3f);
    EXPECT_EQ(spCharacter->GetTrailCount(), 0u);
}

TEST_F(KvCharacterTest, MagicBallCarriesItsEffectAndTrail)
{
    KvMagicballPtr spBall = new KvMagicball;
    Place(spBall, nullptr, false);
    ASSERT_TRUE(spBall->Setup(Path("chr/fx.eff").c_str(), 1.0f, true, nullptr, 20.0f, NiColorA(1, 0, 0, 1)));
    EXPECT_EQ(spBall->GetTrailStartNode()->GetTranslate(), NiPoint3(20, 0, 0));
    EXPECT_EQ(spBall->GetTrailEndNode()->GetTranslate(), NiPoint3(-20, 0, 0));
    EXPECT_EQ(spBall->GetTrailCount(), 1u);
    EXPECT_EQ(spBall->GetEffectList().GetCount(), 1u);
    EXPECT_TRUE(spBall->TestFlags(KvCharacterBase::FLAG_ALWAYS_UPDATE));
    KvMagicballPtr spPlain = new KvMagicball;
    Place(spPlain, nullptr, false);
    ASSERT_TRUE(spPlain->Setup(Path("chr/fx.eff").c_str(), 1.0f, false, nullptr, 20.0f, NiColorA(1, 0, 0, 1)));
    EXPECT_EQ(spPlain->GetTrailCount(), 0u);
    EXPECT_EQ(spPlain->GetTrailStartNode()->GetTranslate(), NiPoint3(0, 0, 0));
}

} // namespace

TEST(KvBoneLodTableTest, ScalingStartsFromTheFixedTableEachTime)
{
    struct Case
    {
        float fFactor;
        float afRows[BONE_LOD_TABLE_ROWS]; // every column of a row holds the same distance
    };
    const Case akCases[] = {
        {2.0f, {2000.0f, 4000.0f, 6000.0f, 8000.0f}},
        {0.5f, {500.0f, 1000.0f, 1500.0f, 2000.0f}}, // from the fixed table, not from the doubled one
        {-1.0f, {0.0f, 0.0f, 0.0f, 0.0f}},           // a negative factor counts as 0
        {1.0f, {1000.0f, 2000.0f, 3000.0f, 4000.0f}},
    };
    for (const Case& kCase : akCases) {
        ScaleBoneLodTable(kCase.fFactor);
        for (int iRow = 0; iRow < BONE_LOD_TABLE_ROWS; ++iRow)
            for (int iColumn = 0; iColumn < BONE_LOD_TABLE_COLUMNS; ++iColumn)
                EXPECT_FLOAT_EQ(GetBoneLodTableValue(iRow, iColumn), kCase.afRows[iRow])
                    << kCase.fFactor << " " << iRow << "," << iColumn;
    }
    // Outside the 4 x 7 table.
    EXPECT_EQ(GetBoneLodTableValue(4, 0), 0.0f);
    EXPECT_EQ(GetBoneLodTableValue(0, 7), 0.0f);
    EXPECT_EQ(GetBoneLodTableValue(-1, 0), 0.0f);
    EXPECT_EQ(GetBoneLodTableValue(0, -1), 0.0f);
}
