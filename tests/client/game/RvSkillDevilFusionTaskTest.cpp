// The devil fusion skill task through the real task manager on the fake clock: the stage of
// each presentation kind from the DevilFusionData, DevilData, CModelData2 and skill tables the
// test writes, the timeline after the activation, the cast's end and a refusal, the 60 s limit,
// the joined devil hidden and restored with the partner AI, and a shot without speed.

#include "client/game/RvSkillDevilFusionTask.h"

#include "client/game/RvSkillShootTask.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvFusionSkillRecord.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "tests/client/game/SkillPresentationFixture.h"

#include <gtest/gtest.h>

using namespace talveri::test;
using namespace RvCSkillField;

namespace {

constexpr int32_t FUSION_CASTER = 1;
constexpr int32_t JOINED = 20; // the caster's joined devil unit, devil 30
constexpr int32_t FUSION_TARGET = 21;
constexpr int32_t KIND0 = 700, KIND2 = 702, KIND1 = 703, KIND2_SHOT = 705;
constexpr int32_t EFFECT_SKILL = 701, SHOT_SKILL = 704;
constexpr uint8_t SEQUENCE = 4;

catalogue_test::RawRecord FusionRecord(int32_t iSkill, uint8_t ucKind, std::vector<int32_t> kDevils, int32_t iEffect,
                                       int32_t iGreat = 0)
{
    catalogue_test::RawRecord kRecord(sizeof(RvDevilFusionDataRecord));
    kRecord.Put<int32_t>(RvFusionSkillRecord::SKILL_ID_OFFSET, iSkill)
        .Put<uint8_t>(RvFusionSkillRecord::SPECIAL_FLAG_OFFSET, ucKind)
        .Put<int32_t>(RvFusionSkillRecord::EFFECT_SKILL_OFFSET, iEffect)
        .Put<int32_t>(RvFusionSkillRecord::GREAT_DEVIL_OFFSET, iGreat);
    for (size_t i = 0; i < kDevils.size(); ++i)
        kRecord.Put<int32_t>(RvFusionSkillRecord::DEVIL_IDS_OFFSET + 4 * i, kDevils[i]);
    return kRecord;
}

class RvSkillDevilFusionTaskTest : public SkillPresentationTest
{
protected:
    std::vector<int32_t> SkillIds() const override
    {
        return {KIND0, EFFECT_SKILL, KIND2, KIND1, SHOT_SKILL, KIND2_SHOT};
    }
    std::vector<CSkillRecord> ClientSkills() const override
    {
        CSkillRecord kFusion(KIND0);
        kFusion.Put<uint16_t>(DEVIL_CAST_START, 60).Effect(CASTER_EFFECTS, 0, "FC0");
        CSkillRecord kEffect(EFFECT_SKILL);
        kEffect.Effect(CHAINED_EFFECTS, 0, "FX7")
            .Effect(SECOND_EFFECTS, 0, "FS0")
            .Effect(SECOND_EFFECTS, 19, "FS19")
            .Put<float>(HIT_START_DELAY, 0.5f)
            .Put<int32_t>(FormOffset(0) + FORM_USE_MOTIONS, 70);
        CSkillRecord kShot(SHOT_SKILL);
        kShot.Put<uint8_t>(SHOT, 1).Put<float>(SHOT_DELAY, 0.2f);
        return {kFusion, kEffect, kShot};
    }
    std::vector<std::string> EffectNames() const override
    {
        return {"FC0",
                "FX7",
                "FS0",
                "FS19",
                "G052_07_P00_01H",
                "G053_07_P00_01H",
                "G054_07_P00_01H",
                "G055_07_P00_01H",
                "G056_07_P00_01H",
                "G057_07_P00_01H",
                "M527_01_P01_01H"};
    }
    void WriteMoreTables() override
    {
        const std::string kShield = "BinaryData/Shield/";
        m_kData.WriteEncrypted(kShield + "DevilFusionData.bin",
                               catalogue_test::PlainFile({FusionRecord(KIND0, 0, {31}, EFFECT_SKILL),
                                                          FusionRecord(KIND2, 2, {31, 99, 32, 0, 33}, EFFECT_SKILL),
                                                          FusionRecord(KIND1, 1, {31, 32}, EFFECT_SKILL, 33),
                                                          FusionRecord(KIND2_SHOT, 2, {31}, SHOT_SKILL)}));
        m_kData.WriteEncrypted(kShield + "DevilFusionDataFormat.txt",
                               catalogue_test::PlainSchema(sizeof(RvDevilFusionDataRecord)));
        std::vector<catalogue_test::RawRecord> kDevils;
        for (int32_t iDevil : {30, 31, 32, 33}) {
            catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
            kDevil.Put<int32_t>(0, iDevil).Put<int32_t>(RvDevilDataField::MODEL_ID, 470 + iDevil);
            kDevils.push_back(kDevil);
        }
        m_kData.WriteEncrypted(kShield + "DevilData.bin", catalogue_test::PlainFile(kDevils));
        m_kData.WriteEncrypted(kShield + "DevilDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvDevilDataRecord)));
        RvTableFileWriter kModels(1);
        for (int32_t iModel : {500, 501, 502, 503}) {
            kModels.BeginRecord();
            catalogue_test::RawRecord kHead(156);
            kHead.Put<int32_t>(0, iModel).Put<float>(RvMotionInfo::MODEL_SCALE_OFFSET, 1.0f);
            kHead.Put<float>(RvCModelScaleField::EFFECT_SCALE, 2.0f).PutText(RvMotionInfo::MODEL_NAME_OFFSET, "dv");
            kModels.AddBytes(kHead.Bytes().data(), 156);
            kModels.AddCount(0);
        }
        m_kData.WriteEncrypted(kShield + "CModelData2.bin", kModels.Bytes());
        m_kData.WriteEncrypted(kShield + "CModelData1.bin", RvTableFileWriter(1).Bytes());
        m_kData.WriteEncrypted(kShield + "CModelDataFormat.txt",
                               "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
    }
    void SetUp() override
    {
        SkillPresentationTest::SetUp();
        ShowOwnPlayer();
        AddNodes(m_pkUnits->GetUnitModel(FUSION_CASTER));
        ASSERT_NE(ShowUnit(RV_UNIT_OWN_PARTNER, JOINED, RV_MASK_OWN_PARTNER, 2, 1.0f), nullptr);
        m_kUnitData[JOINED]->m_devilInfo->m_devilId = 30;
        m_spOwn->m_status->m_partnerUnitId = JOINED;
        ASSERT_NE(
            ShowUnit(RV_UNIT_OTHER_PARTNER, FUSION_TARGET, RV_MASK_OTHER_DEVIL, 2, 1.0f, NiPoint3(0.0f, 400.0f, 0.0f)),
            nullptr);
        m_pkPartnerAi = Probe(39);
        m_pkNotices = Probe(300, {43});
        Tick();
        Sounds();
    }
    int32_t Stage(int32_t iSkill)
    {
        m_pkTask = new RvSkillDevilFusionTask(FUSION_CASTER, 0, iSkill, SEQUENCE, Now() + 2000);
        const int32_t iSerial = m_pkManager->RegisterTask(m_pkTask, RvSkillDevilFusionTask::REGISTERED_NAME,
                                                          RvSkillDevilFusionTask::RUN_ORDER, 0.0f, true, false);
        Tick(0);
        return iSerial;
    }
    bool Alive(int32_t iSerial) const { return m_pkManager->TaskExistsBySerial(iSerial); }
    void Activate(int32_t iCaster = FUSION_CASTER, int32_t iSequence = SEQUENCE)
    {
        m_pkManager->SendMessageToType(new RvTaskMessage131(1, FUSION_TARGET, iCaster, iSequence, 0, 0),
                                       RvSkillDevilFusionTask::TYPE_ID);
    }
    void CastEnded(int32_t iSkill, uint8_t ucMode, int8_t cSequence = SEQUENCE)
    {
        m_pkManager->SendMessageToType(
            new RvTaskMessage304(FUSION_CASTER, static_cast<uint32_t>(iSkill), cSequence, 0.0f, 0, 0.0f, ucMode),
            RvSkillDevilFusionTask::TYPE_ID);
    }
    // "kind" of every effect object, joined by blanks.
    std::string Objects() const
    {
        std::string kAll;
        for (const FusionEffectObject& kObject : m_pkTask->GetEffectObjects())
            kAll += (kAll.empty() ? "" : " ") + std::to_string(kObject.m_kind);
        return kAll;
    }
    int CountFieldGlows() const
    {
        const std::string kAll = FieldEffects();
        int iCount = 0;
        for (size_t stAt = kAll.find("500@"); stAt != std::string::npos; stAt = kAll.find("500@", stAt + 1))
            ++iCount;
        return iCount;
    }
    // The participant's shown flag (the model itself is never loaded here).
    bool Shown(size_t stIndex) const
    {
        return m_pkTask->GetParticipants()[stIndex].m_model->KvCharacterBase::IsVisible();
    }
    SkillProbeTask* m_pkPartnerAi = nullptr;
    SkillProbeTask* m_pkNotices = nullptr;
    RvSkillDevilFusionTask* m_pkTask = nullptr;
};

TEST_F(RvSkillDevilFusionTaskTest, EachKindSetsUpItsStage)
{
    struct Case
    {
        int32_t iSkill;
        int iParticipants; // devils on stage
        std::vector<int32_t> kDevils;
        int iGlows; // arrival glows, each with sound 2022
        const char* pcObjects;
    } const akCases[] = {
        // kind 0: the joined devil alone, with the orb towards it and its ground glow
        {KIND0, 1, {30}, 1, "1 2"},
        // kind 2: the listed devils up to the first zero, one without a record left out
        {KIND2, 2, {31, 32}, 2, ""},
        // kind 1: the great devil (hidden, no arrival) and the listed devils; the fusion orb
        {KIND1, 3, {33, 31, 32}, 2, "5"},
    };
    for (const Case& kCase : akCases) {
        Scene()->GetRenderContext().GetEffectList().Clear();
        const int32_t iSerial = Stage(kCase.iSkill);
        ASSERT_TRUE(Alive(iSerial)) << kCase.iSkill;
        std::vector<int32_t> kDevils;
        for (const FusionParticipant& kParticipant : m_pkTask->GetParticipants())
            kDevils.push_back(kParticipant.m_devilId);
        EXPECT_EQ(kDevils, kCase.kDevils) << kCase.iSkill;
        EXPECT_EQ(CountFieldGlows(), kCase.iGlows) << kCase.iSkill;
        std::string kArrivals;
        for (int i = 0; i < kCase.iGlows; ++i)
            kArrivals += (i ? " 2022" : "2022");
        EXPECT_EQ(Sounds(), kArrivals) << kCase.iSkill;
        Tick();
        EXPECT_EQ(Objects(), kCase.pcObjects) << kCase.iSkill;
        // the joined devil is hidden and the partner AI paused; the own player is told
        EXPECT_FALSE(m_pkUnits->IsUnitVisible(JOINED));
        EXPECT_TRUE(m_pkPartnerAi->IsPaused());
        EXPECT_EQ(m_pkNotices->Take(), "43:1");
        if (kCase.iSkill == KIND2) {
            Tick(500); // the ground light of the effect skill's chained set
            EXPECT_EQ(Objects(), "7");
        }
        if (kCase.iSkill == KIND1) {
            EXPECT_FALSE(Shown(0));
            EXPECT_TRUE(Shown(1));
            Tick(2800);
            EXPECT_TRUE(Shown(1));
            Tick(100); // the listed devils are hidden 3 s after the set-up
            EXPECT_FALSE(Shown(1));
            EXPECT_FALSE(Shown(2));
        }
        m_pkTask->End();
        Tick();
        EXPECT_FALSE(Alive(iSerial));
        // the end restores the joined devil and the partner AI and tells the own player
        EXPECT_TRUE(m_pkUnits->IsUnitVisible(JOINED));
        EXPECT_FALSE(m_pkPartnerAi->IsPaused());
        Tick();
        EXPECT_EQ(m_pkNotices->Take(), "43:0");
    }
}

TEST_F(RvSkillDevilFusionTaskTest, FinaleRestoresAndEndsSixSecondsLater)
{
    const int32_t iSerial = Stage(KIND0);
    Tick();
    m_pkNotices->Take();
    Activate(FUSION_CASTER, SEQUENCE + 1); // another sequence: ignored
    EXPECT_EQ(m_pkTask->GetTargetId(), 0);
    Activate();
    EXPECT_EQ(m_pkTask->GetTargetId(), FUSION_TARGET);
    CastEnded(KIND0, 0);
    Tick(1600);
    EXPECT_TRUE(m_pkTask->IsJoinedHidden());
    EXPECT_TRUE(Shown(0));
    Tick(200); // the finale: the devil hidden, the joined devil back
    EXPECT_FALSE(m_pkTask->IsJoinedHidden());
    EXPECT_TRUE(m_pkUnits->IsUnitVisible(JOINED));
    EXPECT_FALSE(Shown(0));
    Tick();
    EXPECT_EQ(m_pkNotices->Take(), "43:0");
    Tick(800); // the glow in the caster's hand for 500 ms
    EXPECT_EQ(Objects(), "10");
    Tick(500);
    EXPECT_EQ(Objects(), "");
    Tick(2700);
    EXPECT_TRUE(Alive(iSerial));
    Tick(200);
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(m_pkNotices->Take(), "");
}

TEST_F(RvSkillDevilFusionTaskTest, BrokenCastsAndRefusalsEndTheStage)
{
    struct Case
    {
        uint32_t uiCode;
        uint8_t ucValue; // the mode byte of 304, the reason of 307
        int8_t cSequence;
        bool bEnds;
    } const akCases[] = {
        {304, 1, SEQUENCE, true},      // a broken cast ends at once
        {304, 1, SEQUENCE + 1, false}, // of another sequence: ignored
        {307, 3, SEQUENCE, true},      // a refusal ends it
        {307, 6, SEQUENCE, false},     // reasons 6 and 9 do not
        {307, 9, SEQUENCE, false},
    };
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Stage(KIND2);
        Tick();
        if (kCase.uiCode == 304)
            CastEnded(KIND2, kCase.ucValue, kCase.cSequence);
        else
            m_pkManager->SendMessageToType(
                new RvTaskMessage307(FUSION_CASTER, KIND2, kCase.cSequence, 0, kCase.ucValue),
                RvSkillDevilFusionTask::TYPE_ID);
        Tick();
        EXPECT_EQ(Alive(iSerial), !kCase.bEnds) << kCase.uiCode << " " << int(kCase.ucValue);
        if (!kCase.bEnds) {
            // left alone, the stage still ends 60 s after its set-up
            Tick(59000);
            EXPECT_TRUE(Alive(iSerial));
            Tick(1000);
            Tick();
            EXPECT_FALSE(Alive(iSerial));
        }
        EXPECT_TRUE(m_pkUnits->IsUnitVisible(JOINED));
    }
}

TEST_F(RvSkillDevilFusionTaskTest, ShotWithoutSpeedFliesTheShortTime)
{
    Stage(KIND2_SHOT);
    Tick();
    Activate();
    Tick(100);
    EXPECT_EQ(m_pkManager->FindTask(RvSkillShootTask::TYPE_ID), nullptr);
    Tick(150); // the shot delay has passed: the shot is registered, and launched at the next tick
    Tick(0);
    RvSkillShootTask* pkShot = dynamic_cast<RvSkillShootTask*>(m_pkManager->FindTask(RvSkillShootTask::TYPE_ID));
    ASSERT_NE(pkShot, nullptr);
    EXPECT_EQ(pkShot->GetArrivalTick(), Now() + 100);
}

} // namespace

namespace {

TEST_F(RvSkillDevilFusionTaskTest, StandingObjectsStayUntilTheTimelineRemovesThem)
{
    // The fusion orb of kind 1 stands until the activation removes it.
    Stage(KIND1);
    Tick();
    Tick(10000);
    EXPECT_EQ(Objects(), "5");
    Activate();
    EXPECT_EQ(Objects(), "");
    m_pkTask->End();
    Tick();
    // Kind 2: the ground light stands; the activation strikes after the hit start delay with
    // the two second-set carriers, and the light goes 1 s later; the carriers retire after 2 s.
    Stage(KIND2);
    Tick();
    Tick(10000);
    EXPECT_EQ(Objects(), "7");
    Activate();
    Tick(400);
    EXPECT_EQ(Objects(), "7");
    Tick(100);
    EXPECT_EQ(Objects(), "7 8 8");
    Tick(1000);
    EXPECT_EQ(Objects(), "8 8");
    Tick(900);
    EXPECT_EQ(Objects(), "8 8");
    Tick(100);
    EXPECT_EQ(Objects(), "");
}

} // namespace

namespace {

TEST_F(RvSkillDevilFusionTaskTest, OrbOfADevilRetiresBeforeItsEaseCompletes)
{
    NiNodePtr spRoot = new NiNode;
    spRoot->SetName("dv");
    for (const char* pcNode : {"h_e_center", "h_e_magicball"}) {
        NiNodePtr spNode = new NiNode;
        spNode->SetName(pcNode);
        spNode->SetTranslate(0.0f, 0.0f, 50.0f);
        spRoot->AttachChild(spNode);
    }
    NiObjectStream kOut;
    kOut.InsertObject(spRoot);
    m_kData.WritePlain("Devil/bone/dv.nif", "");
    ASSERT_TRUE(kOut.Save((m_kData.Folder() / "Devil/bone/dv.nif").c_str()));
    Stage(KIND1);
    const uint32_t uiSetUp = Now();
    ASSERT_TRUE(StepUntil([&] {
        Scene()->Update(SceneCamera(), m_fClock);
        for (const FusionParticipant& kParticipant : m_pkTask->GetParticipants())
            if (!kParticipant.m_model->IsReady())
                return false;
        return true;
    }));
    // The orbs of the listed devils leave their centres at set-up + 2000 + 800.
    Tick(2000 + 800 - (Now() - uiSetUp));
    std::vector<const FusionEffectObject*> kOrbs;
    for (const FusionEffectObject& kObject : m_pkTask->GetEffectObjects())
        if (kObject.m_kind == 4)
            kOrbs.push_back(&kObject);
    ASSERT_EQ(kOrbs.size(), 2u);
    for (const FusionEffectObject* pkOrb : kOrbs) {
        // it eases over 500 ms but is retired 200 ms after it starts
        EXPECT_EQ(pkOrb->m_motionEnd - pkOrb->m_startTime, 500u);
        EXPECT_EQ(pkOrb->m_removal - pkOrb->m_startTime, 200u);
        EXPECT_NE(pkOrb->m_end, pkOrb->m_start);
    }
    // The ticks run to times counted from the orbs' start: loading their effects waits on the loader's thread, and
    // each of its sleeps moves the test's clock on as well, unseen by the game's clock until its next tick.
    const uint32_t uiStart = kOrbs[0]->m_startTime;
    auto kTickTo = [&](uint32_t uiAt) {
        Tick(0);
        if (Now() < uiAt)
            Tick(uiAt - Now());
    };
    kTickTo(uiStart + 100); // about a fifth of the ease: sin(90 degrees times the share) of the way
    for (const FusionEffectObject* pkOrb : kOrbs) {
        const float fShare = 1.0f - float(pkOrb->m_motionEnd - Now()) / 500.0f;
        EXPECT_NEAR(fShare, 0.2f, 0.02f);
        const NiPoint3 kExpected =
            pkOrb->m_start + (pkOrb->m_end - pkOrb->m_start) * std::sin(90.0f * fShare * 3.14159265f / 180.0f);
        EXPECT_NEAR(pkOrb->m_carrier->GetPosition().x, kExpected.x, 0.01f);
        EXPECT_NEAR(pkOrb->m_carrier->GetPosition().y, kExpected.y, 0.01f);
        EXPECT_NEAR(pkOrb->m_carrier->GetPosition().z, kExpected.z, 0.01f);
    }
    kTickTo(uiStart + 210); // 200 ms after it started, at about 59 % of the way: retired
    EXPECT_EQ(Objects(), "5");
}

} // namespace
