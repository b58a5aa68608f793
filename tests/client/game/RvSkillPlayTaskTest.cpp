// The skill play task through the real task manager on the fake clock: the intake of every
// request, the end on a target's notice, and each mode's presentation and step on units of the
// unit manager, with the tables and effect files the test writes and probes that keep what the
// task posts.

#include "client/game/RvSkillPlayTask.h"

#include "client/graphics/KvPopupNumber.h"
#include "client/graphics/KvScreenQuake.h"
#include "tests/client/game/SkillPresentationFixture.h"

#include <gtest/gtest.h>

using namespace talveri::test;
using namespace RvCSkillField;

namespace {

constexpr int32_t OWN = 1;
constexpr int32_t CASTER = 10; // another player, body type 3, model scale 2
constexpr int32_t TARGET = 20; // a devil of status kind 2, model scale 3
constexpr int32_t SKILL = 100;
constexpr int32_t EXTRA = 200;

class RvSkillPlayTaskTest : public SkillPresentationTest
{
protected:
    std::vector<int32_t> SkillIds() const override { return {SKILL, EXTRA}; }
    std::vector<CSkillRecord> ClientSkills() const override
    {
        CSkillRecord kSkill(SKILL);
        kSkill.Put<uint8_t>(PLAYER_FORMS, 1)
            .Put<uint16_t>(PLAYER_CAST_START, 40)
            .Put<uint16_t>(PLAYER_CAST_LOOP, 41)
            .Put<uint16_t>(DEVIL_CAST_START, 50)
            .Put<float>(CASTER_SCALE, -1.0f)
            .Put<int32_t>(CASTER_SOUND, 3001)
            .Effect(CASTER_EFFECTS, 0, "C0")
            .Effect(CASTER_EFFECTS, 5, "C5")
            .Put<float>(TARGET_SCALE, -1.0f)
            .Put<float>(TARGET_SCALE_MODE, -1.0f)
            .Put<uint8_t>(QUAKE_LEVEL, 2)
            .Effect(FormOffset(0) + FORM_HIT_EFFECTS, 0, "H0")
            .Put<int32_t>(FormOffset(0) + FORM_HIT_SOUND, 3100)
            .Effect(FormOffset(1) + FORM_HIT_EFFECTS, 2, "H1")
            .Put<int32_t>(FormOffset(1) + FORM_HIT_SOUND, 3101)
            .Effect(FormOffset(3) + FORM_HIT_EFFECTS, 0, "H3")
            .Effect(FormOffset(3) + FORM_HIT_EFFECTS, 19, "H3")
            .Put<int32_t>(FormOffset(3) + FORM_HIT_SOUND, 3103);
        CSkillRecord kExtra(EXTRA);
        kExtra.Effect(CHAINED_EFFECTS, 0, "X0").Effect(CHAINED_EFFECTS, 3, "X0").Put<int32_t>(CHAINED_SOUND, 3200);
        return {kSkill, kExtra};
    }
    std::vector<std::string> EffectNames() const override
    {
        return {"C0",
                "C5",
                "H0",
                "H1",
                "H3",
                "X0",
                "O023_07_P09_01H",
                "G050_05_P00_01H",
                "G051_05_P00_01H",
                "O007_07_P09_01H",
                "O008_07_P09_01H",
                "F045_07_P02_01H",
                "O030_07_P09_01H",
                "F021_07_P02_01H",
                "F023_07_P02_01H",
                "F024_07_P02_01H",
                "F025_07_P02_01H",
                "O004_07_P02_01H",
                "O005_07_P02_01H",
                "O011_07_P00_01H",
                "M622_01_P00_02H",
                "M623_01_P00_01H"};
    }
    void SetUp() override
    {
        SkillPresentationTest::SetUp();
        ShowOwnPlayer();
        FillModelRecord(m_kModels[OWN], "own", 1.5f);
        m_spOwn->m_modelData = &m_kModels[OWN];
        AddNodes(m_pkUnits->GetUnitModel(OWN));
        ASSERT_NE(ShowUnit(RV_UNIT_OTHER_PLAYER, CASTER, RV_MASK_OTHER_PLAYER, 0, 2.0f), nullptr);
        m_kUnitData[CASTER]->m_appearance->m_bodyType = 3;
        ASSERT_NE(ShowUnit(RV_UNIT_OTHER_PARTNER, TARGET, RV_MASK_OTHER_DEVIL, 2, 3.0f), nullptr);
        Tick();
        Sounds();
    }
    // Registers a task for the request as the unit update task does and lets it initialise; the
    // request is the test's.
    int32_t Play(RvTaskMessage* pkRequest)
    {
        RvSkillPlayTask* pkTask = new RvSkillPlayTask(pkRequest);
        delete pkRequest;
        m_pkTask = pkTask;
        const int32_t iSerial = m_pkManager->RegisterTask(pkTask, RvSkillPlayTask::REGISTERED_NAME,
                                                          RvSkillPlayTask::RUN_ORDER, 0.0f, true, false);
        Tick(0); // its Initialize; the next tick runs it
        return iSerial;
    }
    bool Alive(int32_t iSerial) const { return m_pkManager->TaskExistsBySerial(iSerial); }
    static RvTaskMessage* Hit(int32_t iCaster, int32_t iTarget, uint8_t ucRepeat, int32_t iInterval, uint8_t ucKind,
                              uint8_t ucSetAction, uint32_t uiDeadline, uint8_t ucEffects, uint8_t ucExtraHit,
                              uint8_t ucExtraSkill = 0)
    {
        return new RvTaskMessage105(iCaster, iTarget, SKILL, ucExtraSkill, EXTRA, ucRepeat, iInterval, ucKind,
                                         ucSetAction, uiDeadline, 0u, 1, ucEffects, ucExtraHit);
    }
    void TearDown() override
    {
        KvPopupNumberManager::DestroyInstance();
        SkillPresentationTest::TearDown();
    }
    // "value/style/colour" of the numbers made after the id, joined by blanks.
    static std::string NumbersAfter(int iLastId)
    {
        std::string kAll;
        KvPopupNumberManager* pkNumbers = KvPopupNumberManager::GetInstance();
        for (int iId = iLastId + 1; iId <= pkNumbers->GetLastId(); ++iId) {
            const KvPopupNumber* pkNumber = pkNumbers->Find(iId);
            if (pkNumber)
                kAll += (kAll.empty() ? "" : " ") + std::to_string(pkNumber->m_iValue) + "/" +
                        std::to_string(pkNumber->m_iColorRow) + "/" + std::to_string(pkNumber->m_iLabelKind);
        }
        return kAll;
    }
    RvSkillPlayTask* m_pkTask = nullptr;
};

RvPopupNumberEntry Number(uint16_t usFlags, int32_t iValue, uint8_t ucRelation, int32_t iDelay = 0)
{
    RvPopupNumberEntry kEntry;
    kEntry.m_flags = usFlags;
    kEntry.m_value = iValue;
    kEntry.m_relation = ucRelation;
    kEntry.m_delay = iDelay;
    return kEntry;
}

TEST_F(RvSkillPlayTaskTest, IntakeTakesEachRequestByItsCode)
{
    std::vector<RvPopupNumberEntry> kNumbers(2);
    struct Case
    {
        RvTaskMessage* pkRequest;
        int iMode;
        int32_t iUnit, iTarget, iSkill;
        bool bFinished;
        uint32_t uiStart;
    } const akCases[] = {
        // a cast that waits is not finished at intake, one that does not wait is
        {new RvTaskMessage102(5, 100, 1, {7, 8}), 1, 5, 0, 100, false, 0},
        {new RvTaskMessage102(5, 100, 0, {}), 1, 5, 0, 100, true, 0},
        {new RvTaskMessage103(5, 100, 1), 3, 5, 0, 100, true, 0},
        // a hit is finished at intake unless it sets the target's action
        {new RvTaskMessage105(5, 6, 100, 0, 0, 1, 0, 2, 1, 900u, 300u, 0, 0, 0), 5, 5, 6, 100, false, 300},
        {new RvTaskMessage105(5, 6, 100, 0, 0, 1, 0, 2, 0, 900u, 300u, 0, 0, 0), 5, 5, 6, 100, true, 300},
        {new RvTaskMessage106(5, 100), 2, 5, 0, 100, true, 0},
        {new RvTaskMessage107(5, 6, 100, 0, 0, 1, 0, 400u, 0, 1, 0), 6, 5, 6, 100, false, 400},
        // the requests without a skill keep skill id 0
        {new RvTaskMessage108(5, 2, 77u), 7, 5, 0, 0, true, 0},
        {new RvTaskMessage109(5, 1, 0, 500u), 8, 5, 0, 0, true, 500},
        {new RvTaskMessage111(5, 1), 9, 5, 0, 0, true, 0},
        {new RvTaskMessage113(5, kNumbers, 600u), 10, 5, 0, 0, false, 600},
        {new RvTaskMessage114(5, 10, 0, 4, 0, 700u), 11, 5, 0, 0, false, 700},
        {new RvTaskMessage115(5, 1.0f, 2.0f, 3.0f, 10u, 20u, 800u, 0), 12, 5, 0, 0, false, 800},
        {new RvTaskMessage116(5, 0, 3), 13, 5, 0, 0, true, 0},
        // code 104 and a message that is not of its code's row take nothing
        {new RvTaskMessage(104, 5, 0), 0, 0, 0, 0, true, 0},
        {new RvTaskMessage(105, 5, 0), 0, 0, 0, 0, true, 0},
    };
    for (const Case& kCase : akCases) {
        const uint32_t uiCode = kCase.pkRequest->GetCode();
        RvSkillPlayTask kTask(kCase.pkRequest);
        delete kCase.pkRequest;
        EXPECT_EQ(kTask.GetMode(), kCase.iMode) << uiCode;
        EXPECT_EQ(kTask.GetUnitId(), kCase.iUnit) << uiCode;
        EXPECT_EQ(kTask.GetTargetId(), kCase.iTarget) << uiCode;
        EXPECT_EQ(kTask.GetSkillId(), kCase.iSkill) << uiCode;
        EXPECT_EQ(kTask.IsFinished(), kCase.bFinished) << uiCode;
        EXPECT_EQ(kTask.GetStartTime(), kCase.uiStart) << uiCode;
        EXPECT_STREQ(kTask.GetName(), "SkillPlay");
        EXPECT_EQ(kTask.GetTypeId(), 183);
    }
}

TEST_F(RvSkillPlayTaskTest, TargetNoticeEndsHitsUnlessTheirKindKeepsThem)
{
    struct Case
    {
        int iMode;
        uint8_t ucKind;
        int32_t iNoticeUnit;
        bool bAlive;
    } const akCases[] = {
        {5, 5, TARGET, true},  // kind 5 survives its target's notice
        {5, 12, TARGET, true}, // and so does kind 12
        {5, 7, TARGET, false}, // kind 7 ends at once
        {5, 7, CASTER, true},  // a notice for another unit changes nothing
        {6, 7, TARGET, true},  // a knock-down is not a hit
    };
    const uint32_t uiLater = Now() + 100000;
    for (const Case& kCase : akCases) {
        RvTaskMessage* pkRequest =
            kCase.iMode == 5 ? static_cast<RvTaskMessage*>(new RvTaskMessage105(
                                   CASTER, TARGET, SKILL, 0, 0, 1, 0, kCase.ucKind, 1, uiLater, uiLater, 0, 0, 0))
                             : new RvTaskMessage107(CASTER, TARGET, SKILL, 0, 0, 1, 0, uiLater, 0, 0, 0);
        const int32_t iSerial = Play(pkRequest);
        Tick();
        m_pkManager->PostMessage(new RvTaskMessage(130, kCase.iNoticeUnit, 0), 0.0f);
        Tick();
        Tick();
        EXPECT_EQ(Alive(iSerial), kCase.bAlive) << int(kCase.ucKind) << " " << kCase.iNoticeUnit;
        if (Alive(iSerial))
            m_pkTask->End();
        Tick();
    }
}

TEST_F(RvSkillPlayTaskTest, CastShowsMotionsEffectsAndSoundOfTheCasterForm)
{
    // A player caster: the player motions (loop 41, so action 108), the caster set at the model's
    // scale and the sound; without waiting the task ends in its first frame.
    int32_t iSerial = Play(new RvTaskMessage102(CASTER, SKILL, 0, {}));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), 108);
    EXPECT_EQ(EffectsOf(CASTER), "514*2/0 514*2/0");
    EXPECT_EQ(Sounds(), "3001");
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    // The cast's end clears the cast action and fades the caster effects.
    iSerial = Play(new RvTaskMessage106(CASTER, SKILL));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), -1);
    EXPECT_EQ(EffectsOf(CASTER), "514*2/0~ 514*2/0~");
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    m_pkUnits->GetUnitModel(CASTER)->GetEffectList().Clear();

    // A devil caster takes the devil motions: start 50 without a loop gives action 109.
    iSerial = Play(new RvTaskMessage102(TARGET, SKILL, 0, {}));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), 109);
    EXPECT_EQ(EffectsOf(TARGET), "514*3/0 514*3/0");

    // Waiting: the cast holds up to 3 s, then its action is cleared and its effects fade.
    iSerial = Play(new RvTaskMessage102(CASTER, SKILL, 1, {}));
    Tick();
    EXPECT_EQ(EffectsOf(CASTER), "514*2/0 514*2/0");
    Tick(2800);
    EXPECT_TRUE(Alive(iSerial));
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), 108);
    Tick(300);
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), -1);
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    Sounds();

    // A caster that is down shows nothing and ends at once, also when it would wait.
    m_kUnitData[TARGET]->m_status->m_state = 6;
    const std::string kBefore = EffectsOf(TARGET);
    m_pkUnits->SetUnitAction(TARGET, 0);
    iSerial = Play(new RvTaskMessage102(TARGET, SKILL, 1, {}));
    Tick();
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), 0);
    EXPECT_EQ(EffectsOf(TARGET), kBefore);
    EXPECT_EQ(Sounds(), "");
}

TEST_F(RvSkillPlayTaskTest, JoinedPlayerCastPlaysInTheFieldOnlyForTheOwnPlayer)
{
    RvStatusEffectEntry kJoined;
    kJoined.m_effectId = 801;
    // Another player under the joined state: the sound, no effects.
    m_kUnitData[CASTER]->m_status->m_statusEffects[801] = kJoined;
    m_kUnitData[CASTER]->m_status->m_partnerUnitId = TARGET;
    Play(new RvTaskMessage102(CASTER, SKILL, 0, {}));
    Tick();
    EXPECT_EQ(EffectsOf(CASTER), "");
    EXPECT_EQ(FieldEffects(), "");
    EXPECT_EQ(Sounds(), "3001");
    // The own player: the first caster effect in the field above the joined unit, stopped by
    // the cast's end.
    m_spOwn->m_status->m_statusEffects[801] = kJoined;
    m_spOwn->m_status->m_partnerUnitId = TARGET;
    m_pkUnits->PlaceUnitAt(TARGET, NiPoint3(40.0f, 50.0f, 0.0f));
    const NiPoint3 kAt = m_pkUnits->GetUnitPosition(TARGET);
    Play(new RvTaskMessage102(OWN, SKILL, 0, {}));
    Tick();
    EXPECT_EQ(FieldEffects(), "514@40,50," + std::to_string(int(kAt.z + 10.0f)));
    EXPECT_EQ(EffectsOf(OWN), "");
    EXPECT_TRUE(RvSkillPlayTask::IsJoinedCastEffectOn());
    Play(new RvTaskMessage106(OWN, SKILL));
    Tick();
    EXPECT_FALSE(RvSkillPlayTask::IsJoinedCastEffectOn());
}

TEST_F(RvSkillPlayTaskTest, HitPresentsTheCasterFormOnTheTarget)
{
    SkillProbeTask* pkProbe = Probe(300, {119});
    struct Case
    {
        int32_t iCaster;
        uint8_t ucExtraSkill;
        const char* pcEffects;
        const char* pcSounds;
    } const akCases[] = {
        // a player of body type 3 uses block 3, at the target model's scale (mode -1)
        {CASTER, 0, "513*3/3 513*3/3", "3103"},
        // the own player has no per-body-type block of its own here (body type 100): block 1
        {OWN, 0, "513*3/3", "3101"},
        // a devil caster uses block 0; the extra skill adds its chained set and sound
        {TARGET, 1, "513*3/3 513*1/3 513*1/3", "3100 3200"},
    };
    for (const Case& kCase : akCases) {
        m_pkUnits->GetUnitModel(TARGET)->GetEffectList().Clear();
        const int32_t iSerial = Play(Hit(kCase.iCaster, TARGET, 1, 0, 2, 0, 0u, 1, 0, kCase.ucExtraSkill));
        Tick();
        EXPECT_EQ(EffectsOf(TARGET), kCase.pcEffects) << kCase.iCaster;
        EXPECT_EQ(Sounds(), kCase.pcSounds) << kCase.iCaster;
        // no per-frame step: it ends in the same frame without the notice 119
        Tick();
        EXPECT_FALSE(Alive(iSerial));
    }
    EXPECT_EQ(pkProbe->Take(), "");
}

TEST_F(RvSkillPlayTaskTest, HitRepeatsItsCountAndZeroMeans256)
{
    struct Case
    {
        uint8_t ucRepeat;
        int iPresentations;
    } const akCases[] = {{3, 3}, {1, 1}, {0, 256}};
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Play(Hit(CASTER, TARGET, kCase.ucRepeat, 0, 2, 0, 0u, 0, 1));
        int iFrames = 0;
        while (Alive(iSerial) && iFrames < 400) {
            Tick(1);
            ++iFrames;
        }
        const std::string kSounds = Sounds();
        int iCount = 0;
        for (size_t stAt = kSounds.find("2036"); stAt != std::string::npos; stAt = kSounds.find("2036", stAt + 1))
            ++iCount;
        EXPECT_EQ(iCount, kCase.iPresentations) << int(kCase.ucRepeat);
        m_pkUnits->GetUnitModel(TARGET)->GetEffectList().Clear();
    }
}

TEST_F(RvSkillPlayTaskTest, HitThatSetsTheTargetActionHoldsItUntilTheDeadline)
{
    SkillProbeTask* pkProbe = Probe(300, {119});
    struct Case
    {
        uint8_t ucKind;
        int iAction;
        const char* pcNotice;
    } const akCases[] = {{5, 107, "119:20"}, {2, 106, ""}, {8, 106, "119:20"}};
    for (const Case& kCase : akCases) {
        const int32_t iSerial = Play(Hit(CASTER, TARGET, 1, 0, kCase.ucKind, 1, Now() + 500, 0, 0));
        Tick();
        EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), kCase.iAction) << int(kCase.ucKind);
        Tick(400);
        EXPECT_TRUE(Alive(iSerial));
        Tick(200);
        Tick();
        EXPECT_FALSE(Alive(iSerial));
        EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), -1);
        EXPECT_EQ(pkProbe->Take(), kCase.pcNotice) << int(kCase.ucKind);
    }
    // A target that is down keeps its action.
    m_pkUnits->SetUnitAction(TARGET, 154);
    Play(Hit(CASTER, TARGET, 1, 0, 5, 1, Now() + 100, 0, 0));
    Tick(300);
    Tick(300);
    EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), 154);
}

TEST_F(RvSkillPlayTaskTest, OwnCasterAndOwnTargetShakeTheCamera)
{
    struct Case
    {
        int32_t iCaster, iTarget;
        uint8_t ucOwnQuake;
        bool bQuake;
    } const akCases[] = {
        {OWN, TARGET, 0, true},     // the skill's quake level
        {CASTER, OWN, 1, true},     // the own target's quake
        {CASTER, OWN, 0, false},    // the own target without its flag
        {CASTER, TARGET, 1, false}, // nobody of the own side
    };
    for (const Case& kCase : akCases) {
        Scene()->GetScreenQuake().Reset();
        Play(new RvTaskMessage105(kCase.iCaster, kCase.iTarget, SKILL, 0, 0, 1, 0, 2, 0, 0u, 0u, kCase.ucOwnQuake,
                                       0, 0));
        Tick();
        EXPECT_EQ(Scene()->GetScreenQuake().IsActive(), kCase.bQuake) << kCase.iCaster << " " << kCase.iTarget;
        Tick();
    }
}

TEST_F(RvSkillPlayTaskTest, KnockDownWaitsForTheTargetThenReportsIt)
{
    SkillProbeTask* pkAll = Probe(300, {39});
    pkAll->m_kDescribe = [](const RvTaskMessage& kMessage) {
        return std::to_string(static_cast<const RvTaskMessage39&>(kMessage).GetUnitId());
    };
    SkillProbeTask* pkProcs = Probe(17, {846});
    SkillProbeTask* pkContinue = Probe(53, {845});
    Tick();
    // A target that never gets up: down at once, reported 3600 ms after the knock-down, with
    // the down effect of its status kind 2.
    int32_t iSerial = Play(new RvTaskMessage107(CASTER, TARGET, SKILL, 0, 0, 1, 0, 0u, 0, 0, 0));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(TARGET), 154);
    EXPECT_EQ(EffectsOf(TARGET), "513*3/3 513*3/3");
    Tick(3500);
    EXPECT_TRUE(Alive(iSerial));
    EXPECT_EQ(pkAll->Take(), "");
    Tick(200);
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(pkAll->Take(), "39:20");
    EXPECT_EQ(EffectsOf(TARGET), "513*3/3 513*3/3 513*3/3");
    EXPECT_EQ(pkProcs->Take(), "");

    // With the wait flag, the knock-down waits while the target plays action 110; the own
    // player as target opens process 3 at once and tells the continue task at the end; a
    // target reaching action 256 ends the wait early.
    m_pkUnits->SetUnitAction(OWN, 110);
    iSerial = Play(new RvTaskMessage107(CASTER, OWN, SKILL, 0, 0, 1, 0, 0u, 0, 1, 0));
    Tick();
    Tick();
    EXPECT_EQ(pkProcs->Take(), "846:3");
    Tick(5000);
    EXPECT_EQ(m_pkUnits->GetUnitAction(OWN), 110);
    EXPECT_TRUE(Alive(iSerial));
    m_pkUnits->SetUnitAction(OWN, 0);
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(OWN), 154);
    m_pkUnits->SetUnitAction(OWN, 256);
    Tick();
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(pkAll->Take(), "39:1");
    EXPECT_EQ(pkContinue->Take(), "845:0");
}

TEST_F(RvSkillPlayTaskTest, EffectsOnUnitsByKind)
{
    struct Case
    {
        RvTaskMessage* pkRequest;
        const char* pcEffects;
    } const akCases[] = {
        {new RvTaskMessage103(TARGET, 0, 0), "516*1/0"},                       // the rush blur
        {new RvTaskMessage103(TARGET, 0, 1), "516*1/0~"},                      // and its removal
        {new RvTaskMessage108(TARGET, 3, 0u), "516*1/0~ 513*3/3"},             // unit effect kind 3
        {new RvTaskMessage108(TARGET, 5, 0u), "516*1/0~ 513*3/3"},             // kind 5 shows nothing
        {new RvTaskMessage109(TARGET, 2, 0, 0u), "516*1/0~ 513*3/3 515*3/0"},  // a state marker
        {new RvTaskMessage109(TARGET, 2, 1, 0u), "516*1/0~ 513*3/3 515*3/0~"}, // its removal
    };
    for (const Case& kCase : akCases) {
        const uint32_t uiCode = kCase.pkRequest->GetCode();
        const int32_t iSerial = Play(kCase.pkRequest);
        Tick();
        EXPECT_EQ(EffectsOf(TARGET), kCase.pcEffects) << uiCode;
        Tick();
        EXPECT_FALSE(Alive(iSerial)) << uiCode;
    }
}

TEST_F(RvSkillPlayTaskTest, StanceEndsWhenItsActionChangesOrAfterItsDeadline)
{
    SkillProbeTask* pkProbe = Probe(300, {112});
    pkProbe->m_kDescribe = [](const RvTaskMessage& kMessage) {
        return std::to_string(static_cast<const RvTaskMessage112&>(kMessage).Get<0>());
    };
    Play(new RvTaskMessage111(CASTER, 0));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), 11);
    int32_t iSerial = Play(new RvTaskMessage111(CASTER, 1));
    Tick();
    EXPECT_EQ(m_pkUnits->GetUnitAction(CASTER), 12);
    Tick(3400);
    EXPECT_TRUE(Alive(iSerial));
    Tick(200);
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(pkProbe->Take(), "112:10");
    iSerial = Play(new RvTaskMessage111(CASTER, 1));
    Tick();
    m_pkUnits->SetUnitAction(CASTER, 0);
    Tick();
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(pkProbe->Take(), "112:10");
}

TEST_F(RvSkillPlayTaskTest, GaugesChangeWithinTheirLimits)
{
    struct Case
    {
        int32_t iChange;
        uint8_t ucMode;
        int16_t sHp, sMp; // HP 50 of 80 and MP 20 of 30 before
    } const akCases[] = {
        {30, 0, 20, 0},  // subtract
        {90, 0, 0, 0},   // not below 0
        {20, 1, 70, 30}, // add, MP at its maximum
        {40, 5, 80, 30}, // mode 5 adds too, HP at its maximum
        {40, 2, 50, 20}, // other modes change nothing
    };
    for (const Case& kCase : akCases) {
        RvUnitStatus& kStatus = *m_kUnitData[TARGET]->m_status;
        kStatus.m_hp = 50;
        kStatus.m_maxHp = 80;
        kStatus.m_mp = 20;
        kStatus.m_maxMp = 30;
        const int32_t iSerial =
            Play(new RvTaskMessage114(TARGET, kCase.iChange, kCase.ucMode, kCase.iChange, kCase.ucMode, 0u));
        Tick();
        EXPECT_EQ(kStatus.m_hp, kCase.sHp) << kCase.iChange << " " << int(kCase.ucMode);
        EXPECT_EQ(kStatus.m_mp, kCase.sMp) << kCase.iChange << " " << int(kCase.ucMode);
        Tick();
        EXPECT_FALSE(Alive(iSerial));
    }
}

TEST_F(RvSkillPlayTaskTest, ForcedMoveQueuesItsPathKind)
{
    struct Case
    {
        uint8_t ucKind;
        int iPathKind;
        uint32_t uiArrivalShift; // the arrival moved later by the time since the move start
    } const akCases[] = {{0, 3, 0}, {1, 4, 0}, {2, 5, 100}};
    for (const Case& kCase : akCases) {
        const uint32_t uiStart = Now() + 100;
        const uint32_t uiArrival = uiStart + 1000;
        const int32_t iSerial =
            Play(new RvTaskMessage115(TARGET, 300.0f, 0.0f, 0.0f, uiStart, uiArrival, 0u, kCase.ucKind));
        Tick();
        Tick(); // the move start
        Tick();
        RvPathSegment* pkSegment = m_pkUnits->GetUnitSegment(TARGET);
        ASSERT_NE(pkSegment, nullptr) << int(kCase.ucKind);
        EXPECT_EQ(pkSegment->m_kind, kCase.iPathKind);
        EXPECT_EQ(pkSegment->m_endTime, uiArrival + kCase.uiArrivalShift);
        if (kCase.ucKind == 0) {
            EXPECT_EQ(EffectsOf(TARGET), "518*3/3");
            Tick(1000);
            EXPECT_EQ(EffectsOf(TARGET), "518*3/3~");
        }
        Tick();
        EXPECT_FALSE(Alive(iSerial));
        m_pkUnits->GetUnitModel(TARGET)->GetEffectList().Clear();
    }
}

TEST_F(RvSkillPlayTaskTest, AreaEffectPlaysInTheFieldFacingTheUnit)
{
    m_pkUnits->PlaceUnitAt(TARGET, NiPoint3(100.0f, 200.0f, 0.0f));
    const NiPoint3 kAt = m_pkUnits->GetUnitPosition(TARGET);
    struct Case
    {
        uint8_t ucKind;
        int32_t iIndex;
        bool bPlays;
    } const akCases[] = {{0, 2, true}, {1, 0, true}, {0, 0, false}, {1, 2, false}, {2, 1, false}, {0, 7, false}};
    for (const Case& kCase : akCases) {
        Scene()->GetRenderContext().GetEffectList().Clear();
        Play(new RvTaskMessage116(TARGET, kCase.ucKind, kCase.iIndex));
        Tick();
        const std::string kExpected = kCase.bPlays ? "520@100,200," + std::to_string(int(kAt.z)) : std::string();
        EXPECT_EQ(FieldEffects(), kExpected) << int(kCase.ucKind) << " " << kCase.iIndex;
    }
}

} // namespace

namespace {

TEST_F(RvSkillPlayTaskTest, NumbersRiseInTheirStyleAndColourAndAreDroppedDuringScenes)
{
    m_kFolder.Write("interface/dds/IF.dds", DdsOfSize(512, 512));
    ASSERT_TRUE(KvPopupNumberManager::GetInstance()->Initialize(Path("interface/dds/IF.dds").c_str()));
    EventPlayProbe* pkEvent = new EventPlayProbe;
    Register(pkEvent, "EventPlay", 1);
    Tick();
    const int iFirst = KvPopupNumberManager::GetInstance()->GetLastId();
    const int32_t iSerial = Play(new RvTaskMessage113(
        TARGET,
        {
            Number(0x1 | 0x04, 11, 1),        // flag style 2, colour 1
            Number(0x2 | 0x20 | 0x08, 12, 5), // flag style 3; 0x20 comes before 0x08: colour 3
            Number(0x1, 13, 0),               // relation 0 on another unit: style 1, no colour
            Number(0x2 | 0x100, 14, 9),       // other relations keep the style before; colour 7
            Number(0x1, 15, 2),               // relation 2: silent
            Number(0x40, 16, 1),              // neither bit 0 nor bit 1: silent
            Number(0x1 | 0x80, 17, 1, 500),   // falls due during a scene: dropped
        },
        0u));
    Tick();
    EXPECT_EQ(NumbersAfter(iFirst), "");
    Tick();
    EXPECT_EQ(NumbersAfter(iFirst), "11/2/1 12/3/3 13/1/0 14/1/7");
    EXPECT_TRUE(Alive(iSerial));
    pkEvent->m_bPlaying = true;
    Tick(600);
    pkEvent->m_bPlaying = false;
    Tick();
    Tick();
    EXPECT_FALSE(Alive(iSerial));
    EXPECT_EQ(NumbersAfter(iFirst), "11/2/1 12/3/3 13/1/0 14/1/7");
    // Relation 3 on the own player gives style 0.
    const int iSecond = KvPopupNumberManager::GetInstance()->GetLastId();
    Play(new RvTaskMessage113(OWN, {Number(0x2, 21, 3)}, 0u));
    Tick();
    Tick();
    EXPECT_EQ(NumbersAfter(iSecond), "21/0/0");
}

} // namespace

namespace {

TEST(RvSkillPlayTaskIntakeTest, HitWithoutPlayerInformationTakesNothing)
{
    RvTaskMessage105 kRequest(5, 6, 100, 0, 0, 1, 0, 2, 1, 900u, 300u, 0, 0, 0);
    RvSkillPlayTask kTask(&kRequest);
    EXPECT_EQ(kTask.GetMode(), RvSkillPlayTask::MODE_HIT);
    EXPECT_EQ(kTask.GetUnitId(), 0);
    EXPECT_EQ(kTask.GetTargetId(), 0);
    EXPECT_EQ(kTask.GetStartTime(), 0u);
    EXPECT_TRUE(kTask.IsFinished());
}

} // namespace
